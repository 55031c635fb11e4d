#include "editors/dialogs/CEditItemContentDlg.h"

#include "editors/dialogs/CFluidMassBox.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CEditItemContentDlg::CEditItemContentDlg(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 190, tr("Edit Fluid Content"), parent)
    , m_masses(new CFluidMassBox(m_data, false, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_masses);
    layout->addWidget(NewButtons(Qt::Horizontal));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CEditItemContentDlg::SetMasses(const CItem*, double net, double remaining)
{
    m_dNetMass = net;
    m_dRemainingMass = remaining;
    m_dTotalMass = net + remaining;
}

void CEditItemContentDlg::InitDialog()
{
    m_masses->SetTotal(m_dTotalMass);
    m_masses->Show(m_dNetMass, m_dRemainingMass, m_nRecordAs);
}

void CEditItemContentDlg::accept()
{
    if (m_masses->Settle() && m_masses->Read(m_dRemainingMass, m_dNetMass, m_nRecordAs))
        QDialog::accept();
}
