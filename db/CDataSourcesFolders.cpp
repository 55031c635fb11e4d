// Folders of a data source: their tables, names and ids, and the filing of
// items in them. The folder lists, which are item-model objects, are in
// model/CDataSourcesFolderLists.cpp.

#include "db/CDataSources.h"

#include "platform/CPrompter.h"
#include "res/StringTable.h"

namespace {

struct GroupTables
{
    const char* groupTable;
    const char* memberTable;
};

// By kind 1 to 5.
constexpr GroupTables kGroupTables[] = {
    { "kiv_sample_groups", "kiv_sample_group_samples" },
    { "kiv_mix_groups", "kiv_mix_group_mixes" },
    { "kiv_spec_groups", "kiv_spec_group_specs" },
    { "kiv_other_groups", "kiv_other_group_others" },
    { "kiv_sieve_groups", "kiv_sieve_group_sieves" },
};

// Folder ids are one byte outside the database, where 255 means all items.
constexpr int kLastGroupId = 254;
constexpr unsigned kNoMoreFolders = 61200;

bool IsItemKind(uint8_t kind)
{
    return kind >= 1 && kind <= 5;
}

// The folder and membership tables of a kind; false for another kind.
bool FolderTables(uint8_t kind, QString& groupTable, QString& memberTable)
{
    QString idColumn, nameColumn;
    CDataSources::GetGroupTables(kind, groupTable, memberTable, idColumn, nameColumn);
    return IsItemKind(kind);
}

} // namespace

void CDataSources::GetGroupTables(uint8_t kind, QString& groupTable, QString& memberTable,
                                  QString& idColumn, QString& nameColumn)
{
    idColumn = QStringLiteral("group_id");
    nameColumn = QStringLiteral("group_name");
    if (!IsItemKind(kind))
        return;
    groupTable = QString::fromLatin1(kGroupTables[kind - 1].groupTable);
    memberTable = QString::fromLatin1(kGroupTables[kind - 1].memberTable);
}

int CDataSources::GetNextId(uint8_t ds, const QString& table, const QString& column)
{
    CDBVariant max;
    RunScalar(ds, QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table), &max);
    return max.GetType() == CDBVariant::Boolean ? int(max.GetBoolean()) : max.ToInt();
}

QString CDataSources::GetGroupName(uint8_t ds, uint8_t kind, int group)
{
    QString groupTable, memberTable;
    if (!FolderTables(kind, groupTable, memberTable))
        return {};
    CDBVariant name;
    RunScalar(ds, QStringLiteral("SELECT group_name FROM %1 WHERE group_id = %2")
                      .arg(groupTable)
                      .arg(group),
              &name);
    return name.ToText();
}

bool CDataSources::IsGroupNameUnique(uint8_t ds, uint8_t kind, const QString& name,
                                     int exceptGroup)
{
    QString groupTable, memberTable;
    if (!FolderTables(kind, groupTable, memberTable))
        return true;
    CDBVariant count;
    RunScalar(ds, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE group_name = ? AND group_id <> %2")
                      .arg(groupTable)
                      .arg(exceptGroup),
              { name }, &count);
    return count.ToInt() == 0;
}

bool CDataSources::CreateGroup(uint8_t ds, uint8_t kind, uint8_t /*group*/, const QString& name)
{
    QString groupTable, memberTable;
    if (!FolderTables(kind, groupTable, memberTable))
        return false;
    const int id = GetNextId(ds, groupTable, QStringLiteral("group_id")) + 1;
    if (id > kLastGroupId) {
        CPrompter::Get().MessageBox(CStringTable::Load(kNoMoreFolders), CPrompter::OK,
                                    CPrompter::Warning);
        return false;
    }
    return ExecuteSQL(ds, QStringLiteral("INSERT INTO %1 (group_id, group_name) VALUES ( %2, ?)")
                              .arg(groupTable)
                              .arg(id),
                      { name });
}

bool CDataSources::RenameGroup(uint8_t ds, uint8_t kind, uint8_t group, const QString& name)
{
    QString groupTable, memberTable;
    if (!FolderTables(kind, groupTable, memberTable))
        return false;
    return ExecuteSQL(ds, QStringLiteral("UPDATE %1 SET group_name = ? WHERE group_id = %2")
                              .arg(groupTable)
                              .arg(group),
                      { name });
}

bool CDataSources::DeleteGroup(uint8_t ds, uint8_t kind, uint8_t group)
{
    QString groupTable, memberTable;
    CODBCDatabase* db = GetDatabase(ds);
    if (!FolderTables(kind, groupTable, memberTable) || !db)
        return false;
    // The items stay, in no folder; both deletes hold together or neither.
    if (!db->BeginTrans())
        return false;
    for (const QString& table : { memberTable, groupTable }) {
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE group_id = %2").arg(table).arg(group);
        if (!ExecuteSQL(ds, sql)) {
            db->Rollback();
            return false;
        }
    }
    return db->CommitTrans();
}

bool CDataSources::SetItemGroup(uint8_t ds, uint8_t kind, uint8_t group, int32_t itemId)
{
    QString groupTable, memberTable, table, idColumn, nameColumn;
    if (!FolderTables(kind, groupTable, memberTable))
        return false;
    GetItemTable(kind, table, idColumn, nameColumn);
    const bool left = ExecuteSQL(ds, QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                                         .arg(memberTable, idColumn)
                                         .arg(itemId));
    if (group == 0 || !left)
        return left;
    return ExecuteSQL(ds, QStringLiteral("INSERT INTO %1 ( group_id, %2 ) VALUES ( %3, %4 )")
                              .arg(memberTable, idColumn)
                              .arg(group)
                              .arg(itemId));
}
