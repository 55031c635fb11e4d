/*
 * Carries one mass between m_dMass and an edit: InitDialog shows it and accept reads it back. The
 * member is to be set before the dialog is shown, and Cancel does not read the field.
 */
#include "editors/dialogs/CSingleMassDlg.h"

#include "editors/dialogs/DialogValues.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CSingleMassDlg::CSingleMassDlg(CPrompter& prompter, unsigned dialogId, const QString& title,
                               const QString& label, QWidget* parent)
    : CValueDlg(prompter, dialogId, title, parent)
    , m_massEdit(DialogValues::NewNumberEdit(QStringLiteral("massEdit"), true, this))
{
    auto* caption = new QLabel(label, this);
    // The buddy lets a mnemonic in the label put the user into the edit.
    caption->setBuddy(m_massEdit);
    auto* field = new QVBoxLayout;
    field->addWidget(caption);
    field->addWidget(m_massEdit);
    field->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(NewButtons(Qt::Vertical));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CSingleMassDlg::InitDialog()
{
    DialogValues::Show(m_data, m_massEdit, m_dMass);
}

void CSingleMassDlg::accept()
{
    // A text that cannot be read keeps the dialog open.
    if (DialogValues::Read(m_data, m_massEdit, m_dMass))
        QDialog::accept();
}
