// The commands every editor window shares, their menus and their enabled
// states.
#include "editors/CEditItemFrame.h"

#include "db/CDataSources.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/print/CPrinterProvider.h"
#include "editors/CNoticeTurns.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CManageFieldsDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CItem.h"
#include "model/CItemArray.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "model/ItemContainers.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CGradingPlot.h"
#include "panes/CGridCopy.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/PaneCommands.h"
#include "platform/CPrompter.h"
#include "platform/ui/BringWindowForward.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CKivNotice.h"
#include "res/StringTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Builds the editor window's menus and tool bar from lists of command ids, binds the ids to
// handlers in the command table, and sets which commands are enabled or checked for the open item.
// Each handler here that edits the item tests the read-only state again instead of relying on the
// enabled state. Accepted changes reach the panes either through a WM_KIV_REFRESHVIEWS notice or
// by selecting an entry in the specification combo. Word of items saved or deleted arrives in
// event() and takes its turn through CNoticeTurns, while drops are put off to the event loop.
constexpr unsigned kRemoveFromItem = 35477;
constexpr unsigned kSieveNoun = 34006;
// Custom fields are stored from schema 2.0.0 on.
constexpr int kCustomFieldsVersion = 0x20000;
const int kChartOptions[] = { ID_GRAPH_PAPER, ID_GRAPH_CROSSHAIRS, ID_SIEVE_LARGEST_FIRST,
                              ID_SIEVE_SMALLEST_FIRST };

} // namespace

// --- menus and the tool bar --------------------------------------------------------------

void CEditItemFrame::AddMenuEntries(QMenu* menu, const QList<int>& ids)
{
    // An id the table has no action for is skipped. The action added is the table's own, so a
    // command that stands in several menus has one enabled and checked state in all of them.
    for (int id : ids) {
        if (id == kMenuSeparator)
            menu->addSeparator();
        else if (QAction* action = m_pCommands->Action(id))
            menu->addAction(action);
    }
}

// The object name is separate from the title, so code can find the menu whatever its visible text.
// WatchMenu is called here and not in AddSubMenu, so a submenu is not handed over itself, only the
// menu of the bar it hangs from.
QMenu* CEditItemFrame::AddMenu(const QString& title, const char* name, const QList<int>& ids)
{
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    AddMenuEntries(menu, ids);
    m_pCommands->WatchMenu(menu);
    return menu;
}

QMenu* CEditItemFrame::AddSubMenu(QMenu* menu, const QString& title, const char* name,
                                  const QList<int>& ids)
{
    QMenu* sub = menu->addMenu(title);
    sub->setObjectName(QString::fromLatin1(name));
    AddMenuEntries(sub, ids);
    return sub;
}

// Makes a second action for a command whose menu text must differ from the command's own. Icon,
// status tip and enabled state are copied once; of these only the enabled state is followed
// afterwards, and a check mark is not carried over. The command must exist in the table, since it
// is used without a test.
QAction* CEditItemFrame::AddMenuEntry(QMenu* menu, int id, const QString& text)
{
    QAction* command = m_pCommands->Action(id);
    QAction* entry = menu->addAction(command->icon(), text);
    entry->setObjectName(command->objectName() + QStringLiteral("Entry"));
    entry->setStatusTip(command->statusTip());
    entry->setEnabled(command->isEnabled());
    // The changed signal tells only of later changes, which is why the state is also set once
    // above. The entry is the connection's context, so the link ends when the menu deletes the
    // entry.
    connect(command, &QAction::changed, entry, [entry, command] {
        entry->setEnabled(command->isEnabled());
    });
    connect(entry, &QAction::triggered, this, [this, id] { m_pCommands->Execute(id); });
    return entry;
}

