/*
 * Runs the fit of a mix to the chosen specification from a modeless dialog and shows its progress.
 * OnOK checks the input and calls FitToSpec, which blocks until the fit ends and gets the dialog
 * as its observer. Between passes the observer methods show the pass and let pending input run, so
 * Stop and Close work while OnOK is still on the stack. Code after the fit must therefore allow
 * for the dialog or editor having gone. The options and position are kept in the profile.
 */
#include "editors/CMixFitDlg.h"

#include "editors/CAnimateCtrl.h"
#include "editors/CProgressCtrl.h"
#include "model/CMix.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/IEditItemFrame.h"
#include "platform/CNumberText.h"
#include "platform/CPrompter.h"
#include "platform/CProfile.h"
#include "platform/ui/CButtonReturnKey.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CHelpKey.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CKivNotice.h"
#include "platform/ui/CScreenFit.h"
#include "res/StringTable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These strings are the stored profile names: changing one loses the value users have saved under
// it.
const QString kSection = QStringLiteral("CMixFitDlg");
const QString kLeft = QStringLiteral("left");
const QString kTop = QStringLiteral("top");
const QString kRealTime = QStringLiteral("m_bRealTimeDisplay");
const QString kUnlockedOnly = QStringLiteral("m_bUnlockedOnly");
const QString kIterations = QStringLiteral("m_nIterations");
constexpr int kDefaultPosition = 100;
constexpr int kDefaultIterations = 100;
// Without the real-time display a pass takes microseconds: the progress is
// shown, and the user's input run, about once a screen frame instead of
// after every pass (a progress bar repaints at once when its text changes).
constexpr qint64 kScreenIntervalMs = 16;
constexpr unsigned kEnterUnsigned = 61730;

// The What's This texts of the controls.
constexpr unsigned kCloseHelp = 50000;
constexpr unsigned kHelpHelp = 50001;
constexpr unsigned kStopHelp = 50002;
constexpr unsigned kGoHelp = 50003;
constexpr unsigned kIterationsHelp = 50004;
constexpr unsigned kDeviationHelp = 50005;
constexpr unsigned kRealTimeHelp = 50006;
constexpr unsigned kUnlockedHelp = 50007;
constexpr unsigned kProgressHelp = 50008;

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression. A whatsThis of 0 means no help text, as for the animation.
template <class Widget>
Widget* Named(Widget* widget, const char* name, unsigned whatsThis = 0)
{
    widget->setObjectName(QLatin1String(name));
    if (whatsThis)
        widget->setWhatsThis(CStringTable::Load(whatsThis));
    return widget;
}

} // namespace

