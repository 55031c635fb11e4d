#pragma once

#include <QString>

// Names a column type in the data source's own words: the ODBC SQL type
// code (SQL_INTEGER, SQL_REAL, SQL_VARCHAR, ...) in, the text to write in
// CREATE TABLE and ALTER TABLE ADD out. May raise CDBException.
class ITypeNameProvider
{
public:
    virtual ~ITypeNameProvider() = default;
    virtual QString GetTypeName(short sqlType) = 0;
};
