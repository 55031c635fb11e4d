/*
 * Shows the public members m_fMax, m_fMin and m_nLimitType in the controls and reads them back.
 * They are to be set before the dialog is shown, when InitDialog fills the controls, and hold the
 * result after OK. They can change earlier as well, because a click on a limit type reads the
 * controls, so after Cancel they need not be what was put in.
 */
#include "editors/dialogs/CSieveLimitsDlg.h"

#include "editors/dialogs/CLimitsBox.h"
#include "editors/dialogs/DialogValues.h"
#include "platform/ui/FocusFirstField.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QVBoxLayout>

CSieveLimitsDlg::CSieveLimitsDlg(CPrompter& prompter, unsigned dialogId, const QString& title,
                                 QWidget* front, QWidget* parent)
    : CValueDlg(prompter, dialogId, title, parent)
    , m_layout(new QVBoxLayout(this))
{
    AddContextHelpButton();
    // Taken over before the limits are made, so the keyboard meets it first.
    if (front)
        m_layout->addWidget(front);
    m_limits = new CLimitsBox(tr("&Percent Passing is..."), this);
    m_layout->addWidget(m_limits);
    m_layout->addWidget(NewButtons(Qt::Horizontal));
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_limits, &CLimitsBox::TypeClicked, this, &CSieveLimitsDlg::OnLimitTypeClicked);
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
    // Both fields are read whatever the limit type, so even a disabled one must hold a valid
    // percentage. Max comes first and may be stored although Min is then refused; the type is
    // taken only when both passed.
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
        m_limits->TakeType(m_nLimitType);
        return;
    }
    // The refusal put the user into the field at fault; its value shown
    // again is selected there too.
    QWidget* refused = focusWidget();
    m_nLimitType = former;
    FillControls();
    if (refused)
        FocusField(refused);
}

void CSieveLimitsDlg::accept()
{
    // IsComplete is asked first, so a derived dialog can hold OK back before the limits are read.
    if (IsComplete() && ReadControls())
        QDialog::accept();
}
