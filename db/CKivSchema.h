#pragma once

class CSchemaDefn;

// The system's own schema: every kiv_ table with its columns, keys and
// initial rows, and the foreign keys between them.
class CKivSchema
{
public:
    // The schema version this program creates and the newest it accepts:
    // (major << 16) | (minor << 8) | patch of 2.0.3.
    static constexpr int CurrentVersion = 0x20003;

    // Whether a source of that packed version has what the schema gained
    // in version `since`. An unknown version (-1, no readable version row)
    // counts as the current form everywhere: such a source is used only
    // once its structure was found to be the current one, and its backup
    // must then hold everything, field types included.
    static constexpr bool HasForm(int version, int since) { return version < 0 || version >= since; }

    // Fills an empty definition with the 33 tables and 39 foreign keys;
    // a definition that already holds anything is left as it is.
    static void Build(CSchemaDefn& schema);
};

// The schema the program wants, which the schema check and generation
// compare with and create. Until the application installs its own, one of
// this module serves, built on first use (never null).
const CSchemaDefn* GetSchemaDefn();
// Installs the application's definition (not owned); nullptr restores the
// module's own.
void SetSchemaDefn(const CSchemaDefn* schema);
