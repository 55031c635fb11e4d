#pragma once

#include "db/CDBVariant.h"
#include "db/CDataSourceInfo.h"
#include "db/CODBCDatabase.h"
#include "db/CSchemaDefn.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <vector>

class CItemGroupArray;

// The configured data sources, each with its description and one
// connection that opens on first use. A source is addressed by its number:
// 1 to GetCount(); 0 means no data source. At most 255 sources exist.
//
// Display names are unique and never empty; the local source is always
// named "Local". The list lives in the profile section "DataSources" as an
// ordered array of entries (name, connection string with the password in
// protected form, local flag).
//
// GUI thread only; no locks.
class CDataSources
{
public:
    using CDataSourceInfo = ::CDataSourceInfo;

    CDataSources();
    ~CDataSources();
    CDataSources(const CDataSources&) = delete;
    CDataSources& operator=(const CDataSources&) = delete;

    // Appends a source parsed from a connection string and returns its
    // number. A name already in use gets " (2)", " (3)", ... added.
    uint8_t Add(const QString& name, const QString& connectString, bool bLocal);
    // Appends a copy (never local) of a description; 0, after telling the
    // user, when 255 sources exist.
    uint8_t AddCopy(const CDataSourceInfo& info);
    // Adds a source and connects it; 0 when it could not be added or not
    // connected, and then nothing stays of it.
    uint8_t AddAndConnect(const QString& name, const QString& dsn);
    uint8_t AddAndConnect(const CDataSourceInfo& info);
    // Closes and removes a source (callers pass a valid number) and deletes
    // its entry from the settings at once. The stored local entry is never
    // deleted here.
    void Remove(uint8_t ds);

    uint8_t GetCount() const { return uint8_t(m_infos.size()); }
    // The first local source, 0 when there is none.
    uint8_t GetLocalIndex() const;
    // Null for 0 or a number above the count.
    CDataSourceInfo* GetInfo(uint8_t ds) const;
    CODBCDatabase* GetDatabase(uint8_t ds) const;
    // The display name of a valid number.
    const QString& GetName(uint8_t ds) const;

    // Replaces the list by the one stored in the settings (entries without
    // a name, or with a name met before, and those beyond the 255th are
    // passed over).
    void LoadFromRegistry();
    // Writes the whole list to the settings.
    void SaveToRegistry() const;

    // Opens the source's connection when it is not open yet. Shows the wait
    // cursor and "Connecting..." meanwhile; takes over what the driver
    // completed; a source still without a name is named after its DSN (or
    // driver). Errors are shown to the user; the result says whether the
    // connection is open.
    bool Connect(uint8_t ds);
    bool EnsureConnected(uint8_t ds) { return Connect(ds); }
    void Disconnect(uint8_t ds);
    bool IsConnected(uint8_t ds) const;

    // Runs a statement on the source's open connection. On a database error
    // the text is shown unless quiet, and the result is false.
    bool ExecuteSQL(uint8_t ds, const QString& sql, bool bQuiet = false);
    bool ExecuteSQL(uint8_t ds, const QString& sql, const QVariantList& params, bool bQuiet = false);
    // Column 0 of the first row into *result (left null when there is no
    // row). False on a database error (shown unless quiet).
    bool RunScalar(uint8_t ds, const QString& sql, CDBVariant* result, bool bQuiet = false);
    bool RunScalar(uint8_t ds, const QString& sql, const QVariantList& params, CDBVariant* result,
                   bool bQuiet = false);

    // A text with every single quote doubled, for a text literal '...'.
    static QString QuoteSQL(const QString& text);
    // A real number as SQL text: C locale whatever the user's, and enough
    // digits to read back the same double.
    static QString FormatSQLReal(double value);

    // The schema of a connected source (CDataSourcesSchema.cpp). Driver
    // errors of the catalogue, type and driver information are raised as
    // CDBException; a source whose catalogue cannot be read is never taken
    // for an empty one.
    bool GetDriverInfo(uint8_t ds, uint16_t infoType, void* value, short bufferLength,
                       short* stringLength);
    bool GetFunctionSupport(uint8_t ds, uint16_t functionId, uint16_t* supported);
    CSchemaDefn ReadSchemaFromCatalog(uint8_t ds);
    QString GetTypeName(uint8_t ds, short sqlType);
    // The profile value "SchemaChecks" / display name, 1 when absent; 0
    // skips the interface test and the schema check on connecting.
    unsigned IsSchemaCheckEnabled(uint8_t ds) const;
    bool CheckInterfaceConformance(uint8_t ds);
    // True when the source may be used as it is (see CSchemaCheck).
    bool CheckSchema(uint8_t ds);
    // Creates the application's schema (see CSchemaGenerator); on success
    // the source's cached version is the current one.
    bool GenerateSchema(uint8_t ds);
    // The packed version (major << 16 | minor << 8 | patch), cached once
    // read; -1 when it cannot be known. Without connect a closed source is
    // not opened; a source opened here is closed again.
    int GetSchemaVersion(uint8_t ds, bool connect);
    // "Unknown" or "major.minor.patch".
    QString GetSchemaVersionText(uint8_t ds, bool connect);

