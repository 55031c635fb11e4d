/*
 * Edits a fluid's name and cost on a private copy. Load or Init sets the copy, TakeItem moves its
 * values into the members, and FillControls shows them. ReadControls goes the other way, both when
 * the cost field loses the focus and at OK, and accept then writes the members into the copy.
 * Until Load or Init has run there is no copy, and OK does nothing.
 */
#include "shell/dialogs/CEditOtherDlg.h"

#include "model/COther.h"
#include "platform/CNumberText.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/UserPreferences.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxName = 254;

} // namespace

CEditOtherDlg::CEditOtherDlg(CPrompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_data(prompter)
    , m_nameEdit(new QLineEdit)
    , m_costEdit(new QLineEdit)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + 161);
    setWindowTitle(tr("Fluid"));
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_costEdit->setObjectName(QStringLiteral("costEdit"));
    CDialogData::LimitText(m_nameEdit, kMaxName);
    m_nameEdit->setMinimumWidth(m_nameEdit->fontMetrics().averageCharWidth() * 30);
    // The filter sees the cost field's events before the field does, which spares a subclass of
    // QLineEdit.
    m_costEdit->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), m_nameEdit);
    form->addRow(tr("&Cost:"), m_costEdit);

    QDialogButtonBox* buttons =
        CDialogData::NewButtonBox(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because destroying the unique_ptr needs the complete COther, which the header only
// declares.
CEditOtherDlg::~CEditOtherDlg() = default;

bool CEditOtherDlg::Load(uint8_t dataSource, int32_t id)
{
    // The new item replaces the old one before it is read, so after a failure m_pItem is not null
    // and accept would not stop at its null test.
    m_pItem = std::make_unique<COther>(dataSource, id, false);
    if (!m_pItem->LoadDetails())
        return false;
    TakeItem();
    return true;
}

void CEditOtherDlg::Init(const COther& fluid)
{
    m_pItem = std::make_unique<COther>(fluid);
    TakeItem();
}

void CEditOtherDlg::TakeItem()
{
    m_strName = m_pItem->GetName();
    m_fCost = m_pItem->GetCost();
    FillControls();
}

void CEditOtherDlg::FillControls()
{
    // Setting the same text again would only clear the edit's undo.
    if (m_nameEdit->text() != m_strName)
        m_nameEdit->setText(m_strName);
    // Passes the number along with its text; ReadControls asks for that number first and parses
    // the text only when it gets none.
    m_data.SetNumber(m_costEdit, m_fCost, CNumberText::Cost(GetCurrencySymbol(), m_fCost));
}

// Reads into locals first, so a refused name leaves both members as they were. The cost cannot
// make the read fail.
bool CEditOtherDlg::ReadControls()
{
    QString name;
    if (!m_data.GetText(m_nameEdit, kMaxName, name))
        return false;
    double cost = 0.0;
    if (!m_data.GetShownNumber(m_costEdit, cost))
        cost = CDialogData::ParseCost(m_costEdit->text(), GetCurrencySymbol());
    m_strName = name;
    m_fCost = cost;
    return true;
}

bool CEditOtherDlg::eventFilter(QObject* watched, QEvent* event)
{
    // ReadControls reads the name too, so if the name is refused the cost text stays as typed. The
    // event goes on to the base class either way, and the field still handles its loss of focus.
    if (watched == m_costEdit && event->type() == QEvent::FocusOut && ReadControls())
        FillControls();
    return QDialog::eventFilter(watched, event);
}

void CEditOtherDlg::accept()
{
    if (!m_pItem || !ReadControls())
        return;
    m_pItem->SetName(m_strName);
    m_pItem->SetCost(m_fCost);
    QDialog::accept();
}
