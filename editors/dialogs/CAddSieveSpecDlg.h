#pragma once

#include "editors/dialogs/CSieveLimitsDlg.h"
#include "model/CItemArray.h"

class CItemCombo;
class CSpec;

// "Add Sieve Specification": one of the source's sieves, largest first,
// that the specification does not hold, with its limits. OK waits for a
// sieve. Field "sieveCombo" and those of the limits.
class CAddSieveSpecDlg : public CSieveLimitsDlg
{
    Q_OBJECT

public:
    explicit CAddSieveSpecDlg(CPrompter& prompter, QWidget* parent = nullptr);

    void SetSpec(CSpec* spec);

    int32_t m_nSieveId = 0; // the chosen sieve
    CSpec* m_pSpec = nullptr;

protected:
    bool IsComplete() const override;

private:
    CAddSieveSpecDlg(CPrompter& prompter, CItemCombo* sieves, QWidget* parent);

    CItemCombo* m_sieves;
    CItemArray m_arrSieves;
};
