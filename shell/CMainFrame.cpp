/*
 * Builds the explorer window around one command table and a splitter with a tree on the left and a
 * list on the right. Menus, tool bar and panes take their actions by id from that table; handlers
 * act on the tree's selection or on the list, and UpdateActions recomputes enabled and checked
 * states on selection changes and on a timer. A data source, kind or folder of 0 means none. Work
 * that needs editors closed asks the list first, which may answer false and later call a resume
 * function that starts the work again. Window layout is read from the settings at start and
 * written back on closing.
 */
#include "shell/CMainFrame.h"

#include "db/CDataSources.h"
#include "model/CDataSourceBackup.h"
#include "model/CItem.h"
#include "model/CItemFactory.h"
#include "platform/CPrompter.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CKivNotice.h"
#include "platform/ui/CScreenFit.h"
#include "res/StringTable.h"
#include "shell/CItemListModel.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFramePlacement.h"
#include "shell/ContextNewEntry.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "shell/CRecentFileList.h"
#include "shell/dialogs/CUpdateCheckDlg.h"
#include "shell/CUpdatePoll.h"
#include "shell/CRightList.h"
#include "shell/ExplorerCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

// SetPanes reads the splitter widths from this section and WriteShownState writes them, so both
// must keep using the same key names or the widths are lost between runs.
const QString kSection = QStringLiteral("Settings");
// The schema version of the newest form, packed as in CDataSources.
constexpr int kCurrentSchemaVersion = 0x020003;
// Marks a separator in the id lists given to AddActions, so a command with the id 0 could not be
// placed in a menu.
constexpr int kSeparator = 0;
constexpr unsigned kItemNoLongerStored = 35900;
constexpr unsigned kBackupWritten = 35901;
constexpr unsigned kRestored = 35902;
constexpr unsigned kUpgraded = 35903;

// In display order: entry 0 shows the first recent file. The length of this array is also the
// limit on how many files the menu lists, whatever the number stored.
const int kMruIds[] = { ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4 };

// The File > New commands and the kind each creates.
const std::pair<int, uint8_t> kLaunchers[] = { { ID_FILE_NEW_SAMPLE, 1 }, { ID_FILE_NEW_MIX, 2 },
                                               { ID_FILE_NEW_SPEC, 3 }, { ID_FILE_NEW_FLUID, 4 },
                                               { ID_FILE_NEW_SIEVE, 5 } };
// The View commands and the list's mode each sets.
const std::pair<int, int> kViewStyles[] = { { ID_VIEW_LARGEICON, CRightList::LargeIcons },
                                            { ID_VIEW_DETAILS, CRightList::Details },
                                            { ID_VIEW_SMALLICON, CRightList::SmallIcons },
                                            { ID_VIEW_LIST, CRightList::List } };

} // namespace

// The command table is made in the initializer because every Create method below fetches its
// actions from it.
CMainFrame::CMainFrame()
    : m_commands(new CCommandTable(this, ExplorerCommands()))
{
    setObjectName(QStringLiteral("CMainFrame"));
    // String 128 holds several parts separated by newlines; only the part before the first newline
    // becomes the title, so "A\nB" would give "A".
    setWindowTitle(CStringTable::Load(128).section(QLatin1Char('\n'), 0, 0));
    setAcceptDrops(true);
    CContextHelp::SetHelpId(this, kHelpContext);
    // The splitter comes last on purpose. Filling the tree can change its current node, which runs
    // UpdateActions, and that uses the tool bar, its two buttons and the schema version label; all
    // of them must exist by then.
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateSplitter();
    // Without a stored placement: room for the tree's and the list's
    // default widths.
    resize(900, 600);
    ConnectCommands();
    m_commands->SetUpdater([this] { UpdateActions(); });
    // Status panes follow what other windows change; Qt has no idle time.
    m_commands->StartUpdateTimer(1000);
    // Sets the first states at once, so that the window does not show stale ones until the timer
    // first fires.
    UpdateActions();
    // Watches a start-up update check and offers a newer version.
    if (CKivApp* app = CKivApp::Get())
        new CUpdatePoll(app->GetUpdateCheck(), this, &CDialogRunner::Run);
}

// Writes no settings. The layout is stored while the window is closing, when it is still visible
// and has its panes.
CMainFrame::~CMainFrame() = default;

// Adds actions to a menu or a tool bar in the order given. For a target of another type a
// separator entry is dropped without notice.
void CMainFrame::AddActions(QWidget* target, const QList<int>& ids)
{
    for (int id : ids) {
        if (id == kSeparator) {
            if (auto* menu = qobject_cast<QMenu*>(target))
                menu->addSeparator();
            else if (auto* bar = qobject_cast<QToolBar*>(target))
                bar->addSeparator();
        } else {
            // Menus, the tool bar and the context menu show the action registered under the id, so
            // one Enable or Check on the table changes every place where the command appears.
            target->addAction(m_commands->Action(id));
        }
    }
}

