#include "wizards/CWizNewSampleDEMGross.h"

#include "model/CSample.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"
#include "wizards/CWizNewSample.h"
#include "wizards/WizardFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr unsigned kNotPositive = 35525;

} // namespace

CWizNewSampleDEMGross::CWizNewSampleDEMGross(QWidget* parent)
    : CWizardPage(parent)
    , m_data(CPrompter::Get())
    , m_edit(new QLineEdit(this))
{
    SetHeader(35576, 35577);
    m_edit->setObjectName(QStringLiteral("initialMassEdit"));
    const auto text = [this](const QString& s) {
        auto* label = new QLabel(s, this);
        label->setWordWrap(true);
        return label;
    };
    auto* label = new QLabel(QStringLiteral("Initial Mass:"), this);
    label->setBuddy(m_edit);
    auto* grid = new QGridLayout(this);
    grid->addWidget(text(QStringLiteral("Please enter an initial mass for the sample.")), 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_edit, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(text(QStringLiteral("This is the mass of the sample before any analysis has been performed "
                                        "(sometimes called the wet mass or gross mass).")),
                    2, 0, 1, 3);
    grid->addWidget(text(QStringLiteral("Masses are usually entered in grammes, however you may use any unit you "
                                        "wish provided you use the same unit for the remainder of the sample. (Do "
                                        "not enter a symbol for the unit above).")),
                    3, 0, 1, 3);
    grid->setRowStretch(4, 1);
}

void CWizNewSampleDEMGross::OnSetActive()
{
    auto* sample = static_cast<CSample*>(Item());
    WizardFields::Show(m_data, m_edit, sample->GetGrossMass());
    WizardFields::SelectAll(m_edit);
}

bool CWizNewSampleDEMGross::validatePage()
{
    double mass = 0.0;
    if (!WizardFields::Read(m_data, m_edit, mass))
        return false;
    // Written so that a NaN passes: the check of the results refuses it as no number.
    if (!m_data.Require(!(mass <= 0.0), m_edit, CStringTable::Load(kNotPositive), CPrompter::Information))
        return false;
    auto* sample = static_cast<CSample*>(Item());
    const double before = sample->GetGrossMass();
    sample->SetGrossMass(mass);
    if (!m_data.RequireNumber(sample->HasFiniteValues(), m_edit)) {
        sample->SetGrossMass(before);
        return false;
    }
    return true;
}

int CWizNewSampleDEMGross::nextId() const
{
    return static_cast<CSample*>(Item())->GetFluidCount() > 0 ? CWizNewSample::DEMOther
                                                               : CWizNewSample::DEMSieve;
}
