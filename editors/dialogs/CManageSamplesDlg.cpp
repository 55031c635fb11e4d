#include "editors/dialogs/CManageSamplesDlg.h"

#include "model/CMix.h"

CManageSamplesDlg::CManageSamplesDlg(QWidget* parent)
    : CChooseItemsDlg(KindSample, { 235, tr("Choose Samples"), tr("&Available Samples:"), tr("&Selected Samples:"), false, true }, parent)
{
}

bool CManageSamplesDlg::Serves(CItem& item) const
{
    return dynamic_cast<CMix*>(&item);
}

std::vector<CChooseItemsDlg::Row> CManageSamplesDlg::ReadRows(CItem& item) const
{
    auto& mix = static_cast<CMix&>(item);
    std::vector<Row> rows;
    for (int j = 0; j < mix.GetSampleList()->GetSize(); ++j)
        rows.push_back(NewRow(item, mix.GetSample(j)->GetId()));
    for (int j = 0; j < int(rows.size()); ++j)
        rows[j].name = mix.GetSample(j)->GetName();
    return rows;
}

CChooseItemsDlg::Row CManageSamplesDlg::NewRow(CItem& item, int32_t id) const
{
    auto* mix = static_cast<CMix*>(&item);
    Row row;
    row.id = id;
    row.colour = kNoColour;
    const int j = mix->GetSampleList()->FindById(id);
    if (j >= 0) {
        row.value = mix->GetSampleProportion(j);
        row.colour = mix->ValidateSampleColour(j);
        // The flag goes with the row: a kept constituent keeps it.
        row.bDry = mix->GetIsDry(mix->GetMixList()->GetSize() + j);
    }
    return row;
}

void CManageSamplesDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    auto& mix = static_cast<CMix&>(item);
    while (mix.GetSampleList()->GetSize() > 0)
        mix.RemoveSampleAt(0);
    for (const Row& row : rows)
        mix.AddSample(row.id, row.value, row.colour, row.bDry);
    mix.NormaliseProportions();
}
