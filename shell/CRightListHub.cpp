// The item list as the hub of the editor windows, the item clipboard and
// the drag source. The list owns the open editors: it opens them, brings an
// open one to the front instead of opening a second, is the notify window
// of each, destroys each one that closed, and relays the editors' notices
// to all of them.
#include "shell/CRightList.h"

#include "db/CDataSources.h"
#include "editors/CEditItemFrame.h"
#include "editors/CEditorClosedNotice.h"
#include "editors/CKivDocTemplate.h"
#include "model/CItemDocument.h"
#include "model/CItemLists.h"
#include "model/COther.h"
#include "model/CSieve.h"
#include "model/ItemContainers.h"
#include "platform/CPrompter.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivNotice.h"
#include "res/StringTable.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "shell/CEditorCloseRoad.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "shell/CItemListModel.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

namespace {

constexpr unsigned kFailedToPaste = 35474;
constexpr unsigned kClosingAfterFit = 35920;

// The path an item file is known by: its target when it exists, compared
// exactly (Linux names differ by case).
QString CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void BringToFront(QWidget* frame)
{
    if (frame->isMinimized())
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->show();
    frame->raise();
    frame->activateWindow();
}

// "Sand [Lab]": the item's name and its source's.
QString EditorTitle(const QString& name, uint8_t ds)
{
    return QStringLiteral("%1 [%2]").arg(name, GetDataSources()->GetName(ds));
}

CKivDocTemplate* TemplateOf(uint8_t kind)
{
    CKivApp* app = CKivApp::Get();
    return app ? app->GetDocTemplate(kind) : nullptr;
}


CRightList::DragRunner& DragRunnerOf()
{
    static CRightList::DragRunner runner;
    return runner;
}

NodeKey NodeKeyOf(CItem& item)
{
    return NodeKey(item.GetDataSource(), item.GetKind(), item.GetGroupId());
}

void SetStartupFrame(QWidget* frame)
{
    if (CKivApp* app = CKivApp::Get())
        app->m_pStartupFrame = frame;
}

} // namespace

// --- opening ------------------------------------------------------------------

bool CRightList::ConnectForOpening(uint8_t ds)
{
    if (GetDataSources()->IsConnected(ds))
        return true;
    return m_pLeftView ? m_pLeftView->ConnectDataSource(ds) : GetDataSources()->EnsureConnected(ds);
}

void CRightList::OpenItem(uint8_t ds, uint8_t kind, int32_t id)
{
    if (id < 1 || !ConnectForOpening(ds))
        return;
    if (kind == KindFluid) {
        CEditOtherDlg dlg(CPrompter::Get());
        if (dlg.Load(ds, id))
            RunReferenceDialog(dlg, dlg.GetItem());
        return;
    }
    if (kind == KindSieve) {
        CEditSieveDlg dlg(*GetDataSources(), CPrompter::Get());
        if (dlg.Load(ds, id))
            RunReferenceDialog(dlg, dlg.GetItem());
        return;
    }
    CKivDocTemplate* docTemplate = TemplateOf(kind);
    if (!docTemplate)
        return;
    CWaitCursor wait;
    if (CEditItemFrame* open = FindEditor(ds, kind, id)) {
        BringToFront(open);
        return;
    }
    std::unique_ptr<CItemDocument> document = docTemplate->CreateNewDocument();
    document->SetItemRef(ds, kind, id);
    AddNewEditor(*docTemplate, std::move(document));
}

bool CRightList::CanOpenItems() const
{
    return CKivApp::Get() != nullptr;
}

void CRightList::OpenNewItem(const CItem* item)
{
    GetDataSources()->EnsureConnected(item->GetDataSource());
    const uint8_t kind = item->GetKind();
    if (kind == KindFluid) {
        CEditOtherDlg dlg(CPrompter::Get(), this);
        dlg.Init(static_cast<const COther&>(*item));
        RunReferenceDialog(dlg, dlg.GetItem());
        return;
    }
    if (kind == KindSieve) {
        CEditSieveDlg dlg(*GetDataSources(), CPrompter::Get(), this);
        dlg.Init(static_cast<const CSieve&>(*item));
        RunReferenceDialog(dlg, dlg.GetItem());
        return;
    }
    CKivDocTemplate* docTemplate = TemplateOf(kind);
    if (!docTemplate)
        return;
    CWaitCursor wait;
    std::unique_ptr<CItemDocument> document = docTemplate->CreateNewDocument();
    document->SetItem(item);
    AddNewEditor(*docTemplate, std::move(document));
}

