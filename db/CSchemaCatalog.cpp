#include "db/CSchemaCatalog.h"

#include "db/CColumnInfo.h"
#include "db/CDBException.h"
#include "db/CDriverInfo.h"
#include "db/CForeignKeyInfo.h"
#include "db/CPrimaryKeyInfo.h"
#include "db/CODBCDatabase.h"
#include "db/CRecordset.h"
#include "db/CTableInfo.h"
#include "res/StringTable.h"

#include <sqlext.h>

namespace {

// SQLite's result codes for a file another connection holds locked, and
// for one that is no database or is damaged.
constexpr SQLINTEGER kSqliteBusy = 5;
constexpr SQLINTEGER kSqliteLocked = 6;
constexpr SQLINTEGER kSqliteCorrupt = 11;
constexpr SQLINTEGER kSqliteNotADatabase = 26;

// The SQLite driver lists no tables of a file it cannot read, locked or no
// database at all: before such a file passes for empty, its own schema is
// read, which fails then, and the user is told which it is.
void RequireReadableFile(CODBCDatabase& db)
{
    if (!db.IsSQLite())
        return;
    try {
        CRecordset rs(&db);
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const CDBException& e) {
        switch (e.GetNativeError()) {
        case kSqliteBusy:
        case kSqliteLocked:
            throw CDBException(e.GetRetCode(), CStringTable::Format(35602, { e.GetErrorText() }), e.GetSqlState(),
                               e.GetNativeError());
        case kSqliteCorrupt:
        case kSqliteNotADatabase:
            throw CDBException(e.GetRetCode(), CStringTable::Format(35603, { e.GetErrorText() }), e.GetSqlState(),
                               e.GetNativeError());
        default:
            throw;
        }
    }
}

} // namespace

CSchemaDefn CSchemaCatalog::Read(CODBCDatabase& db)
{
    if (!CDriverInfo::IsSupported(db, SQL_API_SQLTABLES)
        || !CDriverInfo::IsSupported(db, SQL_API_SQLCOLUMNS))
        throw CDBException(SQL_ERROR, CStringTable::Load(35600));
    const bool primaryKeys = CDriverInfo::IsSupported(db, SQL_API_SQLPRIMARYKEYS);
    const bool foreignKeys = CDriverInfo::IsSupported(db, SQL_API_SQLFOREIGNKEYS);

    QStringList names;
    QString catalog;
    QString schemaName;
    CTableInfo tables(&db);
    tables.m_tableNamePattern = QStringLiteral("kiv\\_%");
    for (tables.Open(); !tables.IsEOF(); tables.MoveNext()) {
        if (!tables.m_tableName.startsWith(QStringLiteral("kiv_"), Qt::CaseInsensitive))
            continue;
        catalog = tables.m_tableCat;
        schemaName = tables.m_tableSchem;
        if (tables.m_tableType.compare(QStringLiteral("TABLE"), Qt::CaseInsensitive) == 0
            && !names.contains(tables.m_tableName, Qt::CaseInsensitive))
            names.append(tables.m_tableName);
    }
    tables.Close();
    if (names.isEmpty())
        RequireReadableFile(db);

    // Catalogue calls take names as patterns (and not every driver honours
    // the escape): below, only rows naming exactly the table asked for count.
    CSchemaDefn schema;
    for (const QString& name : names) {
        CTableDefn table(name);
        CColumnInfo columns(&db);
        columns.SetTable(catalog, schemaName, name);
        for (columns.Open(); !columns.IsEOF(); columns.MoveNext())
            if (columns.m_tableName == name)
                table.AddField(CFieldDefn(columns.m_columnName, columns.m_dataType, false,
                                          columns.m_nullable == SQL_NULLABLE));
        columns.Close();

        if (primaryKeys) {
            CPrimaryKeyInfo keys(&db);
            keys.SetTable(catalog, schemaName, name);
            for (keys.Open(); !keys.IsEOF(); keys.MoveNext())
                if (keys.m_tableName == name)
                    table.SetKey(keys.m_columnName);
        }
        schema.Add(table);

        if (foreignKeys) {
            CForeignKeyInfo keys(&db);
            keys.SetTable(catalog, schemaName, name);
            for (keys.Open(); !keys.IsEOF(); keys.MoveNext())
                if (keys.m_pktableName == name)
                    schema.Add(CForeignKeyDefn(keys.m_fktableName, keys.m_fkcolumnName,
                                               keys.m_pktableName, keys.m_fkName));
        }
    }
    return schema;
}
