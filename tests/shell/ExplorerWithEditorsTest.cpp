#include "editors/EditorCommands.h"
#include "platform/ui/CKivIcons.h"
#include "shell/dialogs/CAboutDlg.h"
#include "model/CItemLists.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "platform/ui/CDialogRunner.h"
#include "res/StringTable.h"
#include "shell/CMainFramePlacement.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"

#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>

namespace {

using kivtest::ExplorerUserTest;
using P = CPrompter;

// Counts the close requests a window receives.
class CloseCounter : public QObject
{
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

class ExplorerWithEditorsTest : public ExplorerUserTest
{
protected:
    QString SamplesWithId(int32_t id) const
    {
        return QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE samples_id = %1").arg(id);
    }
    // Double-clicks the item's row, as a user opens it.
    CEditItemFrame* OpenByDoubleClick(const QString& name)
    {
        EXPECT_TRUE(ClickRow(name));
        QAbstractItemView* view = ShownView();
        const QPoint at = view->visualRect(list->Model().index(RowOf(name), 0)).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        Settle();
        return list->GetEditorCount() > 0 ? EditorOfName(name) : nullptr;
    }
    // A sample stored in a new source A, listed and opened there.
    CEditItemFrame* OpenSandInA()
    {
        const uint8_t a = AddSource(QStringLiteral("A"));
        StoreSample(a, QStringLiteral("Sand"));
        ClickNode(a, KindSample);
        return OpenByDoubleClick(QStringLiteral("Sand"));
    }
    CEditItemFrame* EditorOfName(const QString& name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<CEditItemFrame*>(w);
                editor && editor->isVisible() && editor->GetItem()->GetName() == name)
                return editor;
        return nullptr;
    }
    static void Save(CEditItemFrame& editor)
    {
        editor.Commands().UpdateActions();
        editor.Commands().Action(ID_FILE_SAVE_ITEM)->trigger();
        Settle();
    }
    QString Messages() const { return prompter->messages.join(u'|'); }
};

TEST_F(ExplorerWithEditorsTest, RemovingASourceLeavesNothingActingOnTheNextOne)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const uint8_t b = AddSource(QStringLiteral("B"));
    const int32_t sand = StoreSample(a, QStringLiteral("Sand"));
    // A copy keeps its id.
    ASSERT_TRUE(CItemLists::CopyOrMoveItem(a, KindSample, 0, b, KindSample, 0, sand, false));
    ASSERT_EQ(Count(QStringLiteral("B"), SamplesWithId(sand)), 1);
    ClickNode(a, KindSample);
    ASSERT_GE(RowOf(QStringLiteral("Sand")), 0);

    ASSERT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    NodeKey current;
    ASSERT_TRUE(tree->GetSelection(&current));
    EXPECT_EQ(list->GetDataSource(), current.DataSource());
    EXPECT_EQ(list->GetKind(), current.Kind());
    EXPECT_EQ(Names(), (QStringList{ app->GetDataSources().GetName(1), QStringLiteral("B") }));
    // Whatever the list shows, a delete there does not reach B's copy.
    prompter->answers = { P::IDYES };
    if (ClickRow(QStringLiteral("Sand")))
        PressInList(Qt::Key_Delete);
    EXPECT_EQ(Count(QStringLiteral("B"), SamplesWithId(sand)), 1);
    EXPECT_EQ(Count(QStringLiteral("A"), SamplesWithId(sand)), 1);

    // B, now in A's place, is listed and acted on as itself.
    ClickNode(a, KindSample);
    EXPECT_EQ(Names(), QStringList{ QStringLiteral("Sand") });
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ExplorerWithEditorsTest, ADeleteThatFindsNoRowIsReportedNotAnnounced)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const int32_t sand = StoreSample(a, QStringLiteral("Sand"));
    StoreSample(a, QStringLiteral("Gravel"));
    ClickNode(a, KindSample);
    // Another user deletes it behind the list.
    ASSERT_TRUE(CSample(a, sand, false).Delete(false));
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    prompter->answers = { P::IDYES };
    PressInList(Qt::Key_Delete);
    EXPECT_EQ(prompter->messages,
              (QStringList{ CStringTable::Load(35526), CStringTable::Load(35900) }));
    EXPECT_EQ(Names(), QStringList{ QStringLiteral("Gravel") });
}

