/*
 * An editor window for one item: it owns the item's document and shows the grading view in the
 * centre with dock panes around it. The constructor builds the centre, status bar and File menu;
 * InitialUpdateFrame later wires and fills the panes and can show the window. Changes reach the
 * view and panes as CKivNotice events, while the window in m_pNotifyWnd hears of saves, deletions
 * and closing. DestroyWindow stores size and pane layout under m_strSection and deletes the frame.
 * Saving, deleting, reverting and taking drags are refused while the item is missing or its data
 * source is 0.
 */
#include "editors/CEditItemFrame.h"

#include "db/CDataSources.h"
#include "editors/CEditorClosedNotice.h"
#include "editors/CEmailNoticeDlg.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/print/CItemPrintPreview.h"
#include "editors/EditorCommands.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CItem.h"
#include "model/CItemDocument.h"
#include "model/ItemContainers.h"
#include "panes/CGradingPlot.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/FrameDragEvents.h"
#include "platform/CNumberText.h"
#include "platform/CProfile.h"
#include "platform/CPrompter.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CKivNotice.h"
#include "platform/ui/CScreenFit.h"
#include "res/StringTable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QDockWidget>
#include <QDragMoveEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

constexpr unsigned kGraphStyleSizing = 179;
constexpr unsigned kPositionSizing = 180;
constexpr unsigned kReadOnlySizing = 181;
constexpr unsigned kValiditySizing = 182;
constexpr unsigned kEnterName = 61500;
constexpr unsigned kSaveBeforeClosing = 61501;
constexpr unsigned kDeleteThisItem = 61502;
constexpr unsigned kRevertProceed = 61503;

// How often the status panes follow the mouse and the item (Qt has no
// idle-time update).
constexpr int kPaneRefreshMs = 200;

// The form of the pane layout this program writes: the state of
// QMainWindow::saveState and the names of the panes it holds.
constexpr int kBarLayoutVersion = 1;
const QString kBarStateKey = QStringLiteral("BarState");
const QString kBarNamesKey = QStringLiteral("BarNames");
const QString kBarVersionKey = QStringLiteral("BarVersion");
// The scale and window size the layout was stored at.
const QString kBarScaleKey = QStringLiteral("BarScale");
const QString kBarWidthKey = QStringLiteral("BarWidth");
const QString kBarHeightKey = QStringLiteral("BarHeight");

// The dragged kinds each edited kind takes.
bool TakesDraggedKind(uint8_t edited, uint8_t dragged)
{
    switch (edited) {
    case KindSample:
        return dragged == KindSpec || dragged == KindSieve;
    case KindMix:
        // A range test, so it depends on the numeric order of the kind constants between
        // KindSample and KindSieve.
        return dragged >= KindSample && dragged <= KindSieve;
    case KindSpec:
        return dragged == KindFluid || dragged == KindSieve;
    default:
        return false;
    }
}

// Adds a label at least as wide as the text of sizingText plus two spaces, so the pane doesn't
// shrink below that when its text is shorter or blank.
QLabel* AddPane(QStatusBar* bar, const QString& name, unsigned sizingText)
{
    auto* pane = new QLabel(bar);
    pane->setObjectName(name);
    pane->setAlignment(Qt::AlignCenter);
    const int margin = 2 * pane->fontMetrics().horizontalAdvance(u' ');
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(CStringTable::Load(sizingText))
                          + margin);
    bar->addPermanentWidget(pane);
    return pane;
}

// A disabled pane is blanked as well, so it doesn't keep showing its last text.
void ShowPane(QLabel* pane, bool enabled, const QString& text)
{
    pane->setEnabled(enabled);
    pane->setText(enabled ? text : QString());
}

} // namespace

