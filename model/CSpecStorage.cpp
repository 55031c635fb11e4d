// The specification's rows in a data source: kiv_specs, its folder link,
// its custom fields and its sieve and fluid limits.
#include "model/CSpec.h"

#include "db/CDataSources.h"
#include "db/CKivSchema.h"
#include "db/CRecordset.h"
#include "model/CItemIdQuery.h"
#include "model/CItemReadAhead.h"
#include "model/CRowFilter.h"
#include "model/CRowWriter.h"

#include <QStringList>
#include <iterator>

namespace {

// The first schema with custom fields.
constexpr int kFieldsVersion = 0x020000;

CDataSources& Sources()
{
    return *GetDataSources();
}

} // namespace

QString CSpec::HeaderColumns() const
{
    return QStringLiteral("spec_name");
}

void CSpec::TakeHeaderValues(const std::vector<CDBVariant>& values)
{
    SetName(values.at(0).ToText());
}

bool CSpec::LoadHeader()
{
    return ReadHeader();
}

void CSpec::ReadDetailRows(CODBCDatabase& db, const QString& ownerFilter, CRowsById<CSpecRows>& rows)
{
    const QString where = CRowFilter::Where(ownerFilter, QStringLiteral("specs_id"));
    CRecordset rs(&db);
    const QString limits = db.SelectReal(QStringLiteral("max_value")) + QStringLiteral(", ")
        + db.SelectReal(QStringLiteral("min_value"));
    // In key order, the order a read by specification met them in (and the
    // same whatever order the table holds them in, so a backup of the same
    // content is the same file).
    rs.Open(QStringLiteral("SELECT specs_id, sieves_id, %1 FROM kiv_spec_sieves").arg(limits) + where
            + QStringLiteral(" ORDER BY specs_id, sieves_id"));
    for (; !rs.IsEOF(); rs.MoveNext())
        rows[rs.GetFieldValue(0).ToInt()].sieves.push_back(
            { rs.GetFieldValue(1).ToInt(), rs.GetRealValue(2).ToDouble(), rs.GetRealValue(3).ToDouble(), 0 });
    rs.Open(QStringLiteral("SELECT specs_id, others_id, %1, spec_type FROM kiv_spec_others").arg(limits) + where
            + QStringLiteral(" ORDER BY specs_id, others_id"));
    for (; !rs.IsEOF(); rs.MoveNext())
        rows[rs.GetFieldValue(0).ToInt()].fluids.push_back({ rs.GetFieldValue(1).ToInt(), rs.GetRealValue(2).ToDouble(),
                                                             rs.GetRealValue(3).ToDouble(), rs.GetFieldValue(4).ToInt() });
}

bool CSpec::LoadDetails()
{
    if (!LoadHeader())
        return false;
    CRowsById<CSpecRows> own;
    const CSpecRows* rows = FindStoredRows(CItemReadAhead::SpecRows(m_nDataSource, GetId()), own,
                                           [&own](CODBCDatabase& db, const QString& filter) { ReadDetailRows(db, filter, own); });
    if (!rows)
        return false;
    // Taken over only once everything is read, so that a failed read never
    // leaves a part that a save would write back as the whole.
    ClearContents();
    for (const CSpecRows::Limit& row : rows->sieves)
        if (!m_sieves.ContainsId(row.id))
            AppendSieve(row.id, row.max, row.min);
    for (const CSpecRows::Limit& row : rows->fluids)
        if (!m_fluids.ContainsId(row.id))
            AppendFluid(row.id, row.max, row.min, static_cast<OtherSpecType>(row.type));
    m_bDetailsLoaded = true;
    SetDetailsModified(false);
    SetNew(false);
    return true;
}

bool CSpec::DeleteRemovedRows(const char* table, const char* idColumn, const QList<int32_t>& heldIds)
{
    return CRowWriter::Delete(m_nDataSource, QLatin1String(table), QStringLiteral("specs_id"), GetId(),
                              QLatin1String(idColumn), heldIds);
}

bool CSpec::DeleteRemovedFields()
{
    LoadHeaderIfDue();
    return DeleteRemovedFieldRows();
}