void CRightList::AddNewEditor(CKivDocTemplate& docTemplate, std::unique_ptr<CItemDocument> document)
{
    const uint8_t ds = document->GetItem() ? document->GetItem()->GetDataSource() : 0;
    const QString title = EditorTitle(document->GetItemName(), ds);
    CEditItemFrame* editor = docTemplate.CreateNewFrame(std::move(document)).release();
    if (!editor)
        return;
    editor->setWindowTitle(title);
    AddEditor(editor);
    CKivDocTemplate::InitialUpdateFrame(*editor, true);
}

CItemDocument* CRightList::OpenItemFile(CKivDocTemplate* docTemplate, const QString& path)
{
    CWaitCursor wait;
    const QString canonical = CanonicalPath(path);
    for (CEditItemFrame* editor : std::as_const(m_openFrames)) {
        if (editor->GetItemDataSource() == 0 && CanonicalPath(editor->GetPathName()) == canonical) {
            BringToFront(editor);
            SetStartupFrame(editor);
            return nullptr;
        }
    }
    CItemDocument* document = docTemplate->OpenDocumentFile(path, true);
    if (!document)
        return nullptr;
    AddEditor(docTemplate->m_pLastFrame);
    SetStartupFrame(docTemplate->m_pLastFrame);
    return document;
}

void CRightList::RunReferenceDialog(QDialog& dlg, CItem* item)
{
    if (CDialogRunner::Run(dlg) != QDialog::Accepted)
        return;
    // Told about as an editor's save is, so an open mix holding the fluid
    // or sieve reloads it.
    if (item->Save())
        QCoreApplication::postEvent(this, CKivNotice::ForNode(WM_KIV_ITEMSAVED, NodeKeyOf(*item),
                                                              item->GetId()));
    Refill();
}

void CRightList::OnOpenSelected()
{
    const QList<int> rows = GetSelectedRows();
    if (rows.isEmpty())
        return;
    const uint8_t ds = GetDataSource();
    const uint8_t kind = GetKind();
    const int first = m_model->RowData(rows.first());
    if (ds == 0) {
        const uint8_t source = uint8_t(first);
        if (!GetDataSources()->IsConnected(source)) {
            if (!m_pLeftView || !m_pLeftView->ConnectDataSource(source))
                return;
            for (uint8_t k = KindSample; k <= KindSieve; ++k)
                m_pLeftView->FillFolders(source, k);
        }
        if (m_pLeftView)
            m_pLeftView->SelectNode(source, 0, 0);
        return;
    }
    if (kind == 0) {
        if (GetDataSources()->EnsureConnected(ds) && m_pLeftView)
            m_pLeftView->SelectNode(ds, uint8_t(first), 0);
        return;
    }
    if (m_model->IsFolderRow(rows.first())) {
        if (!GetDataSources()->EnsureConnected(ds) || !m_pLeftView)
            return;
        // A folder made or restored since the tree read its folders.
        if (!m_pLeftView->FindNode(ds, kind, uint8_t(-first)))
            m_pLeftView->FillFolders(ds, kind);
        m_pLeftView->SelectNode(ds, kind, uint8_t(-first));
        return;
    }
    for (int row : rows)
        if (!m_model->IsFolderRow(row))
            OpenItem(ds, kind, m_model->RowData(row));
}

// --- the open editors -------------------------------------------------------------

CEditItemFrame* CRightList::FindEditor(uint8_t ds, uint8_t kind, int32_t id) const
{
    for (CEditItemFrame* editor : m_openFrames)
        if (editor->GetItemDataSource() == ds && editor->GetItemKind() == kind
            && editor->GetItemId() == id)
            return editor;
    return nullptr;
}

