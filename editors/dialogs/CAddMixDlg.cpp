#include "editors/dialogs/CAddMixDlg.h"

#include "model/CMix.h"

CAddMixDlg::CAddMixDlg(QWidget* parent)
    : CAddItemsDlg(KindMix, 232, tr("Add Mix"), tr("Available Mixes:"), parent)
{
}

void CAddMixDlg::SetItem(CItem* item)
{
    CItemArray exclude;
    if (auto* mix = dynamic_cast<CMix*>(item)) {
        exclude.Append(*mix->GetMixList());
        exclude.AddCopy(mix);
    }
    SetSource(item->GetDataSource(), exclude);
}
