#pragma once

class CODBCDatabase;
class CSchemaDefn;

// Creates a schema in an open connection: drops the same-named tables the
// source holds (tables that others reference go last), creates every table
// with its primary key and every foreign key (inside CREATE TABLE where the
// driver cannot add them afterwards), then writes the version row and the
// initial rows. A failing create asks the user whether to go on.
class CSchemaGenerator
{
public:
    // True when everything was created and the version row written. False
    // when the catalogue could not be read (reported; nothing dropped), when
    // the user stopped after an error, or when any create failed and the
    // user went on: such a source holds no version table, so it never
    // passes for a complete schema. Initial rows that fail are reported.
    static bool Generate(CODBCDatabase& db, const CSchemaDefn& wanted, int version);
};