void CRightList::AddEditor(CEditItemFrame* editor)
{
    m_openFrames.append(editor);
    editor->SetNotifyWnd(this);
    // Queued: the editor's own handling of its work's end goes first.
    connect(editor, &CEditItemFrame::WorkEnded, this, &CRightList::ContinueWaitingRoad,
            Qt::QueuedConnection);
    connect(editor, &CEditItemFrame::ExplorerWanted, this, [this] {
        // Shown at its stored placement the first time, else where it was.
        if (auto* explorer = qobject_cast<CMainFrame*>(window()))
            explorer->ActivateFrame();
    });
}

void CRightList::DestroyEditor(CEditItemFrame* editor)
{
    m_openFrames.removeOne(editor);
    editor->DestroyWindow();
}

int CRightList::GetEditorCount() const
{
    return int(m_openFrames.size());
}

bool CRightList::CloseEditors(const std::function<bool(CEditItemFrame&)>& which,
                              std::function<void()> resume)
{
    const QString waiting = CStringTable::Load(kClosingAfterFit);
    if (m_pWaitingRoad) {
        CPrompter::Get().SetStatusText(waiting);
        return false;
    }
    QList<CEditItemFrame*> editors;
    for (CEditItemFrame* editor : std::as_const(m_openFrames))
        if (which(*editor))
            editors.append(editor);
    auto road = std::make_unique<CEditorCloseRoad>(editors, std::move(resume));
    // A fit changes its mix until it returns: the questions wait for it,
    // so the mix's is asked about what the fit left.
    if (road->StopWork()) {
        CPrompter::Get().SetStatusText(waiting);
        m_pWaitingRoad = std::move(road);
        return false;
    }
    return road->Ask() && FinishRoad(*road);
}

bool CRightList::FinishRoad(CEditorCloseRoad& road)
{
    // Destroyed now, so each writes its size and layout before the program
    // ends; its closed notice, if any, then finds it gone.
    return road.Finish([this](CEditItemFrame* editor) {
        if (m_openFrames.contains(editor))
            DestroyEditor(editor);
    });
}

void CRightList::ContinueWaitingRoad()
{
    if (!m_pWaitingRoad || m_pWaitingRoad->IsBusy())
        return;
    const std::unique_ptr<CEditorCloseRoad> road = std::move(m_pWaitingRoad);
    CPrompter::Get().SetStatusText(QString());
    if (road->Ask() && FinishRoad(*road))
        road->Resume();
}

bool CRightList::CloseAllEditors(std::function<void()> resume)
{
    return CloseEditors([](CEditItemFrame&) { return true; }, std::move(resume));
}

bool CRightList::CloseEditorsOfDataSource(uint8_t ds, std::function<void()> resume)
{
    return CloseEditors([ds](CEditItemFrame& editor) { return editor.GetItemDataSource() == ds; },
                        std::move(resume));
}

bool CRightList::ForgetDataSourcesFrom(uint8_t ds, std::function<void()> resume)
{
    // The editors of this source and of every later one close as one road.
    if (!CloseEditors([ds](CEditItemFrame& editor) { return editor.GetItemDataSource() >= ds; },
                      std::move(resume)))
        return false;
    for (int i = g_itemClipboard.GetSize() - 1; i >= 0; --i)
        if (g_itemClipboard.GetAt(i)->GetDataSource() >= ds)
            g_itemClipboard.RemoveAt(i);
    return true;
}

void CRightList::OnStoredHeaderChanged(uint8_t ds, uint8_t kind, int32_t id, const QString& name,
                                       uint8_t group)
{
    if (CEditItemFrame* editor = FindEditor(ds, kind, id)) {
        editor->FollowStoredHeader(name, group);
        editor->setWindowTitle(EditorTitle(name, ds));
    }
}

void CRightList::OnFolderDeleted(uint8_t ds, uint8_t kind, uint8_t group)
{
    for (CEditItemFrame* editor : std::as_const(m_openFrames)) {
        CItem* item = editor->GetItem();
        if (item && editor->GetItemDataSource() == ds && editor->GetItemKind() == kind
            && item->GetGroupId() == group)
            editor->FollowStoredHeader(item->GetName(), 0);
    }
}

// --- notices ------------------------------------------------------------------------

