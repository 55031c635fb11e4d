#include "db/CColumnInfo.h"

#include <sqlext.h>

SQLRETURN CColumnInfo::Call(SQLHSTMT statement)
{
    Name catalog(m_catalog), schema(m_schema), table(m_table);
    return SQLColumnsW(statement, catalog.Data(), catalog.Length(), schema.Data(), schema.Length(),
                       table.Data(), table.Length(), nullptr, 0);
}

void CColumnInfo::ReadRow()
{
    m_tableCat = Text(1);
    m_tableSchem = Text(2);
    m_tableName = Text(3);
    m_columnName = Text(4);
    m_dataType = Int(5);
    m_typeName = Text(6);
    m_columnSize = Int(7);
    m_bufferLength = Int(8);
    m_decimalDigits = Int(9);
    m_numPrecRadix = Int(10);
    m_nullable = Int(11);
    m_remarks = Text(12);
    m_columnDef = Text(13);
    m_sqlDataType = Int(14);
    m_sqlDatetimeSub = Int(15);
    m_charOctetLength = Int(16);
    m_ordinalPosition = Int(17);
    m_isNullable = Text(18);
}
