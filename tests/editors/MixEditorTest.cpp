/*
 * Drives a mix editor through its commands, dialogs, drops and notices, then checks the mix model,
 * the panes and the messages shown. The common fixture stores two samples, a fluid, a
 * specification and the mix that joins them, and opens that mix in a frame; tests reach the model
 * through the frame, so one must be open before the accessors are used. The first half covers the
 * editor at rest. The second half hooks code into a running fit with RunFit and checks that
 * commands and drops are refused meanwhile, while notices and a close wait for its end.
 * Parameterised suites derive from the same fixture and add their tables of cases.
 */
#include "editors/CEditMixFrame.h"
#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/ItemContainers.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"
#include "platform/ui/NodeKey.h"
#include "db/CDataSources.h"
#include "platform/ui/CCommandTable.h"
#include "res/StringTable.h"
#include "tests/editors/GradingPanesTest.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/DragUser.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace editortest {
namespace {

using P = CPrompter;

// A real mix editor on a SQLite source: a blend of two graded samples and
// a fluid, linked to a specification that wants more of the first sample.
class MixEditorTest : public GradingPanesTest
{
public:
    // For the tables of cases.
    using GradingPanesTest::Pick;
    using GradingPanesTest::prompter;
    using GradingPanesTest::recorder;
    using GradingPanesTest::StoreSample;

    // Stores the parts before the mix, which refers to them by the ids they get when saved. The
    // proportions go to the first sample, the second sample and the water in that order; they are
    // read without a bounds check, so a caller must give at least three. Results are left in
    // members because ASSERT_TRUE can only stand in a function that returns void.
    void StoreBlend(std::vector<double> proportions = { 0.5, 0.3, 0.2 })
    {
        first = StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } });
        second = StoreGradedSample({ { kSieve19, 300.0 }, { kSieve4, 200.0 } });
        spec = StoreLimits({ { kSieve19, 0.95, 0.85 }, { kSieve4, 0.55, 0.45 } });
        // Source 1 holds the blend and its parts; tests that need a foreign item add a second
        // source.
        COther water(1, 0, true);
        water.SetName(QStringLiteral("Water"));
        ASSERT_TRUE(water.Save());
        fluid = water.GetId();
        // Both samples come from the same helper and turn up under the same name, "Crushed rock",
        // so a list of names cannot tell them apart. The order here, samples and then fluid, is
        // the order the tests index: 0 and 1 are samples, 2 is the water.
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        mix.AddSample(first, proportions[0], 0x0000FF, false);
        mix.AddSample(second, proportions[1], 0x00FF00, false);
        mix.AddFluid(fluid, proportions[2], 0xFF0000);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve4);
        mix.AddSpec(spec);
        ASSERT_TRUE(mix.Save());
        mixId = mix.GetId();
    }

    // The events are run once after opening, so that work the frame queued for itself is done
    // before a test looks at panes or selects rows.
    void Open(std::vector<double> proportions = { 0.5, 0.3, 0.2 })
    {
        StoreBlend(proportions);
        frame = OpenStored(KindMix, mixId);
        QApplication::processEvents();
    }

    // The drag list is global and would carry its items into the next test. The scripted dialogs
    // and the editor go before the base fixture is torn down, so the editor is destroyed while the
    // base is still standing.
    void TearDown() override
    {
        g_dragItems.RemoveAll();
        dialogs.reset();
        frame.reset();
        GradingPanesTest::TearDown();
    }

    // The cast is unchecked: it holds only while frame is a mix editor, as it is after Open() or
    // OpenFromFile(KindMix).
    CEditMixFrame& Editor() const { return static_cast<CEditMixFrame&>(*frame); }
    CMix& Mix() const { return *Editor().GetMix(); }
    // Names in the model's own order, so comparing lists also checks where a constituent was
    // inserted.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Mix().GetConstituentCount(); ++i)
            names << Mix().GetConstituent(i)->GetName();
        return names;
    }
    // Adds up plain doubles, so callers compare it with 1 within a tolerance and not exactly.
    double Sum() const
    {
        double sum = 0.0;
        for (int i = 0; i < Mix().GetConstituentCount(); ++i)
            sum += Mix().GetProportion(i);
        return sum;
    }
    // The specification chosen in the band as the user chooses it.
    void ChooseSpec(int entry)
    {
        CAutoWidthCombo* combo = frame->GetSpecCombo();
        ASSERT_NE(combo, nullptr);
        // Changing the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the signal is emitted by hand afterwards. Entry 0 is "<No Specification>";
        // entry 1 is the blend's own specification.
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
        QApplication::processEvents();
    }
    void UnlockEverything() { Pick(*frame, ID_UNLOCK_ALL); }
    CMixFitDlg& FitDialog()
    {
        // A specification comes first, since the fit command is disabled without one. The command
        // is a toggle, so it is picked only when the dialog is missing or hidden; picking it for a
        // visible dialog would hide it.
        ChooseSpec(1);
        if (!Editor().GetFitDlg() || !Editor().GetFitDlg()->isVisible())
            Pick(*frame, ID_FIT_TO_SPEC);
        return *Editor().GetFitDlg();
    }
    // Go with these passes at most; during the first pass's pending input,
    // during runs.
    void RunFit(int passes, const std::function<void()>& during = {})
    {
        // The callback is queued before the click because the click returns only when the fit is
        // over. The zero timer then fires when the fit takes in its pending input, with the dialog
        // as context, so it is dropped if the dialog dies first. Callers may capture locals by
        // reference, as the callback is meant to run before RunFit returns.
        CMixFitDlg& dialog = FitDialog();
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "iterationsEdit"), QString::number(passes));
        if (during)
            QTimer::singleShot(0, &dialog, during);
        QTest::mouseClick(kivtest::Control<QPushButton>(&dialog, "goButton"), Qt::LeftButton);
        // Two rounds, so that what the first round queues in its turn can also run before the test
        // checks anything.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static QStringList MenuTexts(QMenu* menu)
    {
        QStringList texts;
        // Separators are actions too and would show up as extra entries in the comparison.
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
    // Looks the menu up by its Qt object name; an unknown name gives null.
    QMenu* Menu(const char* name) const { return frame->findChild<QMenu*>(QLatin1String(name)); }

    void SelectRow(int row)
    {
        // Makes the row current as well as visible to the commands that act on the selected
        // constituent. A row beyond the end has no item, which leaves nothing current.
        CMegaListCtrl& list = Editor().GetPropsBar()->List();
        list.setCurrentItem(list.topLevelItem(row));
    }

    // Owned here so that TearDown can destroy it at a chosen moment; tests lend it out only as a
    // reference or raw pointer.
    std::unique_ptr<CEditItemFrame> frame;
    // The dialogs' answers, when a test gives them.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The ids below stay 0 until StoreBlend has saved the items, so they mean nothing in a test
    // that opens its mix from a file.
    int32_t first = 0;
    int32_t second = 0;
    int32_t spec = 0;
    int32_t fluid = 0;
    int32_t mixId = 0;
};