// The name becomes the object name and is read as Latin-1. An empty id list is allowed and gives a
// menu the caller fills afterwards, as CreateMenus does for File.
QMenu* CMainFrame::AddMenu(const QString& title, const char* name, const QList<int>& ids)
{
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    AddActions(menu, ids);
    m_commands->WatchMenu(menu);
    return menu;
}

void CMainFrame::CreateMenus()
{
    // Created empty so that the New submenu takes the first place; the remaining entries are
    // appended after it.
    QMenu* file = AddMenu(tr("&File"), "menuFile", {});
    QMenu* fileNew = file->addMenu(tr("&New"));
    fileNew->setObjectName(QStringLiteral("menuFileNew"));
    AddActions(fileNew, { ID_FILE_NEW_SAMPLE, ID_FILE_NEW_MIX, ID_FILE_NEW_SPEC, ID_FILE_NEW_FLUID,
                          ID_FILE_NEW_SIEVE });
    AddActions(file, { ID_FILE_OPEN, ID_FILE_CLOSE, kSeparator, ID_FILE_PRINT_SETUP, kSeparator,
                       ID_FILE_PROPERTIES, kSeparator, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2,
                       ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4, kSeparator, ID_APP_EXIT });
    AddMenu(tr("&Edit"), "menuEdit",
            { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator, ID_EDIT_RENAME,
              ID_EDIT_SELECT_ALL, kSeparator, ID_EDIT_CHOOSE_FIELDS, kSeparator, ID_EDIT_REFRESH });
    AddMenu(tr("&View"), "menuView",
            { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, kSeparator, ID_VIEW_LARGEICON, ID_VIEW_SMALLICON,
              ID_VIEW_LIST, ID_VIEW_DETAILS, kSeparator, ID_VIEW_PREFERENCES });
    // Filled in two steps, because a submenu lands at the end of what is there: the Folder submenu
    // has to be added between the connection commands and the maintenance commands.
    QMenu* datasource = AddMenu(tr("&Datasource"), "menuDatasource",
                                { ID_DATASOURCE_NEW, ID_DATASOURCE_REMOVE, kSeparator,
                                  ID_DATASOURCE_CONNECT, ID_DATASOURCE_DISCONNECT, kSeparator });
    QMenu* folder = datasource->addMenu(tr("&Folder"));
    folder->setObjectName(QStringLiteral("menuDatasourceFolder"));
    AddActions(folder, { ID_FOLDER_NEW, ID_FOLDER_DELETE, ID_FOLDER_RENAME });
    AddActions(datasource, { kSeparator, ID_DATASOURCE_BACKUP, ID_DATASOURCE_RESTORE,
                             ID_DATASOURCE_UPGRADE });
    AddMenu(tr("&Help"), "menuHelp",
            { ID_HELP_FINDER, ID_CONTEXT_HELP, kSeparator, ID_HELP_UPDATE, kSeparator, ID_APP_ABOUT });
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setIconSize(CKivIcons::kToolSize);
    m_toolBar->setMovable(false);

    // The New button: its image and command follow the tree's kind, its
    // arrow offers every kind.
    m_newButton = new QToolButton(m_toolBar);
    m_newButton->setObjectName(QStringLiteral("newButton"));
    m_newButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newButton->setPopupMode(QToolButton::MenuButtonPopup);
    // The button is the menu's parent because setMenu does not take ownership.
    auto* newMenu = new QMenu(m_newButton);
    newMenu->setObjectName(QStringLiteral("newButtonMenu"));
    AddActions(newMenu, { ID_FILE_NEW_SAMPLE, ID_FILE_NEW_MIX, ID_FILE_NEW_SPEC, ID_FILE_NEW_FLUID,
                          ID_FILE_NEW_SIEVE });
    m_commands->WatchMenu(newMenu);
    m_newButton->setMenu(newMenu);
    m_toolBar->addWidget(m_newButton);
    AddActions(m_toolBar, { ID_FILE_OPEN, kSeparator });

    // Has no action of its own yet. UpdateActions gives it Connect or Disconnect, depending on the
    // selected data source.
    m_connectButton = new QToolButton(m_toolBar);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_toolBar->addWidget(m_connectButton);
    AddActions(m_toolBar, { kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE,
                            kSeparator, ID_EDIT_CHOOSE_FIELDS, kSeparator, ID_EDIT_REFRESH,
                            kSeparator, ID_CONTEXT_HELP });
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_schemaVersion = new QLabel(bar);
    m_schemaVersion->setObjectName(QStringLiteral("schemaVersionPane"));
    m_schemaVersion->setToolTip(tr("Datasource Schema Version"));
    // Reserves the width of 31 spaces in the label's font, so short texts do not make the pane
    // shrink and grow. A longer text still widens it.
    m_schemaVersion->setMinimumWidth(
        m_schemaVersion->fontMetrics().horizontalAdvance(QString(kSchemaVersionPaneChars, QLatin1Char(' '))));
    m_schemaVersion->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(m_schemaVersion);
    // The message pane falls back on "Ready" when a prompt or text ends.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& message) {
        // showMessage emits messageChanged again, this time with the loaded text, and the test for
        // an empty message ends the recursion there.
        if (message.isEmpty())
            bar->showMessage(CStringTable::Load(57345));
    });
    bar->showMessage(CStringTable::Load(57345));
}