bool CSpec::SaveField(int index)
{
    LoadHeaderIfDue();
    return SaveFieldRow(index);
}

bool CSpec::WriteHeaderRows()
{
    if (!CRowWriter::Write(m_nDataSource, { QStringLiteral("kiv_specs"), { QStringLiteral("specs_id") }, { GetId() },
                                            { QStringLiteral("spec_name") }, { m_strName } }))
        return false;
    if (!SaveGroupRow() || !DeleteRemovedFields())
        return false;
    for (int i = 0; i < GetFieldCount(); ++i)
        if (!SaveField(i))
            return false;
    return true;
}

// The limits are written as they stand: an unset limit stays unset.
bool CSpec::WriteSieveRows()
{
    PrepareSieves();
    const int32_t id = GetId();
    QList<int32_t> sieveIds;
    for (int i = 0; i < m_sieves.GetSize(); ++i)
        sieveIds.append(m_sieves.GetAt(i)->GetId());
    if (!DeleteRemovedRows("kiv_spec_sieves", "sieves_id", sieveIds))
        return false;
    for (int i = 0; i < sieveIds.size(); ++i)
        if (!CRowWriter::Write(m_nDataSource, { QStringLiteral("kiv_spec_sieves"),
                                                { QStringLiteral("specs_id"), QStringLiteral("sieves_id") },
                                                { id, sieveIds[i] },
                                                { QStringLiteral("max_value"), QStringLiteral("min_value") },
                                                { m_sieveMax[i], m_sieveMin[i] } }))
            return false;
    return true;
}

bool CSpec::WriteFluidRows()
{
    const int32_t id = GetId();
    QList<int32_t> fluidIds;
    for (int i = 0; i < m_fluids.GetSize(); ++i)
        fluidIds.append(m_fluids.GetAt(i)->GetId());
    if (!DeleteRemovedRows("kiv_spec_others", "others_id", fluidIds))
        return false;
    for (int i = 0; i < fluidIds.size(); ++i)
        if (!CRowWriter::Write(m_nDataSource, { QStringLiteral("kiv_spec_others"),
                                                { QStringLiteral("specs_id"), QStringLiteral("others_id") },
                                                { id, fluidIds[i] },
                                                { QStringLiteral("max_value"), QStringLiteral("min_value"),
                                                  QStringLiteral("spec_type") },
                                                { m_fluidMax[i], m_fluidMin[i], static_cast<int>(m_fluidSpecTypes[i]) } }))
            return false;
    return true;
}

bool CSpec::Save()
{
    return SaveInTransaction([this] { return WriteHeaderRows() && WriteSieveRows() && WriteFluidRows(); });
}

CItemArray CSpec::GetUsers()
{
    CItemArray users;
    const int32_t id = GetId();
    CItemIdQuery::AddItems(
        m_nDataSource,
        { { QStringLiteral("SELECT samples_id FROM kiv_sample_specs WHERE specs_id = %1").arg(id), KindSample },
          { QStringLiteral("SELECT mixes_id FROM kiv_mix_specs WHERE specs_id = %1").arg(id), KindMix } },
        users);
    return users;
}

bool CSpec::Delete(bool bFailIfUsed)
{
    // The links of the users go with the specification's own rows.
    return DeleteInTransaction(bFailIfUsed, [](CItem&) { return true; }, [this] {
        static const char* const statements[] = {
            "DELETE FROM kiv_spec_fields WHERE specs_id = %1",
            "DELETE FROM kiv_mix_specs WHERE specs_id = %1",
            "DELETE FROM kiv_spec_sieves WHERE specs_id = %1",
            "DELETE FROM kiv_sample_specs WHERE specs_id = %1",
            "DELETE FROM kiv_spec_others WHERE specs_id = %1",
            "DELETE FROM kiv_specs WHERE specs_id = %1",
        };
        // Schemas before 2.0.0 have no custom fields.
        const int version = GetSchemaVersion();
        for (int i = CKivSchema::HasForm(version, kFieldsVersion) ? 0 : 1; i < int(std::size(statements)); ++i)
            if (!Sources().ExecuteSQL(m_nDataSource, QString::fromLatin1(statements[i]).arg(GetId())))
                return false;
        return true;
    });
}
