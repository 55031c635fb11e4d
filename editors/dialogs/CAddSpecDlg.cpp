#include "editors/dialogs/CAddSpecDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"

CAddSpecDlg::CAddSpecDlg(QWidget* parent)
    : CAddItemsDlg(KindSpec, 218, tr("Add Specification"), tr("Available Specifications:"), parent)
{
}

void CAddSpecDlg::SetItem(CItem* item)
{
    CItemArray exclude;
    if (auto* sample = dynamic_cast<CSample*>(item))
        exclude = sample->GetSpecs();
    else if (auto* mix = dynamic_cast<CMix*>(item))
        exclude.Append(*mix->GetSpecList());
    SetSource(item->GetDataSource(), exclude);
}