void CMainFrame::CreateSplitter()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("explorerSplitter"));
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
    SetPanes(new CLeftView, new CRightList);
    // Runs after SetPanes has linked the two panes, so selection changes made while the tree fills
    // can already reach the list and the command states.
    m_pLeftView->OnInitialUpdate();
}

// Replaces both panes and wires them to each other and to the command table. Widths come from the
// settings, with 100 as the default minimum and 250 and 650 as the default sizes.
void CMainFrame::SetPanes(QWidget* left, QWidget* right)
{
    // Deleting a child widget also takes it out of the splitter, so the next pane moves to index 0
    // and the loop ends when the count reaches zero.
    while (m_splitter->count() > 0)
        delete m_splitter->widget(0);
    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    left->setMinimumWidth(CProfile::GetInt(kSection, QStringLiteral("LeftViewcxMin"), 100));
    right->setMinimumWidth(CProfile::GetInt(kSection, QStringLiteral("RightViewcxMin"), 100));
    // The splitter scales these to the width it really has, so they act as proportions: 250 and
    // 650 on a wider window keep roughly the same ratio.
    m_splitter->setSizes({ CProfile::GetInt(kSection, QStringLiteral("LeftViewcxCur"), 250),
                           CProfile::GetInt(kSection, QStringLiteral("RightViewcxCur"), 650) });
    // Only the right pane has a stretch factor, so the list takes the extra width when the window
    // grows and the tree keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_pLeftView = qobject_cast<CLeftView*>(left);
    m_pRightList = qobject_cast<CRightList*>(right);
    // A widget of another type leaves its pointer null and the panes unconnected. That is why
    // GetTreeSelection, UpdateActions and the editor methods test the pointers before use.
    if (!m_pLeftView || !m_pRightList)
        return;
    m_pLeftView->SetRightList(m_pRightList);
    m_pRightList->SetLeftView(m_pLeftView);
    m_pRightList->SetCommandSource([this](int id) { return m_commands->Action(id); });
    // The tree passes the node a command is meant for, and the command acts on that node's data
    // source, not on the current selection as the main menu's handlers do. Both routes end in the
    // same three methods and the same enabling rule.
    m_pLeftView->SetNodeCommands({
        [this](int id, NodeKey node) { return IsDataSourceCommandEnabled(id, node.DataSource()); },
        [this](int id, NodeKey node) {
            if (id == ID_DATASOURCE_BACKUP)
                BackupDataSource(node.DataSource());
            else if (id == ID_DATASOURCE_RESTORE)
                RestoreDataSource(node.DataSource());
            else if (id == ID_DATASOURCE_UPGRADE)
                UpgradeDataSource(node.DataSource());
        },
    });
    // Bound to the selection model the tree has at this moment. If the tree were given another one
    // later, its changes would no longer update the commands immediately, only with the next timer
    // tick.
    connect(m_pLeftView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateActions(); });
    connect(m_pRightList, &CRightList::SelectionChanged, this, [this] { UpdateActions(); });
}

void CMainFrame::ConnectCommands()
{
    CCommandTable& c = *m_commands;
    c.Handle(ID_FILE_CLOSE, [this] { close(); });
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // whole window is hidden, and the toggle and its check mark would then be wrong.
    c.Handle(ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); });
    c.Handle(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    // With nothing selected the data source is 0, which the three maintenance methods refuse at
    // once.
    c.Handle(ID_DATASOURCE_BACKUP, [this] { BackupDataSource(GetTreeSelection().dataSource); });
    c.Handle(ID_DATASOURCE_RESTORE, [this] { RestoreDataSource(GetTreeSelection().dataSource); });
    c.Handle(ID_DATASOURCE_UPGRADE, [this] { UpgradeDataSource(GetTreeSelection().dataSource); });
    c.Handle(ID_HELP_FINDER, [] { CKivApp::Get()->WinHelp(0, CHelpViewer::HELP_FINDER); });
    c.Handle(ID_DEFAULT_HELP, [] { CKivApp::Get()->WinHelp(0, CHelpViewer::HELP_FINDER); });
    c.Handle(ID_HELP, [this] { CKivApp::Get()->WinHelp(kHelpContext, CHelpViewer::HELP_CONTEXT); });
    c.Handle(ID_CONTEXT_HELP, [] { CContextHelp::Enter(); });
    c.Handle(ID_VIEW_AUTOARRANGE, [] {});
    c.Handle(ID_HELP_UPDATE, [this] {
        CUpdateCheckDlg dialog(CKivApp::Get()->GetUpdateCheck(), this);
        CDialogRunner::Run(dialog);
    });
    ConnectTreeAndListCommands();
    c.Handle(ID_VIEW_PREFERENCES, [] {
        CPrefsSheet sheet(CPrompter::Get());
        CDialogRunner::Run(sheet);
    });
}

