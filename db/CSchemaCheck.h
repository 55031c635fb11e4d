#pragma once

class CODBCDatabase;
class CSchemaDefn;

// Whether an open connection holds a schema the program can use as it is.
class CSchemaCheck
{
public:
    // True at once when the version table can be read (older versions are
    // served by the item classes' older statements); otherwise true when
    // every wanted table is there with every wanted column, by name. A
    // missing foreign key does not count. Driver errors raise CDBException.
    static bool Check(CODBCDatabase& db, const CSchemaDefn& wanted);
};