TEST_F(ExplorerWithEditorsTest, RemovingASourceBeforeOthersSaysNothingAndTouchesNoFolder)
{
    const uint8_t a = AddSource(QStringLiteral("A"), false);
    AddSource(QStringLiteral("B"), false);
    const uint8_t c = AddSource(QStringLiteral("C"));
    AddSampleFolder(c, 1, QStringLiteral("Pit"));
    const int32_t sand = StoreSample(c, QStringLiteral("Sand"), 1);
    ClickNode(c, KindSample, 1);
    ASSERT_NE(OpenByDoubleClick(QStringLiteral("Sand")), nullptr);
    ClickNode(c, KindSample, 1);
    ClickNode(a);

    ASSERT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
    // The unchanged editor of C, whose number moved, closed as a disconnect
    // closes it.
    EXPECT_EQ(list->GetEditorCount(), 0);
    const uint8_t cNow = c - 1;
    EXPECT_EQ(app->GetDataSources().GetName(cNow), QStringLiteral("C"));
    ASSERT_NE(tree->FindNode(cNow, KindSample, 1), nullptr);
    EXPECT_EQ(tree->FindNode(cNow, KindSample, 1)->text(), QStringLiteral("Pit"));
    Settle();
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Count(QStringLiteral("C"), QStringLiteral("SELECT COUNT(*) FROM kiv_sample_groups")), 1);
    EXPECT_EQ(Count(QStringLiteral("C"), SamplesWithId(sand)), 1);
}

TEST_F(ExplorerWithEditorsTest, RemovingASourceAsksAboutALaterSourcesChangedItemByName)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const uint8_t c = AddSource(QStringLiteral("C"));
    StoreSample(c, QStringLiteral("Sand"));
    ClickNode(c, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_NE(editor, nullptr);
    editor->GetItem()->SetName(QStringLiteral("Sand 2"));
    ClickNode(a);

    prompter->answers = { P::IDCANCEL };
    ASSERT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    EXPECT_EQ(prompter->messages, QStringList{ CStringTable::Load(61501) });
    EXPECT_EQ(prompter->captions, QStringList{ QStringLiteral("Sand [C]") });
    // The refusal keeps everything.
    EXPECT_EQ(app->GetDataSources().GetCount(), 3);
    EXPECT_EQ(list->GetEditorCount(), 1);
    EXPECT_NE(tree->FindNode(c, 0, 0), nullptr);

    prompter->answers = { P::IDNO };
    ASSERT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    EXPECT_EQ(app->GetDataSources().GetCount(), 2);
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("C"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Sand'")), 1);
}

TEST_F(ExplorerWithEditorsTest, DeletingTheLastEditorsItemWithTheExplorerClosedEndsTheProgram)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    CloseCounter counter;
    frame->close(); // hides itself while an editor is open
    Settle();
    ASSERT_FALSE(frame->isVisible());
    frame->installEventFilter(&counter);
    prompter->answers = { P::IDYES };
    editor->Commands().UpdateActions();
    editor->Commands().Action(ID_FILE_DELETE_ITEM)->trigger();
    Settle();
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(counter.closes, 1);
    frame->removeEventFilter(&counter);
}

// How the program ends after the explorer was closed while an editor was open.
enum class Ending { DeleteTheItem, CloseTheEditor };

class HiddenExplorerEndingTest : public ExplorerWithEditorsTest, public testing::WithParamInterface<Ending>
{
};

// Whichever way the program ends while the explorer is hidden, the next
// start finds the placement and splitter the user left the explorer with.
TEST_P(HiddenExplorerEndingTest, StoresThePlacementTheExplorerWasLeftWith)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    frame->setGeometry(QRect(60, 70, 760, 540));
    frame->GetSplitter()->setSizes({ 280, 480 });
    Settle();
    const QString rect = CMainFramePlacement::Of(*frame).RectText();
    frame->close(); // hides itself while an editor is open
    Settle();
    ASSERT_FALSE(frame->isVisible());
    CProfile::RemoveValue(QStringLiteral("Settings"), QStringLiteral("rect"));
    frame->show(); // the user saw it once more, elsewhere
    frame->setGeometry(QRect(90, 100, 700, 500));
    Settle();
    const QString rectLeft = CMainFramePlacement::Of(*frame).RectText();
    const int left = frame->GetSplitter()->sizes().value(0);
    frame->close();
    Settle();
    ASSERT_FALSE(frame->isVisible());
    EXPECT_NE(rectLeft, rect);
    editor->Commands().UpdateActions();
    switch (GetParam()) {
    case Ending::DeleteTheItem:
        prompter->answers = { P::IDYES };
        editor->Commands().Action(ID_FILE_DELETE_ITEM)->trigger();
        break;
    case Ending::CloseTheEditor:
        editor->close();
        break;
    }
    Settle();
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(CProfile::GetString(QStringLiteral("Settings"), QStringLiteral("rect")), rectLeft);
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("LeftViewcxCur"), -1), left);
}

INSTANTIATE_TEST_SUITE_P(Endings, HiddenExplorerEndingTest,
                         testing::Values(Ending::DeleteTheItem, Ending::CloseTheEditor),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param == Ending::DeleteTheItem ? "DeleteTheItem"
                                                                                    : "CloseTheEditor");
                         });

