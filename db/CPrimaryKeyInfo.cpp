#include "db/CPrimaryKeyInfo.h"

#include <sqlext.h>

SQLRETURN CPrimaryKeyInfo::Call(SQLHSTMT statement)
{
    Name catalog(m_catalog), schema(m_schema), table(m_table);
    return SQLPrimaryKeysW(statement, catalog.Data(), catalog.Length(), schema.Data(),
                           schema.Length(), table.Data(), table.Length());
}

void CPrimaryKeyInfo::ReadRow()
{
    m_tableCat = Text(1);
    m_tableSchem = Text(2);
    m_tableName = Text(3);
    m_columnName = Text(4);
    m_keySeq = Int(5);
    m_pkName = Text(6);
}
