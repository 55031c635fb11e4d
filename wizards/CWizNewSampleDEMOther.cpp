#include "wizards/CWizNewSampleDEMOther.h"

#include "model/CSample.h"
#include "platform/CNumberText.h"
#include "platform/CPrompter.h"
#include "platform/ui/TabOrder.h"
#include "wizards/CWizNewSample.h"
#include "wizards/WizardFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CWizNewSampleDEMOther::CWizNewSampleDEMOther(QWidget* parent)
    : CWizardPage(parent)
    , m_data(CPrompter::Get())
    , m_entry(new QButtonGroup(this))
{
    SetHeader(35578, 35579);
    auto* group = new QGroupBox(QStringLiteral("Fluid Analysis"), this);
    m_name = WizardFields::NewEdit(group, "fluidNameEdit", true);
    m_before = WizardFields::NewEdit(group, "massBeforeEdit", true);
    m_remaining = WizardFields::NewEdit(group, "massRemainingEdit", false);
    m_fluidMass = WizardFields::NewEdit(group, "fluidMassEdit", false);
    auto* own = new QRadioButton(QStringLiteral("Mass of this &fluid"), group);
    own->setObjectName(QStringLiteral("fluidMassRadio"));
    auto* left = new QRadioButton(QStringLiteral("Mass of sample &remaining after this fluid has been removed"),
                                  group);
    left->setObjectName(QStringLiteral("massRemainingRadio"));
    m_entry->addButton(own, 0);
    m_entry->addButton(left, 1);
    TabToCheckedButton(m_entry);
    own->setChecked(true);
    m_skip = new QCheckBox(QStringLiteral("&Skip this fluid for now"), group);
    m_skip->setObjectName(QStringLiteral("skipCheck"));

    // The texts in one column and the fields in the other: a text spanning
    // columns would make the page wider than the texts need, too wide for
    // a small screen at a larger font.
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Fluid Name:"), group), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("You can enter the mass of this fluid in either of two ways:"), group),
                    1, 0, 1, 2);
    grid->addWidget(own, 2, 0);
    grid->addWidget(m_fluidMass, 2, 1);
    grid->addWidget(left, 3, 0);
    grid->addWidget(m_remaining, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mass of sample prior to removing this fluid"), group), 4, 0);
    grid->addWidget(m_before, 4, 1);
    grid->addWidget(m_skip, 5, 0, 1, 2);
    SetTabOrder({ m_name, own, m_fluidMass, left, m_remaining, m_before, m_skip });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(m_entry, &QButtonGroup::idClicked, this, &CWizNewSampleDEMOther::EnableEdits);
    // The other way of recording follows each keystroke.
    connect(m_fluidMass, &QLineEdit::textEdited, this, [this] {
        m_dFluidMass = WizardFields::Typed(m_fluidMass);
        WizardFields::Show(m_data, m_remaining, m_dMassBefore - m_dFluidMass);
    });
    connect(m_remaining, &QLineEdit::textEdited, this, [this] {
        m_dFluidMass = m_dMassBefore - WizardFields::Typed(m_remaining);
        WizardFields::Show(m_data, m_fluidMass, m_dFluidMass);
    });
    m_fluidMass->installEventFilter(this);
    m_remaining->installEventFilter(this);
}

CSample* CWizNewSampleDEMOther::Sample() const
{
    return static_cast<CSample*>(Item());
}

void CWizNewSampleDEMOther::OnSetActive()
{
    ShowFluid();
}

void CWizNewSampleDEMOther::ShowFluid()
{
    CSample* sample = Sample();
    // Fluids removed on the list page since the last visit.
    m_nFluid = qBound(0, m_nFluid, sample->GetFluidCount() - 1);
    m_dMassBefore = sample->GetGrossMass();
    for (int i = 0; i < m_nFluid; ++i)
        m_dMassBefore -= sample->GetFluidMass(i);
    m_dFluidMass = sample->GetFluidMass(m_nFluid);
    m_name->setText(sample->GetFluid(m_nFluid)->GetName());
    m_skip->setChecked(false);
    m_skip->setEnabled(m_nFluid < sample->GetFluidCount() - 1);
    ShowMasses();
    EnableEdits();
}

void CWizNewSampleDEMOther::ShowMasses()
{
    WizardFields::Show(m_data, m_before, m_dMassBefore);
    WizardFields::Show(m_data, m_fluidMass, m_dFluidMass);
    WizardFields::Show(m_data, m_remaining, m_dMassBefore - m_dFluidMass);
}

void CWizNewSampleDEMOther::EnableEdits()
{
    const bool own = m_entry->checkedId() == 0;
    m_fluidMass->setEnabled(own);
    m_remaining->setEnabled(!own);
    WizardFields::SelectAll(own ? m_fluidMass : m_remaining);
}

bool CWizNewSampleDEMOther::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field puts both in agreement with what it holds.
    if (event->type() == QEvent::FocusOut && (watched == m_fluidMass || watched == m_remaining)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // A text that is no number stays for Next to refuse.
        double value = 0.0;
        bool ok = m_data.GetShownNumber(edit, value);
        if (!ok)
            value = CNumberText::Locale().toDouble(edit->text().trimmed(), &ok);
        if (ok) {
            m_dFluidMass = edit == m_fluidMass ? value : m_dMassBefore - value;
            ShowMasses();
        }
    }
    return CWizardPage::eventFilter(watched, event);
}

bool CWizNewSampleDEMOther::StepBack()
{
    if (m_nFluid == 0)
        return false;
    --m_nFluid;
    ShowFluid();
    return true;
}

bool CWizNewSampleDEMOther::validatePage()
{
    // The field of the chosen way is where the user typed; the other only
    // follows it.
    const bool own = m_entry->checkedId() == 0;
    QLineEdit* typed = own ? m_fluidMass : m_remaining;
    double typedValue = 0.0;
    double followed = 0.0;
    if (!WizardFields::Read(m_data, typed, typedValue)
        || !m_data.GetNumber(own ? m_remaining : m_fluidMass, followed))
        return false;
    const double mass = own ? typedValue : followed;
    CSample* sample = Sample();
    const int last = sample->GetFluidCount() - 1;
    if (m_skip->isChecked() && m_nFluid < last) {
        for (int i = m_nFluid; i < last; ++i)
            sample->SwapFluids(i, i + 1);
        ShowFluid();
        return false;
    }
    // Written so that a NaN passes: the check of the results refuses it as no number.
    if (!m_data.Require(!(mass < 0.0), typed, QStringLiteral("The mass of the fluid must be positive or zero."),
                        CPrompter::Information))
        return false;
    const double before = sample->GetFluidMass(m_nFluid);
    sample->SetFluidMass(m_nFluid, mass);
    if (!m_data.RequireNumber(sample->HasFiniteValues(), typed)) {
        sample->SetFluidMass(m_nFluid, before);
        return false;
    }
    if (!m_data.Require(!(sample->GetDryMass() <= 0.0), typed,
                        QStringLiteral("The total mass of fluids in this sample exceeds the initial mass.\nPlease go "
                                       "back and reduce the mass of one or more fluids, or increase the initial "
                                       "mass value."),
                        CPrompter::Information))
        return false;
    if (m_nFluid < last) {
        ++m_nFluid;
        ShowFluid();
        return false;
    }
    return true;
}

int CWizNewSampleDEMOther::nextId() const
{
    return CWizNewSample::DEMSieve;
}
