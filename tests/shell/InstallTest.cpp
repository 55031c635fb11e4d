#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// `cmake --install` into a fresh prefix gives a program that finds its
// grading-plot control, its help, and its desktop entry with its icon.
TEST(Install, AFreshPrefixHoldsAProgramThatRegistersItsPlotControl)
{
    QTemporaryDir prefix;
    QTemporaryDir home;
    ASSERT_TRUE(prefix.isValid() && home.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(KIV_CMAKE),
                  { QStringLiteral("--install"), QStringLiteral(KIV_BUILD_ROOT), QStringLiteral("--prefix"),
                    prefix.path() });
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    const QDir root(prefix.path());
    for (const char* file : { "bin/kiv", "bin/kivregsvr", "lib/kiv/libtessaplot.so", "share/kiv/help/index.html",
                              "share/kiv/help/explorer.html", "share/mime/packages/kiv-mime.xml",
                              "share/icons/hicolor/48x48/apps/kiv.png", "share/icons/hicolor/256x256/apps/kiv.png" })
        EXPECT_TRUE(QFile::exists(root.filePath(QLatin1String(file)))) << file;
    EXPECT_TRUE(Read(root.filePath(QStringLiteral("share/applications/kiv.desktop"))).contains(QStringLiteral("\nIcon=kiv")));

    // A start that serves no window (an embedding request) still registers
    // the installed control in the user's class registry.
    const QString registry = QDir(home.path()).filePath(QStringLiteral("classes.ini"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KIV_COM_REGISTRY"), registry);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home.path()).filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess kiv;
    kiv.setProcessEnvironment(environment);
    kiv.start(root.filePath(QStringLiteral("bin/kiv")), { QStringLiteral("-nologo"), QStringLiteral("-Embedding") });
    ASSERT_TRUE(kiv.waitForFinished(60000));
    EXPECT_TRUE(Read(registry).contains(root.filePath(QStringLiteral("lib/kiv/libtessaplot.so"))))
        << Read(registry).toStdString();
}

} // namespace
