// The sieve's rows in a data source: kiv_sieves and its folder link.
#include "model/CSieve.h"

#include "db/CDataSources.h"
#include "db/CKivSchema.h"
#include "db/CRecordset.h"
#include "model/CItemArray.h"
#include "model/CItemIdQuery.h"
#include "model/CRowWriter.h"

namespace {

// The first schema with separate metric and mesh names.
constexpr int kMeshNamesVersion = 0x020001;

} // namespace

bool CSieve::HasMeshNames() const
{
    if (m_nDataSource == 0)
        return false;
    const int version = GetSchemaVersion();
    return CKivSchema::HasForm(version, kMeshNamesVersion);
}

QString CSieve::HeaderColumns() const
{
    return HasMeshNames() ? QStringLiteral("metric_name, mesh_name, sieve_size")
                          : QStringLiteral("sieve_name, sieve_size");
}

void CSieve::TakeHeaderValues(const std::vector<CDBVariant>& values)
{
    SetName(values.at(0).ToText());
    if (values.size() > 2) {
        m_strMeshName = values[1].ToText();
        m_fSize = values[2].ToDouble();
    } else {
        m_fSize = values.at(1).ToDouble();
        m_strMeshName = GetMeshNameForSize(m_fSize);
    }
}

bool CSieve::LoadHeader()
{
    return ReadHeader();
}

bool CSieve::WriteRow()
{
    // The one name column of older schemas holds the metric name.
    const bool meshNames = HasMeshNames();
    CRowWriter::Row row{ QStringLiteral("kiv_sieves"), { QStringLiteral("sieves_id") }, { GetId() },
                         meshNames ? QStringList{ QStringLiteral("metric_name"), QStringLiteral("mesh_name") }
                                   : QStringList{ QStringLiteral("sieve_name") },
                         { m_strMetricName } };
    if (meshNames)
        row.values << m_strMeshName;
    row.columns << QStringLiteral("sieve_size");
    row.values << m_fSize;
    return CRowWriter::Write(m_nDataSource, row);
}

bool CSieve::Save()
{
    return SaveInTransaction([this] { return WriteRow() && SaveGroupRow(); });
}

void CSieve::CopyHeaderTo(CHeaderItem& target) const
{
    auto& copy = static_cast<CSieve&>(target);
    copy.SetName(m_strMetricName);
    copy.SetSize(m_fSize);
    copy.SetMeshName(m_strMeshName);
}

CItemArray CSieve::GetUsers()
{
    CItemArray users;
    const int32_t id = GetId();
    CItemIdQuery::AddItems(
        m_nDataSource,
        { { QStringLiteral("SELECT samples_id FROM kiv_sample_sieves WHERE sieves_id = %1").arg(id), KindSample },
          { QStringLiteral("SELECT specs_id FROM kiv_spec_sieves WHERE sieves_id = %1").arg(id), KindSpec },
          { QStringLiteral("SELECT mixes_id FROM kiv_mix_sieves WHERE sieves_id = %1").arg(id), KindMix } },
        users);
    return users;
}

bool CSieve::Delete(bool bFailIfUsed)
{
    CDataSources& sources = *GetDataSources();
    const int32_t id = GetId();
    return DeleteInTransaction(
        bFailIfUsed,
        [&](CItem& user) {
            const char* unlink = user.GetKind() == KindSample
                ? "DELETE FROM kiv_sample_sieves WHERE sieves_id = %1 AND samples_id = %2"
                : user.GetKind() == KindMix ? "DELETE FROM kiv_mix_sieves WHERE sieves_id = %1 AND mixes_id = %2"
                                            : "DELETE FROM kiv_spec_sieves WHERE sieves_id = %1 AND specs_id = %2";
            return sources.ExecuteSQL(m_nDataSource, QString::fromLatin1(unlink).arg(id).arg(user.GetId()));
        },
        [&] {
            return sources.ExecuteSQL(m_nDataSource, QStringLiteral("DELETE FROM kiv_sieves WHERE sieves_id = %1").arg(id));
        });
}