TEST_F(MixEditorTest, FivePanesGradingFluidsAndCostsLeftProportionsAndPieAtTheBottom)
{
    Open();
    CEditMixFrame& editor = Editor();
    EXPECT_EQ(editor.dockWidgetArea(editor.GetGridBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(editor.dockWidgetArea(editor.GetOthersBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(editor.dockWidgetArea(editor.GetCostsBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(editor.dockWidgetArea(editor.GetPropsBar()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(editor.dockWidgetArea(editor.GetPieBar()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(editor.GetOthersBar()->windowTitle(), QStringLiteral("Fluids"));
    EXPECT_EQ(editor.GetCostsBar()->windowTitle(), QStringLiteral("Cost Analysis"));
    EXPECT_EQ(editor.GetPieBar()->windowTitle(), QStringLiteral("Breakdown"));
    // Grading above fluids above costs; the pie right of the proportions.
    EXPECT_LT(editor.GetGridBar()->y(), editor.GetOthersBar()->y());
    EXPECT_LT(editor.GetOthersBar()->y(), editor.GetCostsBar()->y());
    EXPECT_LT(editor.GetPropsBar()->x(), editor.GetPieBar()->x());
    EXPECT_EQ(editor.GetPropsBar()->List().GetItemCount(), 3);
    EXPECT_GT(editor.GetCostsBar()->Grid().GetRows(), 1);
    EXPECT_GT(editor.GetOthersBar()->Grid().GetRows(), 1);
    EXPECT_EQ(editor.GetSettingsSection(), QStringLiteral("MIX"));
    // The left column is as wide as the grading's columns.
    EXPECT_GE(editor.GetGridBar()->width(), editor.GetGridBar()->sizeHint().width() - 4);
}

TEST_F(MixEditorTest, TheMenusReadAsTheMixsAndLockAllsKeysAreTextOnly)
{
    Open();
    EXPECT_EQ(MenuTexts(Menu("mixMenu")),
              (QStringList{ "Choose Sie&ves...", "Choose &Specifications...", "&Lock All\tCtrl+L",
                            "&Unlock All\tCtrl+Shift+L", "U&nlock", "L&ock",
                            "&Fit to Specification..." }));
    EXPECT_EQ(MenuTexts(Menu("removeMenu")),
              (QStringList{ "All &Unused", "All &Mixes", "All &Samples", "All &Fluids", "&All" }));
    EXPECT_EQ(MenuTexts(Menu("windowsMenu")),
              (QStringList{ "&Fluids", "&Grading", "P&roportions", "&Pie Chart", "&Cost Analysis" }));
    CCommandTable& c = frame->Commands();
    // The part of a menu text after the tab is only displayed. The action itself must have no
    // shortcut, so Ctrl+L is shown in the menu but not bound through the action.
    EXPECT_TRUE(c.Action(ID_LOCK_ALL)->shortcut().isEmpty());
    EXPECT_TRUE(c.Action(ID_UNLOCK_ALL)->shortcut().isEmpty());
    // Listed without a command behind them.
    for (int id : { ID_REMOVE_ALL_MIXES, ID_REMOVE_ALL_SAMPLES, ID_REMOVE_ALL_FLUIDS,
                    ID_REMOVE_NEARLY_UNUSED })
        EXPECT_FALSE(Enabled(*frame, id)) << id;
    // Spelling out int lets constants of different types stand in one list; a bare braced list
    // would need one common type.
    for (int id : std::initializer_list<int>{ ID_ADD_SAMPLE, ID_ADD_MIX, ID_ADD_FLUID, ID_CHOOSE_SAMPLES, ID_CHOOSE_MIXES,
                    ID_CHOOSE_FLUIDS, ID_REMOVE_ALL, ID_REMOVE_ALL_UNUSED, ID_LOCK_ALL_FLUIDS,
                    ID_VIEW_COSTS, ID_VIEW_PROPORTIONS, ID_SHOW_CONSTITUENTS })
        EXPECT_TRUE(Enabled(*frame, id)) << id;
    EXPECT_FALSE(c.Action(ID_FIT_TO_SPEC)->icon().isNull());
    EXPECT_FALSE(c.Action(ID_VIEW_PROPORTIONS)->icon().isNull());
}

// Remove All Unused keeps exactly 0.05 % and removes what lies below,
// then normalises.
struct UnusedCase
{
    // In StoreBlend's order: first sample, second sample, water.
    std::vector<double> proportions;
    QStringList kept;
};

class MixRemoveUnusedTest : public MixEditorTest, public testing::WithParamInterface<UnusedCase>
{
};

TEST_P(MixRemoveUnusedTest, KeepsWhatContributesAndNormalises)
{
    Open(GetParam().proportions);
    // The removal and the normalising are one command, so the sum is checked without any further
    // step. No question is expected either.
    Pick(*frame, ID_REMOVE_ALL_UNUSED);
    EXPECT_EQ(Names(), GetParam().kept);
    EXPECT_NEAR(Sum(), 1.0, 1e-12);
    EXPECT_EQ(Editor().GetPropsBar()->List().GetItemCount(), GetParam().kept.size());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The first case sits on the limit: 0.0005 is 0.05 % and the water stays. In the second 0.00049 is
// just below, the water goes, and the remaining 0.99951 must be brought back to 1. In the third
// only 0.2 is left, which must become 1 by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixRemoveUnusedTest,
    testing::Values(UnusedCase{ { 0.5, 0.4995, 0.0005 }, { "Crushed rock", "Crushed rock", "Water" } },
                    UnusedCase{ { 0.5, 0.49951, 0.00049 }, { "Crushed rock", "Crushed rock" } },
                    UnusedCase{ { 0.0, 0.2, 0.0 }, { "Crushed rock" } }));

TEST_F(MixEditorTest, RemoveAllEmptiesTheMixWithoutAsking)
{
    Open();
    Pick(*frame, ID_REMOVE_ALL);
    EXPECT_EQ(Mix().GetConstituentCount(), 0);
    EXPECT_EQ(Editor().GetPropsBar()->List().GetItemCount(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The command gives no warning, but the change is still marked, so the mix counts as unsaved.
    EXPECT_TRUE(Mix().IsModified());
}

TEST_F(MixEditorTest, LocksFollowTheirKindAndMarkNothing)
{
    Open();
    CMegaListCtrl& rows = Editor().GetPropsBar()->List();
    // Starts from a known state, since the checks that follow are about which locks each command
    // touches. The model's lock and the row's check mark are compared side by side.
    Pick(*frame, ID_UNLOCK_ALL);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(Mix().GetLock(row));
        EXPECT_EQ(rows.GetCheck(row, CSizeDockPropsBar::ColLocked), 0);
    }
    Pick(*frame, ID_LOCK_ALL_FLUIDS);
    EXPECT_FALSE(Mix().GetLock(0));
    EXPECT_FALSE(Mix().GetLock(1));
    EXPECT_TRUE(Mix().GetLock(2));
    EXPECT_EQ(rows.GetCheck(2, CSizeDockPropsBar::ColLocked), 1);
    // Locking the samples and unlocking the fluids turns the state round, from only row 2 locked
    // to only rows 0 and 1 locked, so a command that reached the wrong kind would show.
    Pick(*frame, ID_LOCK_ALL_SAMPLES);
    Pick(*frame, ID_UNLOCK_ALL_FLUIDS);
    EXPECT_TRUE(Mix().GetLock(0));
    EXPECT_TRUE(Mix().GetLock(1));
    EXPECT_FALSE(Mix().GetLock(2));
    // The blend contains no mix, so this command must leave the samples' locks as they are.
    Pick(*frame, ID_UNLOCK_ALL_MIXES);
    EXPECT_TRUE(Mix().GetLock(0)) << "a sample is no mix";
    // Checked before the removal below, which does mark the mix as modified and would hide a lock
    // command that did the same.
    EXPECT_FALSE(Mix().IsModified());
    // An empty mix: nothing to lock.
    Pick(*frame, ID_REMOVE_ALL);
    Pick(*frame, ID_LOCK_ALL);
    EXPECT_EQ(rows.GetItemCount(), 0);
}

TEST_F(MixEditorTest, ConstituentDetailsShowsAndHidesTheGridsColumns)
{
    Open();
    CSizeDockGridBar& grid = *frame->GetGridBar();
    // Sets the starting state by hand, so the column count taken next is the narrow one whatever
    // the pane began with.
    grid.SetShowConstit(false);
    grid.Refill();
    const int narrow = grid.Grid().GetCols();
    Pick(*frame, ID_SHOW_CONSTITUENTS);
    EXPECT_TRUE(grid.GetShowConstit());
    // Two columns for three constituents: the two samples have a grading, the water has none.
    EXPECT_EQ(grid.Grid().GetCols(), narrow + 2) << "one column per graded constituent";
    frame->Commands().UpdateActions();
    EXPECT_TRUE(frame->Commands().Action(ID_SHOW_CONSTITUENTS)->isChecked());
    Pick(*frame, ID_SHOW_CONSTITUENTS);
    EXPECT_EQ(grid.Grid().GetCols(), narrow);
    EXPECT_FALSE(frame->Commands().Action(ID_SHOW_CONSTITUENTS)->isChecked());
}

TEST_F(MixEditorTest, FitToSpecificationNeedsAChosenSpecificationAndTogglesItsDialog)
{
    Open();
    ChooseSpec(0);
    EXPECT_FALSE(Enabled(*frame, ID_FIT_TO_SPEC)) << "<No Specification>";
    // Calls the handler straight past the disabled action. It must refuse by itself, and no dialog
    // may be created on the way.
    Editor().OnFitToSpec();
    EXPECT_EQ(Editor().GetFitDlg(), nullptr);
    ChooseSpec(1);
    Pick(*frame, ID_FIT_TO_SPEC);
    ASSERT_NE(Editor().GetFitDlg(), nullptr);
    EXPECT_TRUE(Editor().GetFitDlg()->isVisible());
    frame->Commands().UpdateActions();
    EXPECT_TRUE(frame->Commands().Action(ID_FIT_TO_SPEC)->isChecked());
    // Kept to compare later: hiding must not destroy the dialog, and the editor must still hand
    // out the same object.
    CMixFitDlg* dialog = Editor().GetFitDlg();
    Pick(*frame, ID_FIT_TO_SPEC);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Editor().GetFitDlg(), dialog) << "kept, only hidden";
    frame->Commands().UpdateActions();
    EXPECT_FALSE(frame->Commands().Action(ID_FIT_TO_SPEC)->isChecked());
    Pick(*frame, ID_FIT_TO_SPEC);
    // The dialog's Close hides it through the editor.
    QTest::mouseClick(kivtest::Control<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MixEditorTest, AFitFromTheMenuLowersTheDeviationAndKeepsTheSum)
{
    Open();
    UnlockEverything();
    ChooseSpec(1);
    // Counted from 0 in the mix, while the combo box counts from 1 because of its "<No
    // Specification>" entry; entry 1 there is specification 0 here. Read before the fit, as the
    // fit overwrites the proportions it is worked out from.
    const double before = Mix().SpecDeviation(0);
    RunFit(100);
    EXPECT_LT(Mix().SpecDeviation(0), before);
    // The tolerance is wider than elsewhere in these tests, since up to 100 passes have worked on
    // the proportions.
    EXPECT_NEAR(Sum(), 1.0, 1e-9);
    EXPECT_FALSE(kivtest::Control<QLineEdit>(Editor().GetFitDlg(), "deviationEdit")->text().isEmpty());
    EXPECT_TRUE(Mix().IsModified());
}

TEST_F(MixEditorTest, ClosingWritesTheFitDialogsSettingsEvenWhenTheCloseIsCancelled)
{
    Open();
    CMixFitDlg& dialog = FitDialog();
    kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "iterationsEdit"), QStringLiteral("7"));
    QTest::mouseClick(kivtest::Control<QPushButton>(&dialog, "goButton"), Qt::LeftButton);
    // Moved after the run, so the position to be written is the one at closing time.
    dialog.move(140, 150);
    TypeName(*frame, QStringLiteral("Renamed")); // modified: the close asks
    // Cancel keeps the editor open, so CloseFrame() returns false. The settings must have been
    // written all the same, before or in spite of that answer.
    prompter.answers = { P::IDCANCEL };
    EXPECT_FALSE(Editor().CloseFrame());
    const QString section = QStringLiteral("CMixFitDlg");
    // The fallback 0 differs from the 7 typed above, so a missing entry fails the check instead of
    // passing by chance.
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("m_nIterations"), 0), 7);
    // Compared with the dialog's real position and not with 140 and 150, because the window system
    // may place a window elsewhere than asked.
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("left"), 0), dialog.pos().x());
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("top"), 0), dialog.pos().y());
    // Only the presence of the entry matters here; its value depends on the dialog's default.
    EXPECT_TRUE(CProfile::Contains(section, QStringLiteral("m_bUnlockedOnly")));
}

// The checks before a save, in their order.
struct ValidateCase
{
    const char* name;
    // How many constituents are left when the save is tried; the blend starts with three.
    int constituents;
    // Whether another mix is stored under the name "Taken" beforehand.
    bool duplicate;
    // The string table id of the refusal, or 0 when the save must succeed.
    unsigned message;
};

class MixValidateTest : public MixEditorTest, public testing::WithParamInterface<ValidateCase>
{
};

TEST_P(MixValidateTest, RefusesWithItsMessage)
{
    const ValidateCase& c = GetParam();
    Open();
    if (c.duplicate)
        StoreItem(KindMix, QStringLiteral("Taken"));
    // Takes constituents from the front of the model, so the water stays to the last. With 2
    // wanted, one sample is removed and the loop stops at 2 > 2; with 3 wanted nothing is removed.
    while (Mix().GetConstituentCount() > c.constituents)
        Mix().RemoveConstituentAt(0);
    // Typed after the removals and for each case, so the mix has an unsaved change even when no
    // constituent was taken out.
    TypeName(*frame, QString::fromLatin1(c.name));
    Pick(*frame, ID_FILE_SAVE_ITEM);
    if (c.message == 0) {
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
        EXPECT_FALSE(Mix().IsModified());
        return;
    }
    // Exactly one message: the checks stop at the first failure. The mix must stay modified, as
    // nothing was stored.
    ASSERT_EQ(prompter.messages, QStringList{ CStringTable::Load(c.message) });
    EXPECT_EQ(prompter.icons, QList<P::Icon>{ P::Error });
    EXPECT_TRUE(Mix().IsModified());
}

// Each of the first three cases breaks one rule alone: no name, a name already taken, a single
// constituent. "Pair" shows that two constituents are enough.
INSTANTIATE_TEST_SUITE_P(Checks, MixValidateTest,
                         testing::Values(ValidateCase{ "", 3, false, 35546 },
                                         ValidateCase{ "Taken", 3, true, 35552 },
                                         ValidateCase{ "Lone", 1, false, 35555 },
                                         ValidateCase{ "Pair", 2, false, 0 }));

TEST_F(MixEditorTest, ADropOfThreeSamplesSkipsTheInvalidOneWithOneMessage)
{
    Open();
    // The valid samples stand before and after the invalid one in the drag list, so the test shows
    // that a refusal does not end the loop over the items.
    const int32_t a = StoreSample(QStringLiteral("Alpha"));
    // One sieve makes no grading.
    CSample thin(1, 0, true);
    thin.SetName(QStringLiteral("Thin"));
    thin.SetGrossMass(1000.0);
    thin.AddSieve(kSieve19, 100.0);
    ASSERT_TRUE(thin.Save());
    const int32_t invalid = thin.GetId();
    const int32_t c = StoreSample(QStringLiteral("Gamma"));
    g_dragItems.RemoveAll();
    for (int32_t id : { a, invalid, c })
        g_dragItems.Add(1, KindSample, id);
    // The data pointer is null: the dropped items are read from the global drag list filled above.
    // The drop counts as accepted although one of its items was refused.
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    g_dragItems.RemoveAll();
    QApplication::processEvents();
    // New samples are placed behind the existing samples and ahead of the fluid, in the order they
    // were dragged.
    EXPECT_EQ(Names(), (QStringList{ "Crushed rock", "Crushed rock", "Alpha", "Gamma", "Water" }));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], CStringTable::Format(35488, { CDataSources::GetKindNoun(KindSample), QStringLiteral("Thin") }));
    EXPECT_EQ(Editor().GetPropsBar()->List().GetItemCount(), 5);
}

// From the keyboard alone: Add Sample from the menu, Return on a folder
// opens it, Return on its sample adds it and closes the dialog; the key's
// release, landing back in the editor's grid, opens nothing.
TEST_F(MixEditorTest, ASampleInAFolderIsAddedWithTheKeyboardAlone)
{
    Open();
    const int32_t quarried = StoreSample(QStringLiteral("Quarried"));
    // Group 4 is created and then linked to the sample by the same number, which puts "Quarried"
    // inside the folder "Quarry".
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO kiv_sample_groups VALUES (4, 'Quarry')")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples VALUES (4, %1)").arg(quarried)));
    // Key events go to the focused widget of the active window, so the frame must be active before
    // the grid can take the focus and get it back when the dialog closes.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->GetGridBar()->Grid().Table()->setFocus(Qt::MouseFocusReason);
    QStringList shown;
    {
        ScriptedDialogs script([&shown](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            kivtest::ShowActive(&dialog);
            auto* list = kivtest::Control<QTreeWidget>(&dialog, "availableList");
            list->setFocus(Qt::TabFocusReason);
            // An empty list has no current item; the empty text then fails the comparison instead
            // of crashing the test.
            const auto entry = [list] { return list->currentItem() ? list->currentItem()->text(0) : QString(); };
            kivtest::KeyStrokeLanded(Qt::Key_Home);
            EXPECT_EQ(entry(), QStringLiteral("Quarry"));
            kivtest::KeyStrokeLanded(Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << "the folder's Return confirmed the dialog";
            // Opening the folder changes the list, so the position is set afresh: Home goes to the
            // first entry and Down to the one after it, which is the sample.
            kivtest::KeyStrokeLanded(Qt::Key_Home);
            kivtest::KeyStrokeLanded(Qt::Key_Down);
            EXPECT_EQ(entry(), QStringLiteral("Quarried"));
            kivtest::KeyStroke(Qt::Key_Return);
            return dialog.result();
        });
        Pick(*frame, ID_ADD_SAMPLE);
        // Still inside the block, so the script is alive when the last key's release arrives. A
        // second dialog opened by it would add another name to the list checked below.
        kivtest::KeyStrokesLanded();
    }
    EXPECT_EQ(shown, QStringList{ QStringLiteral("CAddSampleDlg") });
    EXPECT_TRUE(Names().contains(QStringLiteral("Quarried"))) << Names().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(QLatin1Char('|')).toStdString();
}

