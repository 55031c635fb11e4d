#pragma once

#include "editors/dialogs/CValueDlg.h"

class CLimitsBox;
class QButtonGroup;

// "Edit Fluid Specification" (or the title the editor gives): the limits of
// a fluid's percentage in a specification, each 0 to 100, which of them
// apply and what they are a percentage of. A limit type clicked while a
// field cannot be read stays chosen, the fields as they were. Objects of
// the basis: "totalRadio", "solidsRadio".
class CEditOtherSpecDlg : public CValueDlg
{
    Q_OBJECT

public:
    explicit CEditOtherSpecDlg(CPrompter& prompter, QWidget* parent = nullptr);

    QString m_strTitle;
    int m_nLimitType = -1; // 0 both, 1 lower only, 2 upper only; -1 none chosen
    int m_nBasis = -1;     // 0 % of the total, 1 % of the sieved solids; -1 none
    float m_fMax = 0.0f;   // below 0: no upper limit
    float m_fMin = 0.0f;   // below 0: no lower limit

    void accept() override;

protected:
    void InitDialog() override;

private:
    bool ReadControls();

    CLimitsBox* m_limits;
    QButtonGroup* m_basis;
};
