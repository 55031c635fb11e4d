#include "wizards/CWizNewSampleDEMSieve.h"

#include "model/CSample.h"
#include "platform/CPrompter.h"
#include "wizards/CWizNewSample.h"
#include "wizards/WizardFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CWizNewSampleDEMSieve::CWizNewSampleDEMSieve(QWidget* parent)
    : CWizardPage(parent)
    , m_data(CPrompter::Get())
{
    SetHeader(35580, 35581);
    auto* group = new QGroupBox(QStringLiteral("Sieve Analysis"), this);
    // Made in the order the page reads, which Tab follows.
    m_name = WizardFields::NewEdit(group, "sieveNameEdit", true);
    m_massRetained = WizardFields::NewEdit(group, "massRetainedEdit", false);
    m_percRetained = WizardFields::NewEdit(group, "percRetainedEdit", true);
    m_percPassing = WizardFields::NewEdit(group, "percPassingEdit", true);
    m_massPassing = WizardFields::NewEdit(group, "massPassingEdit", true);
    auto* massLabel = new QLabel(QStringLiteral("&Mass Retained:"), group);
    massLabel->setBuddy(m_massRetained);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Sieve Name:"), group), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Enter the mass retained on this sieve:"), group), 1, 0, 1, 3);
    grid->addWidget(massLabel, 2, 0);
    grid->addWidget(m_massRetained, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("% Retained"), group), 3, 0);
    grid->addWidget(m_percRetained, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("% Passing"), group), 4, 0);
    grid->addWidget(m_percPassing, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("Mass Passing"), group), 5, 0);
    grid->addWidget(m_massPassing, 5, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(m_massRetained, &QLineEdit::textEdited, this, [this] {
        WizardFields::TakeMassRetained(*Sample(), m_nSieve, WizardFields::Typed(m_massRetained), m_dMassBefore);
        ShowResults();
    });
}

CSample* CWizNewSampleDEMSieve::Sample() const
{
    return static_cast<CSample*>(Item());
}

void CWizNewSampleDEMSieve::OnSetActive()
{
    ShowSieve();
}

void CWizNewSampleDEMSieve::ShowSieve()
{
    CSample* sample = Sample();
    // Sieves removed on the list page since the last visit.
    m_nSieve = qBound(0, m_nSieve, sample->GetSieveCount() - 1);
    m_name->setText(sample->GetSieve(m_nSieve)->GetName());
    m_dMassBefore = sample->GetMassRetained(m_nSieve);
    WizardFields::Show(m_data, m_massRetained, m_dMassBefore);
    ShowResults();
    WizardFields::SelectAll(m_massRetained);
}

void CWizNewSampleDEMSieve::ShowResults()
{
    CSample* sample = Sample();
    WizardFields::Show(m_data, m_percRetained, sample->GetFractionRetained(m_nSieve) * 100.0);
    WizardFields::Show(m_data, m_massPassing, sample->GetMassPassing(m_nSieve));
    WizardFields::Show(m_data, m_percPassing, sample->GetFractionPassing(m_nSieve) * 100.0);
}

bool CWizNewSampleDEMSieve::Refused()
{
    Sample()->SetMassRetained(m_nSieve, m_dMassBefore);
    ShowResults();
    return false;
}

bool CWizNewSampleDEMSieve::StepBack()
{
    if (m_nSieve == 0)
        return false;
    --m_nSieve;
    ShowSieve();
    return true;
}

bool CWizNewSampleDEMSieve::validatePage()
{
    double mass = 0.0;
    if (!WizardFields::Read(m_data, m_massRetained, mass))
        return Refused();
    // Written so that a NaN passes: the check of the results refuses it as no number.
    if (!m_data.Require(!(mass < 0.0), m_massRetained, QStringLiteral("Mass retained must be positive or zero."),
                        CPrompter::Error))
        return false;
    CSample* sample = Sample();
    sample->SetMassRetained(m_nSieve, mass);
    if (!m_data.RequireNumber(sample->HasFiniteValues(), m_massRetained))
        return Refused();
    if (m_nSieve < sample->GetSieveCount() - 1) {
        ++m_nSieve;
        ShowSieve();
        return false;
    }
    sample->SetPresieved(false);
    return true;
}

int CWizNewSampleDEMSieve::nextId() const
{
    return CWizNewSample::Last;
}