// Choose Samples from the keyboard: an available sample selected, the focus
// in its list, Return is OK's. The dialog closes with the mix's samples as
// they were; nothing was added on the way.
TEST_F(MixEditorTest, ReturnInChooseSamplesListIsOk)
{
    Open();
    StoreSample(QStringLiteral("Quarried"));
    const QStringList before = Names();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->GetGridBar()->Grid().Table()->setFocus(Qt::MouseFocusReason);
    QStringList shown;
    // Neither Accepted nor Rejected, so the check below also fails if the dialog was never run.
    int result = -1;
    {
        ScriptedDialogs script([&](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            kivtest::ShowActive(&dialog);
            auto* list = kivtest::Control<QTreeWidget>(&dialog, "availableList");
            list->setFocus(Qt::TabFocusReason);
            kivtest::KeyStrokeLanded(Qt::Key_End);
            // End moves the current entry; if that alone selected nothing, Space selects it. The
            // test needs a selected sample, to show that Return does not add it.
            if (list->selectedItems().isEmpty())
                kivtest::KeyStrokeLanded(Qt::Key_Space);
            EXPECT_EQ(list->currentItem() ? list->currentItem()->text(0) : QString(), QStringLiteral("Quarried"));
            kivtest::KeyStroke(Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible()) << "Return in the list left the dialog open";
            result = dialog.result();
            return dialog.result();
        });
        Pick(*frame, ID_CHOOSE_SAMPLES);
        kivtest::KeyStrokesLanded();
    }
    EXPECT_EQ(shown, QStringList{ QStringLiteral("CManageSamplesDlg") });
    EXPECT_EQ(result, QDialog::Accepted);
    // The selected sample must not have been taken along by OK.
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(QLatin1Char('|')).toStdString();
}

