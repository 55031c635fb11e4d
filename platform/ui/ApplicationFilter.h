#pragma once

#include <QCoreApplication>

// Installs one filter of the kind on the application, the first time only;
// the application owns it. GUI thread only.
template <class Filter>
void InstallApplicationFilter()
{
    static Filter* installed = nullptr;
    if (!installed) {
        installed = new Filter;
        installed->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(installed);
    }
}