    // --- Items and folders (db/CDataSourcesItems.cpp, db/CDataSourcesFolders.cpp,
    // model/CDataSourcesFolderLists.cpp). Kinds are 1 sample, 2 mix,
    // 3 specification, 4 fluid, 5 sieve. Errors are shown; names are bound
    // as parameters.
    // Table, id column and name column of a kind (another kind leaves them).
    static void GetItemTable(uint8_t kind, QString& table, QString& idColumn, QString& nameColumn);
    // The name column of a kind in a source: sieves of schema 2.0.1 on use
    // metric_name.
    QString GetItemNameColumn(uint8_t ds, uint8_t kind);
    // "Sample", "Mix", "Specification", "Fluid", "Sieve"; "Unknown" otherwise.
    static QString GetKindNoun(uint8_t kind);
    // Kind 0: the source's display name; id 0: the kind noun; else the
    // item's name, "Not Found" without a row, "UNKNOWN" after an error.
    QString GetItemName(uint8_t ds, uint8_t kind, int32_t id);
    // How many rows of the kind's table hold the id: 0 or 1, or -1 when the
    // source cannot be asked (nothing is shown).
    int CountItemRows(uint8_t ds, uint8_t kind, int32_t id);
    // Of ids, those that ds holds an item row of that kind for, read in one
    // query; none when it could not be read (nothing shown).
    QSet<int32_t> HeldItemIds(uint8_t ds, uint8_t kind, const QList<int32_t>& ids);
    // No other item of the kind (but exceptId) has the name in the folder
    // scope: 0 items in no folder, 1-254 that folder, 255 all items.
    bool IsItemNameUnique(uint8_t ds, uint8_t kind, int32_t exceptId, const QString& name,
                          uint8_t group);
    // Deletes the links that would make a mix contain itself, directly or
    // through others; false when a statement failed.
    bool RemoveNestedMixLinks(uint8_t ds, int32_t mixId);

    // Folder table, membership table ("group_id", "group_name" for all).
    static void GetGroupTables(uint8_t kind, QString& groupTable, QString& memberTable,
                               QString& idColumn, QString& nameColumn);
    // MAX(column) of the table; 0 when empty or after an error.
    int GetNextId(uint8_t ds, const QString& table, const QString& column);
    // The folders of a kind, names not loaded, in the order the source gives.
    CItemGroupArray GetSampleGroups(uint8_t ds);
    CItemGroupArray GetMixGroups(uint8_t ds);
    CItemGroupArray GetSpecGroups(uint8_t ds);
    CItemGroupArray GetFluidGroups(uint8_t ds);
    CItemGroupArray GetSieveGroups(uint8_t ds);
    CItemGroupArray GetGroups(uint8_t ds, uint8_t kind);
    QString GetGroupName(uint8_t ds, uint8_t kind, int group);
    bool IsGroupNameUnique(uint8_t ds, uint8_t kind, const QString& name, int exceptGroup);
    // A new folder with the next id; refused with a message past id 254.
    bool CreateGroup(uint8_t ds, uint8_t kind, uint8_t group, const QString& name);
    bool RenameGroup(uint8_t ds, uint8_t kind, uint8_t group, const QString& name);
    // Deletes a folder in one transaction; its items stay, in no folder.
    bool DeleteGroup(uint8_t ds, uint8_t kind, uint8_t group);
    // Files an item in a folder (0: in none).
    bool SetItemGroup(uint8_t ds, uint8_t kind, uint8_t group, int32_t itemId);

private:
    bool IsValid(uint8_t ds) const { return ds >= 1 && ds <= m_infos.size(); }
    // The wanted name, or the first free one of "name (2)", "name (3)", ...
    QString UniqueName(const QString& wanted, const CDataSourceInfo* self) const;
    uint8_t Append(CDataSourceInfo info);
    void RemoveAll();

    std::vector<std::unique_ptr<CDataSourceInfo>> m_infos;
    std::vector<std::unique_ptr<CODBCDatabase>> m_databases;
};

// The application's list. Until the application installs its own, a list
// of this module serves (never null).
CDataSources* GetDataSources();
// Installs the application's list (not owned); nullptr restores the default.
void SetDataSources(CDataSources* dataSources);
