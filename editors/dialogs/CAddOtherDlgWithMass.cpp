#include "editors/dialogs/CAddOtherDlgWithMass.h"

#include "editors/dialogs/CFluidMassBox.h"
#include "editors/dialogs/CItemCombo.h"
#include "model/CItemLists.h"
#include "model/CSample.h"
#include "platform/ui/CKivIcons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint8_t kEveryFolder = 255;

} // namespace

CAddOtherDlgWithMass::CAddOtherDlgWithMass(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 233, tr("Add Fluid"), parent)
    , m_fluids(new CItemCombo(QStringLiteral("fluidCombo"), this))
    , m_masses(new CFluidMassBox(m_data, true, this))
{
    auto* fluid = new QFormLayout;
    fluid->addRow(tr("Fluid:"), m_fluids);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fluid);
    layout->addWidget(m_masses);
    layout->addWidget(NewButtons(Qt::Horizontal));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OkButton()->setEnabled(false);
    connect(m_fluids, &QComboBox::currentIndexChanged, this,
            [this](int index) { OkButton()->setEnabled(index >= 0); });
}

void CAddOtherDlgWithMass::SetSample(CSample* sample)
{
    m_pSample = sample;
    m_dNetMass = 0.0;
    m_dRemainingMass = sample->GetDryMass();
    m_dMassBefore = m_dRemainingMass + m_dNetMass;
    m_arrFluids = CItemLists::GetFluids(sample->GetDataSource(), kEveryFolder) - sample->GetFluids();
    m_fluids->Fill(m_arrFluids, CKivIcons::Fluids);
}

int32_t CAddOtherDlgWithMass::GetSelectedFluidId() const
{
    return m_nFluid < 0 ? 0 : m_arrFluids.GetAt(m_nFluid)->GetId();
}

void CAddOtherDlgWithMass::InitDialog()
{
    m_masses->SetTotal(m_dMassBefore);
    m_masses->Show(m_dNetMass, m_dRemainingMass, m_nRecordAs);
}

void CAddOtherDlgWithMass::accept()
{
    if (m_fluids->currentIndex() < 0 || !m_masses->Settle()
        || !m_masses->Read(m_dRemainingMass, m_dNetMass, m_nRecordAs))
        return;
    m_nFluid = m_fluids->currentIndex();
    QDialog::accept();
}
