#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// 57601 and 57669 carry prompts in the string table.
const CCommandDef kCommands[] = {
    { 57601, "ID_FILE_OPEN", "&Open File...", "Ctrl+O", 1 },
    { 59392, "ID_VIEW_TOOLBAR", "&Toolbar", "", -1, true },
    { 57634, "ID_EDIT_COPY", "&Copy", "Ctrl+C;Ctrl+Ins", 4 },
};

class CommandTable : public testing::Test
{
protected:
    QMainWindow window;
    CCommandTable table{ &window, kCommands };
    int updates = 0;
    bool copyAllowed = true;

    void SetUp() override
    {
        table.SetUpdater([this] {
            ++updates;
            table.Enable(57601, true);
            table.Enable(57634, copyAllowed);
            table.Enable(59392, true);
        });
    }
};

TEST_F(CommandTable, ActionsCarryTextPromptTipShortcutsAndNames)
{
    QAction* open = table.Action(57601);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->objectName(), "ID_FILE_OPEN");
    EXPECT_EQ(open->text(), "&Open File...");
    EXPECT_EQ(open->statusTip(), "Open an item file");
    EXPECT_EQ(open->whatsThis(), "Open an item file");
    EXPECT_EQ(open->toolTip(), "Open File");
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_FALSE(open->icon().isNull());
    EXPECT_EQ(table.Action(57634)->shortcuts().size(), 2);
    EXPECT_EQ(CCommandTable::IdOf(open), 57601);
    EXPECT_EQ(window.findChild<QAction*>("ID_EDIT_COPY"), table.Action(57634));
}

TEST_F(CommandTable, CommandWithoutHandlerStaysDisabled)
{
    table.Handle(57601, [] {});
    table.UpdateActions();
    EXPECT_TRUE(table.Action(57601)->isEnabled());
    EXPECT_FALSE(table.Action(57634)->isEnabled()); // enabled by the updater, but no target yet
}

TEST_F(CommandTable, UpdaterRunsAfterEachCommandAndBeforeMenus)
{
    int opened = 0;
    table.Handle(57601, [&] {
        ++opened;
        copyAllowed = false;
    });
    table.Handle(57634, [] {});
    table.UpdateActions();
    ASSERT_TRUE(table.Action(57634)->isEnabled());
    const int before = updates;
    table.Execute(57601);
    EXPECT_EQ(opened, 1);
    // Before the command (still available?) and after it.
    EXPECT_EQ(updates, before + 2);
    EXPECT_FALSE(table.Action(57634)->isEnabled());
    table.Execute(57634); // disabled: does nothing

    QMenu menu;
    table.WatchMenu(&menu);
    copyAllowed = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(table.Action(57634)->isEnabled());
}

TEST_F(CommandTable, CheckMarkIsTheUpdatersToSet)
{
    bool shown = true;
    table.Handle(59392, [&] { shown = !shown; });
    table.SetUpdater([&] {
        table.Enable(59392, true);
        table.Check(59392, shown);
    });
    table.UpdateActions();
    EXPECT_TRUE(table.Action(59392)->isChecked());
    table.Execute(59392);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(table.Action(59392)->isChecked());
}

TEST_F(CommandTable, ShortcutRunsTheCommand)
{
    int opened = 0;
    table.Handle(57601, [&] { ++opened; });
    table.UpdateActions();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
}

// A change the states have not caught up with yet (made by no command):
// the shortcut that comes first finds the command gone and runs nothing.
TEST_F(CommandTable, AShortcutBeforeTheStatesCaughtUpRunsNoCommandThatWentAway)
{
    int copies = 0;
    table.Handle(57634, [&] { ++copies; });
    table.UpdateActions();
    copyAllowed = false;
    ASSERT_TRUE(table.Action(57634)->isEnabled());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(table.Action(57634)->isEnabled());
}

TEST_F(CommandTable, ContextHelpTurnsTheNextCommandIntoItsHelp)
{
    QList<QUrl> opened;
    const auto previous = CHelpViewer::SetOpener([&](const QUrl& url) { opened << url; });
    int ran = 0;
    table.Handle(57601, [&] { ++ran; });
    table.UpdateActions();

    CContextHelp::Enter();
    table.Execute(57601);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(CContextHelp::IsActive());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), "explorer.html");
    EXPECT_EQ(opened[0].fragment(), "file-open");

    // A click on a tool button asks for the help of its command.
    QToolBar bar;
    bar.addAction(table.Action(57601));
    bar.show();
    CContextHelp::Enter();
    QTest::mouseClick(bar.widgetForAction(table.Action(57601)), Qt::LeftButton);
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].fragment(), "file-open");

    // Escape ends the mode without help.
    CContextHelp::Enter();
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_FALSE(CContextHelp::IsActive());
    EXPECT_EQ(opened.size(), 2);
    CHelpViewer::SetOpener(previous);
}

// Help on a command that is greyed out, picked from its menu.
TEST_F(CommandTable, ContextHelpOnAGreyedOutMenuCommand)
{
    QList<QUrl> opened;
    const auto previous = CHelpViewer::SetOpener([&](const QUrl& url) { opened << url; });
    table.UpdateActions();
    ASSERT_FALSE(table.Action(57634)->isEnabled());
    QMenu menu;
    menu.addAction(table.Action(57601));
    menu.addAction(table.Action(57634));
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    CContextHelp::Enter();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(table.Action(57634)).center());
    EXPECT_FALSE(CContextHelp::IsActive());
    EXPECT_FALSE(menu.isVisible());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fragment(), "edit-copy");
    CHelpViewer::SetOpener(previous);
}

} // namespace