// The fit dialog's Tab goes as it reads: the options, the numbers, the
// buttons (Stop disabled while no fit runs).
TEST_F(MixEditorTest, TheFitDialogsTabReadsInOrder)
{
    Open();
    CMixFitDlg& dialog = FitDialog();
    kivtest::ShowActive(&dialog);
    // This local hides the fixture's member of the same name, which is a sample id.
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    // The widget that has the focus at the start is put in front of those the Tab key visits after
    // it, so the list covers the whole round.
    EXPECT_EQ(QStringList{ first->objectName() } + kivtest::TabVisits(),
              (QStringList{ "unlockedOnlyCheck", "realTimeCheck", "iterationsEdit", "deviationEdit", "closeButton",
                            "helpButton", "goButton" }));
}

TEST_F(MixEditorTest, ADropFromAnotherSourceIsRefused)
{
    Open();
    const uint8_t site = AddSecondSource();
    g_dragItems.RemoveAll();
    // Stored in the second source and dragged with that source's number, so it is a valid sample
    // whose only defect is where it comes from.
    g_dragItems.Add(site, KindSample, StoreSample(QStringLiteral("Elsewhere"), site));
    EXPECT_FALSE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    g_dragItems.RemoveAll();
    QApplication::processEvents();
    EXPECT_EQ(Mix().GetConstituentCount(), 3);
}

