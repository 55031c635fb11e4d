#include "editors/dialogs/CValueDlg.h"

#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/FocusFirstField.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShowEvent>

CValueDlg::CValueDlg(CPrompter& prompter, unsigned dialogId, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_data(prompter)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + dialogId);
    setWindowTitle(title);
}

CValueDlg::~CValueDlg()
{
    // Hidden while the field data still exist: hiding moves the focus out
    // of a field, and leaving a field reads it.
    hide();
}

void CValueDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        InitDialog();
        // The field of the chosen way of entry is the first one open: the
        // others are disabled by that choice.
        FocusFirstField(this);
    }
    QDialog::showEvent(event);
}

void CValueDlg::SetOutcomeCheck(OutcomeCheck check)
{
    m_check = std::move(check);
}

void CValueDlg::done(int result)
{
    if (result == Accepted && m_check) {
        const QString refused = m_check();
        if (!refused.isEmpty()) {
            // The other fields follow the one typed in, which is the first
            // open: the chooser of an add dialog is passed over.
            QWidget* field = FirstField(this, true);
            m_data.Refuse(field ? field : this, refused);
            return;
        }
    }
    QDialog::done(result);
}

QDialogButtonBox* CValueDlg::NewButtons(Qt::Orientation orientation)
{
    m_buttons = CDialogData::NewButtonBox(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons->setOrientation(orientation);
    return m_buttons;
}

QPushButton* CValueDlg::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void CValueDlg::AddContextHelpButton()
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}