bool CRightList::event(QEvent* e)
{
    switch (int(e->type())) {
    case WM_KIV_EDITORCLOSED:
        OnEditorClosed(static_cast<const CKivNotice&>(*e));
        return true;
    case WM_KIV_OPENITEM: {
        const EditorKey key = static_cast<const CKivNotice&>(*e).GetEditorKey();
        OpenItem(key.DataSource(), key.Kind(), static_cast<const CKivNotice&>(*e).GetItemId());
        return true;
    }
    case WM_KIV_ITEMSAVED:
        OnItemSaved(static_cast<const CKivNotice&>(*e));
        return true;
    case WM_KIV_ITEMDELETED:
        OnItemDeleted(static_cast<const CKivNotice&>(*e));
        return true;
    default:
        return QWidget::event(e);
    }
}

void CRightList::OnEditorClosed(const CKivNotice& notice)
{
    CEditItemFrame* editor = nullptr;
    if (auto* closed = dynamic_cast<const CEditorClosedNotice*>(&notice)) {
        // The editor that closed, which may have gone already.
        editor = m_openFrames.contains(closed->GetEditor()) ? closed->GetEditor() : nullptr;
    } else {
        const EditorKey key = notice.GetEditorKey();
        editor = FindEditor(key.DataSource(), key.Kind(), notice.GetItemId());
    }
    if (!editor)
        return;
    DestroyEditor(editor);
    EndWhenNothingShows();
}

void CRightList::EndWhenNothingShows()
{
    // The explorer closed while editors were open only hid itself: the
    // last editor's going closes it for good, which ends the program.
    QWidget* mainWindow = window();
    if (m_openFrames.isEmpty() && mainWindow != this && !mainWindow->isVisible())
        QTimer::singleShot(0, mainWindow, &QWidget::close);
}

void CRightList::Relay(const CKivNotice& notice)
{
    for (CEditItemFrame* editor : std::as_const(m_openFrames))
        QCoreApplication::postEvent(editor, notice.clone());
}

bool CRightList::Shows(NodeKey key) const
{
    return key.DataSource() == GetDataSource() && key.Kind() == GetKind();
}

void CRightList::OnItemSaved(const CKivNotice& notice)
{
    // The saved item's name, which its Name field may have changed.
    const NodeKey key = notice.GetNodeKey();
    if (CEditItemFrame* editor = FindEditor(key.DataSource(), key.Kind(), notice.GetItemId()))
        if (CItem* item = editor->GetItem())
            editor->setWindowTitle(EditorTitle(item->GetName(), key.DataSource()));
    if (Shows(key))
        Refill();
    Relay(notice);
}

void CRightList::OnItemDeleted(const CKivNotice& notice)
{
    // The deleted item's editor closes at once, without the save question
    // (saving would store the item again). A busy one cannot go now: it
    // hears the relayed notice and closes itself once its work is done.
    const NodeKey key = notice.GetNodeKey();
    for (CEditItemFrame* editor : QList<CEditItemFrame*>(m_openFrames))
        if (editor->GetItemDataSource() == key.DataSource() && editor->GetItemKind() == key.Kind()
            && editor->GetItemId() == notice.GetItemId() && !editor->IsBusy())
            DestroyEditor(editor);
    Relay(notice);
    if (Shows(key))
        Refill();
    EndWhenNothingShows();
}

// --- the item clipboard ----------------------------------------------------------------

bool CRightList::HasSelectedItemRow() const
{
    if (!m_model->IsItemsListing())
        return false;
    for (int row : GetSelectedRows())
        if (!m_model->IsFolderRow(row))
            return true;
    return false;
}

bool CRightList::CanCopy() const
{
    return HasSelectedItemRow() && GetDataSources()->IsConnected(GetDataSource());
}

bool CRightList::CanPaste() const
{
    // Both ends connected: a paste reads the items where they were copied.
    CDataSources& sources = *GetDataSources();
    return !g_itemClipboard.IsEmpty() && m_model->IsItemsListing() && sources.IsConnected(GetDataSource())
        && sources.IsConnected(GetClipboardDataSource());
}

