#include "editors/dialogs/CEditOtherSpecDlg.h"

#include "editors/dialogs/CLimitsBox.h"
#include "editors/dialogs/DialogValues.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

CEditOtherSpecDlg::CEditOtherSpecDlg(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 244, tr("Edit Fluid Specification"), parent)
    , m_strTitle(tr("Edit Fluid Specification"))
    , m_limits(new CLimitsBox(tr("&Percent Passing is..."), this))
{
    AddContextHelpButton();
    QGroupBox* basis = DialogValues::NewRadioBox(
        tr("&Expressed as ..."),
        { { tr("% of &Total"), QStringLiteral("totalRadio") },
          { tr("% of Sie&ved Solids"), QStringLiteral("solidsRadio") } },
        &m_basis, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_limits);
    layout->addWidget(basis);
    layout->addWidget(NewButtons(Qt::Horizontal));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A click that cannot be read leaves everything as it stands.
    connect(m_limits, &CLimitsBox::TypeClicked, this, [this] {
        if (ReadControls())
            m_limits->TakeType(m_nLimitType);
    });
}

void CEditOtherSpecDlg::InitDialog()
{
    m_limits->EnableEdits(m_nLimitType);
    // An open side shows the limit it stands for.
    if (m_fMin < 0.0f)
        m_fMin = 0.0f;
    if (m_fMax < 0.0f)
        m_fMax = 100.0f;
    DialogValues::ShowRadio(m_limits->Types(), m_nLimitType);
    DialogValues::ShowRadio(m_basis, m_nBasis);
    DialogValues::Show(m_data, m_limits->MaxEdit(), m_fMax);
    DialogValues::Show(m_data, m_limits->MinEdit(), m_fMin);
    setWindowTitle(m_strTitle);
}

bool CEditOtherSpecDlg::ReadControls()
{
    m_nLimitType = m_limits->Types()->checkedId();
    m_nBasis = m_basis->checkedId();
    return DialogValues::ReadPercent(m_data, m_limits->MaxEdit(), m_fMax)
        && DialogValues::ReadPercent(m_data, m_limits->MinEdit(), m_fMin);
}

void CEditOtherSpecDlg::accept()
{
    if (ReadControls())
        QDialog::accept();
}
