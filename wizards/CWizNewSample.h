#pragma once

#include "wizards/CWizardSheet.h"

class CSample;

// The New Sample wizard: the specifications, sieves, fluids and custom
// fields of a new sample and its name; then it ends, or leads the user
// through the entry of the sample's data by masses or by percentages.
class CWizNewSample : public CWizardSheet
{
    Q_OBJECT

public:
    // The pages' ids, in the order they stand.
    enum Page {
        First,
        Specs,
        Sieves,
        Others,
        Fields,
        InitialDetails,
        DEChoose,
        DEMGross,
        DEMOther,
        DEMSieve,
        DEPOther,
        DEPSieve,
        Last,
    };

    explicit CWizNewSample(QWidget* parent = nullptr);

    CSample* GetSample();
    // 0 masses, 1 percentages.
    int EntryMode() const { return m_nEntryMode; }
    void SetEntryMode(int mode) { m_nEntryMode = mode; }
    bool UsesWizard() const { return m_bUseWizard; }
    void SetUseWizard(bool bUse) { m_bUseWizard = bUse; }

protected:
    std::unique_ptr<CItem> NewItem(uint8_t ds) const override;

private:
    // Once per run: the sieves and fluids of the chosen specifications.
    void PrefillSieves();
    bool HasTwoSieves();

    int m_nEntryMode = 0;
    bool m_bUseWizard = false;
    bool m_bSievesPrefilled = false;
};
