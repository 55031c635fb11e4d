#include "wizards/CWizNewSampleDEPOther.h"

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
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// The nominal mass of solids that percentages are taken of.
constexpr double kDryMass = 1000.0;

} // namespace

CWizNewSampleDEPOther::CWizNewSampleDEPOther(QWidget* parent)
    : CWizardPage(parent)
    , m_data(CPrompter::Get())
    , m_basis(new QButtonGroup(this))
{
    SetHeader(35582, 35583);
    auto* group = new QGroupBox(QStringLiteral("Fluid Analysis"), this);
    m_name = WizardFields::NewEdit(group, "fluidNameEdit", true);
    m_percentage = WizardFields::NewEdit(group, "percentageEdit", false);
    auto* basis = new QGroupBox(QStringLiteral("Expressed as"), group);
    auto* total = new QRadioButton(QStringLiteral("A percentage of the &Total Sample mass.\n(% of Total)"), basis);
    total->setObjectName(QStringLiteral("ofTotalRadio"));
    auto* solids = new QRadioButton(
        QStringLiteral("A percentage of the Mass of &Solids in the Sample.\n(% of Solids)"), basis);
    solids->setObjectName(QStringLiteral("ofSolidsRadio"));
    m_basis->addButton(total, OfTotal);
    m_basis->addButton(solids, OfSolids);
    TabToCheckedButton(m_basis);
    total->setChecked(true);
    auto* basisBox = new QVBoxLayout(basis);
    basisBox->addWidget(total);
    basisBox->addWidget(solids);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Fluid Name:"), group), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Percentage of this fluid"), group), 1, 0, 1, 3);
    grid->addWidget(m_percentage, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 2, 1);
    grid->addWidget(basis, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    connect(m_basis, &QButtonGroup::idClicked, this, &CWizNewSampleDEPOther::OnBasisClicked);
}

CSample* CWizNewSampleDEPOther::Sample() const
{
    return static_cast<CSample*>(Item());
}

void CWizNewSampleDEPOther::OnSetActive()
{
    const size_t count = size_t(Sample()->GetFluidCount());
    if (m_percentages.size() != count)
        m_percentages.assign(count, 0.0);
    ShowFluid();
}

void CWizNewSampleDEPOther::ShowFluid()
{
    m_nFluid = qBound(0, m_nFluid, int(m_percentages.size()) - 1);
    m_name->setText(Sample()->GetFluid(m_nFluid)->GetName());
    WizardFields::Show(m_data, m_percentage, m_percentages[size_t(m_nFluid)]);
    WizardFields::SelectAll(m_percentage);
}

void CWizNewSampleDEPOther::OnBasisClicked(int basis)
{
    if (basis == m_nBasis)
        return;
    if (m_nFluid > 0) {
        const QString name = basis == OfSolids ? QStringLiteral("% of Solids") : QStringLiteral("% of Total");
        const int answer = CPrompter::Get().MessageBox(
            QStringLiteral("This action will convert all previously entered percentages to '%1' values also.\n"
                           "Continue?")
                .arg(name),
            CPrompter::YesNo, CPrompter::Question, QStringLiteral("Confirm Change"));
        if (answer != CPrompter::IDYES) {
            m_basis->button(m_nBasis)->setChecked(true);
            return;
        }
    }
    m_nBasis = basis;
}

bool CWizNewSampleDEPOther::StepBack()
{
    if (m_nFluid == 0)
        return false;
    --m_nFluid;
    ShowFluid();
    return true;
}

bool CWizNewSampleDEPOther::validatePage()
{
    double percentage = 0.0;
    if (!WizardFields::Read(m_data, m_percentage, percentage))
        return false;
    // Written so that a NaN passes: the check of the results refuses it as no number.
    if (!m_data.Require(!(percentage < 0.0), m_percentage,
                        QStringLiteral("The percentage of the fluid must be positive or zero."), CPrompter::Information))
        return false;
    const double entered = std::exchange(m_percentages[size_t(m_nFluid)], percentage);
    const double total = std::accumulate(m_percentages.begin(), m_percentages.end(), 0.0);
    if (!m_data.Require(!(m_nBasis == OfTotal && total >= 100.0), m_percentage,
                        QStringLiteral("The total percentage specified so far is greater than or equal to 100%.\nWhen "
                                       "expressing fluid percentages as a percentage of the total sample mass, the "
                                       "total percentage must be less than 100%.\nPlease go back and reduce the "
                                       "percentage of one or more fluids in this sample."),
                        CPrompter::Error, QStringLiteral("Cannot Proceed")))
        return false;
    // The masses these shares give must be numbers, and must leave the dry
    // mass the percentages are taken of: a share so large that the solids
    // are lost in rounding leaves nothing to sieve.
    const Masses masses = MassesOfShares();
    std::vector<double> retained;
    for (int i = 0; i < Sample()->GetSieveCount(); ++i)
        retained.push_back(Sample()->GetMassRetained(i));
    if (!m_data.RequireNumber(CSample::AddUpFinitely(masses.gross, masses.fluids, retained), m_percentage)) {
        m_percentages[size_t(m_nFluid)] = entered;
        return false;
    }
    const double dry = masses.gross - std::accumulate(masses.fluids.begin(), masses.fluids.end(), 0.0);
    if (!m_data.Require(std::abs(dry - kDryMass) <= kDryMass * 1e-5, m_percentage,
                        QStringLiteral("The total mass of fluids in this sample exceeds the initial mass.\nPlease go "
                                       "back and reduce the mass of one or more fluids, or increase the initial "
                                       "mass value."))) {
        m_percentages[size_t(m_nFluid)] = entered;
        return false;
    }
    if (m_nFluid < int(m_percentages.size()) - 1) {
        ++m_nFluid;
        ShowFluid();
        return false;
    }
    SetMasses(masses);
    return true;
}

CWizNewSampleDEPOther::Masses CWizNewSampleDEPOther::MassesOfShares() const
{
    Masses masses;
    const double total = std::accumulate(m_percentages.begin(), m_percentages.end(), 0.0);
    if (m_nBasis == OfTotal) {
        masses.gross = kDryMass / ((100.0 - total) * 0.01);
        for (double share : m_percentages)
            masses.fluids.push_back(masses.gross * share * 0.01);
        return masses;
    }
    masses.gross = kDryMass + total * 10.0;
    for (double share : m_percentages)
        masses.fluids.push_back(share * 10.0);
    return masses;
}

void CWizNewSampleDEPOther::SetMasses(const Masses& masses)
{
    CSample* sample = Sample();
    sample->SetGrossMass(masses.gross);
    for (size_t k = 0; k < masses.fluids.size(); ++k)
        sample->SetFluidMass(int(k), masses.fluids[k]);
}

int CWizNewSampleDEPOther::nextId() const
{
    return CWizNewSample::DEPSieve;
}