void CMainFrame::OnOpenSharedFile(const QString& path)
{
    CKivApp::Get()->OpenDocumentFile(path);
}

void CMainFrame::ConnectTreeAndListCommands()
{
    CCommandTable& c = *m_commands;
    // The panes may be replaced (SetPanes): each command finds them when it runs.
    c.Handle(ID_DATASOURCE_NEW, [this] { m_pLeftView->NewDataSource(); });
    c.Handle(ID_DATASOURCE_REMOVE, [this] { m_pLeftView->RemoveDataSource(GetTreeSelection().dataSource); });
    c.Handle(ID_FOLDER_NEW, [this] {
        const CTreeSelection s = GetTreeSelection();
        m_pLeftView->NewFolder(s.dataSource, s.kind, s.folder);
    });
    // The main menu's folder entries reach the tree's own commands.
    c.Handle(ID_FOLDER_DELETE, [this] {
        const CTreeSelection s = GetTreeSelection();
        m_pLeftView->DeleteFolder(s.dataSource, s.kind, s.folder);
    });
    c.Handle(ID_FOLDER_RENAME, [this] {
        const CTreeSelection s = GetTreeSelection();
        m_pLeftView->RenameFolder(s.dataSource, s.kind, s.folder);
    });
    // The init capture copies the kind into each handler; the handlers run long after the loop has
    // ended, and a structured binding cannot be captured by name before C++20.
    for (const auto& [id, kind] : kLaunchers)
        c.Handle(id, [this, kind = kind] {
            const CTreeSelection s = GetTreeSelection();
            m_pLeftView->NewItem(kind, s.dataSource, s.folder);
        });
    c.Handle(ID_DATASOURCE_CONNECT, [this] {
        const uint8_t ds = GetTreeSelection().dataSource;
        // Checked again here although the action is enabled by the same rule: the enabled state is
        // only as fresh as the last selection change or timer tick, and the connection may have
        // changed since.
        if (ds != 0 && !GetDataSources()->IsConnected(ds))
            m_pLeftView->ConnectDataSource(ds);
    });
    c.Handle(ID_DATASOURCE_DISCONNECT, [this] {
        const uint8_t ds = GetTreeSelection().dataSource;
        if (ds != 0 && GetDataSources()->IsConnected(ds))
            m_pLeftView->DisconnectDataSource(ds);
    });
    c.Handle(ID_EDIT_DELETE, [this] { OnDelete(); });
    c.Handle(ID_EDIT_CHOOSE_FIELDS, [this] { m_pRightList->OnChooseFields(); });
    // Looks at the data source the list shows, not at the tree's selection. With 0 the list needs
    // no connection and is refilled; with a disconnected source nothing happens. UpdateListActions
    // enables the command by the same rule.
    c.Handle(ID_EDIT_REFRESH, [this] {
        const uint8_t ds = m_pRightList->GetDataSource();
        if (ds == 0 || GetDataSources()->IsConnected(ds))
            m_pRightList->Refill();
    });
    c.Handle(ID_EDIT_SELECT_ALL, [this] { m_pRightList->SelectAll(); });
    c.Handle(ID_EDIT_RENAME, [this] { m_pRightList->OnRename(); });
    c.Handle(ID_EDIT_COPY, [this] { m_pRightList->Copy(); });
    c.Handle(ID_EDIT_CUT, [this] { m_pRightList->Cut(); });
    c.Handle(ID_EDIT_PASTE, [this] { m_pRightList->Paste(); });
    for (const auto& [id, style] : kViewStyles)
        c.Handle(id, [this, style = style] { m_pRightList->SetViewStyle(style); });
    c.Handle(ID_VIEW_LINEUP, [this] { m_pRightList->SetViewStyle(m_pRightList->GetViewStyle()); });
}

// Without a tree or a selected node all three numbers are 0, so callers can test single fields and
// need no separate sign for "no selection".
CTreeSelection CMainFrame::GetTreeSelection() const
{
    NodeKey node;
    if (!m_pLeftView || !m_pLeftView->GetSelection(&node))
        return {};
    return { node.DataSource(), node.Kind(), node.Folder() };
}