CEditItemFrame::CEditItemFrame(std::unique_ptr<CItemDocument> document, const QString& section,
                               QSize defaultSize, unsigned resourceId)
    : m_pDocument(std::move(document)), m_strSection(section), m_nResourceId(resourceId)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + resourceId);
    // Closing must not delete the frame: closeEvent ignores the event, and the deletion is left to
    // DestroyWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    resize(CProfile::GetInt(section, QStringLiteral("width"), defaultSize.width()),
           CProfile::GetInt(section, QStringLiteral("height"), defaultSize.height()));
    // Stored at another screen or font it may no longer fit this one.
    CScreenFit::FitSize(*this);

    m_pCentre = new QStackedWidget(this);
    m_pCentre->setObjectName(QStringLiteral("centre"));
    m_pView = new CGradingView(m_pCentre);
    m_pView->setObjectName(QStringLiteral("gradingView"));
    // The first page added becomes the current one, and it stays in the stack during a preview so
    // that EndPrintPreview can return to it.
    m_pCentre->addWidget(m_pView);
    setCentralWidget(m_pCentre);
    m_pPrinting = std::make_unique<CGradingViewPrint>(*this);
    connect(m_pView->GetPlot(), &CGradingPlot::MouseOverGraph, this,
            &CEditItemFrame::UpdateStatusPanes);

    CreateStatusBar();
    CreateFileMenu();
}

// Left to Qt, the panes would be deleted by the base class destructors, after m_pDocument and the
// other members have gone.
CEditItemFrame::~CEditItemFrame()
{
    // The panes store their widths while the frame, its item included, is
    // still whole.
    qDeleteAll(findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly));
}

// The command table comes first because the view's commands, the base commands and the menu all
// draw on it. The updater set at the end runs UpdateActions, and with it the status panes, on a
// 200 ms timer.
void CEditItemFrame::CreateFileMenu()
{
    m_pCommands = new CCommandTable(this, EditorCommands());
    for (const EditorToolImage& image : EditorToolImages())
        m_pCommands->Action(image.id)->setIcon(CKivIcons::ToolImage(image.image));
    m_pView->InstallCommands(*m_pCommands);
    InstallBaseCommands();
    AddMenu(QStringLiteral("&File"), "fileMenu",
            { ID_FILE_SAVE_ITEM, ID_FILE_REVERT, ID_FILE_DELETE_ITEM, kMenuSeparator,
              ID_FILE_EXPORT, ID_FILE_SEND_MAIL, kMenuSeparator, ID_FILE_CHOOSE_FIELDS,
              kMenuSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP,
              kMenuSeparator, ID_FILE_CLOSE_EDITOR });
    m_pCommands->SetUpdater([this] { UpdateActions(); });
    m_pCommands->StartUpdateTimer(kPaneRefreshMs);
}

void CEditItemFrame::CreateWindowMenu()
{
    m_pCommands->Handle(ID_WINDOW_EXPLORER, [this] { emit ExplorerWanted(); });
    auto* window = new QMenu(QStringLiteral("&Window"), menuBar());
    window->setObjectName(QStringLiteral("windowMenu"));
    window->addAction(m_pCommands->Action(ID_WINDOW_EXPLORER));
    // Before Help, where desktops keep it.
    const auto* help = findChild<QMenu*>(QStringLiteral("helpMenu"));
    // Without a Help menu the anchor is null, and Qt then appends the new menu at the end.
    menuBar()->insertMenu(help ? help->menuAction() : nullptr, window);
    m_pCommands->WatchMenu(window);
}

// Runs from the command table's updater and once at the end of InitialUpdateFrame. The Explorer
// command is off while there is no notify window.
void CEditItemFrame::UpdateActions()
{
    UpdateBaseActions();
    m_pCommands->Enable(ID_WINDOW_EXPLORER, m_pNotifyWnd != nullptr);
    m_pView->UpdateActions(*m_pCommands);
    for (const CSizeDockBar* pane : findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly))
        pane->UpdateActions(*m_pCommands);
    UpdateStatusPanes();
}

void CEditItemFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_pPositionPane = AddPane(bar, QStringLiteral("positionPane"), kPositionSizing);
    m_pGraphStylePane = AddPane(bar, QStringLiteral("graphStylePane"), kGraphStyleSizing);
    m_pValidPane = AddPane(bar, QStringLiteral("validPane"), kValiditySizing);
    m_pReadOnlyPane = AddPane(bar, QStringLiteral("readOnlyPane"), kReadOnlySizing);
}

CItem* CEditItemFrame::GetItem() const
{
    return m_pDocument ? m_pDocument->GetItem() : nullptr;
}

uint8_t CEditItemFrame::GetItemDataSource() const
{
    const CItem* item = GetItem();
    return item ? item->GetDataSource() : 0;
}

