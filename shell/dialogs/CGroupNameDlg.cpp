/*
 * Asks for a folder name and closes with OK only when that name is free. A derived class
 * constructs it, states with SetContext where the name must be unique, and may propose one with
 * SetName. Each change of the text switches the OK button, and accept puts the question of
 * uniqueness to the data source.
 */
#include "shell/dialogs/CGroupNameDlg.h"

#include "db/CDataSources.h"
#include "platform/CPrompter.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxNameLength = 254;

} // namespace

CGroupNameDlg::CGroupNameDlg(const QString& title, const QString& label, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("nameEdit"));
    m_edit->setMaxLength(kMaxNameLength);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // The field starts empty and has sent no textChanged yet, so the button has to be disabled by
    // hand.
    m_ok->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    // accept is virtual, so the connection still reaches this class's override.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
}

void CGroupNameDlg::SetContext(uint8_t ds, uint8_t kind, uint8_t exceptGroup)
{
    m_nDataSource = ds;
    m_nKind = kind;
    m_nExceptGroup = exceptGroup;
}

void CGroupNameDlg::SetName(const QString& name)
{
    // setText emits textChanged when the text changes, so a proposed name enables OK.
    m_edit->setText(name);
}

QString CGroupNameDlg::GetName() const
{
    return m_edit->text();
}

void CGroupNameDlg::accept()
{
    if (GetName().isEmpty())
        return;
    // The data source is asked only at OK, not at every keystroke. The excepted group lets a
    // folder being renamed keep its own name.
    if (!GetDataSources()->IsGroupNameUnique(m_nDataSource, m_nKind, GetName(), m_nExceptGroup)) {
        CPrompter::Get().MessageBox(
            QStringLiteral("This name is already in use.  Please choose a unique name."));
        m_edit->setFocus();
        return;
    }
    QDialog::accept();
}
