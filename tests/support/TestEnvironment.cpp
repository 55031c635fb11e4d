#include "tests/support/TestEnvironment.h"

#include "platform/CProfile.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kivtest {

namespace {

const char kSharedHomeVariable[] = "KIV_TEST_HOME";

} // namespace

void IsolateUserFolders()
{
    // Lives until the process ends; removed then.
    static QTemporaryDir fresh(QDir::tempPath() + QStringLiteral("/kivtest-home-XXXXXX"));
    const QString home = qEnvironmentVariableIsSet(kSharedHomeVariable)
                           ? qEnvironmentVariable(kSharedHomeVariable)
                           : fresh.path();
    const QByteArray root = home.toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString SharedHomeVariable()
{
    return QString::fromLatin1(kSharedHomeVariable);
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
    // A run of a test that shares its home with the test's other runs keeps
    // what they stored: the home was fresh when the first of them started.
    if (qEnvironmentVariableIsSet(kSharedHomeVariable))
        return;
    QSettings(CProfile::FilePath(), QSettings::IniFormat).clear();
}

} // namespace kivtest
