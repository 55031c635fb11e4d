#include "editors/dialogs/CEditPresievedSieveDlg.h"

#include "editors/dialogs/DialogValues.h"
#include "platform/ui/FocusFirstField.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CEditPresievedSieveDlg::CEditPresievedSieveDlg(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 239, tr("Edit Sieve Data"), parent)
{
    m_mode = DialogValues::NewRadioGroup(this, { { tr("% Retained"), QStringLiteral("retainedRadio") },
                                                 { tr("% Passing"), QStringLiteral("passingRadio") } });
    m_retainedEdit = DialogValues::NewNumberEdit(QStringLiteral("retainedEdit"), true, this);
    m_passingEdit = DialogValues::NewNumberEdit(QStringLiteral("passingEdit"), true, this);
    m_passingEdit->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(m_mode->button(Retained), 0, 0);
    grid->addWidget(m_retainedEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
    grid->addWidget(m_mode->button(Passing), 1, 0);
    grid->addWidget(m_passingEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(NewButtons(Qt::Vertical));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A way chosen, by key or click, is typed in at once.
    connect(m_mode, &QButtonGroup::idClicked, this, [this] {
        EnableByMode();
        FocusFirstField(this);
    });
    m_retainedEdit->installEventFilter(this);
    m_passingEdit->installEventFilter(this);
}

void CEditPresievedSieveDlg::InitDialog()
{
    FillControls();
    EnableByMode();
}

void CEditPresievedSieveDlg::FillControls()
{
    DialogValues::ShowRadio(m_mode, m_nEntryMode);
    DialogValues::Show(m_data, m_passingEdit, m_fPassing);
    DialogValues::Show(m_data, m_retainedEdit, m_fRetained);
}

bool CEditPresievedSieveDlg::ReadControls()
{
    m_nEntryMode = m_mode->checkedId();
    return DialogValues::ReadPercent(m_data, m_passingEdit, m_fPassing)
        && DialogValues::ReadPercent(m_data, m_retainedEdit, m_fRetained);
}

void CEditPresievedSieveDlg::EnableByMode()
{
    const int mode = m_mode->checkedId();
    m_retainedEdit->setEnabled(mode == Retained);
    m_passingEdit->setEnabled(mode == Passing);
}

bool CEditPresievedSieveDlg::PeekControls(float& passing, float& retained) const
{
    double p = 0.0;
    double r = 0.0;
    if (!m_data.PeekNumber(m_passingEdit, p) || !m_data.PeekNumber(m_retainedEdit, r))
        return false;
    if (p < 0.0 || p > 100.0 || r < 0.0 || r > 100.0)
        return false;
    passing = float(p);
    retained = float(r);
    return true;
}

void CEditPresievedSieveDlg::ShowDerivedFromRetained(float retained)
{
    // A retained value above the total gives a negative passing value, which
    // OK refuses.
    DialogValues::Show(m_data, m_retainedEdit, retained);
    DialogValues::Show(m_data, m_passingEdit, m_fTotal - retained);
}

void CEditPresievedSieveDlg::ShowDerivedFromPassing(float passing)
{
    if (passing > m_fTotal)
        passing = m_fTotal;
    DialogValues::Show(m_data, m_passingEdit, passing);
    DialogValues::Show(m_data, m_retainedEdit, m_fTotal - passing);
}

bool CEditPresievedSieveDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field that cannot be read changes nothing: the refusal comes
    // with OK, where it cannot fight the click that moved the focus.
    float passing = 0.0f;
    float retained = 0.0f;
    double shown = 0.0;
    if (event->type() == QEvent::FocusOut && (watched == m_retainedEdit || watched == m_passingEdit)
        && !m_data.GetShownNumber(static_cast<QLineEdit*>(watched), shown)
        && PeekControls(passing, retained)) {
        if (watched == m_retainedEdit)
            ShowDerivedFromRetained(retained);
        else
            ShowDerivedFromPassing(passing);
    }
    return CValueDlg::eventFilter(watched, event);
}

void CEditPresievedSieveDlg::accept()
{
    // The field of the chosen way decides, whether or not it was left; a
    // retained value above the total is refused there, where the user typed
    // it, not in the disabled field it would drive below zero.
    const bool passing = m_mode->checkedId() == Passing;
    QLineEdit* decides = passing ? m_passingEdit : m_retainedEdit;
    float value = 0.0f;
    if (!DialogValues::ReadPercent(m_data, decides, value)
        || (!passing && !m_data.CheckRange(decides, double(value), 0.0, double(m_fTotal))))
        return;
    // Untouched since shown, the fields agree already.
    double shown = 0.0;
    if (!m_data.GetShownNumber(decides, shown)) {
        if (passing)
            ShowDerivedFromPassing(value);
        else
            ShowDerivedFromRetained(value);
    }
    if (ReadControls())
        QDialog::accept();
}
