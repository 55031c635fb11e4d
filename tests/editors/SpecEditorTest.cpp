/*
 * Drives the specification editor as a user would and checks what reaches the model, the database
 * and the messages. The editor tests store a specification, open it in a frame, then pick
 * commands, type names, drop items or send a notice. Dialogs raised on the way are answered by a
 * ScriptedDialogs, which must be in place before the step that opens them, while questions and
 * warnings go to the fixture's prompter, which takes its replies from answers and records what was
 * said. Dragged items pass through the global g_dragItems, so the drop tests empty it before they
 * assert on the result. The conversion from a limit type to stored values is tested by itself,
 * without a frame.
 */
#include "editors/CEditSpecFrame.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "model/CSpec.h"
#include "model/ItemContainers.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivNotice.h"
#include "tests/editors/EditorTest.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/InitialSieves.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <utility>

namespace editortest {
namespace {

using kivtest::kSieve19;
using kivtest::kSieve4;
using kivtest::kSieve9;

using SpecEditorTest = EditorTest;

// Type 0 keeps both limits, 1 only the lower and 2 only the upper. The limits go in as percentages
// and are expected back as fractions, so 80.0 becomes 0.8.
struct StoreCase
{
    int type;
    double maxPercent;
    double minPercent;
    double upper;
    double lower;
};

// Needs no editor or stored items, because StoredUpper and StoredLower are called without a frame.
class SpecStoreTest : public testing::TestWithParam<StoreCase>
{
};

// The open side of a limit is stored as -1.
TEST_P(SpecStoreTest, TheLimitTypeDecidesWhatIsStored)
{
    const StoreCase& c = GetParam();
    EXPECT_DOUBLE_EQ(CEditSpecFrame::StoredUpper(c.type, c.maxPercent), c.upper);
    EXPECT_DOUBLE_EQ(CEditSpecFrame::StoredLower(c.type, c.minPercent), c.lower);
}

INSTANTIATE_TEST_SUITE_P(Types, SpecStoreTest,
                         testing::Values(StoreCase{ 0, 80.0, 30.0, 0.8, 0.3 },
                                         StoreCase{ 1, 80.0, 30.0, -1.0, 0.3 },
                                         StoreCase{ 2, 80.0, 30.0, 0.8, -1.0 },
                                         StoreCase{ 0, 30.0, 80.0, 0.3, 0.8 }));

// A lower limit only is stored with -1 above, and offered so again.
TEST_F(SpecEditorTest, ALowerOnlyLimitIsStoredAndOfferedAgain)
{
    // The inner block ends the first editor and its script before the specification is opened
    // again, so the second half sees what was stored and not what the first frame still held.
    const int32_t id = StoreSpec(QStringLiteral("Base"));
    {
        auto frame = OpenStored(KindSpec, id);
        ScriptedDialogs dialogs([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<CAddSieveSpecDlg*>(&dialog), nullptr);
            auto* sieves = kivtest::Control<QComboBox>(&dialog, "sieveCombo");
            sieves->setCurrentIndex(sieves->findText(QStringLiteral("9.5mm")));
            // Only the minimum is typed after this choice. The -1 expected in max_value must
            // therefore come from the limit type and not from the text of the maximum.
            kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "lowerOnlyRadio"));
            kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "minEdit"), QStringLiteral("45"));
            return PressOk(dialog);
        });
        Pick(*frame, ID_ADD_SIEVE);
        ASSERT_EQ(dialogs.runs, 1);
        Pick(*frame, ID_FILE_SAVE_ITEM);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    }
    // Read straight from the table, so that a matching conversion on loading can't hide a wrong
    // stored value.
    EXPECT_EQ(Query(QStringLiteral("SELECT max_value FROM kiv_spec_sieves WHERE specs_id = %1 "
                                   "AND sieves_id = %2")
                        .arg(id)
                        .arg(kSieve9))
                  .toDouble(),
              -1.0);
    auto frame = OpenStored(KindSpec, id);
    auto* spec = static_cast<CSpec*>(frame->GetItem());
    const int row = spec->IndexOfSieve(kSieve9);
    ASSERT_GE(row, 0);
    // The grid's row 0 holds no sieve, so the sieve at index n is on row n + 1.
    frame->GetGridBar()->Grid().SetRow(row + 1);
    ScriptedDialogs dialogs([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CEditSieveSpecDlg*>(&dialog), nullptr);
        EXPECT_TRUE(kivtest::Control<QRadioButton>(&dialog, "lowerOnlyRadio")->isChecked());
        // The 45 typed before has gone through storage as a fraction and must come back as the
        // same text, without stray decimals.
        EXPECT_EQ(kivtest::Control<QLineEdit>(&dialog, "minEdit")->text(), QStringLiteral("45"));
        dialog.reject();
        return dialog.result();
    });
    Pick(*frame, ID_EDIT_SIEVE_SPEC);
    EXPECT_EQ(dialogs.runs, 1);
}

