// Writes the program's icon, as the program draws it, into an icon theme
// folder: DIR/<n>x<n>/apps/kiv.png for each size the desktop looks for.
#include "platform/ui/CKivIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kivicon <folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int side : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(side));
        if (!QDir().mkpath(folder) || !CKivIcons::ProgramPixmap(side).save(folder + QStringLiteral("/kiv.png"))) {
            std::fprintf(stderr, "kivicon: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
