#include "editors/dialogs/CChooseConstituentsDlg.h"

#include "model/CMix.h"

CChooseConstituentsDlg::CChooseConstituentsDlg(uint8_t kind, const Look& look, const Part& part,
                                               QWidget* parent)
    : CChooseItemsDlg(kind, look, parent)
    , m_part(part)
{
}

bool CChooseConstituentsDlg::Serves(CItem& item) const
{
    return dynamic_cast<CMix*>(&item);
}

std::vector<CChooseItemsDlg::Row> CChooseConstituentsDlg::ReadRows(CItem& item) const
{
    auto& mix = static_cast<CMix&>(item);
    std::vector<Row> rows;
    for (int j = 0; j < (mix.*m_part.list)()->GetSize(); ++j) {
        CItem* constituent = (mix.*m_part.get)(j);
        rows.push_back(NewRow(item, constituent->GetId()));
        rows.back().name = constituent->GetName();
    }
    return rows;
}

CChooseItemsDlg::Row CChooseConstituentsDlg::NewRow(CItem& item, int32_t id) const
{
    auto& mix = static_cast<CMix&>(item);
    Row row;
    row.id = id;
    row.colour = kNoColour;
    const int j = (mix.*m_part.list)()->FindById(id);
    if (j >= 0) {
        row.value = (mix.*m_part.proportion)(j);
        row.colour = (mix.*m_part.colour)(j);
        // The flag goes with the row: a kept constituent keeps it.
        const int constituent = m_part.bMixes ? j : mix.GetMixList()->GetSize() + j;
        row.bDry = mix.GetIsDry(constituent);
    }
    return row;
}

void CChooseConstituentsDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    auto& mix = static_cast<CMix&>(item);
    while ((mix.*m_part.list)()->GetSize() > 0)
        (mix.*m_part.removeAt)(0);
    for (const Row& row : rows)
        (mix.*m_part.add)(row.id, row.value, row.colour, row.bDry);
    mix.NormaliseProportions();
}
