#include "editors/dialogs/CAddOtherDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"

CAddOtherDlg::CAddOtherDlg(QWidget* parent)
    : CAddItemsDlg(KindFluid, 216, tr("Add Fluid"), tr("Available Fluids:"), parent)
{
}

void CAddOtherDlg::SetItem(CItem* item)
{
    CItemArray exclude;
    if (auto* sample = dynamic_cast<CSample*>(item))
        exclude = sample->GetFluids();
    else if (auto* mix = dynamic_cast<CMix*>(item))
        exclude.Append(*mix->GetFluidList());
    SetSource(item->GetDataSource(), exclude);
}
