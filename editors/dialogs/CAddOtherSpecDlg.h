#pragma once

#include "editors/dialogs/CValueDlg.h"
#include "model/CItemArray.h"

class CItemCombo;
class CLimitsBox;
class CSpec;
class QButtonGroup;

// "Add Fluid Specification": one of the source's fluids that the
// specification does not hold, with the limits of its percentage (each 0 to
// 100), which of them apply and what they are a percentage of. OK waits for
// a fluid; a limit type clicked while a field cannot be read stays chosen,
// the fields as they were. Fields: "fluidCombo", those of the limits,
// "totalRadio", "solidsRadio".
class CAddOtherSpecDlg : public CValueDlg
{
    Q_OBJECT

public:
    explicit CAddOtherSpecDlg(CPrompter& prompter, QWidget* parent = nullptr);

    void SetSpec(CSpec* spec);

    int32_t m_nFluidId = 0; // the chosen fluid
    CItemArray m_arrFluids;
    double m_dMax = 100.0;
    double m_dMin = 0.0;
    int m_nLimitType = 0; // 0 both, 1 lower only, 2 upper only
    int m_nBasis = 0;     // 0 % of the total, 1 % of the sieved solids
    CSpec* m_pSpec = nullptr;

    void accept() override;

protected:
    void InitDialog() override;

private:
    bool ReadControls();

    CItemCombo* m_fluids;
    CLimitsBox* m_limits;
    QButtonGroup* m_basis;
};
