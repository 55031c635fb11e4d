#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/print/CItemPrintPreview.h"
#include "model/CMix.h"
#include "model/CSpec.h"
#include "panes/CGradingView.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/PrintUser.h"
#include "tests/support/InitialSieves.h"
#include "tests/support/Mnemonics.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

using kivtest::ExplorerUserTest;
using kivtest::SharedMenuBarMnemonics;
using kivtest::SharedMenuMnemonics;

// The explorer and the three editors over one source holding an item of
// each editor's kind and a folder of samples.
class MenuMnemonicsTest : public ExplorerUserTest
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        a = AddSource(QStringLiteral("A"));
        StoreSample(a, QStringLiteral("Sand"));
        AddSampleFolder(a, 1, QStringLiteral("River"));
        CMix mix(a, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        mix.AddSample(StoreSample(a, QStringLiteral("Gravel")), 1.0, CMix::NoColour, false);
        ASSERT_TRUE(mix.Save());
        CSpec spec(a, 0, true);
        spec.SetName(QStringLiteral("Base"));
        spec.AddSieve(kivtest::kSieve19, 0.9, 0.7);
        ASSERT_TRUE(spec.Save());
    }

    // The window the case names, active, the focus in it.
    QMainWindow* Open(uint8_t kind)
    {
        QMainWindow* window = frame;
        if (kind != KindNone) {
            ClickNode(a, kind);
            window = OpenByDoubleClick(kind == KindSample ? QStringLiteral("Sand")
                                       : kind == KindMix  ? QStringLiteral("Blend")
                                                          : QStringLiteral("Base"));
        }
        if (!window)
            return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        if (!window->isAncestorOf(QApplication::focusWidget()))
            window->centralWidget()->setFocus(Qt::TabFocusReason);
        return window;
    }

    // The letters shared in the menu that came up while the key was
    // struck (closed again at once), after its object name; "nothing"
    // when no menu came.
    static QStringList ClashesInMenuShownBy(const std::function<void()>& strike)
    {
        QStringList clashes{ QStringLiteral("nothing") };
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                clashes = SharedMenuMnemonics(menu, menu->objectName());
                menu->close();
            }
        });
        watch.start();
        strike();
        kivtest::KeyStrokesLanded();
        (void)QTest::qWaitFor([&] { return clashes.value(0) != QStringLiteral("nothing"); }, 300);
        return clashes;
    }
    // A menu made as its widget makes it, then dropped.
    static void ExpectOneLetterEach(QMenu* made)
    {
        const std::unique_ptr<QMenu> menu(made);
        EXPECT_EQ(SharedMenuMnemonics(menu.get(), menu->objectName()), QStringList());
    }

    // The menu the keyboard's menu key opens from that widget.
    static QStringList ClashesInMenuOf(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        return ClashesInMenuShownBy([] { kivtest::KeyStroke(Qt::Key_F10, Qt::ShiftModifier); });
    }

    uint8_t a = 0;
};

