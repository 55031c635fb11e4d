#include "model/CItemHeaders.h"

#include "db/CDBException.h"
#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "db/CSelectList.h"
#include "model/CItemFactory.h"
#include "model/CRowFilter.h"

#include <QStringList>

namespace {

// The condition on the id column (%1) that selects the items of the kind
// that the folder argument lists; empty for all.
QString FolderFilter(uint8_t kind, uint8_t group)
{
    QString table, idColumn, nameColumn;
    CDataSources::GetItemTable(kind, table, idColumn, nameColumn);
    QString groupTable, memberTable, groupIdColumn, groupName;
    CDataSources::GetGroupTables(kind, groupTable, memberTable, groupIdColumn, groupName);
    if (group == 255)
        return {};
    if (group == 0)
        return QStringLiteral("%1 NOT IN (SELECT ") + idColumn + QStringLiteral(" FROM ") + memberTable
            + QStringLiteral(")");
    // The unary plus keeps SQLite from driving the list by the folder's ids
    // through the primary key, where it then scans every membership row for
    // each item (seconds for a folder of thousands); so it reads the kind's
    // table once and finds memberships through an automatic index.
    return QStringLiteral("+%1 IN (SELECT ") + idColumn + QStringLiteral(" FROM ") + memberTable
        + QStringLiteral(" WHERE group_id = ") + QString::number(group) + QStringLiteral(")");
}

// The six columns of a joined field row from `first` on: value's type id
// and value, then the type row's id, name, system flag and type letter.
void AddField(const CRecordset& rs, short first, CItemHeaders::Row& row)
{
    const int32_t typeId = rs.GetFieldValue(first).ToInt();
    row.fields.AddCopy(CField::FromTypeRow(typeId, rs.GetFieldValue(first + 3), rs.GetFieldValue(first + 4),
                                           rs.GetFieldValue(first + 5), rs.GetFieldValue(first + 1).ToText()));
    if (rs.GetFieldValue(first + 2).IsNull())
        row.missingFieldTypes.append(typeId);
}

} // namespace