// Works on the schema version alone, whether or not the source is connected. Backup and Restore
// need a known version up to the current one, Upgrade an older one. So 0x010005 allows all three,
// 0x020003 only Backup and Restore, while 0x020004, an unknown version (-1) and source 0 allow
// none.
bool CMainFrame::IsDataSourceCommandEnabled(int id, uint8_t ds) const
{
    const int version = ds != 0 ? GetDataSources()->GetSchemaVersion(ds, false) : -1;
    if (id == ID_DATASOURCE_UPGRADE)
        return version >= 0 && version < kCurrentSchemaVersion;
    return version >= 0 && version <= kCurrentSchemaVersion;
}

// Both panes must exist; UpdateActions checks this before calling.
void CMainFrame::UpdateListActions()
{
    CCommandTable& c = *m_commands;
    const CRightList& list = *m_pRightList;
    const uint8_t ds = list.GetDataSource();
    // False while the list shows data sources or kinds, where the rows are not stored items and
    // Delete must stay off.
    const bool itemsShown = ds != 0 && list.GetKind() != 0;
    const bool listConnected = ds != 0 && GetDataSources()->IsConnected(ds);
    // Folder rows are deleted from the tree.
    c.Enable(ID_EDIT_DELETE, itemsShown && list.CanCopy());
    c.Enable(ID_EDIT_CHOOSE_FIELDS, list.CanChooseFields());
    // The data sources' listing reads nothing but the settings.
    c.Enable(ID_EDIT_REFRESH, listConnected || ds == 0);
    c.Enable(ID_EDIT_SELECT_ALL, listConnected);
    c.Enable(ID_EDIT_RENAME, list.CanRename());
    c.Enable(ID_EDIT_COPY, list.CanCopy());
    c.Enable(ID_EDIT_CUT, list.CanCopy());
    c.Enable(ID_EDIT_PASTE, list.CanPaste());
    // The check marks are derived from the list's present style, not set by the View handlers, so
    // they also follow a style changed by other means.
    for (const auto& [id, style] : kViewStyles) {
        c.Enable(id, true);
        c.Check(id, list.GetViewStyle() == style);
    }
    c.Enable(ID_VIEW_LINEUP, list.GetViewStyle() == CRightList::LargeIcons
                                 || list.GetViewStyle() == CRightList::SmallIcons);
    // The schema version pane is refreshed along with the commands, so it follows the tree's
    // selection without a signal of its own.
    SetSchemaVersionText(m_pLeftView->SchemaPaneText());
}

// With no row selected it asks nothing and just refills the list.
void CMainFrame::OnDelete()
{
    CRightList& list = *m_pRightList;
    const QList<int> rows = list.GetSelectedRows();
    if (rows.isEmpty()) {
        list.Refill();
        return;
    }
    // A selection may mix folder rows and items, and only the items' ids are collected. If only
    // folders are selected, the list of ids is empty, DeleteItems answers true without a question
    // and the list is refilled.
    QList<int32_t> ids;
    for (int row : rows)
        if (!list.Model().IsFolderRow(row))
            ids << list.Model().RowData(row);
    if (DeleteItems(list.GetDataSource(), list.GetKind(), ids))
        list.Refill();
}

// Must be cheap and free of side effects for the user, since it runs every second, on each
// selection change and before a context menu opens. It derives everything from the present state
// and keeps none of its own.
void CMainFrame::UpdateActions()
{
    CCommandTable& c = *m_commands;
    const CTreeSelection selection = GetTreeSelection();
    UpdateDataSourceActions(selection);
    if (m_pLeftView && m_pRightList)
        UpdateListActions();

    for (int id : { ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_APP_ABOUT,
                    ID_VIEW_PREFERENCES, ID_HELP_UPDATE, ID_HELP_FINDER, ID_CONTEXT_HELP, ID_HELP,
                    ID_DEFAULT_HELP, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_AUTOARRANGE })
        c.Enable(id, true);
    c.Check(ID_VIEW_TOOLBAR, !m_toolBar->isHidden());
    c.Check(ID_VIEW_STATUS_BAR, !statusBar()->isHidden());
    // Never available: File > Properties, Find and the framework's undo.
    for (int id : { ID_FILE_PROPERTIES, ID_EDIT_FIND, ID_EDIT_UNDO })
        c.Enable(id, false);
    UpdateRecentFiles();

    const NewCommand newCommand = NewCommandFor(selection.kind);
    // setDefaultAction copies the action's icon and text to the button, so the image for the kind
    // and the short "New" have to be set after it, on every update.
    m_newButton->setDefaultAction(c.Action(newCommand.id));
    m_newButton->setIcon(CKivIcons::ToolImage(newCommand.image));
    m_newButton->setText(tr("New"));
    // The button carries whichever command applies: Disconnect for a connected source, otherwise
    // Connect. With no source selected it shows Connect, which UpdateDataSourceActions has
    // disabled.
    const bool connected = selection.dataSource != 0 && GetDataSources()->IsConnected(selection.dataSource);
    m_connectButton->setDefaultAction(c.Action(connected ? ID_DATASOURCE_DISCONNECT : ID_DATASOURCE_CONNECT));
}

