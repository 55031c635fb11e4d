#include "db/CLocalDataSource.h"

#include "db/CConnectString.h"
#include "db/CDataSources.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kDriver = QStringLiteral("SQLite3");
const QString kDatabase = QStringLiteral("Database");

} // namespace

QString CLocalDataSource::DatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/kiv.db");
}

QString CLocalDataSource::ConnectString(const QString& databasePath)
{
    return QStringLiteral("DRIVER=%1;Database=%2;FKSupport=1;")
        .arg(kDriver, CConnectString::Quote(databasePath));
}

bool CLocalDataSource::Verify(CDataSources& dataSources)
{
    dataSources.LoadFromRegistry();
    const QString path = DatabasePath();
    // The driver makes the file but not its folder.
    const bool available = QDir().mkpath(QFileInfo(path).absolutePath());

    const uint8_t local = dataSources.GetLocalIndex();
    if (local == 0) {
        dataSources.Add(QStringLiteral("Local"), ConnectString(path), true);
        return available;
    }
    CDataSourceInfo& info = *dataSources.GetInfo(local);
    if (info.GetDriver() == kDriver && available) {
        // A database that names an existing file, anywhere, stays; so does
        // our own file before its first connect has made it.
        const QString stored = info.GetConnectAttribute(kDatabase);
        if (stored.isEmpty() || (stored != path && !QFileInfo::exists(stored)))
            info.SetConnectAttribute(kDatabase, path);
    } else if (info.GetConnectString().isEmpty() && available) {
        info.SetDriver(kDriver);
        info.SetConnectAttribute(kDatabase, path);
        info.SetConnectAttribute(QStringLiteral("FKSupport"), QStringLiteral("1"));
    }
    return true;
}
