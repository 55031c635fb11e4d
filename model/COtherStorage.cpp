// The fluid's rows in a data source: kiv_others and its folder link.
#include "model/COther.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CItemArray.h"
#include "model/CItemIdQuery.h"
#include "model/CRowWriter.h"

bool COther::LoadHeader()
{
    CODBCDatabase* db = GetDatabase();
    if (!db)
        return false;
    QString name;
    double cost = 0.0;
    uint8_t group = 0;
    try {
        CRecordset rs(db);
        rs.Open(QStringLiteral("SELECT others_name, cost FROM kiv_others WHERE others_id = %1").arg(GetId()));
        if (rs.IsEOF())
            return false;
        name = rs.GetFieldValue(0).ToText();
        cost = rs.GetFieldValue(1).ToDouble();
        rs.Close();
        group = ReadGroupId(*db);
    } catch (const CDBException& e) {
        ReportDBException(e);
        m_bDetailsLoaded = false;
        return false;
    }
    SetName(name);
    SetCost(cost);
    SetGroupId(group);
    m_bHeaderLoaded = true;
    SetModified(false);
    return true;
}

bool COther::Save()
{
    return SaveInTransaction([this] {
        return CRowWriter::Write(m_nDataSource, { QStringLiteral("kiv_others"), { QStringLiteral("others_id") },
                                                  { GetId() },
                                                  { QStringLiteral("others_name"), QStringLiteral("cost") },
                                                  { m_strName, m_dCost } })
            && SaveGroupRow();
    });
}

void COther::CopyHeaderTo(CHeaderItem& target) const
{
    auto& copy = static_cast<COther&>(target);
    copy.SetName(m_strName);
    copy.SetCost(m_dCost);
}

// Samples count as users too: a sample's fluid mass goes with the fluid, so
// the user is asked about it first.
CItemArray COther::GetUsers()
{
    CItemArray users;
    const int32_t id = GetId();
    CItemIdQuery::AddItems(
        m_nDataSource,
        { { QStringLiteral("SELECT mixes_id FROM kiv_mix_others WHERE others_id = %1").arg(id), KindMix },
          { QStringLiteral("SELECT specs_id FROM kiv_spec_others WHERE others_id = %1").arg(id), KindSpec },
          { QStringLiteral("SELECT samples_id FROM kiv_sample_others WHERE others_id = %1").arg(id), KindSample } },
        users);
    return users;
}

bool COther::Delete(bool bFailIfUsed)
{
    CDataSources& sources = *GetDataSources();
    const int32_t id = GetId();
    return DeleteInTransaction(
        bFailIfUsed,
        [&](CItem& user) {
            const char* unlink = user.GetKind() == KindMix
                ? "DELETE FROM kiv_mix_others WHERE others_id = %1 AND mixes_id = %2"
                : user.GetKind() == KindSpec ? "DELETE FROM kiv_spec_others WHERE others_id = %1 AND specs_id = %2"
                                             : "DELETE FROM kiv_sample_others WHERE others_id = %1 AND samples_id = %2";
            return sources.ExecuteSQL(m_nDataSource, QString::fromLatin1(unlink).arg(id).arg(user.GetId()));
        },
        [&] {
            static const char* const statements[] = {
                "DELETE FROM kiv_mix_others WHERE others_id = %1",
                "DELETE FROM kiv_spec_others WHERE others_id = %1",
                "DELETE FROM kiv_sample_others WHERE others_id = %1",
                "DELETE FROM kiv_other_group_others WHERE others_id = %1",
                "DELETE FROM kiv_others WHERE others_id = %1",
            };
            for (const char* statement : statements)
                if (!sources.ExecuteSQL(m_nDataSource, QString::fromLatin1(statement).arg(id)))
                    return false;
            return true;
        });
}
