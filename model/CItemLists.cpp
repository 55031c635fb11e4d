/*
 * Picks an SQL statement by kind and folder, turns its rows into items and, for the lists meant to
 * be shown, fills in their headers before handing them back. The kinds other than sieves share one
 * table of statements and go through ListWithHeaders, while sieves have ordered statements of
 * their own. Custom-field types are read only where the schema has their tables. DuplicateItem
 * saves a loaded item again under a new id, and a drop onto a folder is built from that, from
 * refiling and from a copy between sources.
 */
#include "model/CItemLists.h"

#include "db/CDataSources.h"
#include "db/CItemIdSource.h"
#include "db/CKivSchema.h"
#include "db/CRecordset.h"
#include "model/CItemFactory.h"
#include "model/CItemHeaders.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"

namespace {

// Schemas before 2.0.0 have no custom fields.
constexpr int kFirstFieldsVersion = 0x20000;

// The id statements of one kind, one for each meaning of the folder argument; each gives the item
// id in column 0, where ReadIds looks for it.
struct ListQueries
{
    const char* noFolder;
    const char* all;
    const char* folder; // %1 = the folder id
};

// By kind 1 to 4; sieves have their own, ordered statements.
constexpr ListQueries kListQueries[] = {
    { "SELECT samples_id FROM kiv_samples WHERE samples_id NOT IN (SELECT samples_id FROM "
      "kiv_sample_group_samples)",
      "SELECT samples_id FROM kiv_samples",
      "SELECT samples_id FROM kiv_sample_group_samples WHERE group_id = %1" },
    { "SELECT mixes_id FROM kiv_mixes WHERE mixes_id NOT IN (SELECT mixes_id FROM "
      "kiv_mix_group_mixes)",
      "SELECT mixes_id FROM kiv_mixes",
      "SELECT mixes_id FROM kiv_mix_group_mixes WHERE group_id = %1" },
    { "SELECT specs_id FROM kiv_specs WHERE specs_id NOT IN (SELECT specs_id FROM "
      "kiv_spec_group_specs)",
      "SELECT specs_id FROM kiv_specs",
      "SELECT specs_id FROM kiv_spec_group_specs WHERE group_id = %1" },
    { "SELECT others_id FROM kiv_others WHERE others_id NOT IN (SELECT others_id FROM "
      "kiv_other_group_others)",
      "SELECT others_id FROM kiv_others",
      "SELECT others_id FROM kiv_other_group_others WHERE group_id = %1" },
};

// 0 and 255 are tested first because they are not folder ids. Any other value goes into the folder
// statement, so group 7 gives one ending in "group_id = 7".
QString ListStatement(const ListQueries& q, uint8_t group)
{
    if (group == 0)
        return QString::fromLatin1(q.noFolder);
    if (group == 255)
        return QString::fromLatin1(q.all);
    return QString::fromLatin1(q.folder).arg(group);
}

// One unloaded item of the kind per row (id in column 0).
CItemArray ReadIds(uint8_t ds, uint8_t kind, const QString& sql)
{
    CItemArray items;
    CODBCDatabase* db = GetDataSources()->GetDatabase(ds);
    if (!db)
        return items;
    try {
        CRecordset rs(db);
        rs.Open(sql);
        for (; !rs.IsEOF(); rs.MoveNext())
            items.Add(ds, kind, rs.GetFieldValue(0).ToInt());
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return items;
}

CItemArray ListOfKind(uint8_t ds, uint8_t kind, uint8_t group)
{
    // Kinds count from 1 and the table from 0, so kind 3 takes entry 2. The index is not checked
    // here: callers must pass a kind from 1 to 4.
    return ReadIds(ds, kind, ListStatement(kListQueries[kind - 1], group));
}

QString SieveStatement(uint8_t group, bool bAscending)
{
    QString sql;
    if (group == 0)
        sql = QStringLiteral("SELECT sieves_id FROM kiv_sieves WHERE sieves_id NOT IN (SELECT "
                             "sieves_id FROM kiv_sieve_group_sieves) ORDER BY sieve_size ");
    else if (group == 255)
        sql = QStringLiteral("SELECT sieves_id FROM kiv_sieves ORDER BY sieve_size ");
    else
        sql = QStringLiteral("SELECT sieves_id FROM kiv_sieves WHERE sieves_id IN (SELECT "
                             "sieves_id FROM kiv_sieve_group_sieves WHERE group_id = %1) ORDER "
                             "BY sieve_size ")
                  .arg(group);
    // Each statement above ends in "ORDER BY sieve_size " with its trailing blank, so the
    // direction can be appended as it is.
    return sql + (bAscending ? QLatin1String("ASC") : QLatin1String("DESC"));
}

// The list of a kind other than sieves with every item's header read as a
// list shows it, in the list's own statements.
CItemArray ListWithHeaders(uint8_t ds, uint8_t kind, uint8_t group)
{
    CItemArray items;
    // All items, or those in no folder, can be made from the header statement alone. For a folder
    // from 1 to 254 the ids, and with them the order, come from the membership table, and the
    // headers are then matched to the items by id.
    const bool bWhole = group == 0 || group == 255;
    if (bWhole && CItemHeaders::ReadList(ds, kind, group, items))
        return items;
    // A header statement that failed (shown) still leaves the list.
    items = ListOfKind(ds, kind, group);
    // For the two whole lists the header statement has just failed, so it is not sent again; their
    // items stay unloaded.
    if (!bWhole)
        CItemHeaders::Read(ds, kind, group, items);
    return items;
}

bool HasFieldTables(uint8_t ds)
{
    return CKivSchema::HasForm(GetDataSources()->GetSchemaVersion(ds, true), kFirstFieldsVersion);
}

// The flag can arrive as text or as a number. Of texts only "Y" or "y" counts as set, so the text
// "1" does not, while the number 1 does.
bool IsSystemFlag(const CDBVariant& v)
{
    if (v.GetType() == CDBVariant::Text)
        return v.ToText().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    return v.ToInt() != 0;
}

// The stored letters are easy to misread: D means a number, not a date, and T means a date, not
// text. Case is ignored, and any other content is taken as text.
uint16_t FieldTypeOf(const CDBVariant& v)
{
    const QString code = v.ToText();
    if (code.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return CField::Number;
    if (code.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        return CField::Date;
    return CField::Text;
}

} // namespace

CItemArray CItemLists::GetSamples(uint8_t ds, uint8_t group)
{
    return ListWithHeaders(ds, KindSample, group);
}

CItemArray CItemLists::GetMixes(uint8_t ds, uint8_t group)
{
    return ListWithHeaders(ds, KindMix, group);
}

CItemArray CItemLists::GetSpecs(uint8_t ds, uint8_t group)
{
    return ListWithHeaders(ds, KindSpec, group);
}

CItemArray CItemLists::GetFluids(uint8_t ds, uint8_t group)
{
    return ListWithHeaders(ds, KindFluid, group);
}

CItemArray CItemLists::GetSieves(uint8_t ds, uint8_t group, bool bAscending)
{
    // The ids come first because their statement sets the order by size. CItemHeaders::Read then
    // fills the items in place, so the order stays.
    CItemArray items = ReadIds(ds, KindSieve, SieveStatement(group, bAscending));
    CItemHeaders::Read(ds, KindSieve, group, items);
    return items;
}

CItemArray CItemLists::GetUnloaded(uint8_t ds, uint8_t kind, uint8_t group)
{
    if (kind == KindSieve)
        return ReadIds(ds, KindSieve, SieveStatement(group, false));
    // Keeps the index into kListQueries below within its four entries.
    if (kind < KindSample || kind > KindFluid)
        return {};
    QString table, idColumn, nameColumn;
    CDataSources::GetItemTable(kind, table, idColumn, nameColumn);
    // No statement in kListQueries has an ORDER BY of its own, which is why one can be appended
    // here whatever the folder argument. Adding one to the table would break this line.
    return ReadIds(ds, kind, ListStatement(kListQueries[kind - 1], group) + QStringLiteral(" ORDER BY ") + idColumn);
}

CItemArray CItemLists::GetItems(uint8_t ds, uint8_t kind, uint8_t group)
{
    if (kind == KindSieve)
        return GetSieves(ds, group, false);
    if (kind >= KindSample && kind <= KindFluid)
        return ListWithHeaders(ds, kind, group);
    return {};
}

CFieldArray CItemLists::GetFieldTypes(uint8_t ds, bool bSystemOnly)
{
    CFieldArray fields;
    if (!HasFieldTables(ds))
        return fields;
    try {
        CRecordset rs(GetDataSources()->GetDatabase(ds));
        rs.Open(QStringLiteral(
            "SELECT field_type_id, field_name, is_system, field_type FROM kiv_field_types"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const bool bSystem = IsSystemFlag(rs.GetFieldValue(2));
            // The filter works on the decoded flag, since a condition in the statement would have
            // to cover both the text and the number form.
            if (bSystemOnly && !bSystem)
                continue;
            // A type is described by a field without a value, hence the empty text.
            fields.AddCopy(CField(rs.GetFieldValue(0).ToInt(), FieldTypeOf(rs.GetFieldValue(3)),
                                  rs.GetFieldValue(1).ToText(), QString(), bSystem));
        }
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return fields;
}

CFieldArray CItemLists::GetRequiredFields(uint8_t ds, uint8_t kind, bool bSystemOnly)
{
    CFieldArray fields;
    QString valueTable, idColumn, requiredTable;
    if (kind < KindSample || kind > KindSpec
        || !CField::GetFieldTables(kind, valueTable, idColumn, requiredTable)
        || !HasFieldTables(ds))
        return fields;
    // The ids are gathered first, so the recordset is gone before LoadFieldType is called for each
    // of them. After a database error the ids read until then are still looked up.
    QList<int32_t> ids;
    try {
        CRecordset rs(GetDataSources()->GetDatabase(ds));
        rs.Open(QStringLiteral("SELECT field_type_id FROM %1").arg(requiredTable));
        for (; !rs.IsEOF(); rs.MoveNext())
            ids.append(rs.GetFieldValue(0).ToInt());
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    for (int32_t id : ids) {
        const CField field = CField::LoadFieldType(ds, id);
        if (!bSystemOnly || field.IsSystem())
            fields.AddCopy(field);
    }
    return fields;
}

int32_t CItemLists::DuplicateItem(uint8_t ds, uint8_t kind, uint8_t /*group*/, int32_t id)
{
    std::unique_ptr<CItem> item = CItemFactory::Create(kind, ds, id, false);
    // The details have to be loaded while the item still has its old id; once SetId has run, the
    // item stands for the copy, which has no rows yet.
    if (!item || !item->LoadDetails())
        return 0;
    // Loaded and then marked new and changed, so that Save writes every row
    // of the copy (contents, fields, folder) rather than only what changed.
    item->SetId(CItemIdSource::Next(ds, kind));
    item->SetNew(true);
    item->SetModified(true);
    item->SetDetailsModified(true);
    const bool bSaved = item->Save();
    return bSaved ? item->GetId() : 0;
}

bool CItemLists::CopyOrMoveItem(uint8_t srcDs, uint8_t kind, uint8_t srcGroup, uint8_t dstDs,
                                uint8_t /*dstKind*/, uint8_t dstGroup, int32_t id, bool bMove)
{
    CDataSources& sources = *GetDataSources();
    if (srcDs == dstDs) {
        if (srcGroup == dstGroup) {
            if (bMove)
                return true;
            const QString question =
                CStringTable::Format(35479, { sources.GetItemName(srcDs, kind, id) });
            // Declining the question counts as success: nothing is copied and the caller gets
            // true, so false is left for a copy that failed.
            if (CPrompter::Get().MessageBox(question, CPrompter::YesNo, CPrompter::Question)
                != CPrompter::IDYES)
                return true;
            return DuplicateItem(srcDs, kind, srcGroup, id) != 0;
        }
        if (bMove)
            return sources.SetItemGroup(srcDs, kind, dstGroup, id);
        // The duplicate is saved with the original's folder, so it is filed again below under its
        // new id. The original keeps its own folder.
        const int32_t newId = DuplicateItem(srcDs, kind, srcGroup, id);
        if (newId == 0)
            return false;
        return sources.SetItemGroup(srcDs, kind, dstGroup, newId);
    }
    std::unique_ptr<CItem> item = CItemFactory::Create(kind, srcDs, id, false);
    if (!item)
        return false;
    item->LoadDetails(); // a failed load is reported by the copy
    // Passed by address, so that the copy can hand back the id the item has in the target source.
    // The filing below needs that id, not the one from the source dragged from.
    int32_t newId = id;
    const bool bCopied = item->CopyToDataSource(dstDs, false, &newId, false, false);
    if (bCopied)
        sources.SetItemGroup(dstDs, kind, dstGroup, newId);
    return bCopied;
}
