/*
 * Starts the application for each test and examines its main window from outside: menus, command
 * states, tool and status bar, help, printing, and the commands that change a data source.
 * Commands are triggered by id through the window's command table, and the effects are read from
 * the widgets or the database. Help pages, modal dialogs and questions are caught by a replaced
 * opener, a dialog handler or a scripted prompter, so that the tests need no user. A replaced
 * opener or handler is put back afterwards, because it refers to objects of the test.
 */
#include "model/COther.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CHelpViewer.h"
#include "res/CHelpMap.h"
#include "shell/dialogs/CAboutDlg.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "shell/CKivApp.h"
#include "shell/CMainFrame.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QStatusTipEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Holds one application per test, with the window borrowed from it and the help addresses that
// were asked for, in order.
class MainFrameTest : public testing::Test
{
protected:
    std::unique_ptr<CKivApp> app;
    CMainFrame* frame = nullptr;
    QList<QUrl> helpOpened;
    // The opener in force before the test. It has to be handed back because the replacement writes
    // into this fixture, which is gone after the test.
    CHelpViewer::Opener previousOpener;

    void SetUp() override
    {
        // The stored settings are cleared before the application starts, so the tests see its
        // defaults and not what an earlier test saved.
        kivtest::ClearShellProfile();
        app = std::make_unique<CKivApp>(QStringList{});
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        previousOpener = CHelpViewer::SetOpener([this](const QUrl& url) { helpOpened << url; });
    }
    void TearDown() override { CHelpViewer::SetOpener(previousOpener); }

