#pragma once

#include "platform/ui/CDialogData.h"
#include "wizards/CWizardPage.h"

class CSample;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The mass of each fluid removed from the sample, one fluid at a time in
// the order of removal: as the fluid's own mass or as the mass of sample
// left after removing it. A fluid can be skipped for now (moved to the end
// of the order), all but the last.
class CWizNewSampleDEMOther : public CWizardPage
{
    Q_OBJECT

public:
    explicit CWizNewSampleDEMOther(QWidget* parent = nullptr);

    void OnSetActive() override;
    bool StepBack() override;
    bool validatePage() override;
    int nextId() const override;
    int CurrentFluid() const { return m_nFluid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSample* Sample() const;
    void ShowFluid();
    void EnableEdits();
    // Both fields from m_dFluidMass and m_dMassBefore.
    void ShowMasses();

    CDialogData m_data;
    int m_nFluid = 0;
    double m_dMassBefore = 0.0;
    double m_dFluidMass = 0.0;
    QLineEdit* m_name;
    QLineEdit* m_before;
    QLineEdit* m_remaining;
    QLineEdit* m_fluidMass;
    QButtonGroup* m_entry;
    QCheckBox* m_skip;
};
