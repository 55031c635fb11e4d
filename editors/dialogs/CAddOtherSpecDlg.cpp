#include "editors/dialogs/CAddOtherSpecDlg.h"

#include "editors/dialogs/CItemCombo.h"
#include "editors/dialogs/CLimitsBox.h"
#include "editors/dialogs/DialogValues.h"
#include "model/CItemLists.h"
#include "model/CSpec.h"
#include "platform/ui/CKivIcons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint8_t kEveryFolder = 255;

} // namespace

CAddOtherSpecDlg::CAddOtherSpecDlg(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 243, tr("Add Fluid Specification"), parent)
    , m_fluids(new CItemCombo(QStringLiteral("fluidCombo"), this))
    , m_limits(new CLimitsBox(tr("&Percentage is ..."), this))
{
    AddContextHelpButton();
    QGroupBox* basis = DialogValues::NewRadioBox(
        tr("&Expressed as ..."),
        { { tr("% of &Total"), QStringLiteral("totalRadio") },
          { tr("% of Sie&ved Solids"), QStringLiteral("solidsRadio") } },
        &m_basis, this);
    auto* fluid = new QFormLayout;
    fluid->addRow(tr("&Fluid:"), m_fluids);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fluid);
    layout->addWidget(m_limits);
    layout->addWidget(basis);
    layout->addWidget(NewButtons(Qt::Horizontal));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OkButton()->setEnabled(false);
    connect(m_fluids, &QComboBox::currentIndexChanged, this, [this](int index) {
        OkButton()->setEnabled(index >= 0);
        m_nFluidId = m_fluids->ChosenId();
    });
    // A click that cannot be read leaves everything as it stands.
    connect(m_limits, &CLimitsBox::TypeClicked, this, [this] {
        if (ReadControls())
            m_limits->TakeType(m_nLimitType);
    });
}

void CAddOtherSpecDlg::SetSpec(CSpec* spec)
{
    m_pSpec = spec;
    m_arrFluids = CItemLists::GetFluids(spec->GetDataSource(), kEveryFolder) - spec->GetFluids();
    m_fluids->Fill(m_arrFluids, CKivIcons::Fluids);
}

void CAddOtherSpecDlg::InitDialog()
{
    DialogValues::Show(m_data, m_limits->MaxEdit(), m_dMax);
    DialogValues::Show(m_data, m_limits->MinEdit(), m_dMin);
    DialogValues::ShowRadio(m_limits->Types(), m_nLimitType);
    DialogValues::ShowRadio(m_basis, m_nBasis);
    m_limits->EnableEdits(m_nLimitType);
}

bool CAddOtherSpecDlg::ReadControls()
{
    if (!DialogValues::ReadPercent(m_data, m_limits->MaxEdit(), m_dMax)
        || !DialogValues::ReadPercent(m_data, m_limits->MinEdit(), m_dMin))
        return false;
    m_nLimitType = m_limits->Types()->checkedId();
    m_nBasis = m_basis->checkedId();
    return true;
}

void CAddOtherSpecDlg::accept()
{
    if (m_fluids->currentIndex() >= 0 && ReadControls())
        QDialog::accept();
}