TEST_F(MixEditorTest, DroppedMixesAreCheckedAndADroppedSpecificationKeepsTheChoice)
{
    Open();
    // A mix of mixes cannot be contained.
    const int32_t inner = StoreMix(QStringLiteral("Inner"), StoreSample(QStringLiteral("S")));
    CMix outer(1, 0, true);
    outer.SetName(QStringLiteral("Outer"));
    outer.AddMix(inner, 1.0, CMix::NoColour, false);
    ASSERT_TRUE(outer.Save());
    g_dragItems.RemoveAll();
    // The refused mix comes first and the allowed one second, so the accepted drop proves that the
    // loop goes on after the message. Outer is refused for containing Inner, while Inner holds
    // only a sample.
    g_dragItems.Add(1, KindMix, outer.GetId());
    g_dragItems.Add(1, KindMix, inner);
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages, QStringList{ CStringTable::Format(35566, { QStringLiteral("Outer") }) });
    // Mixes are listed ahead of the samples, so the new one is at the front.
    EXPECT_EQ(Names().first(), QStringLiteral("Inner"));

    ChooseSpec(1);
    const int32_t other = StoreSpec(QStringLiteral("Other"));
    g_dragItems.RemoveAll();
    g_dragItems.Add(1, KindSpec, other);
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    g_dragItems.RemoveAll();
    QApplication::processEvents();
    CAutoWidthCombo* combo = frame->GetSpecCombo();
    // The entries are "<No Specification>", the blend's specification and the dropped one.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Other"));
    // The entry's data is the specification's index in the mix, one less than its place in the
    // combo box: entry 2 carries 1.
    EXPECT_EQ(combo->itemData(2).toInt(), 1);
    EXPECT_EQ(combo->currentIndex(), 1) << "the choice stays";
}