TEST_F(SpecEditorTest, ADroppedSieveTakesItsNeighboursLimits)
{
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    auto* spec = static_cast<CSpec*>(frame->GetItem());
    // The drag list is global: it is emptied here so that just this sieve is dropped, and again
    // before the first ASSERT, which could otherwise leave the item to a later test.
    g_dragItems.RemoveAll();
    g_dragItems.Add(1, KindSieve, kSieve9);
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    QCoreApplication::processEvents();
    g_dragItems.RemoveAll();
    const int row = spec->IndexOfSieve(kSieve9);
    // Sieves run from large to small, so 9.5 mm lands between 19 mm at index 0 and 4.75 mm, which
    // moves to index 2.
    ASSERT_EQ(row, 1);
    // 19 mm is 80-100 %, 4.75 mm 30-60 %: above from the larger, below from the smaller.
    EXPECT_DOUBLE_EQ(spec->GetSieveMax(row), 1.0);
    EXPECT_DOUBLE_EQ(spec->GetSieveMin(row), 0.3);
}

// ok says whether the script confirms the dialog or rejects it, stays whether the fluid is then
// still in the specification.
struct FluidDropCase
{
    const char* name;
    bool ok;
    bool stays;
};

class SpecFluidDropTest : public EditorTest, public testing::WithParamInterface<FluidDropCase>
{
};

