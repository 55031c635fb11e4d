/*
 * Feeds the base chooser with the sieves of a sample, a mix or a specification and writes the
 * chosen ones back. What travels with a sieve depends on the item: the mass retained for a sample,
 * two limits for a specification, nothing but its identity for a mix. ReadRows and NewRow take the
 * figures from the item, and WriteRows empties its sieve list before adding the rows.
 */
#include "editors/dialogs/CManageSievesDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"

CManageSievesDlg::CManageSievesDlg(QWidget* parent)
    : CChooseItemsDlg(KindSieve, { 195, tr("Choose Sieves"), tr("&Available Sieves:"), tr("&Selected Sieves:"), false, true }, parent)
{
}

bool CManageSievesDlg::Serves(CItem& item) const
{
    return dynamic_cast<CSample*>(&item) || dynamic_cast<CMix*>(&item) || dynamic_cast<CSpec*>(&item);
}

std::vector<CChooseItemsDlg::Row> CManageSievesDlg::ReadRows(CItem& item) const
{
    std::vector<Row> rows;
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        for (int i = 0; i < sample->GetSieveCount(); ++i)
            rows.push_back({ sample->GetSieve(i)->GetId(), sample->GetSieve(i)->GetName(),
                             sample->GetMassRetained(i) });
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        // Kept in a local, so that the count and the entries come from one and the same array.
        const CItemArray sieves = mix->GetSieves();
        for (int i = 0; i < sieves.GetSize(); ++i)
            rows.push_back({ sieves.GetAt(i)->GetId(), sieves.GetAt(i)->GetName() });
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        for (int i = 0; i < spec->GetSieveCount(); ++i)
            rows.push_back({ spec->GetSieve(i)->GetId(), spec->GetSieve(i)->GetName(), spec->GetSieveMax(i),
                             spec->GetSieveMin(i) });
    }
    return rows;
}

// A mix has no branch here and gets the default row, because its sieves carry no figures.
CChooseItemsDlg::Row CManageSievesDlg::NewRow(CItem& item, int32_t id) const
{
    Row row;
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        const int i = sample->GetSieves().FindById(id);
        row.value = i < 0 ? 0.0 : sample->GetMassRetained(i);
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        const int i = spec->IndexOfSieve(id);
        // Both limits are left unset for a sieve the specification does not have, rather than
        // given as numbers that would count as real limits.
        row.value = i < 0 ? CSpec::UnsetLimit : spec->GetSieveMax(i);
        row.min = i < 0 ? CSpec::UnsetLimit : spec->GetSieveMin(i);
    }
    return row;
}

void CManageSievesDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        while (sample->GetSieveCount() > 0)
            sample->RemoveSieveAt(0);
        for (const Row& row : rows)
            sample->AddSieve(row.id, row.value);
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        // The result of RemoveSieveAt ends the loop: it goes on removing the first sieve until a
        // call reports false, so the body stays empty.
        while (mix->RemoveSieveAt(0)) {
        }
        for (const Row& row : rows)
            mix->AddSieve(row.id);
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        while (spec->GetSieveCount() > 0)
            spec->RemoveSieveAt(0);
        // The maximum, kept in value, is passed before the minimum, matching the way ReadRows
        // filled the row.
        for (const Row& row : rows)
            spec->AddSieve(row.id, row.value, row.min);
    }
}
