#include "editors/dialogs/CAddSampleDlg.h"

#include "model/CMix.h"

CAddSampleDlg::CAddSampleDlg(QWidget* parent)
    : CAddItemsDlg(KindSample, 231, tr("Add Sample"), tr("Available Samples:"), parent)
{
}

void CAddSampleDlg::SetItem(CItem* item)
{
    CItemArray exclude;
    if (auto* mix = dynamic_cast<CMix*>(item))
        exclude.Append(*mix->GetSampleList());
    SetSource(item->GetDataSource(), exclude);
}
