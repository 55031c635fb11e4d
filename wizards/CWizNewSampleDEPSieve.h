#pragma once

#include "platform/ui/CDialogData.h"
#include "wizards/CWizardPage.h"

class CSample;
class QButtonGroup;
class QLineEdit;

// The percentage retained on or passing each sieve, one sieve at a time,
// largest first, as masses of a dry mass of 1000 that the sample takes at
// each keystroke unless its sums would then be no numbers. Past the last
// sieve the sample counts as presieved. A percentage refused as no number
// leaves the sieve with the mass it had when shown.
class CWizNewSampleDEPSieve : public CWizardPage
{
    Q_OBJECT

public:
    explicit CWizNewSampleDEPSieve(QWidget* parent = nullptr);

    void OnSetActive() override;
    bool StepBack() override;
    bool validatePage() override;
    int nextId() const override;
    int CurrentSieve() const { return m_nSieve; }

private:
    CSample* Sample() const;
    void ShowSieve();
    void EnableEdits();
    // After a refusal of what is no number: the sieve's mass from before
    // the entry back in the sample; always false.
    bool Refused();

    CDialogData m_data;
    int m_nSieve = 0;
    double m_dMassBefore = 0.0; // the current sieve's mass when shown
    // Whether the sample took what was typed last (its sums stayed numbers).
    bool m_bTypedTaken = true;
    QLineEdit* m_percPassing;
    QLineEdit* m_percRetained;
    QLineEdit* m_name;
    QButtonGroup* m_entry;
};