uint8_t CEditItemFrame::GetItemKind() const
{
    const CItem* item = GetItem();
    return item ? item->GetKind() : 0;
}

int32_t CEditItemFrame::GetItemId() const
{
    const CItem* item = GetItem();
    return item ? item->GetId() : 0;
}

CGradingView* CEditItemFrame::GetGradingView() const
{
    return m_pView;
}

double CEditItemFrame::MouseSize() const
{
    return m_pView->MouseSize();
}

double CEditItemFrame::MousePassing() const
{
    return m_pView->MousePassing();
}

// The field is looked up by object name; a frame without one ignores the text.
void CEditItemFrame::ShowCost(const QString& text)
{
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("costField")))
        field->setText(text);
}

// A missing item also gives 0 through GetItemDataSource, so an empty frame counts as read-only.
bool CEditItemFrame::IsReadOnly() const
{
    return GetItemDataSource() == 0;
}

// Save asks this before it writes, so false blocks the save. The sole condition here is that the
// item can be edited.
bool CEditItemFrame::Validate()
{
    return !IsReadOnly();
}

// --- notices -------------------------------------------------------------

void CEditItemFrame::PostToNotifyWnd(int type, uint32_t first, int32_t second)
{
    // On the heap because postEvent takes ownership and Qt deletes the event after delivery.
    if (m_pNotifyWnd)
        QCoreApplication::postEvent(m_pNotifyWnd, new CKivNotice(QEvent::Type(type), first, second));
}

void CEditItemFrame::SendToNotifyWnd(int type, uint32_t first, int32_t second)
{
    if (m_pNotifyWnd) {
        // sendEvent doesn't take ownership, so the notice can live on the stack; it has been
        // handled by the time this returns.
        CKivNotice notice(QEvent::Type(type), first, second);
        QCoreApplication::sendEvent(m_pNotifyWnd, &notice);
    }
}

// The grading view first, then the panes that are direct children; SendToViews and PostToViews
// deliver in this order.
QList<QObject*> CEditItemFrame::Views() const
{
    QList<QObject*> views{ m_pView };
    for (CSizeDockBar* pane : findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly))
        views.append(pane);
    return views;
}

// Delivers synchronously to the view and panes, leaving out except; nullptr leaves out none.
// Printing follows the item last, once the receivers have handled the notice.
void CEditItemFrame::SendToViews(int type, uint32_t first, int32_t second, QObject* except)
{
    for (QObject* view : Views()) {
        if (view == except)
            continue;
        // A new notice for each receiver, so an accepted flag set by one doesn't carry over to the
        // next.
        CKivNotice notice(QEvent::Type(type), first, second);
        QCoreApplication::sendEvent(view, &notice);
    }
    if (m_pPrinting)
        m_pPrinting->FollowItem();
}

// Queues the notices and returns before they are handled. The follow-up call is made just for an
// open preview, whereas SendToViews makes it whenever m_pPrinting exists.
void CEditItemFrame::PostToViews(int type, uint32_t first, int32_t second, QObject* except)
{
    for (QObject* view : Views())
        if (view != except)
            QCoreApplication::postEvent(view, new CKivNotice(QEvent::Type(type), first, second));
    // After the notices, which are queued before it.
    if (IsPrintPreview())
        QMetaObject::invokeMethod(this, [this] { m_pPrinting->FollowItem(); }, Qt::QueuedConnection);
}

void CEditItemFrame::FlashConstituent(int i)
{
    m_pView->FlashConstituent(i);
}

// --- showing ---------------------------------------------------------------

void CEditItemFrame::InitialUpdateFrame(bool visible)
{
    for (CSizeDockBar* pane : findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly))
        pane->InstallCommands(*m_pCommands);
    // The view's control is created before InitialUpdate fills the fields and panes;
    // OnInitialUpdate follows when they are filled.
    m_pView->CreateControl();
    InitialUpdate();
    CreateWindowMenu();
    m_pView->OnInitialUpdate();
    // With visible false the frame is set up in full but stays hidden until ActivateFrame runs.
    if (visible)
        ActivateFrame();
    UpdateActions();
}

