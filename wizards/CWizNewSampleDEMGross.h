#pragma once

#include "platform/ui/CDialogData.h"
#include "wizards/CWizardPage.h"

class QLineEdit;

// The sample's initial (gross) mass, before any analysis.
class CWizNewSampleDEMGross : public CWizardPage
{
    Q_OBJECT

public:
    explicit CWizNewSampleDEMGross(QWidget* parent = nullptr);

    void OnSetActive() override;
    bool validatePage() override;
    int nextId() const override;

private:
    CDialogData m_data;
    QLineEdit* m_edit;
};