TEST_F(MixEditorTest, ASavedConstituentIsReloadedWithItsNewFluidOnce)
{
    Open();
    COther oilFluid(1, 0, true);
    oilFluid.SetName(QStringLiteral("Oil"));
    ASSERT_TRUE(oilFluid.Save());
    const int32_t oil = oilFluid.GetId();
    // A second object for the same stored sample stands in for another editor. Saving it leaves
    // the open mix with outdated details until the notice arrives.
    CSample elsewhere(1, first, false);
    ASSERT_TRUE(elsewhere.LoadDetails());
    elsewhere.AddFluid(oil, 50.0, CSample::NoColour);
    elsewhere.SetCost(20.0);
    ASSERT_TRUE(elsewhere.Save()) << prompter.messages.join(u'|').toStdString();
    // The notice names the source and the kind in its key, and the item's id separately. All three
    // must match a constituent for the editor to react, as the two notices at the end show.
    CKivNotice saved(WM_KIV_ITEMSAVED, NodeKey(1, KindSample, 0).Value(), first);
    QApplication::sendEvent(frame.get(), &saved);
    QApplication::processEvents();
    ASSERT_EQ(prompter.messages,
              QStringList{ "One of the constituents of this mix has been modified and must be reloaded." });
    EXPECT_EQ(prompter.captions, QStringList{ "Constituent Modified" });
    EXPECT_EQ(prompter.icons, QList<P::Icon>{ P::NoIcon });
    const CItemArray* fluids = Mix().CollectFluids();
    // FindById gives an index, so 0 is a hit and a negative number means not found.
    EXPECT_GE(fluids->FindById(oil), 0) << "the new fluid counts";
    bool shown = false;
    CFlexGrid& grid = Editor().GetOthersBar()->Grid();
    // Searches the first column of all rows, since the test does not rely on where the new fluid
    // is listed.
    for (int row = 0; row < grid.GetRows(); ++row)
        shown = shown || grid.GetTextMatrix(row, 0) == QStringLiteral("Oil");
    EXPECT_TRUE(shown) << "the fluids pane holds it";
    // Another item of that id, or of another source, is nobody here.
    CKivNotice other(WM_KIV_ITEMSAVED, NodeKey(1, KindFluid, 0).Value(), first);
    QApplication::sendEvent(frame.get(), &other);
    CKivNotice site(WM_KIV_ITEMSAVED, NodeKey(2, KindSample, 0).Value(), first);
    QApplication::sendEvent(frame.get(), &site);
    // Still the one message from the real change: the wrong kind and the wrong source were both
    // ignored.
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(MixEditorTest, ADeletedConstituentGoesAndTheNextSaveStoresTheRest)
{
    Open();
    // The explorer's delete takes the sample out of the stored mix first.
    prompter.answers = { P::IDOK };
    // Deleting asks a question of its own, which takes the answer set above. What it recorded is
    // cleared next, so the later checks see only what the editor says.
    ASSERT_TRUE(CSample(1, second, false).Delete(false));
    prompter.messages.clear();
    prompter.captions.clear();
    CKivNotice deleted(WM_KIV_ITEMDELETED, NodeKey(1, KindSample, 0).Value(), second);
    QApplication::sendEvent(frame.get(), &deleted);
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages,
              QStringList{ "One of the constituents of this mix has been deleted and must be removed from this mix." });
    EXPECT_EQ(prompter.captions, QStringList{ "Constituent Deleted" });
    EXPECT_EQ(Names(), (QStringList{ "Crushed rock", "Water" }));
    // With the second sample gone, 0.5 + 0.2 = 0.7 is left, and the editor has brought the sum
    // back to 1.
    EXPECT_NEAR(Sum(), 1.0, 1e-12);
    EXPECT_EQ(Editor().GetPropsBar()->List().GetItemCount(), 2);
    Pick(*frame, ID_FILE_SAVE_ITEM);
    // Still only the notice's message: the save met no problem with the constituent that no longer
    // exists.
    EXPECT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u'|').toStdString();
    EXPECT_FALSE(Mix().IsModified());
    // A mix's samples and fluids are stored in separate tables, so the full proportion is the sum
    // over both.
    EXPECT_NEAR(Query(QStringLiteral("SELECT SUM(proportion) FROM kiv_mix_samples WHERE mixes_id = %1").arg(mixId)).toDouble()
                    + Query(QStringLiteral("SELECT SUM(proportion) FROM kiv_mix_others WHERE mixes_id = %1").arg(mixId)).toDouble(),
                1.0, 1e-9);
    // A sample whose id is the fluid's: not this mix's.
    CKivNotice namesake(WM_KIV_ITEMDELETED, NodeKey(1, KindSample, 0).Value(), fluid);
    QApplication::sendEvent(frame.get(), &namesake);
    EXPECT_EQ(Mix().GetConstituentCount(), 2);
}

