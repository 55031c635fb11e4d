#include "editors/dialogs/CEditSieveSpecDlg.h"

#include "editors/dialogs/CLimitsBox.h"
#include "model/CSpec.h"

CEditSieveSpecDlg::CEditSieveSpecDlg(CPrompter& prompter, QWidget* parent)
    : CSieveLimitsDlg(prompter, 237, tr("Edit Sieve Specification"), nullptr, parent)
{
}

void CEditSieveSpecDlg::SetLimits(CSpec& spec, int i)
{
    // The lower limit is held as a float, as the field shows it.
    const float min = float(spec.GetSieveMin(i));
    const double max = spec.GetSieveMax(i);
    if (min >= 0.0f && max >= 0.0) {
        const bool crossed = double(min) > max;
        m_nLimitType = CLimitsBox::BothLimits;
        m_fMin = crossed ? float(max * 100.0) : min * 100.0f;
        m_fMax = crossed ? min * 100.0f : float(max * 100.0);
    } else if (min >= 0.0f) {
        m_nLimitType = CLimitsBox::LowerOnly;
        m_fMin = min * 100.0f;
    } else {
        m_nLimitType = CLimitsBox::UpperOnly;
        m_fMax = float(max * 100.0);
    }
}