CMixFitDlg::CMixFitDlg(IEditItemFrame& frame, QWidget* editor)
    : QDialog(editor), m_frame(frame), m_pEditor(editor)
{
    setObjectName(QStringLiteral("CMixFitDlg"));
    setWindowTitle(QStringLiteral("Fit Mix to Specification"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    // Modeless, so the editor stays usable while the dialog is open, even during a fit.
    setModal(false);
    setProperty(CHelpKey::kWhatsThisOnF1, true);
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + kDialogId);

    m_unlockedCheck = Named(new QCheckBox(QStringLiteral("Only adjust constituents which are un&locked.")),
                            "unlockedOnlyCheck", kUnlockedHelp);
    m_realTimeCheck = Named(new QCheckBox(QStringLiteral("&Update display during calculations (Slow).")),
                            "realTimeCheck", kRealTimeHelp);
    m_iterationsEdit = Named(new QLineEdit, "iterationsEdit", kIterationsHelp);
    m_deviationEdit = Named(new QLineEdit, "deviationEdit", kDeviationHelp);
    m_deviationEdit->setReadOnly(true);
    m_progress = Named(new CProgressCtrl, "progressBar", kProgressHelp);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, kDefaultIterations);
    m_progress->setValue(0);
    m_animate = Named(new CAnimateCtrl, "animation");
    m_closeButton = Named(new QPushButton(QStringLiteral("&Close")), "closeButton", kCloseHelp);
    m_helpButton = Named(new QPushButton(QStringLiteral("Help")), "helpButton", kHelpHelp);
    m_stopButton = Named(new QPushButton(QStringLiteral("&Stop")), "stopButton", kStopHelp);
    m_goButton = Named(new QPushButton(QStringLiteral("&Go")), "goButton", kGoHelp);
    for (QPushButton* button : { m_closeButton, m_helpButton, m_stopButton })
        new CButtonReturnKey(button);
    // Return in the iterations field starts the fit.
    m_goButton->setDefault(true);
    m_stopButton->setEnabled(false);

    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionRows = new QVBoxLayout(options);
    optionRows->addWidget(m_unlockedCheck);
    optionRows->addWidget(m_realTimeCheck);
    auto* top = new QHBoxLayout;
    top->addWidget(options, 1);
    top->addWidget(m_animate, 0, Qt::AlignCenter);

    auto* iterationsLabel = new QLabel(QStringLiteral("Max &Iterations:"));
    iterationsLabel->setBuddy(m_iterationsEdit);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(iterationsLabel);
    numbers->addWidget(m_iterationsEdit);
    numbers->addStretch(1);
    numbers->addWidget(new QLabel(QStringLiteral("Deviation:")));
    numbers->addWidget(m_deviationEdit);
    // Wide enough for a number in exponent form with seven digits, measured in the field's own
    // font.
    const int fieldWidth = m_iterationsEdit->fontMetrics().horizontalAdvance(QStringLiteral("0.000000e-00"));
    m_iterationsEdit->setFixedWidth(fieldWidth);
    m_deviationEdit->setFixedWidth(fieldWidth);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_helpButton);
    buttons->addStretch(1);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_goButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(numbers);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_goButton, &QPushButton::clicked, this, &CMixFitDlg::OnOK);
    connect(m_stopButton, &QPushButton::clicked, this, &CMixFitDlg::OnStop);
    connect(m_closeButton, &QPushButton::clicked, this, &CMixFitDlg::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &CMixFitDlg::OnHelp);

    // The options and the place where the dialog was left.
    m_bRealTimeDisplay = CProfile::GetInt(kSection, kRealTime, 0) != 0;
    m_bUnlockedOnly = CProfile::GetInt(kSection, kUnlockedOnly, 1) != 0;
    const int iterations = CProfile::GetInt(kSection, kIterations, kDefaultIterations);
    // The test for at least 1 comes before the cast, since a stored -5 would turn into a huge
    // unsigned number. A value outside 1 to kMaxIterations falls back to 100.
    m_nIterations = iterations >= 1 && unsigned(iterations) <= kMaxIterations
        ? unsigned(iterations)
        : unsigned(kDefaultIterations);
    // Must follow the profile reads, as it copies the members into the controls.
    UpdateData(false);
    // Sized before the move, so the dialog is placed with its final size.
    adjustSize();
    CScreenFit::MoveFrame(*this, QPoint(CProfile::GetInt(kSection, kLeft, kDefaultPosition),
                                        CProfile::GetInt(kSection, kTop, kDefaultPosition)));
}

// The fit was given this dialog as its observer, so it is told to stop before the dialog goes.
CMixFitDlg::~CMixFitDlg()
{
    m_animate->Stop();
    if (CMix* mix = GetMix())
        mix->CancelFit();
}

CMix* CMixFitDlg::GetMix() const
{
    // The frame is touched only while there is an editor. The cast gives null for an item that is
    // not a mix, so callers test the result.
    return m_pEditor ? dynamic_cast<CMix*>(m_frame.GetItem()) : nullptr;
}

// False copies the members to the controls; true reads the controls back. The members change only
// after every check has passed, so a refused entry leaves the previous settings whole.
bool CMixFitDlg::UpdateData(bool bSaveAndValidate)
{
    if (!bSaveAndValidate) {
        m_realTimeCheck->setChecked(m_bRealTimeDisplay);
        m_unlockedCheck->setChecked(m_bUnlockedOnly);
        m_iterationsEdit->setText(QString::number(m_nIterations));
        return true;
    }
    CDialogData data(CPrompter::Get());
    double iterations = 0.0;
    // The checks run in order and stop at the first failure: 2.5 fails because its floor is 2, 0
    // passes that test but fails the range, and 50 passes both.
    if (!data.GetNumber(m_iterationsEdit, iterations)
        || !data.Require(iterations == std::floor(iterations), m_iterationsEdit, kEnterUnsigned)
        || !data.CheckRange(m_iterationsEdit, iterations, 1, kMaxIterations))
        return false;
    m_bRealTimeDisplay = m_realTimeCheck->isChecked();
    m_bUnlockedOnly = m_unlockedCheck->isChecked();
    m_nIterations = unsigned(iterations);
    return true;
}

void CMixFitDlg::SaveSettings()
{
    // pos includes the window frame. The iteration count saved below is the last one accepted, not
    // text still being typed.
    const QPoint at = pos();
    CProfile::WriteInt(kSection, kLeft, at.x());
    CProfile::WriteInt(kSection, kTop, at.y());
    CProfile::WriteInt(kSection, kRealTime, m_bRealTimeDisplay ? 1 : 0);
    CProfile::WriteInt(kSection, kUnlockedOnly, m_bUnlockedOnly ? 1 : 0);
    CProfile::WriteInt(kSection, kIterations, int(m_nIterations));
}

void CMixFitDlg::SetIdle(bool idle)
{
    m_goButton->setEnabled(idle);
    m_stopButton->setEnabled(!idle);
    if (idle)
        m_animate->Stop();
    else
        m_animate->Play();
}

void CMixFitDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    CAutoWidthCombo* combo = m_frame.GetSpecCombo();
    CMix* mix = GetMix();
    // Stop enables Go again while the cancelled fit may not have returned yet; the IsFitRunning
    // test keeps a second fit from starting inside the first.
    if (!combo || combo->currentIndex() < 0 || !mix || mix->IsFitRunning())
        return;
    const int spec = combo->currentData().toInt();
    if (spec < 0)
        return;
    SetIdle(false);
    // One step for each allowed pass: with 200 iterations, pass 50 fills a quarter of the bar.
    m_progress->setRange(0, int(m_nIterations));
    m_bFitting = true;
    // Emitted before the call below, which does not return until the fit is over.
    emit FitStarted();

    // The fit lets the user's input run between its passes, and may outlive
    // the dialog or the editor.
    const QPointer<CMixFitDlg> alive(this);
    // Locals, because members cannot be read after the fit if the dialog was deleted meanwhile.
    const QPointer<QWidget> editor(m_pEditor);
    IEditItemFrame& frame = m_frame;
    // An invalid clock counts as due, so the first pass is shown at once. With the flag set to
    // true, a fit that reports no pass leaves the old figures alone.
    m_sinceInput.invalidate();
    m_bProgressShown = true;
    mix->FitToSpec(spec, int(m_nIterations), m_bUnlockedOnly, m_bRealTimeDisplay, this);
    // The last passes may have fallen within one screen interval and gone unshown, so the final
    // figures are put up here.
    if (alive) {
        m_bFitting = false;
        ShowLastProgress();
    }
    // Tested apart from the dialog: if only the dialog has gone, the views still need the fitted
    // values.
    if (editor)
        frame.SendToViews(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshValuesOnly, nullptr);
    // Tested again, since the views' handlers have run in between.
    if (alive) {
        SetIdle(true);
        emit FitEnded();
    }
}

void CMixFitDlg::OnStop()
{
    // The buttons change at once, without waiting for FitToSpec to return; OnOK then sets the same
    // idle state again.
    m_animate->Stop();
    if (CMix* mix = GetMix())
        mix->CancelFit();
    m_goButton->setEnabled(true);
    m_stopButton->setEnabled(false);
}

void CMixFitDlg::reject()
{
    m_animate->Stop();
    if (CMix* mix = GetMix())
        mix->CancelFit();
    // Posted and not sent, so the editor does not handle the notice inside this call, before the
    // dialog has finished closing.
    if (m_pEditor)
        QCoreApplication::postEvent(m_pEditor, new CKivNotice(WM_KIV_FITDLGCANCEL, 2, 0));
    QDialog::reject();
}

void CMixFitDlg::OnHelp()
{
    CHelpViewer::WinHelp(CHelpViewer::kHelpResourceBase + kDialogId, CHelpViewer::HELP_CONTEXT);
}

// --- the fit's observer ------------------------------------------------------------

bool CMixFitDlg::IsScreenDue() const
{
    // With the real-time display every pass is due. Otherwise, with passes of 1 ms, about one in
    // sixteen is, counted from the last time input was run.
    return m_bRealTimeDisplay || !m_sinceInput.isValid() || m_sinceInput.elapsed() >= kScreenIntervalMs;
}

void CMixFitDlg::ShowLastProgress()
{
    // Nothing new since the last showing, so the fields are not written again.
    if (m_bProgressShown)
        return;
    if (m_progress->value() != m_nLastPass) {
        // Painted with the rest of the window when the fit next lets the
        // input run, or when it returns: the bar would repaint itself (and
        // its window) at once, a second paint of it for each one shown.
        m_progress->setUpdatesEnabled(false);
        m_progress->setValue(m_nLastPass);
        m_progress->setUpdatesEnabled(true);
    }
    m_deviationEdit->setText(CNumberText::Significant(m_lastDeviation));
    m_bProgressShown = true;
}

void CMixFitDlg::ShowProgress(int pass, double deviation)
{
    // Remembered even when not shown, so that ShowLastProgress can catch up after the fit.
    m_nLastPass = pass;
    m_lastDeviation = deviation;
    m_bProgressShown = false;
    if (IsScreenDue())
        ShowLastProgress();
}

void CMixFitDlg::RefreshViews()
{
    // Asks for new values only, as a fit changes no more than that between passes.
    if (m_pEditor)
        m_frame.SendToViews(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshValuesOnly, nullptr);
}

void CMixFitDlg::ProcessPendingInput()
{
    if (!IsScreenDue())
        return;
    // Clicks on Stop and Close are delivered here, in the middle of the fit.
    QCoreApplication::processEvents();
    // Restarted after the events, so the time spent handling them does not count towards the next
    // interval.
    m_sinceInput.start();
}