TEST_F(ExplorerWithEditorsTest, AnEditorWhoseFolderWasDeletedSavesInNoFolder)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    AddSampleFolder(a, 1, QStringLiteral("Pit"));
    const int32_t sand = StoreSample(a, QStringLiteral("Sand"), 1);
    ClickNode(a, KindSample, 1);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_NE(editor, nullptr);
    ClickNode(a, KindSample, 1);
    ASSERT_TRUE(Pick(ID_FOLDER_DELETE));
    EXPECT_EQ(editor->GetItem()->GetGroupId(), 0);
    EXPECT_FALSE(editor->GetItem()->IsModified());

    Save(*editor);
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Count(QStringLiteral("A"), SamplesWithId(sand)), 1);
    EXPECT_EQ(Count(QStringLiteral("A"), QStringLiteral("SELECT COUNT(*) FROM kiv_sample_group_samples")), 0);
    kivtest::Type(editor->findChild<QLineEdit*>(QStringLiteral("nameField")), QStringLiteral("Sand 2"));
    Save(*editor);
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Db(QStringLiteral("A")).Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples")),
              QStringLiteral("Sand 2"));
}

TEST_F(ExplorerWithEditorsTest, ARenameInTheListIsKeptByTheEditorsSave)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    PressInList(Qt::Key_F2);
    auto* field = ShownView()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Gravel"));
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    ASSERT_EQ(Names(), QStringList{ QStringLiteral("Gravel") });
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Gravel [A]"));
    EXPECT_FALSE(editor->GetItem()->IsModified());

    Save(*editor);
    EXPECT_EQ(Db(QStringLiteral("A")).Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples")),
              QStringLiteral("Gravel"));
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
}

// A rename confirmed with Return is the key's only act: its editor, its
// grid with the focus, comes forward under the key's release, which opens
// no dialog there.
TEST_F(ExplorerWithEditorsTest, ARenameConfirmedWithReturnOpensNothingInItsEditor)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QTableWidget* grid = editor->GetGridBar()->Grid().Table();
    grid->setFocus(Qt::MouseFocusReason);
    int dialogs = 0;
    const CDialogRunner::Handler saved = CDialogRunner::SetHandler([&dialogs](QDialog& dialog) {
        ++dialogs;
        dialog.reject();
        return dialog.result();
    });
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    PressInList(Qt::Key_F2);
    auto* field = ShownView()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Gravel"));
    // The press renames; the release comes once the editor is in front.
    QTest::keyPress(field, Qt::Key_Return);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyRelease(grid, Qt::Key_Return);
    Settle();
    CDialogRunner::SetHandler(saved);
    EXPECT_EQ(Names(), QStringList{ QStringLiteral("Gravel") });
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(editor->GetItem()->IsModified());
}

TEST_F(ExplorerWithEditorsTest, AMoveInTheExplorerIsKeptByTheEditorsSave)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    AddSampleFolder(a, 1, QStringLiteral("Pit"));
    const int32_t sand = StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    PressInList(Qt::Key_X, Qt::ControlModifier);
    ClickNode(a, KindSample, 1);
    PressInList(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Names(), QStringList{ QStringLiteral("Sand") });
    EXPECT_EQ(editor->GetItem()->GetGroupId(), 1);

    Save(*editor);
    EXPECT_EQ(Db(QStringLiteral("A")).Scalar(
                  QStringLiteral("SELECT group_id FROM kiv_sample_group_samples WHERE samples_id = %1").arg(sand)),
              QStringLiteral("1"));
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ExplorerWithEditorsTest, AnEditorBringsTheHiddenExplorerBackWhereItWas)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    frame->move(140, 90);
    Settle();
    const QPoint where = frame->pos();
    frame->close(); // hides itself while an editor is open
    Settle();
    ASSERT_FALSE(frame->isVisible());
    editor->Commands().UpdateActions();
    QAction* explorer = editor->Commands().Action(ID_WINDOW_EXPLORER);
    ASSERT_TRUE(explorer->isEnabled());
    auto* menu = editor->findChild<QMenu*>(QStringLiteral("windowMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(explorer));
    explorer->trigger();
    Settle();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->pos(), where);
}

TEST_F(ExplorerWithEditorsTest, AClosedGradingPaneComesBackThroughTheViewMenu)
{
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    QDockWidget* pane = editor->GetGridBar();
    ASSERT_NE(pane, nullptr);
    pane->close();
    Settle();
    ASSERT_FALSE(pane->isVisible());
    editor->Commands().UpdateActions();
    QAction* grading = editor->Commands().Action(ID_VIEW_GRADING);
    ASSERT_TRUE(grading->isEnabled());
    grading->trigger();
    Settle();
    EXPECT_TRUE(pane->isVisible());
}

