#pragma once

#include <QString>
#include <QWidget>

namespace editortest {

// Saves what the widget shows as NAME.png into the folder named by
// KIV_TEST_SHOTS, for a person to look at; nothing when it is unset.
inline void SaveShot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KIV_TEST_SHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace editortest
