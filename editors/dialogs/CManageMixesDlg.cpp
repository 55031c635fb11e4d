/*
 * Sets up the constituent chooser for the mixes within a mix by handing the base the CMix members
 * to work through.
 */
#include "editors/dialogs/CManageMixesDlg.h"

#include "model/CItemArray.h"
#include "model/CMix.h"

CManageMixesDlg::CManageMixesDlg(QWidget* parent)
    : CChooseConstituentsDlg(KindMix,
                             { 236, tr("Choose Mixes"), tr("&Available Mixes:"), tr("&Selected Mixes:"), false,
                               true },
                             { &CMix::GetMixList, &CMix::GetMix, &CMix::GetMixProportion,
                               &CMix::ValidateMixColour, &CMix::AddMix, &CMix::RemoveMixAt, true },
                             parent)
{
}

// Puts the edited mix on the exclusion list; otherwise it could be chosen as a constituent of
// itself.
void CManageMixesDlg::AddExcluded(CItem& item, CItemArray& exclude) const
{
    exclude.AddCopy(&item);
}
