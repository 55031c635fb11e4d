// The fluid's rows in a data source: kiv_others and its folder link.
#include "model/COther.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CItemArray.h"
#include "model/CItemIdQuery.h"
#include "model/CRowWriter.h"

// The order is relied on by position elsewhere: TakeHeaderValues reads value 0 as the name and 1
// as the cost, and SetCost reports its change under index 1. A new column must go last or shift
// them all.
QString COther::HeaderColumns() const
{
    return QStringLiteral("others_name, cost");
}

void COther::TakeHeaderValues(const std::vector<CDBVariant>& values)
{
    SetName(values.at(0).ToText());
    SetCost(values.at(1).ToDouble());
}

bool COther::LoadHeader()
{
    bool bDbError = false;
    if (ReadHeader(&bDbError))
        return true;
    // Only a database error clears the flag; when the read fails without one, the flag stays as it
    // was.
    if (bDbError)
        m_bDetailsLoaded = false;
    return false;
}

bool COther::Save()
{
    return SaveInTransaction([this] {
        // The fluid's own row comes first and the folder link follows only when it was written;
        // either failure makes the whole step false. GetCost, not m_dCost, lets a due load run
        // before the cost is written.
        return CRowWriter::Write(m_nDataSource, { QStringLiteral("kiv_others"), { QStringLiteral("others_id") },
                                                  { GetId() },
                                                  { QStringLiteral("others_name"), QStringLiteral("cost") },
                                                  { m_strName, GetCost() } })
            && SaveGroupRow();
    });
}

void COther::CopyHeaderTo(CHeaderItem& target) const
{
    // The cast is unchecked: target must be a COther.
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
            // The id of the fluid fills %1 and that of the user %2. Anything neither mix nor
            // specification takes the sample statement, so a further kind of user needs its own
            // branch.
            const char* unlink = user.GetKind() == KindMix
                ? "DELETE FROM kiv_mix_others WHERE others_id = %1 AND mixes_id = %2"
                : user.GetKind() == KindSpec ? "DELETE FROM kiv_spec_others WHERE others_id = %1 AND specs_id = %2"
                                             : "DELETE FROM kiv_sample_others WHERE others_id = %1 AND samples_id = %2";
            return sources.ExecuteSQL(m_nDataSource, QString::fromLatin1(unlink).arg(id).arg(user.GetId()));
        },
        [&] {
            // Link rows go before the fluid's own row, so no link is left naming a deleted fluid;
            // the first statement that fails ends the list.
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
