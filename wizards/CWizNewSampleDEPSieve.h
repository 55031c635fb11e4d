#pragma once

#include "platform/ui/CDialogData.h"
#include "wizards/CWizardPage.h"

class CSample;
class QButtonGroup;
class QLineEdit;

// The percentage retained on or passing each sieve, one sieve at a time,
// largest first, as masses of a dry mass of 1000 that the sample takes at
// each keystroke. Past the last sieve the sample counts as presieved.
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

    CDialogData m_data;
    int m_nSieve = 0;
    QLineEdit* m_percPassing;
    QLineEdit* m_percRetained;
    QLineEdit* m_name;
    QButtonGroup* m_entry;
};
