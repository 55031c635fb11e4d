#include "editors/dialogs/CAddSieveDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"

CAddSieveDlg::CAddSieveDlg(QWidget* parent)
    : CAddItemsDlg(KindSieve, 230, tr("Add Sieve"), tr("Available Sieves:"), parent)
{
}

void CAddSieveDlg::SetItem(CItem* item)
{
    CItemArray exclude;
    if (auto* sample = dynamic_cast<CSample*>(item))
        exclude = sample->GetSieves();
    else if (auto* mix = dynamic_cast<CMix*>(item))
        exclude = mix->GetSieves();
    SetSource(item->GetDataSource(), exclude);
}
