#pragma once

#include "wizards/CWizardNamePage.h"

class QButtonGroup;

// The sample wizard's name page, which also asks whether the wizard goes on
// to the entry of the sample's data or closes and shows the sample. Its
// first showing gives the sample its initial mass of 1000.
class CWizNewSampleInitialDetails : public CWizardNamePage
{
    Q_OBJECT

public:
    CWizNewSampleInitialDetails(int completionId, QWidget* parent = nullptr);

    void initializePage() override;
    int nextId() const override;
    // 0 use the wizard to enter the data, 1 close it and show the sample.
    int DataEntry() const;

protected:
    bool NameTaken() override;

private:
    QButtonGroup* m_entry;
    int m_nCompletionId;
    bool m_bMassSet = false;
};
