#include "tests/panes/TestShots.h"

#include <QImage>
#include <QString>

void SaveShot(const QImage& image, const char* name)
{
    const QString folder = qEnvironmentVariable("KIV_TEST_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}