// Until DestroyWindow has stored a state the fallback of 1 applies, so a first window opens
// maximised.
void CEditItemFrame::ActivateFrame()
{
    if (CProfile::GetInt(m_strSection, QStringLiteral("maximized"), 1) != 0)
        showMaximized();
    else
        showNormal();
}

// Stores size, state and pane layout, then deletes the frame: a caller must not touch it
// afterwards.
void CEditItemFrame::DestroyWindow()
{
    const bool minimised = isMinimized();
    // A minimised window can still carry the maximised flag; it is then stored as maximized 1 and
    // iconic 1, so that it opens maximised next time.
    const bool maximised = isMaximized() || (minimised && windowState() & Qt::WindowMaximized);
    // While maximised or minimised, geometry() isn't the size to come back to, so normalGeometry()
    // is taken. If that is invalid, the sizes stored earlier stay.
    const QRect normal = (maximised || minimised) ? normalGeometry() : geometry();
    if (normal.isValid()) {
        CProfile::WriteInt(m_strSection, QStringLiteral("width"), normal.width());
        CProfile::WriteInt(m_strSection, QStringLiteral("height"), normal.height());
    }
    CProfile::WriteInt(m_strSection, QStringLiteral("maximized"), maximised ? 1 : 0);
    CProfile::WriteInt(m_strSection, QStringLiteral("iconic"), minimised ? 1 : 0);
    // CanLoadBarState looks for these names in the next window before the state is restored.
    QStringList names;
    for (const QDockWidget* dock : findChildren<QDockWidget*>())
        names << dock->objectName();
    // saveState gives binary data; Base64 turns it into plain Latin-1 text that a profile string
    // can hold.
    CProfile::WriteString(m_strSection, kBarStateKey, QString::fromLatin1(saveState().toBase64()));
    CProfile::WriteString(m_strSection, kBarNamesKey, names.join(u','));
    CProfile::WriteInt(m_strSection, kBarVersionKey, kBarLayoutVersion);
    CProfile::WriteString(m_strSection, kBarScaleKey, QString::number(LayoutScale()));
    // The window's present size, maximised or not, because the pane layout belongs to it; the
    // width and height stored above are the normal ones.
    CProfile::WriteInt(m_strSection, kBarWidthKey, width());
    CProfile::WriteInt(m_strSection, kBarHeightKey, height());
    delete this;
}

// Docks the bar and keeps it as the one FillPanes refills; a later call would put another in its
// place there.
void CEditItemFrame::AddGridBar(CSizeDockGridBar* bar, Qt::DockWidgetArea area)
{
    m_pGridBar = bar;
    addDockWidget(area, bar);
}

// Controls and panes are created before LoadBarState because restoreState matches docks to its
// data by object name. The item's values are filled in afterwards, and SharePaneRoom runs last on
// the filled panes.
void CEditItemFrame::InitialUpdate()
{
    CreateFieldControls();
    if (const CItem* item = GetItem(); item && item->HasGrading())
        CreateSpecBar();
    // Taken before the restore, so these are the areas the program gave the panes and not those
    // the user moved them to.
    for (QDockWidget* pane : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        m_homeAreas.insert(pane, dockWidgetArea(pane));
    // Only a layout that was really restored counts as the user's. The window size it was stored
    // at is read with it, 0 by 0 when none was stored.
    if (LoadBarState()) {
        KeepUsersLayout();
        m_bCheckStoredLayout = true;
        m_dStoredScale = CProfile::GetString(m_strSection, kBarScaleKey).toDouble();
        m_storedSize = QSize(CProfile::GetInt(m_strSection, kBarWidthKey, 0),
                             CProfile::GetInt(m_strSection, kBarHeightKey, 0));
    }
    UpdateData(false);
    FillPanes();
    SharePaneRoom();
    // A pane the user moves, floats or docks elsewhere: the layout is the
    // user's from then on.
    for (CSizeDockBar* pane : findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly)) {
        // Connected only now, so that dock signals raised by the restore above don't pass for
        // moves by the user.
        connect(pane, &QDockWidget::dockLocationChanged, this, &CEditItemFrame::KeepUsersLayout);
        connect(pane, &QDockWidget::topLevelChanged, this, &CEditItemFrame::KeepUsersLayout);
    }
}

void CEditItemFrame::FillPanes()
{
    if (m_pGridBar) {
        m_pGridBar->FillSpecCombo();
        m_pGridBar->Refill();
    }
}