    QAction* Action(int id) { return frame->Commands().Action(id); }
    // A schema is generated only when the check finds none that fits, so a source that already has
    // one keeps its data.
    void ConnectWithSchema(uint8_t ds)
    {
        CDataSources& sources = app->GetDataSources();
        ASSERT_TRUE(sources.Connect(ds));
        ASSERT_TRUE(sources.CheckSchema(ds) || sources.GenerateSchema(ds));
    }
    // Lists the entries in order with "-" for a separator. The ampersands stay in, so the access
    // keys are compared too. A missing menu fails the test and gives an empty list.
    QStringList MenuTexts(const char* name)
    {
        QStringList texts;
        const auto* menu = frame->findChild<QMenu*>(QString::fromLatin1(name));
        EXPECT_NE(menu, nullptr) << name;
        if (menu) {
            for (const QAction* action : menu->actions())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
};

TEST_F(MainFrameTest, MenusHoldTheCommandsInOrder)
{
    QStringList bar;
    for (const QAction* action : frame->menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{ "&File", "&Edit", "&View", "&Datasource", "&Help" }));
    EXPECT_EQ(MenuTexts("menuFileNew"),
              (QStringList{ "&Sample...", "&Mix...", "S&pecification...", "&Fluid...", "Sie&ve..." }));
    EXPECT_EQ(MenuTexts("menuEdit"),
              (QStringList{ "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Rena&me", "Select &All", "-",
                            "C&hoose Fields...", "-", "&Refresh" }));
    EXPECT_EQ(MenuTexts("menuDatasourceFolder"),
              (QStringList{ "&New Folder", "&Delete Folder", "&Rename Folder" }));
    EXPECT_EQ(MenuTexts("menuHelp"),
              (QStringList{ "&Help Topics", "&What's This?", "-", "&Update Kiv...", "-", "&About Kiv..." }));
    EXPECT_EQ(frame->windowTitle(), "Kiv");
}

// With the root selected: the window's own commands, New Datasource and the
// view modes work; what needs a source, a selection, the editors or the
// wizards is greyed out.
TEST_F(MainFrameTest, LaterCommandsAreDisabled)
{
    for (int id : { ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_HELP_FINDER,
                    ID_CONTEXT_HELP, ID_HELP, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_DATASOURCE_NEW,
                    ID_VIEW_DETAILS, ID_EDIT_REFRESH /* the sources' listing, read from the settings */ })
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    // Details is the view mode that a cleared profile starts with.
    EXPECT_TRUE(Action(ID_VIEW_DETAILS)->isChecked());
    for (int id : { ID_DATASOURCE_REMOVE, ID_DATASOURCE_CONNECT, ID_FILE_NEW_SAMPLE,
                    ID_EDIT_DELETE, ID_EDIT_COPY, ID_EDIT_PASTE,
                    ID_DATASOURCE_BACKUP, ID_DATASOURCE_UPGRADE, ID_FILE_PROPERTIES, ID_EDIT_FIND,
                    ID_EDIT_UNDO, ID_FILE_MRU_FILE1 })
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    EXPECT_TRUE(Action(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(MainFrameTest, ToolBarAndStatusBar)
{
    auto* bar = frame->findChild<QToolBar*>("mainToolBar");
    ASSERT_NE(bar, nullptr);
    auto* newButton = frame->findChild<QToolButton*>("newButton");
    ASSERT_NE(newButton, nullptr);
    // A click on New creates a sample, while the menu attached to the button offers all five kinds
    // of item.
    EXPECT_EQ(newButton->defaultAction(), Action(ID_FILE_NEW_SAMPLE));
    EXPECT_EQ(newButton->text(), "New");
    ASSERT_NE(newButton->menu(), nullptr);
    EXPECT_EQ(newButton->menu()->actions().size(), 5);
    EXPECT_EQ(frame->findChild<QToolButton*>("connectButton")->defaultAction(), Action(ID_DATASOURCE_CONNECT));
    auto* version = frame->findChild<QLabel*>("schemaVersionPane");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->toolTip(), "Datasource Schema Version");
    // The pane shows the text it is handed, so no connected source is needed for this check.
    frame->SetSchemaVersionText(QStringLiteral("2.0.3"));
    EXPECT_EQ(version->text(), "2.0.3");
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Ready");
    // A command's prompt shows while it is hovered, then "Ready" again.
    Action(ID_FILE_OPEN)->showStatusText(frame);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Open an item file");
    // An empty tip is what arrives when the pointer leaves an entry. The window has to answer it
    // with "Ready" and not with a blank bar.
    QStatusTipEvent leave{ QString() };
    QCoreApplication::sendEvent(frame, &leave);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Ready");

    Action(ID_VIEW_TOOLBAR)->trigger();
    // isHidden tells that the bar itself was switched off, whereas isVisible would also depend on
    // the window around it.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(Action(ID_VIEW_TOOLBAR)->isChecked());
    Action(ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_TRUE(frame->statusBar()->isHidden());
}

TEST_F(MainFrameTest, HelpCommandsOpenTheirPages)
{
    Action(ID_HELP)->trigger();
    Action(ID_HELP_FINDER)->trigger();
    // The list is indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(helpOpened.size(), 2);
    EXPECT_EQ(helpOpened[0].fileName(), "explorer.html");
    EXPECT_EQ(helpOpened[1].fileName(), "index.html");

    // What's This, then a command: the command's help, not the command.
    Action(ID_CONTEXT_HELP)->trigger();
    EXPECT_TRUE(CContextHelp::IsActive());
    // While the help mode is active, the trigger is spent on opening help. The toolbar therefore
    // stays, and the mode ends after this one command.
    Action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_FALSE(CContextHelp::IsActive());
    EXPECT_FALSE(frame->findChild<QToolBar*>("mainToolBar")->isHidden());
    ASSERT_EQ(helpOpened.size(), 3);
    // The topic is the part of the address after the "#", so the page is opened at the command's
    // own section.
    EXPECT_EQ(helpOpened[2].fragment(), "view-toolbar");
}

// Every command of the window has a help topic of its own.
TEST_F(MainFrameTest, EveryCommandHasAHelpTopic)
{
    // A command's help id is its command id added to a fixed base, so a new command without an
    // entry in the map fails here and its id is printed.
    for (int id : frame->Commands().Ids())
        EXPECT_FALSE(CHelpMap::Topic(CCommandTable::kHelpCommandBase + unsigned(id)).isEmpty()) << id;
    EXPECT_FALSE(CHelpMap::Topic(CMainFrame::kHelpContext).isEmpty());
}

TEST_F(MainFrameTest, PrintSetupRunsThePageDialogOnTheProgramsPrinter)
{
    QString shown;
    const auto previous = CDialogRunner::SetHandler([&](QDialog& dialog) {
        shown = dialog.objectName();
        // The cast relies on Print Setup opening a page setup dialog. Comparing addresses shows
        // that the dialog works on the application's own printer and not on a copy.
        EXPECT_EQ(static_cast<QPageSetupDialog&>(dialog).printer(), &app->GetPrinter());
        dialog.reject();
        return dialog.result();
    });
    Action(ID_FILE_PRINT_SETUP)->trigger();
    // The handler refers to a local variable of this test, so it must be gone before the test
    // returns.
    CDialogRunner::SetHandler(previous);
    EXPECT_EQ(shown, "printSetupDialog");
}

TEST_F(MainFrameTest, ExitAndCloseEndTheWindow)
{
    Action(ID_APP_EXIT)->trigger();
    // The window is closed but not yet destroyed, since it is still asked for its state here.
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainFrameTest, ContextMenuWithoutSelectionHasNoNewEntry)
{
    // The second pane of the splitter is the list. The menu is asked for by a position on the
    // screen, hence the mapping from the pane's own coordinates.
    QWidget* list = frame->GetSplitter()->widget(1);
    std::unique_ptr<QMenu> menu(frame->CreateContextMenu(list->mapToGlobal(QPoint(10, 10))));
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{ "&View", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Rena&me",
                                   "Select &All", "-", "&Refresh", "-", "Propert&ies" }));
}

TEST_F(MainFrameTest, MaintenanceCommandsAskFirst)
{
    kivtest::ScriptedPrompter prompter;
    const uint8_t local = app->GetDataSources().GetLocalIndex();
    // The answer No has to stop the restoration, so the call reports false after exactly one
    // question.
    prompter.answers = { CPrompter::IDNO };
    EXPECT_FALSE(frame->RestoreDataSource(local));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The restoration process will completely remove all data"));
    // A source of the current schema version is not offered an upgrade.
    ConnectWithSchema(local);
    EXPECT_FALSE(frame->UpgradeDataSource(local));
    // The count is still 1, so the upgrade was turned down without asking anything.
    EXPECT_EQ(prompter.messages.size(), 1);
    // Source number 0 is refused as well.
    EXPECT_FALSE(frame->BackupDataSource(0));
}

TEST_F(MainFrameTest, DeleteAsksThenDeletesAndTellsTheList)
{
    kivtest::ScriptedPrompter prompter;
    const uint8_t local = app->GetDataSources().GetLocalIndex();
    ConnectWithSchema(local);
    // The item is created with id 0 and gets its real id when it is saved, which is why the id is
    // read only after Save.
    COther fluid(local, 0, true);
    fluid.SetName(QStringLiteral("Emulsion for deletion"));
    ASSERT_TRUE(fluid.Save());
    const int32_t id = fluid.GetId();

    prompter.answers = { CPrompter::IDNO };
    EXPECT_FALSE(frame->DeleteItems(local, 4, { id }));
    // A fresh object has to load its details from the database, so this shows that the row itself
    // is still there after the answer No.
    EXPECT_TRUE(COther(local, id, false).LoadDetails());

    prompter.answers = { CPrompter::IDYES };
    EXPECT_TRUE(frame->DeleteItems(local, 4, { id }));
    EXPECT_FALSE(COther(local, id, false).LoadDetails());
    // Setting new answers does not clear the recorded messages, so index 1 is the question of the
    // second attempt.
    EXPECT_EQ(prompter.messages.value(1), "Delete the selected item(s)?");
}

} // namespace

namespace {

// Both dialogs are closed by the handler as soon as they open. The recorded class names show which
// dialog each command opened and in what order.
TEST_F(MainFrameTest, PreferencesAndAboutOpenModally)
{
    QStringList shown;
    const auto previous = CDialogRunner::SetHandler([&](QDialog& dialog) {
        shown << dialog.metaObject()->className();
        dialog.reject();
        return dialog.result();
    });
    ASSERT_TRUE(Action(ID_VIEW_PREFERENCES)->isEnabled());
    ASSERT_TRUE(Action(ID_APP_ABOUT)->isEnabled());
    Action(ID_VIEW_PREFERENCES)->trigger();
    Action(ID_APP_ABOUT)->trigger();
    CDialogRunner::SetHandler(previous);
    EXPECT_EQ(shown, (QStringList{ "CPrefsSheet", "CAboutDlg" }));
}

} // namespace

namespace {

// F1 in each dialog of the shell opens a topic of its own.
TEST_F(MainFrameTest, EveryShellDialogHasAHelpTopic)
{
    kivtest::ScriptedPrompter prompter;
    CEditSieveDlg sieve(app->GetDataSources(), prompter);
    CEditOtherDlg fluid(prompter);
    CPrefsSheet prefs(prompter);
    CAboutDlg about;
    // The dialogs are only constructed, not shown, so a help id has to be set by the time the
    // constructor is done.
    const QDialog* dialogs[] = { &sieve, &fluid, &prefs, &about };
    QStringList topics;
    for (const QDialog* dialog : dialogs)
        topics << CHelpMap::Topic(CContextHelp::HelpIdOf(dialog));
    // The topics come in the order of the array above, so a mismatch points to its dialog.
    EXPECT_EQ(topics, (QStringList{ "dialogs.html#sieve", "dialogs.html#fluid", "dialogs.html#preferences",
                                    "dialogs.html#about" }));
}

} // namespace
