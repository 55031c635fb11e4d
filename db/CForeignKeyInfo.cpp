#include "db/CForeignKeyInfo.h"

#include <sqlext.h>

SQLRETURN CForeignKeyInfo::Call(SQLHSTMT statement)
{
    Name catalog(m_catalog), schema(m_schema), table(m_table);
    return SQLForeignKeysW(statement, catalog.Data(), catalog.Length(), schema.Data(),
                           schema.Length(), table.Data(), table.Length(), nullptr, 0, nullptr, 0,
                           nullptr, 0);
}

void CForeignKeyInfo::ReadRow()
{
    m_pktableCat = Text(1);
    m_pktableSchem = Text(2);
    m_pktableName = Text(3);
    m_pkcolumnName = Text(4);
    m_fktableCat = Text(5);
    m_fktableSchem = Text(6);
    m_fktableName = Text(7);
    m_fkcolumnName = Text(8);
    m_keySeq = Int(9);
    m_updateRule = Int(10);
    m_deleteRule = Int(11);
    m_fkName = Text(12);
    m_pkName = Text(13);
    m_deferrability = Int(14);
}
