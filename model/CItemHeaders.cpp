#include "model/CItemHeaders.h"

#include "db/CDBException.h"
#include "db/CDataSources.h"
#include "db/CRecordset.h"

#include <unordered_map>
#include <vector>

namespace {

struct Header
{
    std::vector<CDBVariant> values;
    CFieldArray fields;
    uint8_t groupId = 0;
    bool bGroupRead = false; // the first membership row counts, as an item's own read takes it
};

// The condition on the id column (%1, qualified as each statement needs it)
// that selects the items of the folder argument; empty for all.
QString FolderFilter(const QString& idColumn, const QString& memberTable, uint8_t group)
{
    if (group == 255)
        return {};
    if (group == 0)
        return QStringLiteral("%1 NOT IN (SELECT ") + idColumn + QStringLiteral(" FROM ")
            + memberTable + QStringLiteral(")");
    return QStringLiteral("%1 IN (SELECT ") + idColumn + QStringLiteral(" FROM ") + memberTable
        + QStringLiteral(" WHERE group_id = ") + QString::number(group) + QStringLiteral(")");
}

QString Where(const QString& filter, const QString& column)
{
    return filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter.arg(column);
}

} // namespace

void CItemHeaders::Read(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(ds);
    if (!db || items.IsEmpty())
        return;
    QString table, idColumn, nameColumn;
    CDataSources::GetItemTable(kind, table, idColumn, nameColumn);
    QString groupTable, memberTable, groupIdColumn, groupName;
    CDataSources::GetGroupTables(kind, groupTable, memberTable, groupIdColumn, groupName);
    const QString filter = FolderFilter(idColumn, memberTable, group);
    QString valueTable, valueIdColumn, requiredTable;
    const int version = GetDataSources()->GetSchemaVersion(ds, true);
    const bool bFields = CField::GetFieldTables(kind, valueTable, valueIdColumn, requiredTable)
        && CItem::HasFieldRows(version);

    std::unordered_map<int32_t, Header> headers;
    try {
        CRecordset rs(db);
        rs.Open(QStringLiteral("SELECT %1, %2 FROM %3").arg(idColumn, items.GetAt(0)->HeaderColumns(), table)
                + Where(filter, idColumn));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const auto [header, bNew] = headers.try_emplace(rs.GetFieldValue(0).ToInt());
            if (!bNew)
                continue; // the first row, as an item's own read takes it
            for (short c = 1; c < rs.GetODBCFieldCount(); ++c)
                header->second.values.push_back(rs.GetFieldValue(c));
        }
        // Items in no folder have no membership to read.
        if (group != 0) {
            rs.Open(QStringLiteral("SELECT %1, group_id FROM %2").arg(idColumn, memberTable)
                    + Where(filter, idColumn));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const auto found = headers.find(rs.GetFieldValue(0).ToInt());
                if (found == headers.end() || found->second.bGroupRead)
                    continue;
                found->second.groupId = uint8_t(rs.GetFieldValue(1).ToInt() & 0xFF);
                found->second.bGroupRead = true;
            }
        }
        if (bFields) {
            QString sql = QStringLiteral("SELECT v.%1, v.field_type_id, v.field_value, t.field_name, "
                                         "t.is_system, t.field_type FROM %2 v LEFT OUTER JOIN "
                                         "kiv_field_types t ON t.field_type_id = v.field_type_id")
                              .arg(valueIdColumn, valueTable)
                + Where(filter, QStringLiteral("v.") + valueIdColumn);
            if (CItem::HasFieldOrder(version))
                sql += QStringLiteral(" ORDER BY v.item_order ASC");
            rs.Open(sql);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const auto found = headers.find(rs.GetFieldValue(0).ToInt());
                if (found == headers.end())
                    continue;
                found->second.fields.AddCopy(CField::FromTypeRow(
                    rs.GetFieldValue(1).ToInt(), rs.GetFieldValue(3), rs.GetFieldValue(4),
                    rs.GetFieldValue(5), rs.GetFieldValue(2).ToText()));
            }
        }
    } catch (const CDBException& e) {
        ReportDBException(e);
        return;
    }
    for (int i = 0; i < items.GetSize(); ++i) {
        CItem* item = items.GetAt(i);
        const auto found = headers.find(item->GetHeldId());
        if (found != headers.end() && item->NeedsHeaderLoad())
            item->TakeHeader(found->second.values, found->second.fields, found->second.groupId);
    }
}
