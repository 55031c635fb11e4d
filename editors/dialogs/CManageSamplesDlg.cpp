/*
 * Sets up the constituent chooser for the samples of a mix: the base works through the CMix
 * members passed here, and none of its behaviour is overridden.
 */
#include "editors/dialogs/CManageSamplesDlg.h"

#include "model/CMix.h"

CManageSamplesDlg::CManageSamplesDlg(QWidget* parent)
    : CChooseConstituentsDlg(KindSample,
                             { 235, tr("Choose Samples"), tr("&Available Samples:"), tr("&Selected Samples:"),
                               false, true },
                             { &CMix::GetSampleList, &CMix::GetSample, &CMix::GetSampleProportion,
                               &CMix::ValidateSampleColour, &CMix::AddSample, &CMix::RemoveSampleAt, false },
                             parent)
{
}
