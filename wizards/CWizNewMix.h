#pragma once

#include "wizards/CWizardSheet.h"

class CMix;

// The New Mix wizard: the samples, fluids and mixes of a new mix, the
// specifications it can be shown with, its sieves, custom fields and name.
// Only the name page can hold the user back.
class CWizNewMix : public CWizardSheet
{
    Q_OBJECT

public:
    enum Page { First, Samples, Fluids, Mixes, Specs, Sieves, Fields, InitialDetails, Last };

    explicit CWizNewMix(QWidget* parent = nullptr);

    CMix* GetMix();

protected:
    std::unique_ptr<CItem> NewItem(uint8_t ds) const override;

private:
    // Once per run: the sieves of the chosen specifications.
    void PrefillSieves();

    bool m_bSievesPrefilled = false;
};
