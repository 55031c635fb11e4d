#pragma once

#include "wizards/CWizardPage.h"

class QButtonGroup;

// How the sample's data will be entered: as masses (the analysis done here)
// or as percentages (done elsewhere).
class CWizNewSampleDEChoose : public CWizardPage
{
    Q_OBJECT

public:
    explicit CWizNewSampleDEChoose(QWidget* parent = nullptr);

    bool validatePage() override;
    int nextId() const override;

private:
    QButtonGroup* m_method;
};