TEST_F(ExplorerWithEditorsTest, HelpWithoutABrowserSaysWhereThePageIs)
{
    // The test platform has no program that opens pages.
    QTest::keyClick(ShownView(), Qt::Key_F1);
    Settle();
    ASSERT_EQ(prompter->messages.size(), 1) << Messages().toStdString();
    EXPECT_TRUE(prompter->messages.first().contains(QStringLiteral("explorer.html")))
        << Messages().toStdString();
}

TEST_F(ExplorerWithEditorsTest, TheWindowsShowTheProgramsOwnIcon)
{
    const QImage own = CKivIcons::ProgramPixmap(32).toImage();
    EXPECT_EQ(frame->windowIcon().pixmap(32, 32).toImage(), own);
    CEditItemFrame* editor = OpenSandInA();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowIcon().pixmap(32, 32).toImage(), own);
    CAboutDlg about;
    auto* icon = about.findChild<QLabel*>(QStringLiteral("iconLabel"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().toImage(), own);
}

// Three sources, a folder, two open editors and the explorer's commands in
// turn; the stored rows are what the user did.
TEST_F(ExplorerWithEditorsTest, JourneyThroughTheExplorersCommandsWithTwoEditorsOpen)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const uint8_t b = AddSource(QStringLiteral("B"));
    const uint8_t c = AddSource(QStringLiteral("C"));
    const int32_t s1 = StoreSample(a, QStringLiteral("S1"));
    const int32_t s2 = StoreSample(a, QStringLiteral("S2"));
    // New Folder under A's samples.
    ClickNode(a, KindSample);
    CDialogRunner::SetHandler([](QDialog& dialog) {
        kivtest::Type(dialog.findChild<QLineEdit*>(), QStringLiteral("Pit"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(Pick(ID_FOLDER_NEW));
    CDialogRunner::SetHandler({});
    ASSERT_EQ(Names(), (QStringList{ QStringLiteral("Pit"), QStringLiteral("S1"), QStringLiteral("S2") }));
    // Two editors.
    CEditItemFrame* first = OpenByDoubleClick(QStringLiteral("S1"));
    CEditItemFrame* second = OpenByDoubleClick(QStringLiteral("S2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // F2: S1 is renamed.
    ASSERT_TRUE(ClickRow(QStringLiteral("S1")));
    PressInList(Qt::Key_F2);
    auto* field = ShownView()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("S1 washed"));
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    // Cut S2, paste it into Pit.
    ASSERT_TRUE(ClickRow(QStringLiteral("S2")));
    PressInList(Qt::Key_X, Qt::ControlModifier);
    ClickNode(a, KindSample, 1);
    PressInList(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Names(), QStringList{ QStringLiteral("S2") });
    // Copy S1 into B.
    ClickNode(a, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("S1 washed")));
    PressInList(Qt::Key_C, Qt::ControlModifier);
    ClickNode(b, KindSample);
    PressInList(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Names(), QStringList{ QStringLiteral("S1 washed") });
    // Remove C, delete the folder Pit.
    ClickNode(c);
    ASSERT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    ClickNode(a, KindSample, 1);
    ASSERT_TRUE(Pick(ID_FOLDER_DELETE));
    // Both editors save what they hold.
    Save(*first);
    Save(*second);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("S1 washed [A]"));
    PressInList(Qt::Key_F5);
    EXPECT_EQ(Names(), (QStringList{ QStringLiteral("S1 washed"), QStringLiteral("S2") }));
    EXPECT_TRUE(prompter->messages.isEmpty()) << Messages().toStdString();

    EXPECT_EQ(app->GetDataSources().GetCount(), 3);
    EXPECT_EQ(Db(QStringLiteral("A")).Query(QStringLiteral("SELECT samples_id, sample_name FROM kiv_samples ORDER BY samples_id")),
              (QList<QStringList>{ { QString::number(s1), QStringLiteral("S1 washed") },
                                   { QString::number(s2), QStringLiteral("S2") } }));
    EXPECT_EQ(Count(QStringLiteral("A"), QStringLiteral("SELECT COUNT(*) FROM kiv_sample_groups")), 0);
    EXPECT_EQ(Count(QStringLiteral("A"), QStringLiteral("SELECT COUNT(*) FROM kiv_sample_group_samples")), 0);
    EXPECT_EQ(Db(QStringLiteral("B")).Query(QStringLiteral("SELECT samples_id, sample_name FROM kiv_samples")),
              (QList<QStringList>{ { QString::number(s1), QStringLiteral("S1 washed") } }));
    EXPECT_EQ(Count(QStringLiteral("C"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples")), 0);
}

} // namespace
