/*
 * Sends keystrokes to a running explorer and its item editors and checks where the keyboard ends
 * up: after a rename ended with Return, after F10 into a menu bar, and after Shift+F10 for a
 * context menu. Each check first activates a window and sets the focus, since the keys go to
 * whatever has it. The fixture stores one sample and one specification in a source, and its
 * helpers hold the steps that the explorer and the editors share. Menus are found as the
 * application's active popup and are closed again before the test goes on.
 */
#include "model/CMix.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/support/InitialSieves.h"

#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <functional>

namespace {

using kivtest::ExplorerUserTest;

class MenuAndRenameKeysTest : public ExplorerUserTest
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        a = AddSource(QStringLiteral("A"));
        StoreSample(a, QStringLiteral("Sand"));
        CSpec spec(a, 0, true);
        spec.SetName(QStringLiteral("Base"));
        spec.AddSieve(kivtest::kSieve19, 0.9, 0.7);
        ASSERT_TRUE(spec.Save());
    }

    // The name stored for the item of that kind.
    QString StoredName(uint8_t kind) const
    {
        // The queries have no condition, so they rely on the source holding a single item of the
        // kind. A kind other than the sample is read as a specification.
        const QString sql = kind == KindSample ? QStringLiteral("SELECT sample_name FROM kiv_samples")
                                               : QStringLiteral("SELECT spec_name FROM kiv_specs");
        return Db(QStringLiteral("A")).Scalar(sql);
    }
    void MakeActive(QWidget* window)
    {
        window->activateWindow();
        // The window system activates a window in its own time, so keys sent without this wait
        // could still reach the previous window.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
    // The object name of the menu that came up while the key was struck
    // (closed again at once), empty when none did.
    static QString MenuShownBy(const std::function<void()>& strike)
    {
        QString shown;
        QTimer watch;
        // The menu is looked for by a timer, because a menu may run an event loop of its own, and
        // then the code after the keystroke would not run until that menu is closed.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->objectName();
                menu->close();
            }
        });
        // The timer has to be running before the key is struck, for the same reason.
        watch.start();
        strike();
        kivtest::KeyStrokesLanded();
        (void)QTest::qWaitFor([&] { return !shown.isEmpty(); }, 300);
        // A menu that comes up late is still caught within 300 ms; after that the answer is an
        // empty name.
        return shown;
    }
    // F10 in the window, from the widget with the focus: the menu bar has
    // the keyboard, its first menu open; Escape leaves the bar, its first
    // menu current and its title drawn marked as while it was open; a
    // second Escape gives the focus back and the title is plain again.
    static void F10WalksTheMenuBar(QMainWindow& window, QWidget* focus)
    {
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QMenuBar* bar = window.menuBar();
        // The place of the first title is measured once, so that all pictures show the same part
        // of the bar and differ only in how the title is drawn.
        const QRect first = bar->actionGeometry(bar->actions().value(0));
        const auto title = [bar, first] { return bar->grab(first).toImage(); };
        // Taken before F10, while the title is still unmarked, as the picture to return to at the
        // end.
        const QImage plain = title();
        kivtest::KeyStrokeLanded(Qt::Key_F10);
        const QImage open = title();
        EXPECT_NE(open, plain) << "the open menu's title is marked";
        ASSERT_NE(bar->activeAction(), nullptr) << "F10 did nothing";
        EXPECT_EQ(bar->activeAction(), bar->actions().value(0));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu, bar->actions().value(0)->menu());
        // This Escape goes to the menu itself and closes only that; the bar keeps the keyboard
        // until the next one.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), bar);
        EXPECT_EQ(bar->activeAction(), bar->actions().value(0));
        EXPECT_EQ(title(), open) << "the title that holds the keyboard is not marked";
        // No widget is named here, so the key goes to the one with the focus, which the checks
        // above found to be the bar.
        kivtest::KeyStrokeLanded(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(title(), plain);
    }

    uint8_t a = 0;
};

struct RenameCase
{
    const char* name;
    uint8_t kind;
    // Whether the item's editor is open during the rename; if so, it has to take over the new name
    // but stay in the background.
    bool editorOpen;
};

// GoogleTest finds this function by its name and prints the case's name in messages, where it
// would otherwise show the raw bytes of the struct.
void PrintTo(const RenameCase& c, std::ostream* os)
{
    *os << c.name;
}

class RenameWithReturnTest : public MenuAndRenameKeysTest, public testing::WithParamInterface<RenameCase>
{
};

// F2, a new name, and the Return a keyboard delivers: the press goes to the
// rename's field, the release to whatever has the focus once the press's
// work is done. The name is stored, nothing opens or comes forward, and the
// focus stays in the list on the renamed item.
TEST_P(RenameWithReturnTest, EndsTheRenameOnly)
{
    const RenameCase& c = GetParam();
    const QString old = c.kind == KindSample ? QStringLiteral("Sand") : QStringLiteral("Base");
    ClickNode(a, c.kind);
    CEditItemFrame* editor = nullptr;
    if (c.editorOpen) {
        editor = OpenByDoubleClick(old);
        ASSERT_NE(editor, nullptr);
    }
    // Counted after the editor that the case asks for has been opened, so a difference at the end
    // can come only from the rename.
    const int editors = list->GetEditorCount();
    MakeActive(frame);
    ASSERT_TRUE(ClickRow(old));
    ShownView()->setFocus();
    kivtest::KeyStrokeLanded(Qt::Key_F2);
    // The rename field is whatever has the focus after F2. If no rename started, the focus is
    // still in the list and the cast gives null.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "F2 started no rename";
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Renamed"));
    // The full keystroke matters: a release that reaches the list after the field has closed must
    // not open the item.
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    Settle();

    EXPECT_EQ(StoredName(c.kind), QStringLiteral("Renamed"));
    EXPECT_EQ(list->GetEditorCount(), editors);
    EXPECT_EQ(QApplication::activeWindow(), frame);
    EXPECT_EQ(QApplication::focusWidget(), ShownView());
    const int row = RowOf(QStringLiteral("Renamed"));
    ASSERT_GE(row, 0);
    // The row is looked up again by the new name, because a sorted list may have moved the item.
    EXPECT_EQ(ShownView()->currentIndex().row(), row);
    EXPECT_TRUE(ShownView()->selectionModel()->isRowSelected(row, {}));
    if (editor) {
        EXPECT_EQ(editor->GetItem()->GetName(), QStringLiteral("Renamed"));
        EXPECT_FALSE(editor->isActiveWindow());
    }
}