// The && keeps restoreState from seeing a state that CanLoadBarState refuses; the result is true
// only if Qt accepts the data too.
bool CEditItemFrame::LoadBarState()
{
    return CanLoadBarState(m_strSection)
        && restoreState(
            QByteArray::fromBase64(CProfile::GetString(m_strSection, kBarStateKey).toLatin1()));
}

// False when no state is stored, when its version is missing (read as 0) or differs from
// kBarLayoutVersion, or when a stored pane name has no dock here. With "a,b" stored and only a
// present, the layout is refused. A pane here that the list lacks does not matter.
bool CEditItemFrame::CanLoadBarState(const QString& section) const
{
    if (!CProfile::Contains(section, kBarStateKey)
        || CProfile::GetInt(section, kBarVersionKey, 0) != kBarLayoutVersion)
        return false;
    const QStringList names =
        CProfile::GetString(section, kBarNamesKey).split(u',', Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (!findChild<QDockWidget*>(name, Qt::FindDirectChildrenOnly))
            return false;
    return true;
}

// --- status panes ------------------------------------------------------------

QString CEditItemFrame::FormatPosition(double dSize, double dPassing)
{
    // The int casts cut fractions off: a size of 0.5 with a passing of 0.456 gives " (500µm,
    // 45%)". From 1 mm up the size gets two decimals, and from 10 mm one.
    const int percent = int(dPassing * 100.0);
    if (dSize < 1.0)
        return QStringLiteral(" (%1µm, %2%)").arg(int(dSize * 1000.0)).arg(percent);
    const int decimals = dSize < 10.0 ? 2 : 1;
    return QStringLiteral(" (%1mm, %2%)").arg(CNumberText::Fixed(dSize, decimals)).arg(percent);
}

// Runs on the plot's MouseOverGraph signal and from UpdateActions, so the panes also follow
// changes that come without a mouse move.
void CEditItemFrame::UpdateStatusPanes()
{
    const CGradingView* view = GetGradingView();
    // Compares the cursor with the view's rectangle, both in global coordinates. Once the mouse is
    // elsewhere or the view is hidden, as behind a preview, the position is blanked.
    const bool overView = view && view->isVisible()
        && QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(QCursor::pos());
    ShowPane(m_pPositionPane, overView, FormatPosition(MouseSize(), MousePassing()));
    ShowPane(m_pGraphStylePane, view != nullptr,
             view && view->GetPlot()->GetSemiLog() != 0 ? CStringTable::Load(kGraphStyleSizing)
                                                        : QStringLiteral("Linear"));
    // Without an item the pane is disabled, so the text chosen for an item that isn't valid
    // doesn't show.
    CItem* item = GetItem();
    ShowPane(m_pValidPane, item != nullptr,
             item && item->IsValid() ? QStringLiteral("Valid") : CStringTable::Load(kValiditySizing));
    ShowPane(m_pReadOnlyPane, true,
             IsReadOnly() ? CStringTable::Load(kReadOnlySizing) : QStringLiteral("Editable"));
}

// --- print preview -----------------------------------------------------------

void CEditItemFrame::ShowPrintPreview(QWidget* preview)
{
    // Drops an earlier preview first, so previews don't pile up in the stack. The stack then
    // becomes the new one's parent.
    EndPrintPreview();
    m_pCentre->addWidget(preview);
    m_pCentre->setCurrentWidget(preview);
}

void CEditItemFrame::EndPrintPreview()
{
    QWidget* current = m_pCentre->currentWidget();
    if (current == m_pView)
        return;
    // removeWidget takes the page out of the stack without deleting it. deleteLater waits for the
    // event loop, so a call that came from the preview itself can still return into it.
    m_pCentre->setCurrentWidget(m_pView);
    m_pCentre->removeWidget(current);
    current->deleteLater();
}

bool CEditItemFrame::IsPrintPreview() const
{
    return GetPrintPreview() != nullptr;
}

CItemPrintPreview* CEditItemFrame::GetPrintPreview() const
{
    // The cast gives null for any page that isn't a preview, the grading view included;
    // IsPrintPreview rests on this.
    return qobject_cast<CItemPrintPreview*>(m_pCentre->currentWidget());
}

// --- drag and drop -------------------------------------------------------------

Qt::DropAction CEditItemFrame::OnDragOver(const QMimeData* data, Qt::KeyboardModifiers, QPoint)
{
    // The emptiness test must come before GetAt(0) below.
    if (IsReadOnly() || IsBusy() || !IsItemDragOfThisProcess(data) || g_dragItems.IsEmpty())
        return Qt::IgnoreAction;
    // The first dragged item decides for the whole drag: it must come from this item's data source
    // and be of a kind this editor takes.
    CItem* first = g_dragItems.GetAt(0);
    return first->GetDataSource() == GetItemDataSource()
            && TakesDraggedKind(GetItemKind(), first->GetKind())
        ? Qt::CopyAction
        : Qt::IgnoreAction;
}

bool CEditItemFrame::OnDrop(const QMimeData*, Qt::DropAction, QPoint)
{
    return false;
}

// Qt sends move events only once the enter event is accepted, so entering is judged just as a move
// is.
void CEditItemFrame::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CEditItemFrame::dragMoveEvent(QDragMoveEvent* event)
{
    ForwardDragMove(this, event);
}

void CEditItemFrame::dropEvent(QDropEvent* event)
{
    ForwardDrop(this, event);
}

// --- saving, closing, deleting, reverting ------------------------------------------

bool CEditItemFrame::Save()
{
    // True only when the item was stored. A read-only frame, a missing item, a failed Validate, an
    // empty name or a failed store give false, and the notify window then hears nothing.
    CItem* item = GetItem();
    if (IsReadOnly() || !item || !Validate())
        return false;
    if (item->GetName().isEmpty()) {
        CPrompter::Get().MessageBox(
            CStringTable::Format(kEnterName,
                                 { CDataSources::GetKindNoun(item->GetKind()).toLower() }),
            CPrompter::OK, CPrompter::Error);
        if (auto* name = findChild<QWidget*>(QStringLiteral("nameField")))
            name->setFocus();
        return false;
    }
    if (!item->Save())
        return false;
    // Posted, so the notify window reacts only after Save has returned. The key is built after the
    // store, from the group the item has now.
    PostToNotifyWnd(WM_KIV_ITEMSAVED,
                    NodeKey(item->GetDataSource(), item->GetKind(), item->GetGroupId()).Value(),
                    item->GetId());
    return true;
}

void CEditItemFrame::DoSave()
{
    // Save validates: a refusal is told once.
    if (!IsReadOnly() && UpdateData(true))
        Save();
}

// False means the frame stays open: the user cancelled, or chose to save and Save failed, in which
// case closing would lose the changes. After true the frame still exists; the posted notice leads
// to its end.
bool CEditItemFrame::CloseFrame()
{
    const CloseAnswer answer = AskToClose();
    if (answer == CloseAnswer::Cancel || (answer == CloseAnswer::Save && !Save()))
        return false;
    FinishClose();
    PostEditorClosed();
    return true;
}

CEditItemFrame::CloseAnswer CEditItemFrame::AskToClose()
{
    // Closing during a preview just leaves the preview; the Cancel answer keeps the editor open,
    // and a second close is needed to end it.
    if (IsPrintPreview()) {
        EndPrintPreview();
        return CloseAnswer::Cancel;
    }
    // Comes before the IsModified test, so that input still in the fields can count as a change.
    UpdateData(true);
    CItem* item = GetItem();
    // No question when there is nothing to save or no way to save it.
    if (!item || !item->IsModified() || IsReadOnly())
        return CloseAnswer::Close;
    // Several editors may close at once: the question comes over this one
    // and names its item.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    switch (CPrompter::Get().MessageBox(CStringTable::Load(kSaveBeforeClosing),
                                        CPrompter::YesNoCancel, CPrompter::Question, windowTitle())) {
    case CPrompter::IDCANCEL:
        return CloseAnswer::Cancel;
    case CPrompter::IDYES:
        return CloseAnswer::Save;
    // Any other answer, No among them, closes without saving.
    default:
        return CloseAnswer::Close;
    }
}