void CRightList::Copy()
{
    g_itemClipboard.RemoveAll();
    g_itemClipboard.Append(GetSelectedItems());
    m_bCopyMode = true;
}

void CRightList::Cut()
{
    Copy();
    m_bCopyMode = false;
    Refill();
}

void CRightList::Paste()
{
    const uint8_t ds = GetDataSource();
    if (!CanPaste() || GetClipboardKind() != GetKind())
        return;
    CItem* first = g_itemClipboard.GetAt(0);
    const uint8_t sourceDs = first->GetDataSource();
    const uint8_t sourceGroup = first->GetGroupId();
    const QString verb = m_bCopyMode ? QStringLiteral("copy") : QStringLiteral("move");
    for (int i = 0; i < g_itemClipboard.GetSize(); ++i) {
        CItem* item = g_itemClipboard.GetAt(i);
        if (CItemLists::CopyOrMoveItem(sourceDs, GetKind(), sourceGroup, ds, GetKind(), GetGroup(),
                                       item->GetId(), !m_bCopyMode)) {
            if (!m_bCopyMode && sourceDs == ds)
                OnStoredHeaderChanged(ds, GetKind(), item->GetId(), item->GetName(), GetGroup());
            continue;
        }
        if (CPrompter::Get().MessageBox(CStringTable::Format(kFailedToPaste, { verb, item->GetName() }),
                                        CPrompter::YesNo, CPrompter::Question)
            != CPrompter::IDYES)
            break;
    }
    if (!m_bCopyMode)
        g_itemClipboard.RemoveAll();
    Refill();
}

// --- the drag source -------------------------------------------------------------------

void CRightList::ConnectHub()
{
    for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(m_details),
                                     static_cast<QAbstractItemView*>(m_icons) }) {
        view->setDragEnabled(false); // the list starts its drags itself
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { OnOpenSelected(); });
    }
}

bool CRightList::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (watched == m_details || watched == m_icons)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            SelectRowTakingFocus();
        return QWidget::eventFilter(watched, e);
    }
    // Enter opens the selection, as a double click does. The Return that
    // ends a rename comes here too, passed on by the rename's field: it
    // ends the edit only.
    if (e->type() == QEvent::KeyPress && (watched == m_details || watched == m_icons)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && static_cast<QWidget*>(watched)->hasFocus()) {
            OnOpenSelected();
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonPress) {
        // The view handles the press (the selection) after this; whether a
        // drag starts is decided from that selection once the mouse moved.
        auto* press = static_cast<QMouseEvent*>(e);
        m_bDragArmed = press->button() == Qt::LeftButton;
        m_dragStart = press->position().toPoint();
    } else if (e->type() == QEvent::MouseMove && m_bDragArmed) {
        auto* move = static_cast<QMouseEvent*>(e);
        if (!(move->buttons() & Qt::LeftButton)) {
            m_bDragArmed = false;
        } else if ((move->position().toPoint() - m_dragStart).manhattanLength()
                   >= QApplication::startDragDistance()) {
            m_bDragArmed = false;
            if (CanDragFrom(*view, m_dragStart)) {
                StartDrag();
                return true;
            }
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_bDragArmed = false;
    }
    return QWidget::eventFilter(watched, e);
}

bool CRightList::CanDragFrom(const QAbstractItemView& view, QPoint point) const
{
    if (!m_model->IsItemsListing())
        return false;
    const QList<int> rows = GetSelectedRows();
    for (int row : rows)
        if (m_model->IsFolderRow(row))
            return false;
    const QModelIndex at = view.indexAt(point);
    return at.isValid() && rows.contains(at.row());
}

void CRightList::SetDragRunner(DragRunner runner)
{
    DragRunnerOf() = std::move(runner);
}

void CRightList::StartDrag()
{
    // The targets read the items from the drag list; the data object only
    // says that this program's list is dragging.
    g_dragItems.RemoveAll();
    g_dragItems.Append(GetSelectedItems());
    QDrag drag(this);
    drag.setMimeData(NewItemDragData());
    if (const DragRunner& runner = DragRunnerOf())
        runner(drag);
    else
        drag.exec(Qt::CopyAction | Qt::MoveAction);
    g_dragItems.RemoveAll();
}
