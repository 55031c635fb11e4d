/*
 * Asks the driver for its types and copies a result row into the fields.
 */
#include "db/CTypeInfo.h"

#include <sqlext.h>

SQLRETURN CTypeInfo::Call(SQLHSTMT statement)
{
    // Set m_sqlType before the query runs; its initial 0 equals SQL_ALL_TYPES, so left alone it
    // lists all types.
    return SQLGetTypeInfoW(statement, m_sqlType);
}

void CTypeInfo::ReadRow()
{
    m_typeName = Text(1);
    m_dataType = Int(2);
    m_precision = Int(3);
    m_literalPrefix = Text(4);
    m_literalSuffix = Text(5);
    m_createParams = Text(6);
    m_nullable = Int(7);
    m_caseSensitive = Int(8);
    m_searchable = Int(9);
    m_unsignedAttribute = Int(10);
    m_money = Int(11);
    m_autoIncrement = Int(12);
    m_localTypeName = Text(13);
    m_minimumScale = Int(14);
    m_maximumScale = Int(15);
}