void CMainFrame::UpdateDataSourceActions(const CTreeSelection& selection)
{
    CCommandTable& c = *m_commands;
    CDataSources& sources = *GetDataSources();
    const uint8_t ds = selection.dataSource;
    const bool connected = ds != 0 && sources.IsConnected(ds);
    c.Enable(ID_DATASOURCE_NEW, true);
    // The local data source can never be removed through this command.
    c.Enable(ID_DATASOURCE_REMOVE, ds != 0 && ds != sources.GetLocalIndex());
    // Folders are offered on one level only. With a connected source 3 and kind 2, the selection
    // 3/2/0 enables New, while 3/2/5 enables Delete and Rename instead.
    c.Enable(ID_FOLDER_NEW, connected && selection.kind != 0 && selection.folder == 0);
    c.Enable(ID_FOLDER_DELETE, connected && selection.kind != 0 && selection.folder != 0);
    c.Enable(ID_FOLDER_RENAME, connected && selection.kind != 0 && selection.folder != 0);
    for (const auto& [id, kind] : kLaunchers)
        c.Enable(id, connected && m_pLeftView && m_pLeftView->CanLaunch(kind));
    c.Enable(ID_DATASOURCE_CONNECT, ds != 0 && !connected);
    c.Enable(ID_DATASOURCE_DISCONNECT, connected);
    for (int id : { ID_DATASOURCE_BACKUP, ID_DATASOURCE_RESTORE, ID_DATASOURCE_UPGRADE })
        c.Enable(id, IsDataSourceCommandEnabled(id, ds));
}

// Fills the four fixed entries from the stored list. With two files, entries 1 and 2 show their
// names, and 3 and 4 are hidden.
void CMainFrame::UpdateRecentFiles()
{
    const QStringList files = CKivApp::Get()->GetRecentFiles().Files();
    for (int i = 0; i < int(std::size(kMruIds)); ++i) {
        QAction* action = m_commands->Action(kMruIds[i]);
        if (i < files.size()) {
            // The number is put in before the file name: a name that contains something like "%1"
            // would otherwise be taken for a place marker by the second arg. The full path goes to
            // the status tip, as the entry shows only the name.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            action->setStatusTip(files[i]);
        } else {
            action->setText(tr("Recent File"));
        }
        // With no file at all the first entry stays, greyed out.
        action->setVisible(i < files.size() || (i == 0 && files.isEmpty()));
        m_commands->Enable(kMruIds[i], i < files.size());
    }
}

void CMainFrame::ActivateFrame()
{
    // exchange clears the flag while reading it, so the stored placement is applied once and a
    // later activation does not move a window the user has placed.
    if (std::exchange(m_bFirstActivate, false)) {
        if (const auto placement = CMainFramePlacement::Read()) {
            // Apply has to show the window itself, because this branch returns without calling
            // show.
            placement->Apply(*this);
            raise();
            activateWindow();
            return;
        }
        // The default size, on a screen that may be smaller.
        CScreenFit::FitSize(*this);
    }
    show();
    raise();
    activateWindow();
}

int CMainFrame::GetEditorCount() const
{
    return m_pRightList ? m_pRightList->GetEditorCount() : 0;
}

// True when nothing stands in the way, also when there is no list. After false the caller must
// stop; resume is how the work gets continued if the closing is only delayed.
bool CMainFrame::CloseAllEditors(std::function<void()> resume)
{
    return !m_pRightList || m_pRightList->CloseAllEditors(std::move(resume));
}

bool CMainFrame::CloseEditorsOf(uint8_t ds, std::function<void()> resume)
{
    return !m_pRightList || m_pRightList->CloseEditorsOfDataSource(ds, std::move(resume));
}

// False means that work has not run, or that it ran and failed; the two cannot be told apart here.
bool CMainFrame::AfterEditorsOf(uint8_t ds, const std::function<bool()>& work)
{
    // Resuming starts from the top, so editors opened in the meantime are asked as well. The
    // lambda holds its own copy of work, since the caller's object may be gone by then. The result
    // of such a later run reaches nobody, so work must report its outcome to the user itself.
    if (!CloseEditorsOf(ds, [this, ds, work] { AfterEditorsOf(ds, work); }))
        return false;
    return work();
}

bool CMainFrame::AfterEditorsOf(uint8_t ds, const QString& file, const std::function<bool(const QString&)>& work)
{
    if (file.isEmpty())
        return false;
    // Both are captured by value, because this function may be called again from the resume lambda
    // after the caller has returned.
    return AfterEditorsOf(ds, [work, file] { return work(file); });
}

bool CMainFrame::SaveState(std::function<void()> resume)
{
    // The layout is written only after every editor has agreed, so a refused close leaves the
    // settings as they were.
    if (!CloseAllEditors(std::move(resume)))
        return false;
    WriteShownState();
    return true;
}