// CloseFrame calls this once closing is settled and before it posts the notice, while the view
// still exists.
void CEditItemFrame::FinishClose()
{
    m_pView->SaveSettings();
}

// Posted and not sent, so CloseFrame and closeEvent can return before the notify window acts on
// the frame. Without a notify window nothing is posted.
void CEditItemFrame::PostEditorClosed()
{
    // The window itself goes with the notice, so the list removes this one
    // and not another editor of the same key.
    if (m_pNotifyWnd)
        QCoreApplication::postEvent(
            m_pNotifyWnd,
            new CEditorClosedNotice(this, EditorKey(GetItemKind(), GetItemDataSource()),
                                    GetItemId()));
}

// Puts a new name and group into the item without making an unmodified item count as modified.
void CEditItemFrame::FollowStoredHeader(const QString& name, uint8_t group)
{
    CItem* item = GetItem();
    if (!item || IsReadOnly())
        return;
    // Input still in the fields goes into the item first; otherwise the UpdateData(false) below
    // would overwrite it with older values.
    UpdateData(true);
    // Read after the fields are taken over and before the setters run, so the flag is cleared
    // below only if the new header was the sole change.
    const bool modified = item->IsModified();
    item->SetName(name);
    item->SetGroupId(group);
    if (!modified)
        item->SetModified(false);
    UpdateData(false);
}