struct WindowCase
{
    const char* name;
    uint8_t kind; // KindNone for the explorer
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

const WindowCase kWindows[] = {
    { "Explorer", KindNone },
    { "SampleEditor", KindSample },
    { "MixEditor", KindMix },
    { "SpecificationEditor", KindSpec },
};

const WindowCase kEditors[] = { kWindows[1], kWindows[2], kWindows[3] };

std::string WindowName(const testing::TestParamInfo<WindowCase>& info)
{
    return info.param.name;
}

class MenuBarMnemonicsTest : public MenuMnemonicsTest, public testing::WithParamInterface<WindowCase>
{
};

// The windows that have them: the editors.
class EditorMnemonicsTest : public MenuBarMnemonicsTest
{
};

// The menu bar's titles each underline a letter of their own, and within
// each menu and submenu, as it shows once open, the entries' letters are
// one per entry.
TEST_P(MenuBarMnemonicsTest, TitlesAndTheEntriesOfEachMenuUnderlineALetterEach)
{
    QMainWindow* window = Open(GetParam().kind);
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(kivtest::SharedLetters(kivtest::MenuMnemonics(bar->actions())), QStringList());
    for (QAction* title : bar->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        // Opened as the arrows walk the bar.
        bar->setActiveAction(title);
        ASSERT_TRUE(QTest::qWaitFor([title] { return title->menu()->isVisible(); }));
        EXPECT_EQ(SharedMenuMnemonics(title->menu(), title->text()), QStringList());
        title->menu()->close();
    }
}

// Alt with each title's letter, struck as a keyboard delivers it from the
// window's field: that title's menu opens; Escape closes it and a second
// gives the focus back.
TEST_P(MenuBarMnemonicsTest, AltAndEachTitlesLetterOpensItsMenu)
{
    QMainWindow* window = Open(GetParam().kind);
    ASSERT_NE(window, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QMenuBar* bar = window->menuBar();
    for (QAction* title : bar->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        SCOPED_TRACE(title->text().toStdString());
        const QChar letter = kivtest::MnemonicLetter(title->text());
        ASSERT_FALSE(letter.isNull());
        kivtest::KeyStrokeLanded(Qt::Key(letter.unicode()), Qt::AltModifier);
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(open, title->menu());
        if (open)
            QTest::keyClick(open, Qt::Key_Escape);
        if (QApplication::focusWidget() == bar)
            kivtest::KeyStrokeLanded(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), focus);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuBarMnemonicsTest, testing::ValuesIn(kWindows), WindowName);

// The explorer's context menus: the tree's on every kind of node, the
// list's over each listing with a row selected, and the one its bars and
// splitter show over the list, for each kind.
TEST_F(MenuMnemonicsTest, TheExplorersContextMenusGiveEachEntryItsOwnLetter)
{
    struct Node
    {
        const char* name;
        uint8_t kind;
        uint8_t folder;
    };
    const Node nodes[] = {
        { "Source", KindNone, 0 },   { "Samples", KindSample, 0 }, { "Folder", KindSample, 1 },
        { "Mixes", KindMix, 0 },     { "Specifications", KindSpec, 0 },
        { "Fluids", KindFluid, 0 },  { "Sieves", KindSieve, 0 },
    };
    ASSERT_TRUE(Open(KindNone));
    for (const Node& node : nodes) {
        SCOPED_TRACE(node.name);
        ClickNode(a, node.kind, node.folder);
        EXPECT_EQ(ClashesInMenuOf(tree), QStringList());
        // A row selected: in the kinds listing its kind's New, in a
        // listing of items Open besides.
        if (list->Model().rowCount() > 0) {
            ShownView()->setFocus();
            ShownView()->setCurrentIndex(list->Model().index(list->Model().rowCount() - 1, 0));
        }
        EXPECT_EQ(ClashesInMenuOf(ShownView()), QStringList());
        QWidget* listPane = ShownView();
        ExpectOneLetterEach(frame->CreateContextMenu(listPane->mapToGlobal(listPane->rect().center())));
    }
}

// The editors' own context menus: the graph's, each pane's and the one of
// the panes' and bars' names, as each editor has them.
TEST_P(EditorMnemonicsTest, ContextMenusGiveEachEntryItsOwnLetter)
{
    auto* editor = qobject_cast<CEditItemFrame*>(Open(GetParam().kind));
    ASSERT_NE(editor, nullptr);
    ExpectOneLetterEach(editor->GetGradingView()->CreateContextMenu(editor));
    // The grids' menus name the row they were asked on: each row's.
    CSizeDockFlexBar* grading = editor->GetGridBar();
    for (CSizeDockFlexBar* pane : { grading, editor->GetOthersBar() })
        for (int row = 0; row < pane->Grid().GetRows(); ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            pane->Grid().SetRow(row);
            ExpectOneLetterEach(pane->CreateContextMenu(editor));
        }
    if (auto* sample = qobject_cast<CEditSampleFrame*>(editor))
        ExpectOneLetterEach(sample->GetPieBar()->CreateContextMenu(editor));
    if (auto* mix = qobject_cast<CEditMixFrame*>(editor)) {
        ExpectOneLetterEach(mix->GetPieBar()->CreateContextMenu(editor));
        ExpectOneLetterEach(mix->GetPropsBar()->CreateContextMenu(editor));
        ExpectOneLetterEach(mix->GetCostsBar()->CreateContextMenu(editor));
    }
    EXPECT_EQ(ClashesInMenuShownBy([editor] {
                  QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
                  QApplication::sendEvent(editor, &ask);
              }),
              QStringList());
}

// The print preview stands in the editor under its menu bar: its buttons'
// letters and the titles' are one per control.
TEST_P(EditorMnemonicsTest, ThePrintPreviewsButtonsLeaveTheTitlesTheirLetters)
{
    auto* editor = qobject_cast<CEditItemFrame*>(Open(GetParam().kind));
    ASSERT_NE(editor, nullptr);
    kivtest::PrintToPdfFiles(*app);
    PickInEditor(*editor, ID_FILE_PRINT_PREVIEW);
    CItemPrintPreview* preview = editor->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    QList<QAction*> shown = editor->menuBar()->actions();
    shown << preview->ToolBar().actions();
    EXPECT_EQ(kivtest::SharedLetters(kivtest::MenuMnemonics(shown)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorMnemonicsTest, testing::ValuesIn(kEditors), WindowName);

} // namespace