void CMainFrame::WriteShownState()
{
    // Closing with editors open stores the layout and then hides the window. If the program ends
    // later, SaveState comes here again, and without this test it would replace the stored values
    // with those of a hidden window.
    if (!isVisible())
        return;
    CMainFramePlacement::Of(*this).Write();
    // Index 0 is the tree and 1 the list, in the order SetPanes adds them.
    const QList<int> sizes = m_splitter->sizes();
    CProfile::WriteInt(kSection, QStringLiteral("LeftViewcxCur"), sizes.value(0));
    CProfile::WriteInt(kSection, QStringLiteral("LeftViewcxMin"), m_splitter->widget(0)->minimumWidth());
    CProfile::WriteInt(kSection, QStringLiteral("RightViewcxCur"), sizes.value(1));
    CProfile::WriteInt(kSection, QStringLiteral("RightViewcxMin"), m_splitter->widget(1)->minimumWidth());
    if (m_pRightList)
        CProfile::WriteInt(kSection, QStringLiteral("ViewStyle"), m_pRightList->GetViewStyle());
}

bool CMainFrame::SaveStateAndClose()
{
    // A fit that must stop first brings Exit back here once it has.
    if (!SaveState([this] { SaveStateAndClose(); }))
        return false;
    // Set before close so that closeEvent goes straight to accepting and quitting, without
    // counting editors or saving a second time.
    m_bStateSaved = true;
    close();
    return true;
}

// Has three outcomes: with editors open the window is only hidden and the program goes on; if
// saving fails the window stays; otherwise it closes and the program ends.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_bStateSaved) {
        if (GetEditorCount() > 0) {
            // Written as the user leaves it: the program may end while it
            // is hidden, and a hidden window has nothing to write.
            WriteShownState();
            // m_bStateSaved stays false on this path, so a window shown again by ActivateFrame
            // goes through the whole check at its next close.
            hide();
            event->ignore();
            return;
        }
        if (!SaveState()) {
            event->ignore();
            return;
        }
        m_bStateSaved = true;
    }
    event->accept();
    // Accepting the event closes only this window; the program is ended explicitly and does not
    // depend on whether other windows remain.
    QCoreApplication::quit();
}

namespace {

// The local item files among the dropped addresses.
QStringList DroppedItemFiles(const QMimeData* data)
{
    // The extension is compared without regard to case, so "Mix.ORX" is taken; web addresses and
    // other file types are left out.
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".orx"), Qt::CaseInsensitive))
            files << url.toLocalFile();
    return files;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // One matching file is enough to accept the drag. Others dropped with it are passed over in
    // dropEvent, which applies the same filter.
    if (!DroppedItemFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedItemFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    for (const QString& file : files)
        CKivApp::Get()->OpenDocumentFile(file);
}

void CMainFrame::SetSchemaVersionText(const QString& text)
{
    m_schemaVersion->setText(text);
}

// Unlike Restore and Upgrade this leaves the source's editors open. The path is filled in by
// BackupToFile and is shown to the user only on success.
bool CMainFrame::BackupDataSource(uint8_t ds)
{
    if (ds == 0)
        return false;
    QString path;
    if (!CDataSourceBackup::BackupToFile(ds, path))
        return false;
    CPrompter::Get().SetStatusText(
        CStringTable::Format(kBackupWritten, { GetDataSources()->GetName(ds), QDir::toNativeSeparators(path) }));
    return true;
}

bool CMainFrame::RestoreDataSource(uint8_t ds)
{
    if (ds == 0)
        return false;
    // The order matters: first the confirmation, then the file, and only then the editors. Someone
    // who cancels either dialog keeps all editors open.
    if (CPrompter::Get().MessageBox(CStringTable::Load(33010), CPrompter::YesNo, CPrompter::Question)
        != CPrompter::IDYES)
        return false;
    return AfterEditorsOf(ds, CDataSourceBackup::ChooseRestoreFile(), [this, ds](const QString& chosen) {
        // A modifiable copy, because the lambda receives its file as const; the status text names
        // the path as RestoreFromFile leaves it.
        QString path = chosen;
        const bool restored = CDataSourceBackup::RestoreFromFile(ds, path);
        // The folders and items are the file's now.
        m_pLeftView->RefreshDataSource(ds);
        if (restored)
            CPrompter::Get().SetStatusText(CStringTable::Format(
                kRestored, { GetDataSources()->GetName(ds), QDir::toNativeSeparators(path) }));
        return restored;
    });
}

