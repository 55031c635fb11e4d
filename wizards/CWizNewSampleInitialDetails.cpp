#include "wizards/CWizNewSampleInitialDetails.h"

#include "model/CSample.h"
#include "platform/ui/TabOrder.h"
#include "wizards/CWizNewSample.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CWizNewSampleInitialDetails::CWizNewSampleInitialDetails(int completionId, QWidget* parent)
    : CWizardNamePage(QStringLiteral("Enter a name for this sample.\nThe name must be unique in this datasource."),
                      35524, 35521, 35522, parent)
    , m_entry(new QButtonGroup(this))
    , m_nCompletionId(completionId)
{
    auto* group = new QGroupBox(QStringLiteral("Data Entry"), this);
    auto* text = new QLabel(QStringLiteral("You can close the wizard now and enter the data manually, or you "
                                           "can use the wizard to enter the sample data."),
                            group);
    text->setWordWrap(true);
    auto* use = new QRadioButton(QStringLiteral("Use the wizard to enter the sample data."), group);
    use->setObjectName(QStringLiteral("useWizardRadio"));
    auto* close = new QRadioButton(QStringLiteral("Close the wizard and show me the sample."), group);
    close->setObjectName(QStringLiteral("closeWizardRadio"));
    m_entry->addButton(use, 0);
    m_entry->addButton(close, 1);
    TabToCheckedButton(m_entry);
    use->setChecked(true);
    auto* box = new QVBoxLayout(group);
    box->addWidget(text);
    box->addWidget(use);
    box->addWidget(close);
    AddBelowName(group);
}

void CWizNewSampleInitialDetails::initializePage()
{
    // Once: coming back to the page keeps whatever mass was entered since.
    if (m_bMassSet)
        return;
    m_bMassSet = true;
    static_cast<CSample*>(Item())->SetGrossMass(1000.0);
}

int CWizNewSampleInitialDetails::DataEntry() const
{
    return m_entry->checkedId();
}

int CWizNewSampleInitialDetails::nextId() const
{
    return DataEntry() == 1 ? m_nCompletionId : CWizardNamePage::nextId();
}

bool CWizNewSampleInitialDetails::NameTaken()
{
    auto* sheet = static_cast<CWizNewSample*>(Sheet());
    sheet->SetUseWizard(DataEntry() == 0);
    if (DataEntry() == 1)
        static_cast<CSample*>(Item())->SetPresieved(false);
    return true;
}
