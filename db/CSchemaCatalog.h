#pragma once

#include "db/CSchemaDefn.h"

class CODBCDatabase;

// What a data source holds of the system's schema, as its ODBC catalogue
// lists it: every kiv_ table with its columns and primary-key flags, and
// the foreign keys that reference those tables. No views, no rows.
class CSchemaCatalog
{
public:
    // Raises CDBException when the catalogue cannot be read, including a
    // driver that cannot list tables or columns at all: a source whose
    // catalogue cannot be read is never taken for an empty one. A SQLite
    // file that lists no tables because it is locked or no database says so.
    static CSchemaDefn Read(CODBCDatabase& db);
};
