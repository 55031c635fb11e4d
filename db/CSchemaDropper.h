#pragma once

#include <QString>

class CForeignKeyDefn;
class CODBCDatabase;
class CSchemaDefn;

// Removes the system's schema from an open connection before a restore:
// the foreign keys of the system's own tables, then those tables, in an
// order the keys allow, up to three passes. Only tables that the system's
// definition names are touched, so a user's own table beside them stays,
// whatever its name. Names are quoted identifiers.
class CSchemaDropper
{
public:
    // True when none of the definition's tables is left. False, after
    // telling the user, when the catalogue cannot be read: a catalogue that
    // cannot be read is never taken for an empty one.
    static bool Drop(CODBCDatabase& db, const CSchemaDefn& own);
    // An SQL identifier in double quotes, inner quotes doubled.
    static QString QuoteIdentifier(const QString& name);
    // ALTER TABLE ... DROP CONSTRAINT for a key read from a catalogue: its
    // names come from the database, so they are quoted, never run as SQL.
    static QString GetDropKeySQL(const CForeignKeyDefn& key);
};