QToolBar* CEditItemFrame::CreateToolBar(const QList<int>& ids)
{
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    // QMainWindow tells tool bars apart by object name when it saves and restores its state, so a
    // changed name would lose the stored place.
    m_pToolBar->setObjectName(QStringLiteral("toolBar"));
    m_pToolBar->setIconSize(CKivIcons::kToolSize);
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    // Hides the bar's built-in show and hide action, which leaves ID_VIEW_TOOLBAR as the command
    // for it in these menus.
    m_pToolBar->toggleViewAction()->setVisible(false);
    for (int id : ids) {
        if (id == kMenuSeparator)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(m_pCommands->Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    return m_pToolBar;
}

void CEditItemFrame::CreateViewAndHelpMenus(const QList<int>& windowsEntries)
{
    // Kept for contextMenuEvent, which offers the same entries. An empty list means no Windows
    // submenu here and no context menu there.
    m_windowsEntries = windowsEntries;
    // The list ends in a separator, so whichever comes next, the Windows submenu or the graph
    // entries, starts a new group.
    QMenu* view = AddMenu(QStringLiteral("&View"), "viewMenu",
                          { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, kMenuSeparator });
    if (!windowsEntries.isEmpty()) {
        AddSubMenu(view, QStringLiteral("&Windows"), "windowsMenu", windowsEntries);
        view->addSeparator();
    }
    AddMenuEntries(view, { ID_GRAPH_PAPER, ID_GRAPH_CROSSHAIRS });
    AddSubMenu(view, QStringLiteral("&Graph Style"), "graphStyleMenu",
               { ID_GRAPH_LINEAR, ID_GRAPH_SEMILOG });
    AddSubMenu(view, QStringLiteral("Sie&ve Order"), "sieveOrderMenu",
               { ID_SIEVE_LARGEST_FIRST, ID_SIEVE_SMALLEST_FIRST });
    AddMenu(QStringLiteral("&Help"), "helpMenu", { ID_CONTEXT_HELP, ID_HELP_INDEX, ID_HELP_FINDER });
}

void CEditItemFrame::TogglePane(CSizeDockBar* pane)
{
    if (!pane)
        return;
    // Read before the change, because the steps below depend on whether the pane has just been
    // opened or closed.
    const bool wasVisible = pane->IsVisible();
    pane->setVisible(!wasVisible);
    // A pane just opened may lie behind others in a tab group, so it is raised. The refresh is
    // posted rather than sent, so it runs from the event loop after this method has finished; Qt
    // takes ownership of the notice and deletes it.
    if (!wasVisible) {
        pane->raise();
        QCoreApplication::postEvent(pane, new CKivNotice(WM_KIV_REFRESHVIEWS, 0, 0));
    }
    // The panes left share the room again.
    SharePaneRoom();
}

// --- the handlers --------------------------------------------------------------------------

void CEditItemFrame::InstallBaseCommands()
{
    CCommandTable& c = *m_pCommands;
    c.Handle(ID_FILE_SAVE_ITEM, [this] { DoSave(); });
    c.Handle(ID_FILE_REVERT, [this] { OnRevert(); });
    c.Handle(ID_FILE_DELETE_ITEM, [this] { OnDelete(); });
    c.Handle(ID_FILE_EXPORT, [this] { OnExport(); });
    c.Handle(ID_FILE_SEND_MAIL, [this] { OnFileSendMail(); });
    c.Handle(ID_FILE_CLOSE_EDITOR, [this] { CloseFrame(); });
    c.Handle(ID_FILE_CHOOSE_FIELDS, [this] { OnChooseFields(); });
    // Printing starts only if UpdateData(true) succeeds. If it returns false, neither printing nor
    // the preview begins.
    c.Handle(ID_FILE_PRINT, [this] {
        if (UpdateData(true))
            m_pPrinting->OnFilePrint();
    });
    c.Handle(ID_FILE_PRINT_PREVIEW, [this] {
        if (UpdateData(true))
            m_pPrinting->OnFilePrintPreview();
    });
    c.Handle(ID_FILE_PRINT_SETUP, [this] { CPrinterProvider::PrintSetup(this); });
    c.Handle(ID_CHOOSE_SIEVES, [this] { OnChooseSieves(); });
    c.Handle(ID_CHOOSE_SPECS, [this] { OnChooseSpecs(); });
    c.Handle(ID_ADD_SPEC, [this] { OnAddSpec(); });
    c.Handle(ID_REMOVE_SPEC, [this] { OnRemoveSpec(); });
    c.Handle(ID_REMOVE_SIEVE, [this] { RemoveSieve(); });
    c.Handle(ID_EDIT_INITIAL_MASS, [this] { EditInitialMass(); });
    c.Handle(ID_EDIT_FLUID_CONTENT, [this] { EditFluidContent(); });
    c.Handle(ID_REMOVE_FLUID, [this] { DeleteFluid(); });
    for (int id : kChartOptions)
        c.Handle(id, [this, id] { OnChartOption(id); });
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false
    // while the window is not shown. UpdateBaseActions sets the check mark by the same test, so
    // the two agree.
    c.Handle(ID_VIEW_TOOLBAR, [this] {
        if (m_pToolBar)
            m_pToolBar->setVisible(m_pToolBar->isHidden());
    });
    c.Handle(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    c.Handle(ID_CONTEXT_HELP, [] { CContextHelp::Enter(); });
    // The index, finder and default help commands all open the same finder; ID_HELP alone asks for
    // a topic of this window.
    c.Handle(ID_HELP_INDEX, [] { CHelpViewer::WinHelp(0, CHelpViewer::HELP_FINDER); });
    c.Handle(ID_HELP_FINDER, [] { CHelpViewer::WinHelp(0, CHelpViewer::HELP_FINDER); });
    c.Handle(ID_DEFAULT_HELP, [] { CHelpViewer::WinHelp(0, CHelpViewer::HELP_FINDER); });
    // The topic number is kHelpResourceBase plus the window's resource id, read when the command
    // runs and not when it is bound.
    c.Handle(ID_HELP, [this] {
        CHelpViewer::WinHelp(CHelpViewer::kHelpResourceBase + m_nResourceId,
                             CHelpViewer::HELP_CONTEXT);
    });
}

void CEditItemFrame::UpdateBaseActions()
{
    CCommandTable& c = *m_pCommands;
    const bool editable = !IsReadOnly();
    CItem* item = GetItem();
    // These depend on the read-only state alone; whether there is an item is left to the handlers.
    for (int id : std::initializer_list<int>{ ID_FILE_SAVE_ITEM, ID_FILE_DELETE_ITEM, ID_FILE_EXPORT,
                    ID_CHOOSE_SIEVES, ID_CHOOSE_SPECS, ID_ADD_SPEC,
                    ID_ADD_SIEVE })
        c.Enable(id, editable);
    c.Enable(ID_FILE_REVERT, CanRevert());
    c.Enable(ID_FILE_SEND_MAIL, item != nullptr);
    // Without a printer even the print setup is disabled.
    const bool printer = CPrinterProvider::GetPrinter() != nullptr;
    for (int id : std::initializer_list<int>{ ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP })
        c.Enable(id, printer);
    // The read-only test comes first, so a read-only window never asks for the schema version
    // here.
    c.Enable(ID_FILE_CHOOSE_FIELDS, editable && HasCustomFieldRows());
    // Entry 0 stands before the specifications and cannot be removed. While the list is open the
    // command stays enabled even at entry 0, and OnRemoveSpec tests the index again when it runs.
    c.Enable(ID_REMOVE_SPEC, editable && item && item->HasGrading() && m_pSpecCombo
                                 && (m_pSpecCombo->currentIndex() > 0 || m_pSpecCombo->IsListOpen()));
    CSizeDockGridBar* grid = GetGridBar();
    // A negative row means that no row holding a sieve is selected.
    c.Enable(ID_REMOVE_SIEVE, editable && grid && grid->GetSelectedRowData() >= 0);
    for (int id : std::initializer_list<int>{ ID_FILE_CLOSE_EDITOR, ID_EDIT_INITIAL_MASS, ID_EDIT_FLUID_CONTENT,
                    ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_CONTEXT_HELP, ID_HELP_INDEX,
                    ID_HELP_FINDER, ID_HELP, ID_DEFAULT_HELP })
        c.Enable(id, true);
    c.Check(ID_VIEW_TOOLBAR, m_pToolBar && !m_pToolBar->isHidden());
    c.Check(ID_VIEW_STATUS_BAR, !statusBar()->isHidden());
    // Without a control the chart options do nothing and show no mark.
    const CGradingPlot* plot = m_pView->GetPlot();
    // The plot's settings are read only once its control exists; each check below tests this
    // first.
    const bool created = plot->IsCreated();
    for (int id : kChartOptions)
        c.Enable(id, true);
    c.Check(ID_GRAPH_PAPER, created && plot->GetGraphPaper() != 0);
    c.Check(ID_GRAPH_CROSSHAIRS, created && plot->GetCrossHairs() != 0);
    // Both sieve orders come from one flag, so with a control exactly one of them is checked, and
    // without one neither is.
    c.Check(ID_SIEVE_LARGEST_FIRST, created && plot->GetLargestSieveFirst() != 0);
    c.Check(ID_SIEVE_SMALLEST_FIRST, created && plot->GetLargestSieveFirst() == 0);
}

// m_nSchemaVersion holds -2 until the first call, which asks the data source and keeps the answer,
// so frequent updates of the commands don't repeat the query. With no source, or data source 0, it
// becomes -1, which fails the comparison. A version of 0x1FFFF gives false, 0x20000 gives true.
bool CEditItemFrame::HasCustomFieldRows()
{
    if (m_nSchemaVersion == -2) {
        CDataSources* sources = GetDataSources();
        const uint8_t ds = GetItemDataSource();
        m_nSchemaVersion = sources && ds != 0 ? sources->GetSchemaVersion(ds, true) : -1;
    }
    return m_nSchemaVersion >= kCustomFieldsVersion;
}

void CEditItemFrame::OnChartOption(int id)
{
    CGradingPlot* plot = m_pView->GetPlot();
    if (!plot->IsCreated())
        return;
    // Paper and cross hairs switch between 0 and 1, so choosing one twice restores it. The sieve
    // orders set a fixed value, so choosing the same one again changes nothing. An id outside
    // these four leaves before the repaint.
    switch (id) {
    case ID_GRAPH_PAPER: plot->SetGraphPaper(plot->GetGraphPaper() != 0 ? 0 : 1); break;
    case ID_GRAPH_CROSSHAIRS: plot->SetCrossHairs(plot->GetCrossHairs() != 0 ? 0 : 1); break;
    case ID_SIEVE_LARGEST_FIRST: plot->SetLargestSieveFirst(1); break;
    case ID_SIEVE_SMALLEST_FIRST: plot->SetLargestSieveFirst(0); break;
    default: return;
    }
    plot->Invalidate();
}

void CEditItemFrame::OnExport()
{
    // UpdateData comes before Validate, so the check sees the item after the fields have been
    // taken over.
    if (!UpdateData(true) || !Validate() || IsReadOnly())
        return;
    QString path = GetPathName();
    // The user is asked for a file only while the document has no path; later exports write to the
    // same file without asking. The item's name is the suggestion, so an item named Sand offers
    // Sand.orx.
    if (path.isEmpty()) {
        const QString name = m_pDocument->GetItemName();
        path = CPrompter::Get().GetSaveFileName(QStringLiteral("Export to File"),
                                                name + QStringLiteral(".orx"),
                                                QStringLiteral("Kiv item files (*.orx)"),
                                                QStringLiteral("orx"));
        if (path.isEmpty())
            return;
    }
    // The path is taken over only after a successful write, so a failed or cancelled first export
    // does not tie the document to a file.
    if (m_pDocument->OnSaveDocument(path))
        SetPathName(path);
}

void CEditItemFrame::OnChooseFields()
{
    CItem* item = GetItem();
    // UpdateData runs before the dialog opens because accepting it rebuilds the bands, and entries
    // not yet taken over could be lost with them.
    if (IsReadOnly() || !item || !UpdateData(true))
        return;
    CManageFieldsDlg dialog(this);
    dialog.SetItem(item);
    if (CDialogRunner::Run(dialog) == QDialog::Accepted)
        RebuildBands();
}

void CEditItemFrame::OnChooseSieves()
{
    CItem* item = GetItem();
    if (IsReadOnly() || !item)
        return;
    CManageSievesDlg dialog(this);
    dialog.SetItem(item);
    // The dialog worked on the item itself, so the views only need to be told to read it again; a
    // cancelled dialog sends nothing.
    if (CDialogRunner::Run(dialog) == QDialog::Accepted)
        SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

void CEditItemFrame::OnChooseSpecs()
{
    CItem* item = GetItem();
    if (IsReadOnly() || !item)
        return;
    CManageSpecsDlg dialog(this);
    dialog.SetItem(item);
    // Goes back to entry 0, since the old index may point to a different specification, or to
    // none, after the list was edited.
    if (CDialogRunner::Run(dialog) == QDialog::Accepted)
        SelectSpecEntry(0);
}

// Runs the dialog and passes the id of each chosen item to add, in the order of the dialog's list.
// Returns false only if the dialog was not accepted; accepting with nothing chosen returns true
// without calling add. The chosen items are read while the dialog still exists, since the array is
// a reference into it.
bool CEditItemFrame::RunAddDialog(CAddItemsDlg& dialog, const std::function<void(int32_t)>& add)
{
    dialog.SetItem(GetItem());
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    const CItemArray& chosen = dialog.GetChosen();
    for (int i = 0; i < chosen.GetSize(); ++i)
        add(chosen.GetAt(i)->GetId());
    return true;
}

void CEditItemFrame::OnAddSpec()
{
    CItem* item = GetItem();
    // Only samples and mixes can have specifications added here, and the two classes are reached
    // through separate casts. For any other item both pointers are null and the command does
    // nothing.
    auto* sample = dynamic_cast<CSample*>(item);
    auto* mix = dynamic_cast<CMix*>(item);
    if (IsReadOnly() || (!sample && !mix))
        return;
    CAddSpecDlg dialog(this);
    const bool added = RunAddDialog(dialog, [&](int32_t id) {
        if (sample)
            sample->AddSpec(id);
        else
            mix->AddSpec(id);
    });
    // Entry 0 comes before the specifications, so the count is also the entry of the last one:
    // with three, list index 2 is shown as entry 3.
    if (!added)
        return;
    // The last of the item's specifications is shown.
    SelectSpecEntry(sample ? sample->GetSpecCount() : mix->GetSpecList()->GetSize());
}

void CEditItemFrame::OnRemoveSpec()
{
    CItem* item = GetItem();
    if (IsReadOnly() || !item || !m_pSpecCombo || m_pSpecCombo->currentIndex() <= 0)
        return;
    // The entry's data holds the position in the item's own list, which differs from the combo's
    // row because of entry 0.
    const int index = m_pSpecCombo->currentData().toInt();
    bool removed = false;
    if (auto* sample = dynamic_cast<CSample*>(item))
        removed = sample->RemoveSpecAt(index);
    else if (auto* mix = dynamic_cast<CMix*>(item))
        removed = mix->RemoveSpecAt(index);
    // If the item refuses the removal, the selection stays where it was.
    if (removed)
        SelectSpecEntry(0);
}

void CEditItemFrame::RemoveSieve()
{
    CItem* item = GetItem();
    CSizeDockGridBar* grid = GetGridBar();
    if (IsReadOnly() || !item || !grid)
        return;
    // The row's data, not its place on the screen, is the index both for finding the sieve and for
    // removing it.
    const int row = grid->GetSelectedRowData();
    if (row < 0)
        return;
    auto* mix = dynamic_cast<CMix*>(item);
    auto* spec = dynamic_cast<CSpec*>(item);
    // An item that is neither a mix nor a specification gives no sieve and ends the command. Past
    // the test below, one of the two pointers is therefore set, and the removal can use spec
    // whenever mix is null.
    CItem* sieve = mix ? mix->GetSieve(row) : spec ? spec->GetSieve(row) : nullptr;
    if (!sieve)
        return;
    const QString question = CStringTable::Format(
        kRemoveFromItem, { CStringTable::Load(kSieveNoun).toLower(), sieve->GetName(),
                           CDataSources::GetKindNoun(item->GetKind()).toLower() });
    // The sieve is removed unless the answer is No.
    if (CPrompter::Get().MessageBox(question, CPrompter::YesNo, CPrompter::Question)
        == CPrompter::IDNO)
        return;
    if (mix ? mix->RemoveSieveAt(row) : spec->RemoveSieveAt(row))
        SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

void CEditItemFrame::CopyGridAsRtf(const CFlexGrid& grid)
{
    CGridCopy::CopyToClipboard(grid);
}

// --- drops, checks and notices of the editors ---------------------------------------------

bool CEditItemFrame::QueueDrop(const QList<uint8_t>& kinds)
{
    // The first dragged item stands for all of them: its data source must be the open item's, and
    // its kind must be one the caller accepts.
    const CItem* item = GetItem();
    if (IsReadOnly() || IsBusy() || !item || g_dragItems.IsEmpty()
        || g_dragItems.GetAt(0)->GetDataSource() != item->GetDataSource())
        return false;
    const uint8_t kind = g_dragItems.GetAt(0)->GetKind();
    if (!kinds.contains(kind))
        return false;
    // Only the ids are kept, because g_dragItems is shared and may hold something else by the time
    // the timer fires.
    QList<int32_t> ids;
    for (int i = 0; i < g_dragItems.GetSize(); ++i)
        ids.append(g_dragItems.GetAt(i)->GetId());
    // Zero delay lets the drop event return before DropItems runs, which may open dialogs or
    // change panes. The window may have become busy or read-only by then, so both are tested
    // again. Passing this as context drops the call if the window is destroyed first. The result
    // true thus means queued, not done.
    QTimer::singleShot(0, this, [this, kind, ids] {
        if (!IsReadOnly() && !IsBusy())
            DropItems(kind, ids);
    });
    return true;
}

bool CEditItemFrame::ValidateName(unsigned emptyMessage, unsigned duplicateMessage)
{
    CItem* item = GetItem();
    const QString name = item->GetName();
    // Zero means no failure. An empty name is tested first, so at most one message appears, and
    // uniqueness is not tested when there is no data source to ask. The item's own id goes along
    // with the name, so the source can tell the item from others.
    unsigned failure = 0;
    if (name.isEmpty())
        failure = emptyMessage;
    else if (CDataSources* sources = GetDataSources();
             sources
             && !sources->IsItemNameUnique(item->GetDataSource(), item->GetKind(), item->GetId(),
                                           name, item->GetGroupId()))
        failure = duplicateMessage;
    if (failure == 0)
        return true;
    CPrompter::Get().MessageBox(CStringTable::Load(failure), CPrompter::OK, CPrompter::Error);
    return false;
}

void CEditItemFrame::ShowNotice(const char* text, const char* caption)
{
    // The box opens over the active window: the one spoken of, not the one
    // where the change was made.
    BringWindowForward(this);
    // Lives until the box is answered, since MessageBox returns only then.
    const CNoticeTurns::Open open;
    CPrompter::Get().MessageBox(QString::fromLatin1(text), CPrompter::OK, CPrompter::NoIcon,
                                QString::fromLatin1(caption));
}

void CEditItemFrame::OnItemSaved(uint8_t dataSource, uint8_t kind, int32_t id)
{
    ReloadLinkedSpec(dataSource, kind, id);
}

int32_t CEditItemFrame::ChosenSpecId() const
{
    const CItemArray* specs = GetLinkedSpecs();
    // Without a combo or a current entry k is -1, which the range test below turns into 0, the
    // result for no specification. The range test also covers a list that has become shorter than
    // the combo.
    const int k = m_pSpecCombo && m_pSpecCombo->currentIndex() >= 0 ? m_pSpecCombo->currentData().toInt() : -1;
    return specs && k >= 0 && k < specs->GetSize() ? specs->GetAt(k)->GetId() : 0;
}

// The reverse of ChosenSpecId: list index 2 becomes entry 3. A specification that is not linked
// has index -1 and so becomes entry 0, the same as id 0.
int CEditItemFrame::SpecEntryOf(int32_t specId) const
{
    const CItemArray* specs = GetLinkedSpecs();
    return specs && specId != 0 ? specs->IndexOf(GetItemDataSource(), KindSpec, specId) + 1 : 0;
}

void CEditItemFrame::ReloadLinkedSpec(uint8_t dataSource, uint8_t kind, int32_t id)
{
    const CItem* item = GetItem();
    CItemArray* specs = GetLinkedSpecs();
    // Ids are unique only together with data source and kind, so all three must match before a
    // linked specification counts as the saved one.
    if (!item || !specs || kind != KindSpec || dataSource != item->GetDataSource())
        return;
    const int k = specs->IndexOf(dataSource, KindSpec, id);
    if (k < 0)
        return;
    // A failed read keeps what was there; the reason has been shown.
    specs->GetAt(k)->LoadDetails();
    // Selecting the entry already current makes the window take up the details just loaded; the
    // views are told after that, so they read the new state.
    SelectSpecEntry(m_pSpecCombo ? m_pSpecCombo->currentIndex() : 0);
    SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

bool CEditItemFrame::event(QEvent* event)
{
    // The notices' numbers are not QEvent enumerators, so the type is compared as an int.
    switch (int(event->type())) {
    case WM_KIV_ITEMSAVED:
    case WM_KIV_ITEMDELETED: {
        // In turn with the other editors: each may have a notice to show.
        const auto& notice = static_cast<const CKivNotice&>(*event);
        // Everything needed is copied out of the notice, because Qt deletes the event after this
        // method returns, and the turn may come later.
        const bool saved = int(event->type()) == WM_KIV_ITEMSAVED;
        const uint8_t dataSource = notice.GetNodeKey().DataSource();
        const uint8_t kind = notice.GetNodeKey().Kind();
        const int32_t id = notice.GetItemId();
        CNoticeTurns::Take(this, [this, saved, dataSource, kind, id] {
            if (saved)
                OnItemSaved(dataSource, kind, id);
            else
                OnItemDeleted(dataSource, kind, id);
        });
        return true;
    }
    case QEvent::MouseButtonPress:
        // A press on none of the window's widgets lands on a border between
        // panes: the user sizes the panes from now on.
        if (!childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            KeepUsersLayout();
        return QMainWindow::event(event);
    default:
        return QMainWindow::event(event);
    }
}

void CEditItemFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // Nothing is offered when CreateViewAndHelpMenus was given no window entries.
    if (m_windowsEntries.isEmpty())
        return;
    QPoint at = event->globalPos();
    // A menu opened from the keyboard has no useful mouse position, so it appears just inside the
    // window's top left corner.
    if (event->reason() == QContextMenuEvent::Keyboard)
        at = mapToGlobal(QPoint(5, 5));
    // The entries of View > Windows.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("windowsContextMenu"));
    AddMenuEntries(&menu, m_windowsEntries);
    // This menu was not passed to WatchMenu, so the states are brought up to date by hand before
    // it opens.
    m_pCommands->UpdateActions();
    menu.exec(at);
}
