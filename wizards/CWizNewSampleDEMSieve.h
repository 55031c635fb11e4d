#pragma once

#include "platform/ui/CDialogData.h"
#include "wizards/CWizardPage.h"

class CSample;
class QLineEdit;

// The mass retained on each sieve, one sieve at a time, largest first; the
// percentages and the mass passing beside it follow each keystroke, and the
// mass typed is the sample's at once, unless the sample's sums would then be
// no numbers. A mass refused as no number leaves the sieve with the mass it
// had when shown.
class CWizNewSampleDEMSieve : public CWizardPage
{
    Q_OBJECT

public:
    explicit CWizNewSampleDEMSieve(QWidget* parent = nullptr);

    void OnSetActive() override;
    bool StepBack() override;
    bool validatePage() override;
    int nextId() const override;
    int CurrentSieve() const { return m_nSieve; }

private:
    CSample* Sample() const;
    void ShowSieve();
    // The percentages and the mass passing of the current sieve.
    void ShowResults();
    // After a refusal of what is no number: the sieve's mass from before
    // the entry back in the sample; always false.
    bool Refused();

    CDialogData m_data;
    int m_nSieve = 0;
    double m_dMassBefore = 0.0; // the current sieve's mass when shown
    QLineEdit* m_massPassing;
    QLineEdit* m_massRetained;
    QLineEdit* m_percPassing;
    QLineEdit* m_percRetained;
    QLineEdit* m_name;
};
