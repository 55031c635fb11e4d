#include "editors/dialogs/CManageMixesDlg.h"

#include "model/CMix.h"

CManageMixesDlg::CManageMixesDlg(QWidget* parent)
    : CChooseItemsDlg(KindMix, { 236, tr("Choose Mixes"), tr("&Available Mixes:"), tr("&Selected Mixes:"), false, true }, parent)
{
}

bool CManageMixesDlg::Serves(CItem& item) const
{
    return dynamic_cast<CMix*>(&item);
}

std::vector<CChooseItemsDlg::Row> CManageMixesDlg::ReadRows(CItem& item) const
{
    auto& mix = static_cast<CMix&>(item);
    std::vector<Row> rows;
    for (int j = 0; j < mix.GetMixList()->GetSize(); ++j)
        rows.push_back(NewRow(item, mix.GetMix(j)->GetId()));
    for (int j = 0; j < int(rows.size()); ++j)
        rows[j].name = mix.GetMix(j)->GetName();
    return rows;
}

CChooseItemsDlg::Row CManageMixesDlg::NewRow(CItem& item, int32_t id) const
{
    auto* mix = static_cast<CMix*>(&item);
    Row row;
    row.id = id;
    row.colour = kNoColour;
    const int j = mix->GetMixList()->FindById(id);
    if (j >= 0) {
        row.value = mix->GetMixProportion(j);
        row.colour = mix->ValidateMixColour(j);
        // The flag goes with the row: a kept constituent keeps it.
        row.bDry = mix->GetIsDry(j);
    }
    return row;
}

void CManageMixesDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    auto& mix = static_cast<CMix&>(item);
    while (mix.GetMixList()->GetSize() > 0)
        mix.RemoveMixAt(0);
    for (const Row& row : rows)
        mix.AddMix(row.id, row.value, row.colour, row.bDry);
    mix.NormaliseProportions();
}

void CManageMixesDlg::AddExcluded(CItem& item, CItemArray& exclude) const
{
    exclude.AddCopy(&item);
}