// A dropped fluid stays only when its limits are confirmed.
TEST_P(SpecFluidDropTest, AskedAfterTheDrop)
{
    const int32_t water = 1; // stored with the schema
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    auto* spec = static_cast<CSpec*>(frame->GetItem());
    // Installed before the drop, since the dialog opens later, from the event loop, and must find
    // the script waiting.
    ScriptedDialogs dialogs([this](QDialog& dialog) {
        auto* limits = dynamic_cast<CEditOtherSpecDlg*>(&dialog);
        EXPECT_NE(limits, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Specification: Water"));
        EXPECT_TRUE(kivtest::Control<QRadioButton>(&dialog, "bothLimitsRadio")->isChecked());
        EXPECT_TRUE(kivtest::Control<QRadioButton>(&dialog, "solidsRadio")->isChecked());
        if (!GetParam().ok) {
            dialog.reject();
            return dialog.result();
        }
        // The minimum is left as offered. With 8 typed here, the limits expected below are 0.08
        // and 0.0.
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("8"));
        return PressOk(dialog);
    });
    g_dragItems.RemoveAll();
    g_dragItems.Add(1, KindFluid, water);
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    EXPECT_EQ(dialogs.runs, 0); // not inside the drag
    // The postponed dialog runs in here. The drag list is emptied only afterwards, so the item is
    // still in it while the dialog is open.
    QCoreApplication::processEvents();
    g_dragItems.RemoveAll();
    EXPECT_EQ(dialogs.runs, 1);
    ASSERT_EQ(spec->GetFluidCount(), GetParam().stays ? 1 : 0);
    if (GetParam().stays) {
        EXPECT_NEAR(spec->GetFluidMax(0), 0.08, 1e-6);
        EXPECT_DOUBLE_EQ(spec->GetFluidMin(0), 0.0);
    }
    // Dropped again while there: no dialog.
    if (GetParam().stays) {
        // The list was emptied after the first drop and has to be filled again. The count of runs
        // covers both drops, so it stays at 1.
        g_dragItems.Add(1, KindFluid, water);
        EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
        QCoreApplication::processEvents();
        g_dragItems.RemoveAll();
        EXPECT_EQ(dialogs.runs, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SpecFluidDropTest,
                         testing::Values(FluidDropCase{ "Ok", true, true },
                                         FluidDropCase{ "Cancel", false, false }),
                         [](const testing::TestParamInfo<FluidDropCase>& info) {
                             // GoogleTest takes this as part of the test's name, so it must be
                             // unique within the suite and made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(SpecEditorTest, TheNameIsCheckedBeforeTheSave)
{
    // Stored first, so that the name is already in use when the second specification is given it.
    StoreSpec(QStringLiteral("Taken"));
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    TypeName(*frame, QString());
    Pick(*frame, ID_FILE_SAVE_ITEM);
    TypeName(*frame, QStringLiteral("Taken"));
    Pick(*frame, ID_FILE_SAVE_ITEM);
    // Comparing the whole list also proves the order, and that neither save brought up a second
    // message.
    EXPECT_EQ(prompter.messages,
              (QStringList{ "Please specify a name for this specification.",
                            "There is already a specification in this folder with the name you "
                            "have chosen.  Please enter a different name." }));
}

TEST_F(SpecEditorTest, RemoveSieveAsksAndRemoves)
{
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    auto* spec = static_cast<CSpec*>(frame->GetItem());
    frame->GetGridBar()->Grid().SetRow(1);
    // Taken while the sieve is still in the specification, as the question is checked after the
    // removal.
    const QString name = spec->GetSieve(0)->GetName();
    // Used up in order: the first removal is declined and leaves two sieves, the second is
    // confirmed and leaves one.
    prompter.answers = { CPrompter::IDNO, CPrompter::IDYES };
    Pick(*frame, ID_REMOVE_SIEVE);
    EXPECT_EQ(spec->GetSieveCount(), 2);
    Pick(*frame, ID_REMOVE_SIEVE);
    EXPECT_EQ(spec->GetSieveCount(), 1);
    EXPECT_EQ(prompter.messages.value(0),
              QStringLiteral("Remove the sieve '%1' from this specification?").arg(name));
    EXPECT_EQ(spec->GetSieve(0)->GetId(), kSieve4);
}

TEST_F(SpecEditorTest, ADeletedSieveGoesWithItsNotice)
{
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    auto* spec = static_cast<CSpec*>(frame->GetItem());
    // The notice names the kind of item through its key and the deleted sieve through its id. It
    // can live on the stack because sendEvent delivers it before returning.
    CKivNotice notice(WM_KIV_ITEMDELETED, NodeKey(1, KindSieve, 0).Value(), kSieve19);
    QCoreApplication::sendEvent(frame.get(), &notice);
    EXPECT_EQ(prompter.captions.value(0), QStringLiteral("Sieve Deleted"));
    EXPECT_EQ(prompter.icons.value(0), CPrompter::NoIcon);
    EXPECT_EQ(spec->GetSieveCount(), 1);
    Pick(*frame, ID_FILE_SAVE_ITEM);
    // Still the one message from the deletion: the save after it adds none.
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(SpecEditorTest, BothPanesAreInTheLeftColumnAndTheKeysAreUnbound)
{
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Base")));
    QDockWidget* grading = frame->GetGridBar();
    QDockWidget* fluids = static_cast<CEditSpecFrame&>(*frame).GetOthersBar();
    ASSERT_NE(fluids, nullptr);
    EXPECT_EQ(fluids->objectName(), QStringLiteral("59429"));
    EXPECT_EQ(fluids->windowTitle(), QStringLiteral("Fluids"));
    EXPECT_EQ(frame->dockWidgetArea(grading), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(fluids), Qt::LeftDockWidgetArea);
    // One column: the fluids above the grading.
    EXPECT_EQ(fluids->geometry().left(), grading->geometry().left());
    EXPECT_LT(fluids->geometry().bottom(), grading->geometry().top());
    // Each command is a toggle. The panes start visible, so the first pick hides one and the
    // second brings it back, which leaves the layout as it was for the next pane.
    for (const auto& [id, pane] : { std::pair<int, QDockWidget*>{ ID_VIEW_SPEC_FLUIDS, fluids },
                                    std::pair<int, QDockWidget*>{ ID_VIEW_SPEC_GRADING, grading } }) {
        EXPECT_TRUE(Enabled(*frame, id)) << id;
        Pick(*frame, id);
        EXPECT_FALSE(pane->isVisible()) << id;
        Pick(*frame, id);
        EXPECT_TRUE(pane->isVisible()) << id;
    }
    // The view hears first, then the fluids and the grading pane.
    const QList<QObject*> views{ frame->GetGradingView(), fluids, grading };
    EXPECT_EQ(NoticeOrder::Heard(*frame, views, nullptr), views);
    EXPECT_TRUE(frame->Commands().Action(ID_ADD_SIEVE)->shortcut().isEmpty());
    EXPECT_TRUE(frame->Commands().Action(ID_ADD_FLUID)->shortcut().isEmpty());
    // The menu entry is an action apart from the command's own. The key after the tab is just text
    // shown in the menu, which is why it can be there while the command has no shortcut.
    auto* entry = frame->findChild<QAction*>(QStringLiteral("ID_ADD_SIEVEEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Sie&ve...\tCtrl+Shift+A"));
}

} // namespace
} // namespace editortest
