/*
 * Runs SQLTables with no catalogue, schema or type filter and copies a row's five columns into the
 * fields.
 */
#include "db/CTableInfo.h"

#include <sqlext.h>

SQLRETURN CTableInfo::Call(SQLHSTMT statement)
{
    Name table(m_tableNamePattern);
    return SQLTablesW(statement, nullptr, 0, nullptr, 0, table.Data(), table.Length(), nullptr, 0);
}

void CTableInfo::ReadRow()
{
    m_tableCat = Text(1);
    m_tableSchem = Text(2);
    m_tableName = Text(3);
    m_tableType = Text(4);
    m_remarks = Text(5);
}