void CEditItemFrame::OnDelete()
{
    CItem* item = GetItem();
    if (IsReadOnly() || !item)
        return;
    if (CPrompter::Get().MessageBox(CStringTable::Load(kDeleteThisItem), CPrompter::YesNo,
                                    CPrompter::Question)
        != CPrompter::IDYES)
        return;
    // The key is taken before the item's rows go.
    const uint8_t ds = item->GetDataSource();
    const uint8_t kind = item->GetKind();
    const uint8_t group = item->GetGroupId();
    const int32_t id = item->GetId();
    // A failed delete posts nothing. The frame doesn't close itself here; that is left to whoever
    // handles the notice.
    if (item->Delete(false))
        PostToNotifyWnd(WM_KIV_ITEMDELETED, NodeKey(ds, kind, group).Value(), id);
}

// A new item has no stored state to go back to.
bool CEditItemFrame::CanRevert() const
{
    const CItem* item = GetItem();
    return item && !item->IsNew() && !IsReadOnly();
}

void CEditItemFrame::OnRevert()
{
    // Brings pending input into the item, so the IsModified test sees it; a refusal here ends the
    // revert before the question is asked.
    if (!UpdateData(true))
        return;
    CItem* item = GetItem();
    if (!item || !item->IsModified() || IsReadOnly() || item->GetDataSource() == 0)
        return;
    if (CPrompter::Get().MessageBox(CStringTable::Load(kRevertProceed), CPrompter::YesNo,
                                    CPrompter::Question)
        != CPrompter::IDYES)
        return;
    // Read before LoadDetails, which may change the links the selector is filled from.
    const int32_t chosen = ChosenSpecId();
    item->LoadDetails();
    UpdateData(false);
    // The links may be others now: the selector is filled again, keeping
    // the chosen specification while the item still links it.
    SelectSpecEntry(SpecEntryOf(chosen));
    // Sent to the view and panes alike, and only after the reload, so they refresh from the
    // restored item.
    SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

void CEditItemFrame::OnFileSendMail()
{
    if (!UpdateData(true))
        return;
    // The notice shows over this window, for this one send.
    CItemDocument::SetEmailNotice([this](bool* pDontWarn) {
        CEmailNoticeDlg notice(this);
        const int result = CDialogRunner::Run(notice);
        *pDontWarn = notice.m_bDontWarn;
        // Translates the dialog's result into the prompter's codes; leaving it in any way other
        // than accepting counts as cancel.
        return result == QDialog::Accepted ? int(CPrompter::IDOK) : int(CPrompter::IDCANCEL);
    });
    m_pDocument->OnFileSendMail();
    // The handler is static and captures this frame, so it is cleared here; otherwise it would
    // outlive the frame and point to a deleted window.
    CItemDocument::SetEmailNotice({});
}

void CEditItemFrame::closeEvent(QCloseEvent* event)
{
    // The notify window destroys the frame once it has agreed to close.
    event->ignore();
    // The result isn't needed: the event is already ignored, and a refusal simply leaves the
    // window open.
    CloseFrame();
}
