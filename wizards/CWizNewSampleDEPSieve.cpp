#include "wizards/CWizNewSampleDEPSieve.h"

#include "model/CSample.h"
#include "platform/CPrompter.h"
#include "platform/ui/TabOrder.h"
#include "wizards/CWizNewSample.h"
#include "wizards/WizardFields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr double kDryMass = 1000.0;

} // namespace

CWizNewSampleDEPSieve::CWizNewSampleDEPSieve(QWidget* parent)
    : CWizardPage(parent)
    , m_data(CPrompter::Get())
    , m_entry(new QButtonGroup(this))
{
    SetHeader(35584, 35585);
    auto* group = new QGroupBox(QStringLiteral("Sieve Analysis"), this);
    m_name = WizardFields::NewEdit(group, "sieveNameEdit", true);
    auto* box = new QGroupBox(QStringLiteral("Percentage for this sieve"), group);
    m_percRetained = WizardFields::NewEdit(box, "percRetainedEdit", false);
    m_percPassing = WizardFields::NewEdit(box, "percPassingEdit", false);
    auto* retained = new QRadioButton(QStringLiteral("% &Retained on this sieve"), box);
    retained->setObjectName(QStringLiteral("retainedRadio"));
    auto* passing = new QRadioButton(QStringLiteral("% &Passing this sieve"), box);
    passing->setObjectName(QStringLiteral("passingRadio"));
    m_entry->addButton(retained, 0);
    m_entry->addButton(passing, 1);
    TabToCheckedButton(m_entry);
    retained->setChecked(true);
    auto* boxGrid = new QGridLayout(box);
    boxGrid->addWidget(retained, 0, 0);
    boxGrid->addWidget(m_percRetained, 0, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("%"), box), 0, 2);
    boxGrid->addWidget(passing, 1, 0);
    boxGrid->addWidget(m_percPassing, 1, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("%"), box), 1, 2);
    boxGrid->setColumnStretch(3, 1);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Sieve Name:"), group), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(box, 1, 0, 1, 2);
    SetTabOrder({ m_name, retained, m_percRetained, passing, m_percPassing });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(m_entry, &QButtonGroup::idClicked, this, &CWizNewSampleDEPSieve::EnableEdits);
    connect(m_percRetained, &QLineEdit::textEdited, this, [this] {
        CSample* sample = Sample();
        m_bTypedTaken = WizardFields::TakeMassRetained(*sample, m_nSieve, WizardFields::Typed(m_percRetained) * 10.0,
                                                       m_dMassBefore);
        WizardFields::Show(m_data, m_percPassing, sample->GetFractionPassing(m_nSieve) * 100.0);
    });
    connect(m_percPassing, &QLineEdit::textEdited, this, [this] {
        CSample* sample = Sample();
        const double above = m_nSieve == 0 ? 1.0 : sample->GetFractionPassing(m_nSieve - 1);
        const double passing = WizardFields::Typed(m_percPassing) * 0.01;
        m_bTypedTaken = WizardFields::TakeMassRetained(*sample, m_nSieve, (above - passing) * kDryMass, m_dMassBefore);
        WizardFields::Show(m_data, m_percRetained, sample->GetFractionRetained(m_nSieve) * 100.0);
    });
}

CSample* CWizNewSampleDEPSieve::Sample() const
{
    return static_cast<CSample*>(Item());
}

void CWizNewSampleDEPSieve::OnSetActive()
{
    ShowSieve();
}

void CWizNewSampleDEPSieve::ShowSieve()
{
    CSample* sample = Sample();
    m_nSieve = qBound(0, m_nSieve, sample->GetSieveCount() - 1);
    m_name->setText(sample->GetSieve(m_nSieve)->GetName());
    m_dMassBefore = sample->GetMassRetained(m_nSieve);
    m_bTypedTaken = true;
    WizardFields::Show(m_data, m_percRetained, sample->GetFractionRetained(m_nSieve) * 100.0);
    WizardFields::Show(m_data, m_percPassing, sample->GetFractionPassing(m_nSieve) * 100.0);
    EnableEdits();
}

void CWizNewSampleDEPSieve::EnableEdits()
{
    const bool retained = m_entry->checkedId() == 0;
    m_percRetained->setEnabled(retained);
    m_percPassing->setEnabled(!retained);
    WizardFields::SelectAll(retained ? m_percRetained : m_percPassing);
}

bool CWizNewSampleDEPSieve::Refused()
{
    Sample()->SetMassRetained(m_nSieve, m_dMassBefore);
    return false;
}

bool CWizNewSampleDEPSieve::StepBack()
{
    if (m_nSieve == 0)
        return false;
    --m_nSieve;
    ShowSieve();
    return true;
}

bool CWizNewSampleDEPSieve::validatePage()
{
    // The field typed in answers for what it made of the mass retained,
    // before the field that only follows it.
    CSample* sample = Sample();
    QLineEdit* typed = m_percRetained->isEnabled() ? m_percRetained : m_percPassing;
    double typedValue = 0.0;
    if (!WizardFields::Read(m_data, typed, typedValue) || !m_data.RequireNumber(m_bTypedTaken, typed))
        return Refused();
    double passing = 0.0;
    double retained = 0.0;
    if (!m_data.GetNumber(m_percPassing, passing) || !m_data.GetNumber(m_percRetained, retained))
        return Refused();
    // Written so that a NaN passes: the check of the results refuses it as no number.
    if (!m_data.Require(!(retained < 0.0), typed, QStringLiteral("Percentage retained must be positive or zero."),
                        CPrompter::Error))
        return false;
    sample->SetMassRetained(m_nSieve, retained * 10.0);
    if (!m_data.RequireNumber(sample->HasFiniteValues(), typed))
        return Refused();
    if (m_nSieve < sample->GetSieveCount() - 1) {
        ++m_nSieve;
        ShowSieve();
        return false;
    }
    sample->SetPresieved(true);
    return true;
}

int CWizNewSampleDEPSieve::nextId() const
{
    return CWizNewSample::Last;
}
