#include "editors/dialogs/CSieveLimitsDlg.h"

#include "editors/dialogs/CLimitsBox.h"
#include "editors/dialogs/DialogValues.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

CSieveLimitsDlg::CSieveLimitsDlg(CPrompter& prompter, unsigned dialogId, const QString& title,
                                 QWidget* parent)
    : CValueDlg(prompter, dialogId, title, parent)
    , m_layout(new QVBoxLayout(this))
    , m_limits(new CLimitsBox(tr("&Percent Passing is..."), this))
{
    AddContextHelpButton();
    m_layout->addWidget(m_limits);
    m_layout->addWidget(NewButtons(Qt::Horizontal));
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_limits, &CLimitsBox::TypeClicked, this, &CSieveLimitsDlg::OnLimitTypeClicked);
}

void CSieveLimitsDlg::AddFrontRow(QLayout* row, QWidget* first)
{
    m_layout->insertLayout(0, row);
    QWidget* previous = first;
    for (QAbstractButton* type : m_limits->Types()->buttons()) {
        setTabOrder(previous, type);
        previous = type;
    }
    setTabOrder(previous, m_limits->MinEdit());
    setTabOrder(m_limits->MinEdit(), m_limits->MaxEdit());
    setTabOrder(m_limits->MaxEdit(), OkButton());
}

void CSieveLimitsDlg::InitDialog()
{
    FillControls();
    m_limits->EnableEdits(m_nLimitType);
}

void CSieveLimitsDlg::FillControls()
{
    DialogValues::Show(m_data, m_limits->MaxEdit(), m_fMax);
    DialogValues::Show(m_data, m_limits->MinEdit(), m_fMin);
    DialogValues::ShowRadio(m_limits->Types(), m_nLimitType);
}

bool CSieveLimitsDlg::ReadControls()
{
    if (!DialogValues::ReadPercent(m_data, m_limits->MaxEdit(), m_fMax)
        || !DialogValues::ReadPercent(m_data, m_limits->MinEdit(), m_fMin))
        return false;
    m_nLimitType = m_limits->Types()->checkedId();
    return true;
}

void CSieveLimitsDlg::OnLimitTypeClicked()
{
    const int former = m_nLimitType;
    if (ReadControls()) {
        m_limits->EnableEdits(m_nLimitType);
        return;
    }
    m_nLimitType = former;
    FillControls();
}

void CSieveLimitsDlg::accept()
{
    if (IsComplete() && ReadControls())
        QDialog::accept();
}