bool CMainFrame::UpgradeDataSource(uint8_t ds)
{
    if (ds == 0)
        return false;
    // Asked anew here, since the menu state may be out of date. An unknown version or one that is
    // already current, such as 0x020003, ends the command before any question.
    const int version = GetDataSources()->GetSchemaVersion(ds, true);
    if (version < 0 || version >= kCurrentSchemaVersion)
        return false;
    if (CPrompter::Get().MessageBox(CStringTable::Load(35567), CPrompter::YesNo, CPrompter::Question)
        != CPrompter::IDYES)
        return false;
    // The file is chosen before any editor closes; an empty choice cancels the upgrade, so the
    // schema is not touched without a backup file named.
    return AfterEditorsOf(ds, CDataSourceBackup::ChooseBackupFile(ds), [this, ds](const QString& path) {
        const bool upgraded = CDataSourceBackup::UpgradeSchema(ds, path);
        // The tree is read again after a failed upgrade too, so it shows what the source holds in
        // either case.
        m_pLeftView->RefreshDataSource(ds);
        if (upgraded)
            CPrompter::Get().SetStatusText(CStringTable::Format(
                kUpgraded, { GetDataSources()->GetName(ds), GetDataSources()->GetSchemaVersionText(ds, true) }));
        return upgraded;
    });
}

// The result tells whether to refill the list, not whether everything was deleted. With ids 4, 7
// and 9, if 4 is deleted, 7 fails and the user declines to go on, the answer is true and 9 is
// untouched.
bool CMainFrame::DeleteItems(uint8_t ds, uint8_t kind, const QList<int32_t>& ids)
{
    // Nothing to delete counts as done, without a question.
    if (ids.isEmpty())
        return true;
    if (CPrompter::Get().MessageBox(CStringTable::Load(35526), CPrompter::YesNo, CPrompter::Question)
        != CPrompter::IDYES)
        return false;
    for (int32_t id : ids) {
        // Tested for each item, because the connection can be lost while one of the message boxes
        // is open. False ends the loop; items deleted before it stay deleted.
        if (ds == 0 || kind == 0 || !GetDataSources()->EnsureConnected(ds))
            return false;
        std::unique_ptr<CItem> item = CItemFactory::Create(kind, ds, id, false);
        if (!item)
            return false;
        // Its header gives the folder the list is told of. An item gone since
        // the list was read has nothing to delete: said, not passed off as a
        // deletion.
        if (!item->LoadHeader() && GetDataSources()->CountItemRows(ds, kind, id) == 0) {
            CPrompter::Get().MessageBox(CStringTable::Load(kItemNoLongerStored), CPrompter::OK,
                                        CPrompter::Warning);
            continue;
        }
        // Also reached when the header could not be loaded but rows for the item still exist, so a
        // damaged item can be tried too. The notice is posted, not sent: Qt takes ownership of the
        // event and delivers it from the event loop, outside this loop's own steps.
        if (item->Delete(false)) {
            // To the list, which refreshes itself and tells the editors.
            QCoreApplication::postEvent(m_splitter->widget(1), CKivNotice::ForNode(WM_KIV_ITEMDELETED,
                                                                  NodeKey(ds, kind, item->GetGroupId()), id));
            continue;
        }
        // Yes skips the failed item and goes on with the next; No stops but still answers true,
        // since earlier items may be gone from the list.
        const QString question = CStringTable::Format(35474, { tr("delete"), item->GetName() });
        if (CPrompter::Get().MessageBox(question, CPrompter::YesNo, CPrompter::Question) != CPrompter::IDYES)
            return true;
    }
    return true;
}

// The window is the menu's parent, so a menu the caller does not delete lives as long as the
// window. The states shown are those of the last UpdateActions.
QMenu* CMainFrame::CreateContextMenu(const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("explorerContextMenu"));
    QMenu* view = menu->addMenu(tr("&View"));
    AddActions(view, { ID_VIEW_LARGEICON, ID_VIEW_SMALLICON, ID_VIEW_LIST, ID_VIEW_DETAILS });
    AddActions(menu, { kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator,
                       ID_EDIT_RENAME, ID_EDIT_SELECT_ALL, kSeparator, ID_EDIT_REFRESH, kSeparator,
                       ID_FILE_PROPERTIES });
    const CTreeSelection selection = GetTreeSelection();
    // The position decides whether a New entry is offered, the tree's selection decides its kind.
    // A point outside the list, or a source that is not connected, gives the menu without it.
    QWidget* list = m_splitter->widget(1);
    const bool inList = list->rect().contains(list->mapFromGlobal(globalPos));
    if (inList && selection.dataSource != 0 && GetDataSources()->IsConnected(selection.dataSource)) {
        InsertContextNewEntry(*menu, m_commands->Action(NewCommandFor(selection.kind).id), selection.kind);
    }
    return menu;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // The keyboard's menu key asks at the window's corner.
    const QPoint pos = event->reason() == QContextMenuEvent::Keyboard
                           ? mapToGlobal(QPoint(5, 5))
                           : event->globalPos();
    // Brings the states up to date before the menu appears; they could otherwise be as old as the
    // last timer tick.
    UpdateActions();
    QMenu* menu = CreateContextMenu(pos);
    // popup returns at once while the menu is still open, so it cannot be a local object. Without
    // this attribute each request would leave one more menu behind as a child of the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pos);
}
