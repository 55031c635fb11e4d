#include "tests/support/TestEnvironment.h"

#include "platform/CProfile.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kivtest {

void IsolateUserFolders()
{
    // Lives until the process ends; removed then.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivtest-home-XXXXXX"));
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void KeepUpdateCheckLocal()
{
    CProfile::WriteString(QStringLiteral("Settings"), QStringLiteral("UpdateServer"),
                          QStringLiteral("http://127.0.0.1:9"));
    // Programs the test starts read the same file.
    CProfile::Flush();
}

void ClearProfile()
{
    QSettings(CProfile::FilePath(), QSettings::IniFormat).clear();
}

} // namespace kivtest
