/*
 * Takes one fluid's mass either directly or as what is left without it, and keeps the two figures
 * adding up to m_dTotal. Show fills both fields, and the radio group decides which of them is
 * enabled. BringIntoLine then clamps a typed figure and writes the other, either when a field
 * loses the focus or from Settle. SetTotal has to come before that, since the total starts at 0
 * and a positive figure would be clamped to it. Read does no clamping of its own, so Settle
 * belongs before it when the figures must agree.
 */
#include "editors/dialogs/CFluidMassBox.h"

#include "editors/dialogs/DialogValues.h"
#include "platform/ui/FocusFirstField.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

CFluidMassBox::CFluidMassBox(CDialogData& data, bool bRemainingCappedFirst, QWidget* parent)
    : QGroupBox(tr("Record this result as"), parent)
    , m_data(data)
    , m_bRemainingCappedFirst(bRemainingCappedFirst)
{
    m_way = DialogValues::NewRadioGroup(
        this, { { tr("&Net mass of this fluid:"), QStringLiteral("netMassRadio") },
                { tr("&Remaining mass after this fluid has been removed:"),
                  QStringLiteral("remainingMassRadio") } });
    m_netEdit = DialogValues::NewNumberEdit(QStringLiteral("netMassEdit"), false, this);
    m_remainingEdit = DialogValues::NewNumberEdit(QStringLiteral("remainingMassEdit"), false, this);
    // Checking a button from code emits no idClicked, so the starting state of the edits is set by
    // hand to match the net way.
    m_remainingEdit->setEnabled(false);
    m_way->button(NetMass)->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_way->button(NetMass), 0, 0);
    grid->addWidget(m_netEdit, 0, 1);
    grid->addWidget(m_way->button(RemainingMass), 1, 0);
    grid->addWidget(m_remainingEdit, 1, 1);

    // A way chosen, by key or click, is typed in at once.
    connect(m_way, &QButtonGroup::idClicked, this, [this] {
        EnableByWay();
        FocusFirstField(this);
    });
    m_netEdit->installEventFilter(this);
    m_remainingEdit->installEventFilter(this);
}

void CFluidMassBox::Show(double net, double remaining, int recordAs)
{
    DialogValues::Show(m_data, m_netEdit, net);
    DialogValues::Show(m_data, m_remainingEdit, remaining);
    DialogValues::ShowRadio(m_way, recordAs);
    EnableByWay();
}

// When the net field is refused, remaining may have been written already; recordAs is set only
// once both fields were read.
bool CFluidMassBox::Read(double& remaining, double& net, int& recordAs)
{
    if (!DialogValues::Read(m_data, m_remainingEdit, remaining)
        || !DialogValues::Read(m_data, m_netEdit, net))
        return false;
    recordAs = m_way->checkedId();
    return true;
}

bool CFluidMassBox::Settle()
{
    // With no button checked the id is -1, and the net field decides.
    QLineEdit* decides = m_way->checkedId() == RemainingMass ? m_remainingEdit : m_netEdit;
    double value = 0.0;
    // Untouched since shown, the fields agree already: deriving again would
    // only add rounding.
    if (m_data.GetShownNumber(decides, value))
        return true;
    if (!DialogValues::Read(m_data, decides, value))
        return false;
    BringIntoLine(decides, value);
    return true;
}

bool CFluidMassBox::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field that holds no number changes nothing: the refusal
    // comes with OK, where it cannot fight the click that moved the focus.
    double value = 0.0;
    if (event->type() == QEvent::FocusOut && (watched == m_netEdit || watched == m_remainingEdit)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // A field untouched since it was shown is passed over, as in Settle, so merely tabbing
        // through changes no digits.
        if (!m_data.GetShownNumber(edit, value) && m_data.PeekNumber(edit, value))
            BringIntoLine(edit, value);
    }
    // The event is passed on even when handled, since the edit has its own work to do on losing
    // the focus.
    return QGroupBox::eventFilter(watched, event);
}

// The cap comes last, so with a negative total it wins: for a total of -10, both 5 and -20 come
// out as -10.
double CFluidMassBox::ClampNet(double net) const
{
    if (net < 0.0)
        net = 0.0;
    if (net > m_dTotal)
        net = m_dTotal;
    return net;
}

// For a total of 0 or more both orders give the same. For a total of -10 and a remaining mass of
// 5, capping first gives -10 and then 0, while capping last leaves -10.
double CFluidMassBox::ClampRemaining(double remaining) const
{
    if (m_bRemainingCappedFirst && remaining > m_dTotal)
        remaining = m_dTotal;
    if (remaining < 0.0)
        remaining = 0.0;
    if (!m_bRemainingCappedFirst && remaining > m_dTotal)
        remaining = m_dTotal;
    return remaining;
}

void CFluidMassBox::EnableByWay()
{
    const int way = m_way->checkedId();
    m_netEdit->setEnabled(way == NetMass);
    m_remainingEdit->setEnabled(way == RemainingMass);
}

// With a total of 500, a net mass of 620 becomes 500 and leaves 0 remaining; a remaining mass of
// 120 gives a net mass of 380. The derived figure needs no clamp of its own: for a total of 0 or
// more it falls within 0..total by itself.
void CFluidMassBox::BringIntoLine(QLineEdit* decides, double value)
{
    if (decides == m_netEdit) {
        const double net = ClampNet(value);
        DialogValues::Show(m_data, m_netEdit, net);
        DialogValues::Show(m_data, m_remainingEdit, m_dTotal - net);
    } else {
        const double remaining = ClampRemaining(value);
        DialogValues::Show(m_data, m_remainingEdit, remaining);
        DialogValues::Show(m_data, m_netEdit, m_dTotal - remaining);
    }
}