CItemHeaders::Rows CItemHeaders::ReadRows(CODBCDatabase& db, const CItem& kindItem, const QString& idFilter,
                                          Reading reading, std::vector<int32_t>* order, bool bInNoFolder)
{
    const uint8_t kind = kindItem.GetKind();
    QString table, idColumn, nameColumn;
    CDataSources::GetItemTable(kind, table, idColumn, nameColumn);
    QString groupTable, memberTable, groupIdColumn, groupName;
    CDataSources::GetGroupTables(kind, groupTable, memberTable, groupIdColumn, groupName);
    QString valueTable, valueIdColumn, requiredTable;
    const int version = GetDataSources()->GetSchemaVersion(kindItem.GetDataSource(), true);
    const bool bFields = CField::GetFieldTables(kind, valueTable, valueIdColumn, requiredTable)
        && CItem::HasFieldRows(version);
    const QString fieldColumns = QStringLiteral("v.field_type_id, v.field_value, t.field_type_id, t.field_name, "
                                                "t.is_system, t.field_type");
    const QString fieldJoin = QStringLiteral(" LEFT OUTER JOIN kiv_field_types t ON t.field_type_id = v.field_type_id");
    const QString fieldOrder = CItem::HasFieldOrder(version) ? QStringLiteral(" ORDER BY v.item_order ASC")
                                                             : QStringLiteral(" ORDER BY v.field_type_id ASC");
    const bool bFieldsJoined = reading == Reading::OneItem;
    const bool bJoined = bFields && bFieldsJoined;
    const QString allColumns = kindItem.HeaderColumns();
    // The name comes first.
    const bool bNameOnly = reading == Reading::Listed && allColumns.contains(u',');
    const CSelectList header(db, table, QStringLiteral("s."),
                             (bNameOnly ? allColumns.section(u',', 0, 0) : allColumns).split(QStringLiteral(", ")));
    const short valueCount = short(header.GetCount());

    // Joined, the folder may bring the rows in another order than the
    // kind's table holds them: a caller that keeps the order reads the
    // memberships on their own.
    const bool bGroupJoined = !order && !bInNoFolder;
    QString sql = QStringLiteral("SELECT s.%1, %2").arg(idColumn, header.GetText());
    if (bGroupJoined)
        sql += QStringLiteral(", g.group_id");
    if (bJoined)
        sql += QStringLiteral(", ") + fieldColumns;
    sql += QStringLiteral(" FROM %1 s").arg(table);
    if (bGroupJoined)
        sql += QStringLiteral(" LEFT OUTER JOIN %1 g ON g.%2 = s.%2").arg(memberTable, idColumn);
    if (bJoined)
        sql += QStringLiteral(" LEFT OUTER JOIN %1 v ON v.%2 = s.%3").arg(valueTable, valueIdColumn, idColumn) + fieldJoin;
    sql += CRowFilter::Where(idFilter, QStringLiteral("s.") + idColumn);
    if (bJoined)
        sql += fieldOrder;

    Rows rows;
    // With the fields joined, an item in two folders repeats its fields:
    // only the rows of the folder taken count.
    std::unordered_map<int32_t, CDBVariant> groupTaken;
    CRecordset rs(&db);
    rs.Open(sql);
    const short groupColumn = short(1 + valueCount);
    const short fieldColumn = short(groupColumn + (bGroupJoined ? 1 : 0));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int32_t id = rs.GetFieldValue(0).ToInt();
        const CDBVariant group = bGroupJoined ? rs.GetFieldValue(groupColumn) : CDBVariant();
        const auto [found, bNew] = rows.try_emplace(id);
        Row& row = found->second;
        if (bNew) {
            if (order)
                order->push_back(id);
            for (int c = 0; c < valueCount; ++c)
                row.values.push_back(header.GetValue(rs, 1, c));
            row.groupId = group.IsNull() ? 0 : uint8_t(group.ToInt() & 0xFF);
            row.bNameOnly = bNameOnly;
            if (bJoined)
                groupTaken.emplace(id, group);
        }
        if (bJoined && !rs.GetFieldValue(fieldColumn).IsNull()) {
            const CDBVariant& taken = groupTaken.at(id);
            if (taken.IsNull() == group.IsNull() && (group.IsNull() || taken.ToInt() == group.ToInt()))
                AddField(rs, fieldColumn, row);
        }
    }
    if (!bGroupJoined && !bInNoFolder && !rows.empty()) {
        std::unordered_map<int32_t, bool> groupRead;
        rs.Open(QStringLiteral("SELECT %1, group_id FROM %2").arg(idColumn, memberTable) + CRowFilter::Where(idFilter, idColumn));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int32_t id = rs.GetFieldValue(0).ToInt();
            const auto found = rows.find(id);
            if (found != rows.end() && groupRead.emplace(id, true).second)
                found->second.groupId = uint8_t(rs.GetFieldValue(1).ToInt() & 0xFF);
        }
    }
    if (bFields && !bFieldsJoined && !rows.empty()) {
        // The few field types once, instead of joined to each of the many
        // value rows: the values then carry no copies of the type's texts.
        std::unordered_map<int32_t, CField> types;
        rs.Open(QStringLiteral("SELECT field_type_id, field_name, is_system, field_type FROM kiv_field_types"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int32_t typeId = rs.GetFieldValue(0).ToInt();
            types.try_emplace(typeId, CField::FromTypeRow(typeId, rs.GetFieldValue(1), rs.GetFieldValue(2),
                                                          rs.GetFieldValue(3), {}));
        }
        rs.Open(QStringLiteral("SELECT v.%1, v.field_type_id, v.field_value FROM %2 v").arg(valueIdColumn, valueTable)
                + CRowFilter::Where(idFilter, QStringLiteral("v.") + valueIdColumn) + fieldOrder);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const auto found = rows.find(rs.GetFieldValue(0).ToInt());
            if (found == rows.end())
                continue;
            const int32_t typeId = rs.GetFieldValue(1).ToInt();
            const auto type = types.find(typeId);
            CField field = type != types.end() ? type->second : CField::FromTypeRow(typeId, {}, {}, {}, {});
            field.SetValue(rs.GetFieldValue(2).ToText());
            found->second.fields.AddCopy(field);
            if (type == types.end())
                found->second.missingFieldTypes.append(typeId);
        }
    }
    return rows;
}

bool CItemHeaders::ReadList(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(ds);
    const std::unique_ptr<CItem> kindItem = CItemFactory::Create(kind, ds, 0, false);
    if (!db || !kindItem)
        return true;
    Rows rows;
    std::vector<int32_t> order;
    try {
        rows = ReadRows(*db, *kindItem, FolderFilter(kind, group), Reading::Listed, &order, group == 0);
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
    items.Reserve(int(order.size()));
    for (int32_t id : order) {
        std::unique_ptr<CItem> item = CItemFactory::Create(kind, ds, id, false);
        item->TakeHeaderRow(rows.at(id));
        items.AddOwned(std::move(item));
    }
    return true;
}

void CItemHeaders::Read(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(ds);
    if (!db || items.IsEmpty())
        return;
    Rows rows;
    try {
        // Sieves are asked for their sizes at once (sorts, the duplicate-size
        // rule): they take their whole header.
        rows = ReadRows(*db, *items.GetAt(0), FolderFilter(kind, group),
                        kind == KindSieve ? Reading::Whole : Reading::Listed);
    } catch (const CDBException& e) {
        ReportDBException(e);
        return;
    }
    for (int i = 0; i < items.GetSize(); ++i) {
        CItem* item = items.GetAt(i);
        const auto found = rows.find(item->GetHeldId());
        if (found != rows.end() && item->NeedsHeaderLoad())
            item->TakeHeaderRow(found->second);
    }
}
