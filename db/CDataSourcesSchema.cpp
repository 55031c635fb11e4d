#include "db/CDataSources.h"

#include "db/CDriverInfo.h"
#include "db/CDriverTypes.h"
#include "db/CKivSchema.h"
#include "db/CSchemaCatalog.h"
#include "db/CSchemaCheck.h"
#include "db/CSchemaGenerator.h"
#include "platform/CProfile.h"

#include <sqlext.h>

namespace {

// The connection of a source, which the caller has connected.
CODBCDatabase& Connection(const CDataSources& sources, uint8_t ds)
{
    CODBCDatabase* db = sources.GetDatabase(ds);
    if (!db)
        throw CDBException::FromHandle(SQL_INVALID_HANDLE, SQL_HANDLE_DBC, SQL_NULL_HANDLE);
    return *db;
}

} // namespace

bool CDataSources::GetDriverInfo(uint8_t ds, uint16_t infoType, void* value, short bufferLength,
                                 short* stringLength)
{
    CDriverInfo::GetInfo(Connection(*this, ds), infoType, value, bufferLength, stringLength);
    return true;
}

bool CDataSources::GetFunctionSupport(uint8_t ds, uint16_t functionId, uint16_t* supported)
{
    *supported = CDriverInfo::IsSupported(Connection(*this, ds), functionId) ? SQL_TRUE : SQL_FALSE;
    return true;
}

CSchemaDefn CDataSources::ReadSchemaFromCatalog(uint8_t ds)
{
    return CSchemaCatalog::Read(Connection(*this, ds));
}

QString CDataSources::GetTypeName(uint8_t ds, short sqlType)
{
    return CDriverTypes(Connection(*this, ds)).GetTypeName(sqlType);
}

unsigned CDataSources::IsSchemaCheckEnabled(uint8_t ds) const
{
    return unsigned(CProfile::GetInt(QStringLiteral("SchemaChecks"), GetName(ds), 1));
}

bool CDataSources::CheckInterfaceConformance(uint8_t ds)
{
    // Every level will do; asking proves that the driver answers at all.
    CDriverInfo::GetMask(Connection(*this, ds), SQL_ODBC_INTERFACE_CONFORMANCE);
    return true;
}

bool CDataSources::CheckSchema(uint8_t ds)
{
    return CSchemaCheck::Check(Connection(*this, ds), *GetSchemaDefn());
}

bool CDataSources::GenerateSchema(uint8_t ds)
{
    CODBCDatabase* db = GetDatabase(ds);
    if (!db || !CSchemaGenerator::Generate(*db, *GetSchemaDefn(), CKivSchema::CurrentVersion))
        return false;
    GetInfo(ds)->SetSchemaVersion(CKivSchema::CurrentVersion);
    return true;
}

int CDataSources::GetSchemaVersion(uint8_t ds, bool connect)
{
    CDataSourceInfo* info = GetInfo(ds);
    if (!info)
        return -1;
    if (info->GetSchemaVersion() != -1)
        return info->GetSchemaVersion();
    const bool wasOpen = IsConnected(ds);
    if (!wasOpen && (!connect || !Connect(ds)))
        return -1;
    int version = -1;
    CDBVariant value;
    if (RunScalar(ds, QStringLiteral("SELECT MAX(vers_num) FROM kiv_version"), &value, true)) {
        version = value.ToInt();
        info->SetSchemaVersion(version);
    }
    if (!wasOpen)
        Disconnect(ds);
    return version;
}

QString CDataSources::GetSchemaVersionText(uint8_t ds, bool connect)
{
    const int v = GetSchemaVersion(ds, connect);
    if (v == -1)
        return QStringLiteral("Unknown");
    return QStringLiteral("%1.%2.%3").arg(v >> 16).arg((v >> 8) & 255).arg(v & 255);
}
