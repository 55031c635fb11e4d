#pragma once

#include <QCoreApplication>

// Installs one filter of the kind on the application, once for each
// application object; the application owns it, so a later application of
// the same process gets one of its own. GUI thread only.
template <class Filter>
void InstallApplicationFilter()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new Filter;
    filter->setParent(app);
    app->installEventFilter(filter);
}
