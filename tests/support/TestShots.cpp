#include "tests/support/TestShots.h"

#include <QImage>
#include <QString>
#include <QWidget>

void SaveShot(const QImage& image, const char* name)
{
    const QString folder = qEnvironmentVariable("KIV_TEST_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

void SaveShot(QWidget& widget, const QString& name)
{
    SaveShot(widget.grab().toImage(), name.toUtf8().constData());
}