// The names become part of the test names, which may hold only letters, digits and underscores,
// hence the words run together.
INSTANTIATE_TEST_SUITE_P(Items, RenameWithReturnTest,
                         testing::Values(RenameCase{ "Sample", KindSample, false },
                                         RenameCase{ "SampleWithItsEditorOpen", KindSample, true },
                                         RenameCase{ "Specification", KindSpec, false },
                                         RenameCase{ "SpecificationWithItsEditorOpen", KindSpec, true }),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

// Walked once from the list and once from the tree, since the second Escape has to return the
// focus to the widget it came from.
TEST_F(MenuAndRenameKeysTest, F10GivesTheExplorersMenuBarTheKeyboard)
{
    ClickNode(a, KindSample);
    MakeActive(frame);
    ShownView()->setFocus();
    F10WalksTheMenuBar(*frame, ShownView());
    tree->setFocus();
    F10WalksTheMenuBar(*frame, tree);
}

TEST_F(MenuAndRenameKeysTest, ShiftF10OpensTheMenuOfTheExplorersListOrTree)
{
    ClickNode(a, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    MakeActive(frame);
    ShownView()->setFocus();
    // The object name tells which menu came up, so a list menu opened while the tree has the focus
    // would be noticed.
    EXPECT_EQ(MenuShownBy([] { kivtest::KeyStroke(Qt::Key_F10, Qt::ShiftModifier); }),
              QStringLiteral("listContextMenu"));
    tree->setFocus();
    EXPECT_EQ(MenuShownBy([] { kivtest::KeyStroke(Qt::Key_F10, Qt::ShiftModifier); }),
              QStringLiteral("treeContextMenu"));
}

class EditorMenuKeysTest : public MenuAndRenameKeysTest, public testing::WithParamInterface<uint8_t>
{
};

// In the sample, mix and specification editors, from their grading grid.
TEST_P(EditorMenuKeysTest, F10AndShiftF10ReachTheMenuBarAndTheGridsMenu)
{
    const uint8_t kind = GetParam();
    QString name = kind == KindSample ? QStringLiteral("Sand") : QStringLiteral("Base");
    if (kind == KindMix) {
        // The fixture stores no mix, so one is made here. It is saved before the node is clicked,
        // so that the list filled by the click already holds it.
        CMix mix(a, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        mix.AddSample(StoreSample(a, QStringLiteral("Gravel")), 1.0, CMix::NoColour, false);
        ASSERT_TRUE(mix.Save());
        name = QStringLiteral("Blend");
    }
    ClickNode(a, kind);
    CEditItemFrame* editor = OpenByDoubleClick(name);
    ASSERT_NE(editor, nullptr);
    MakeActive(editor);
    QTableWidget* grid = editor->GetGridBar()->Grid().Table();
    // The grid has to have the focus for both keys: F10 must give it back there, and Shift+F10
    // must open the grid's own menu.
    grid->setFocus(Qt::TabFocusReason);
    F10WalksTheMenuBar(*editor, grid);
    EXPECT_EQ(MenuShownBy([] { kivtest::KeyStroke(Qt::Key_F10, Qt::ShiftModifier); }), QStringLiteral("gridMenu"));
}

// A pane floated off its editor: F10 there opens the editor's menu bar.
TEST_F(MenuAndRenameKeysTest, F10InAFloatingPaneOpensItsEditorsMenuBar)
{
    ClickNode(a, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_NE(editor, nullptr);
    auto* pane = qobject_cast<QDockWidget*>(editor->GetGridBar());
    ASSERT_NE(pane, nullptr);
    // A floating pane is a window of its own, so it is the pane that has to be activated and not
    // the editor. F10 then starts in a window that is not the one with the menu bar.
    pane->setFloating(true);
    MakeActive(pane);
    QTableWidget* grid = editor->GetGridBar()->Grid().Table();
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    kivtest::KeyStrokeLanded(Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "F10 did nothing";
    // Compared with the editor's first menu, because the explorer's window has a menu bar too and
    // could have answered instead.
    EXPECT_EQ(menu, editor->menuBar()->actions().value(0)->menu());
    // Closes the menu so that no popup is left open when the windows are taken down.
    QTest::keyClick(menu, Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorMenuKeysTest, testing::Values(KindSample, KindMix, KindSpec),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             // The parameter is a bare number, so it is turned into a word that
                             // tells the runs apart in the test names.
                             return std::string(info.param == KindSample ? "Sample"
                                                : info.param == KindMix  ? "Mix"
                                                                         : "Specification");
                         });

} // namespace
