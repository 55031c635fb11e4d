// The questions about whole items that CDataSources answers: which table
// holds a kind, what an item is called, whether a name is free, and the
// removal of nested-mix cycles.

#include "db/CDataSources.h"
#include "db/CKivSchema.h"

#include "db/CRecordset.h"
#include "res/StringTable.h"

#include <algorithm>

namespace {

struct ItemTable
{
    const char* table;
    const char* idColumn;
    const char* nameColumn;
};

// By kind 1 to 5. The sieve name column is that of schemas before 2.0.1.
constexpr ItemTable kItemTables[] = {
    { "kiv_samples", "samples_id", "sample_name" },
    { "kiv_mixes", "mixes_id", "mix_name" },
    { "kiv_specs", "specs_id", "spec_name" },
    { "kiv_others", "others_id", "others_name" },
    { "kiv_sieves", "sieves_id", "sieve_name" },
};

constexpr unsigned kKindNouns[] = { 34000, 34002, 34004, 34008, 34006 };

bool IsItemKind(uint8_t kind)
{
    return kind >= 1 && kind <= 5;
}

// The walk of RemoveNestedMixLinks: path holds the mixes from the starting
// one down to mixId's container. False when a statement failed (shown).
bool RemoveCycles(CDataSources& sources, uint8_t ds, int32_t mixId, QList<int32_t> path)
{
    path.append(mixId);
    QStringList ids;
    for (int32_t id : path)
        ids << QString::number(id);
    if (!sources.ExecuteSQL(ds, QStringLiteral("DELETE FROM kiv_mix_mixes WHERE container_mixes_id = "
                                               "%1 AND contained_mixes_id IN ( %2)")
                                    .arg(mixId)
                                    .arg(ids.join(u','))))
        return false; // a cycle may remain: never walk into it
    QList<int32_t> contained;
    try {
        CRecordset rs(sources.GetDatabase(ds));
        rs.Open(QStringLiteral("SELECT contained_mixes_id FROM kiv_mix_mixes WHERE "
                               "container_mixes_id = %1")
                    .arg(mixId));
        for (; !rs.IsEOF(); rs.MoveNext())
            contained.append(rs.GetFieldValue(0).ToInt());
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
    for (int32_t child : contained)
        if (!path.contains(child) && !RemoveCycles(sources, ds, child, path))
            return false;
    return true;
}

} // namespace

void CDataSources::GetItemTable(uint8_t kind, QString& table, QString& idColumn,
                                QString& nameColumn)
{
    if (!IsItemKind(kind))
        return;
    const ItemTable& t = kItemTables[kind - 1];
    table = QString::fromLatin1(t.table);
    idColumn = QString::fromLatin1(t.idColumn);
    nameColumn = QString::fromLatin1(t.nameColumn);
}

QString CDataSources::GetItemNameColumn(uint8_t ds, uint8_t kind)
{
    QString table, idColumn, nameColumn;
    GetItemTable(kind, table, idColumn, nameColumn);
    // From 2.0.1 on a sieve has a metric and a mesh name instead of one;
    // the metric name is the one the item itself holds.
    if (kind == 5) {
        const int version = GetSchemaVersion(ds, true);
        if (CKivSchema::HasForm(version, 0x020001))
            nameColumn = QStringLiteral("metric_name");
    }
    return nameColumn;
}

QString CDataSources::GetKindNoun(uint8_t kind)
{
    return IsItemKind(kind) ? CStringTable::Load(kKindNouns[kind - 1]) : QStringLiteral("Unknown");
}

QString CDataSources::GetItemName(uint8_t ds, uint8_t kind, int32_t id)
{
    if (kind == 0) {
        const CDataSourceInfo* info = GetInfo(ds);
        return info ? info->GetName() : QString();
    }
    if (id == 0)
        return GetKindNoun(kind);
    if (!IsItemKind(kind))
        return QStringLiteral("UNKNOWN");
    QString table, idColumn, nameColumn;
    GetItemTable(kind, table, idColumn, nameColumn);
    CDBVariant name;
    if (!RunScalar(ds, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                           .arg(GetItemNameColumn(ds, kind), table, idColumn)
                           .arg(id),
                   &name))
        return QStringLiteral("UNKNOWN");
    return name.IsNull() ? QStringLiteral("Not Found") : name.ToText();
}

int CDataSources::CountItemRows(uint8_t ds, uint8_t kind, int32_t id)
{
    if (!IsItemKind(kind))
        return -1;
    QString table, idColumn, nameColumn;
    GetItemTable(kind, table, idColumn, nameColumn);
    CDBVariant count;
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, idColumn).arg(id);
    if (!RunScalar(ds, sql, &count, true))
        return -1;
    return count.ToInt();
}

QSet<int32_t> CDataSources::HeldItemIds(uint8_t ds, uint8_t kind, const QList<int32_t>& ids)
{
    QSet<int32_t> held;
    CODBCDatabase* db = GetDatabase(ds);
    if (!IsItemKind(kind) || !db || ids.isEmpty())
        return held;
    QString table, idColumn, nameColumn;
    GetItemTable(kind, table, idColumn, nameColumn);
    QStringList texts;
    for (int32_t id : ids)
        texts << QString::number(id);
    try {
        db->RunAlone([&] {
            CRecordset rs(db);
            rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(idColumn, table, texts.join(u',')));
            for (; !rs.IsEOF(); rs.MoveNext())
                held.insert(rs.GetFieldValue(0).ToInt());
        });
    } catch (const CDBException&) {
        held.clear();
    }
    return held;
}

bool CDataSources::IsItemNameUnique(uint8_t ds, uint8_t kind, int32_t exceptId,
                                    const QString& name, uint8_t group)
{
    if (!IsItemKind(kind))
        return true;
    QString table, idColumn, nameColumn, groupTable, memberTable, groupId, groupName;
    GetItemTable(kind, table, idColumn, nameColumn);
    GetGroupTables(kind, groupTable, memberTable, groupId, groupName);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 <> %4 ")
                      .arg(table, GetItemNameColumn(ds, kind), idColumn)
                      .arg(exceptId);
    if (group == 0)
        sql += QStringLiteral("AND %1 NOT IN (SELECT %1 FROM %2)").arg(idColumn, memberTable);
    else if (group != 255)
        sql += QStringLiteral("AND %1 IN (SELECT %1 FROM %2 WHERE group_id = %3)")
                   .arg(idColumn, memberTable)
                   .arg(group);
    CDBVariant count;
    RunScalar(ds, sql, { name }, &count);
    return count.ToInt() == 0;
}

bool CDataSources::RemoveNestedMixLinks(uint8_t ds, int32_t mixId)
{
    if (!GetDatabase(ds))
        return false;
    return RemoveCycles(*this, ds, mixId, {});
}
