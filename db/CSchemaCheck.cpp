#include "db/CSchemaCheck.h"

#include "db/CDBException.h"
#include "db/CDriverInfo.h"
#include "db/CODBCDatabase.h"
#include "db/CSchemaCatalog.h"
#include "db/CSchemaDefn.h"

#include <sqlext.h>

bool CSchemaCheck::Check(CODBCDatabase& db, const CSchemaDefn& wanted)
{
    try {
        db.ExecuteSQL(QStringLiteral("SELECT MAX(vers_num) FROM kiv_version"));
        return true;
    } catch (const CDBException&) {
    }
    if (!CDriverInfo::IsSupported(db, SQL_API_SQLTABLES)
        || !CDriverInfo::IsSupported(db, SQL_API_SQLCOLUMNS))
        return false;
    const CSchemaDefn held = CSchemaCatalog::Read(db);
    for (int i = 0; i < wanted.GetCount(); ++i) {
        const CDBObjectDefn* definition = wanted.GetAt(i);
        const int found = held.Find(*definition);
        if (found >= 0 && held.GetAt(found)->IsSameAs(definition))
            continue;
        if (wanted.IsTable(i))
            return false;
    }
    return true;
}
