#pragma once

#include "db/ITypeNameProvider.h"

class CODBCDatabase;

// Column type names in the words of a connection's driver. The driver's
// type list is read once per connection (one SQLGetTypeInfo for all types)
// and kept until the connection is opened again.
class CDriverTypes : public ITypeNameProvider
{
public:
    explicit CDriverTypes(CODBCDatabase& db) : m_db(db) {}

    // The text to write for a column of that ODBC SQL type, or
    // "TYPE_UNAVAILABLE". Real columns are made double precision: SQL_REAL
    // asks for SQL_DOUBLE, then SQL_FLOAT, then SQL_REAL. Driver errors
    // raise CDBException.
    QString GetTypeName(short sqlType) override;

private:
    CODBCDatabase& m_db;
};