TEST_F(MixEditorTest, RemovingTheSelectedConstituentOrFluidAsksFirst)
{
    Open();
    SelectRow(1);
    // Used up in order: No for the first command, which must change nothing, and Yes for the
    // second.
    prompter.answers = { P::IDNO, P::IDYES };
    Pick(*frame, ID_REMOVE_CONSTITUENT);
    EXPECT_EQ(Mix().GetConstituentCount(), 3);
    // Selected again, so the second command has its row whatever the first did to the selection.
    // Both commands ask the same question.
    SelectRow(1);
    Pick(*frame, ID_REMOVE_SAMPLE);
    EXPECT_EQ(prompter.messages, (QStringList{ "Remove 'Crushed rock' from this mix?",
                                               "Remove 'Crushed rock' from this mix?" }));
    EXPECT_EQ(Mix().GetConstituentCount(), 2);
    EXPECT_NEAR(Sum(), 1.0, 1e-12);
}

TEST_F(MixEditorTest, AReadOnlyMixRefusesItsChangesSilently)
{
    frame = OpenFromFile(KindMix);
    QApplication::processEvents();
    const int before = Mix().GetConstituentCount();
    // The handlers are called directly, past the disabled commands, so each has to refuse a
    // read-only mix by itself.
    Editor().DeleteFluid();
    Editor().RemoveAll();
    Editor().RemoveAllUnused();
    Editor().OnFitToSpec();
    EXPECT_EQ(Mix().GetConstituentCount(), before);
    EXPECT_EQ(Editor().GetFitDlg(), nullptr);
    EXPECT_FALSE(Enabled(*frame, ID_ADD_SAMPLE));
    EXPECT_FALSE(Enabled(*frame, ID_FIT_TO_SPEC));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// --- while a fit runs -------------------------------------------------------------------

// A user's click on a command: its tool-bar button when the tool bar has
// one, else its entry in the menu that holds it, opened.
void ClickCommand(CEditItemFrame& frame, int id)
{
    QAction* action = frame.Commands().Action(id);
    // A hidden tool bar's button cannot be clicked by a user, so only a visible one counts;
    // otherwise the search goes on to the menus.
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    for (QMenu* menu : frame.findChildren<QMenu*>()) {
        if (!menu->actions().contains(action))
            continue;
        // popup() returns at once, where exec() would wait for the user. The menu has to be shown
        // first so that the entry has a place to click on.
        menu->popup(frame.mapToGlobal(QPoint(20, 20)));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // A click on a disabled entry need not close the menu, and one left open would catch the
        // input that follows.
        menu->close();
        return;
    }
    // Without this a command that has no button or entry would pass, because its test expects
    // nothing to happen.
    ADD_FAILURE() << "no button or entry for " << id;
}

// Every command that changes the constituent lists is disabled while a
// fit runs: a click on it does nothing then, and nothing of it happens
// once the fit has returned.
struct HeldCommand
{
    const char* name;
    int id;
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const HeldCommand& command, std::ostream* out)
{
    *out << command.name;
}

class MixFitCommandTest : public MixEditorTest, public testing::WithParamInterface<HeldCommand>
{
protected:
    // The mix open and unlocked, a sample stored that an add could take,
    // the first row selected; a dialog that still came would be cancelled,
    // a question answered Yes.
    void Prepare()
    {
        Open();
        UnlockEverything();
        StoreSample(QStringLiteral("Late"));
        // Held in a member so that it outlives this function and still counts dialogs after the
        // fit.
        dialogs = std::make_unique<ScriptedDialogs>([](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        // Two answers, as the tests issue the command twice. With Yes waiting, a command that
        // slipped through would really change the mix and be noticed.
        prompter.answers = { P::IDYES, P::IDYES };
        // Gives the command that removes the selected constituent something to act on, so it is
        // enabled before the fit.
        SelectRow(0);
    }
    QList<double> Proportions()
    {
        QList<double> proportions;
        for (int i = 0; i < Mix().GetConstituentCount(); ++i)
            proportions << Mix().GetProportion(i);
        return proportions;
    }
    // Nothing of the command happened, during the fit or after it: no
    // dialog, no question, the same constituents, the fitted proportions.
    void ExpectNothingOfIt(const QStringList& names, const QList<double>& fitted)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(dialogs->runs, 0) << "no dialog, during the fit or after it";
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(Proportions(), fitted) << "the fitted proportions stay";
    }
};

TEST_P(MixFitCommandTest, IsDisabledDuringTheFitAndNothingOfItHappensAfterwards)
{
    Prepare();
    const int id = GetParam().id;
    EXPECT_TRUE(Enabled(*frame, id)) << "offered before the fit";
    const QStringList names = Names();
    bool disabled = false;
    // Starts as true so that a command without a tool-bar button passes; one enabled button is
    // enough to turn it false.
    bool buttonsDisabled = true;
    RunFit(20, [&] {
        // A failure here leaves only the callback, not the test. disabled then stays false and the
        // check after the fit fails as well.
        ASSERT_TRUE(Mix().IsFitRunning());
        QAction* action = frame->Commands().Action(id);
        disabled = !action->isEnabled();
        for (QToolBar* bar : frame->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action))
                buttonsDisabled = buttonsDisabled && !button->isEnabled();
        ClickCommand(*frame, id);
        ClickCommand(*frame, id);
        QApplication::processEvents();
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(buttonsDisabled);
    ExpectNothingOfIt(names, Proportions());
    EXPECT_TRUE(Enabled(*frame, id)) << "offered again after the fit";
}

// A command that reaches its handler during the fit by another road than
// its disabled button or entry (a key, an action queued before the fit
// began): it does not run, and nothing of it happens once the fit has
// returned.
TEST_P(MixFitCommandTest, ReachingItsHandlerDuringTheFitItDoesNotRun)
{
    Prepare();
    const QStringList names = Names();
    QAction* action = frame->Commands().Action(GetParam().id);
    ASSERT_NE(action, nullptr);
    bool fitting = false;
    // QAction::trigger() does nothing on a disabled action. Emitting the signal itself gets past
    // that, so the refusal has to come from behind it.
    RunFit(20, [&] {
        fitting = Mix().IsFitRunning();
        // What the action's trigger hands the command table, met directly
        // and through the queue.
        emit action->triggered(false);
        QMetaObject::invokeMethod(action, [action] { emit action->triggered(false); }, Qt::QueuedConnection);
        // Delivers the queued signal now, while the fit is still waiting for this callback to
        // return.
        QApplication::processEvents();
    });
    EXPECT_TRUE(fitting) << "the handler was reached during the fit";
    ExpectNothingOfIt(names, Proportions());
}

// The last argument makes the test names from the table, so each name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, MixFitCommandTest,
    testing::Values(HeldCommand{ "AddSample", ID_ADD_SAMPLE }, HeldCommand{ "RemoveAll", ID_REMOVE_ALL },
                    HeldCommand{ "Revert", ID_FILE_REVERT },
                    HeldCommand{ "ChooseSamples", ID_CHOOSE_SAMPLES },
                    HeldCommand{ "RemoveConstituent", ID_REMOVE_CONSTITUENT },
                    HeldCommand{ "RemoveAllUnused", ID_REMOVE_ALL_UNUSED },
                    HeldCommand{ "AddSieve", ID_ADD_SIEVE },
                    HeldCommand{ "ChooseSpecs", ID_CHOOSE_SPECS },
                    HeldCommand{ "Delete", ID_FILE_DELETE_ITEM }),
    [](const testing::TestParamInfo<HeldCommand>& info) { return std::string(info.param.name); });

TEST_F(MixEditorTest, ADropDuringAFitIsRefusedAndNothingIsAddedAfterwards)
{
    Open();
    UnlockEverything();
    std::unique_ptr<QMimeData> data(NewItemDragData());
    g_dragItems.Add(1, KindSample, StoreSample(QStringLiteral("Dropped")));
    // Refers to the data without owning it, so the data has to live until the drop is over.
    const kivtest::Drag drag{ *data, frame->rect().center() };
    // Both results start as the opposite of what is expected, so the test fails if the callback
    // never ran.
    Qt::DropAction shown = Qt::CopyAction;
    bool dropped = true;
    RunFit(20, [&] {
        shown = drag.Over(frame.get());
        dropped = drag.DropOn(frame.get());
        QApplication::processEvents();
    });
    QApplication::processEvents();
    EXPECT_EQ(shown, Qt::IgnoreAction) << "the no-drop cursor";
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(Names().contains(QStringLiteral("Dropped")));
}

// What comes from elsewhere during a fit's first pass waits for it, and
// so does a close; both happen once, after it.
struct GuardCase
{
    const char* name;
    // Takes the fixture as a parameter because the table is built before any test exists. It is
    // called inside the fit, the other one after it.
    std::function<void(MixEditorTest&)> during;
    std::function<void(MixEditorTest&)> after;
};

class MixFitGuardTest : public MixEditorTest, public testing::WithParamInterface<GuardCase>
{
public:
    void Run()
    {
        Open();
        UnlockEverything();
        bool held = false;
        RunFit(20, [&] {
            EXPECT_TRUE(Mix().IsFitRunning());
            GetParam().during(*this);
            // The fit must still be running after the action, with all three constituents in
            // place; an action carried out at once would break one or the other.
            held = Mix().IsFitRunning() && Mix().GetConstituentCount() == 3;
        });
        EXPECT_TRUE(held) << "nothing changed the lists while the fit ran";
        EXPECT_FALSE(Mix().IsFitRunning());
        // One more round for the postponed action, in case it is still queued when the fit has
        // returned.
        QApplication::processEvents();
        GetParam().after(*this);
    }
};

TEST_P(MixFitGuardTest, TheActionWaitsForTheFitAndHappensOnce)
{
    Run();
}

// The deletion must raise no message during the fit and exactly one afterwards, with the sample
// removed and the sum back at 1. The close must not be reported during the fit and must be
// reported once after it.
INSTANTIATE_TEST_SUITE_P(
    Actions, MixFitGuardTest,
    testing::Values(
        GuardCase{ "RelayedDeletion",
                   [](MixEditorTest& t) {
                       CKivNotice deleted(WM_KIV_ITEMDELETED, NodeKey(1, KindSample, 0).Value(), t.second);
                       QApplication::sendEvent(t.frame.get(), &deleted);
                       EXPECT_TRUE(t.prompter.messages.isEmpty());
                   },
                   [](MixEditorTest& t) {
                       EXPECT_EQ(t.prompter.captions, QStringList{ "Constituent Deleted" });
                       EXPECT_EQ(t.Mix().GetConstituentCount(), 2);
                       EXPECT_NEAR(t.Sum(), 1.0, 1e-12);
                   } },
        GuardCase{ "CloseBox",
                   [](MixEditorTest& t) {
                       // Answers the save question with No, so the close goes through without
                       // storing the fitted mix. It is the default answer and not a queued one, so
                       // a second question would be answered too and show up in the count.
                       t.prompter.defaultAnswer = P::IDNO;
                       t.frame->close();
                       EXPECT_TRUE(t.recorder.Of(WM_KIV_EDITORCLOSED).isEmpty());
                   },
                   [](MixEditorTest& t) {
                       QApplication::processEvents();
                       EXPECT_EQ(t.recorder.Of(WM_KIV_EDITORCLOSED).size(), 1);
                       EXPECT_EQ(t.prompter.messages.size(), 1) << "the save question, once";
                   } }),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace editortest
