/*
 * Drives the sample editor the way a user would and checks the CSample behind the frame, the panes
 * and, after a save, the database. A test stores a sample, opens it with OpenStored, selects a row
 * or sends an event, and picks a command. The dialog runs inside Pick, so the ScriptedDialogs
 * object that answers it and the answers given to the prompter must be in place before that call.
 * Suites with a case struct run one body over a table of inputs and expected results.
 */
#include "editors/CEditSampleFrame.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddSieveWithMassDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "model/ItemContainers.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockPie.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivNotice.h"
#include "platform/UserPreferences.h"
#include "tests/editors/EditorTest.h"
#include "tests/support/ScreenRuns.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/TestShots.h"
#include "tests/support/InitialSieves.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace editortest {
namespace {

using kivtest::kSieve38;
using kivtest::kSieve19;
using kivtest::kSieve4;

// The masses give round shares: 100, 400 and 300 g of 1000 g leave 900, 500 and 200 g passing, so
// the fractions passing at sieve indexes 0, 1 and 2 are 0.9, 0.5 and 0.2. Several tests below rest
// on these numbers.
class SampleEditorTest : public EditorTest
{
protected:
    // 100, 400 and 300 retained on 37.5, 19 and 4.75 mm of 1000 g.
    int32_t StoreThreeSieves(bool presieved = false)
    {
        CSample sample(1, 0, true);
        sample.SetName(QStringLiteral("Crushed"));
        sample.SetGrossMass(1000.0);
        // The flag decides which dialog ID_EDIT_MASS_RETAINED opens: CEditMassRetDlg when it is
        // false, CEditPresievedSieveDlg when it is true.
        sample.SetPresieved(presieved);
        sample.AddSieve(kSieve38, 100.0);
        sample.AddSieve(kSieve19, 400.0);
        sample.AddSieve(kSieve4, 300.0);
        // The frame is opened from the store by id, so the sample has to be saved before the id is
        // of use. EXPECT reports a failed save but does not stop the test.
        EXPECT_TRUE(sample.Save());
        return sample.GetId();
    }

    // The cast is unchecked: the frame must have been opened with KindSample. The reference is to
    // the frame's own item, so it shows each edit at once and must not be used after the frame is
    // gone.
    static CSample& SampleOf(CEditItemFrame& frame) { return *static_cast<CSample*>(frame.GetItem()); }

    // The grading grid's row of the sieve with index i.
    static void SelectSieve(CEditItemFrame& frame, int i) { frame.GetGridBar()->Grid().SetRow(i + 1); }
};

// --- sieves ---------------------------------------------------------------------------------

TEST_F(SampleEditorTest, EditingAMassTakesTheTypedMassOrNothing)
{
    auto frame = OpenStored(KindSample, StoreThreeSieves());
    CSample& sample = SampleOf(*frame);
    SelectSieve(*frame, 1);
    {
        // The enclosing block ends this script before the second one is set up, so each run of the
        // dialog has its own answers.
        ScriptedDialogs script([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<CEditMassRetDlg*>(&dialog), nullptr);
            auto* mass = kivtest::Control<QLineEdit>(&dialog, "massEdit");
            // 400 is the mass stored for sieve index 1, which shows that the dialog was filled
            // from the selected row.
            EXPECT_EQ(mass->text(), QStringLiteral("400"));
            kivtest::Type(mass, QStringLiteral("250"));
            return PressOk(dialog);
        });
        Pick(*frame, ID_EDIT_MASS_RETAINED);
        EXPECT_EQ(script.runs, 1);
    }
    EXPECT_DOUBLE_EQ(sample.GetMassRetained(1), 250.0);
    // Grid row 2 is sieve index 1, as the sieves start one row down. The cell shows that the
    // command refreshed the grid and did not only change the sample.
    EXPECT_EQ(frame->GetGridBar()->Grid().GetTextMatrix(2, 1), QStringLiteral("250"));
    // Both flags are cleared after the accepted edit, so that IsModified at the end speaks of the
    // cancelled run alone.
    sample.SetModified(false);
    sample.SetDetailsModified(false);
    {
        // This run types a mass and then cancels; 999 must reach neither the sample nor its
        // modified flag.
        ScriptedDialogs script([](QDialog& dialog) {
            kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "massEdit"), QStringLiteral("999"));
            dialog.reject();
            return dialog.result();
        });
        Pick(*frame, ID_EDIT_MASS_RETAINED);
    }
    EXPECT_DOUBLE_EQ(sample.GetMassRetained(1), 250.0);
    EXPECT_FALSE(sample.IsModified());
}

// One row of the presieved sample with the percentages its dialog should offer. The total is what
// reaches the sieve, so passing and retained add up to it: 50 + 40 = 90 for row 1.
struct PresievedCase
{
    int row;
    float total;
    float passing;
    float retained;
};

class PresievedEditTest : public SampleEditorTest, public testing::WithParamInterface<PresievedCase>
{
};

// The percentages are of the sieved mass, which stays.
TEST_P(PresievedEditTest, OffersThePassingAboveAndKeepsTheSievedMass)
{
    const PresievedCase& c = GetParam();
    auto frame = OpenStored(KindSample, StoreThreeSieves(true));
    CSample& sample = SampleOf(*frame);
    SelectSieve(*frame, c.row);
    ScriptedDialogs script([&c](QDialog& dialog) {
        auto* edit = dynamic_cast<CEditPresievedSieveDlg*>(&dialog);
        EXPECT_NE(edit, nullptr);
        // EXPECT does not leave the lambda, and ASSERT cannot be used in one that returns a value,
        // so a null pointer has to be caught here before the fields are read.
        if (!edit)
            return int(QDialog::Rejected);
        EXPECT_FLOAT_EQ(edit->m_fTotal, c.total);
        EXPECT_FLOAT_EQ(edit->m_fPassing, c.passing);
        EXPECT_FLOAT_EQ(edit->m_fRetained, c.retained);
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "retainedEdit"), QStringLiteral("5"));
        return PressOk(dialog);
    });
    Pick(*frame, ID_EDIT_MASS_RETAINED);
    // The retained mass changes while the sieved mass does not: on row 0 it goes from 100 g to 50
    // g and the total is still 1000 g.
    EXPECT_DOUBLE_EQ(sample.GetDryMass(), 1000.0);
    // 5 % of the 1000 g sieved is 50 g on whichever row was edited. The tolerance allows for a
    // mass worked out from a percentage.
    EXPECT_NEAR(sample.GetMassRetained(c.row), 50.0, 1e-3);
}

// Each total is the passing of the row before. All 100 % reach the first sieve, which keeps 10 and
// passes 90; the second keeps 40 of those and passes 50; the third keeps 30 and passes 20.
INSTANTIATE_TEST_SUITE_P(Rows, PresievedEditTest,
                         testing::Values(PresievedCase{ 0, 100.0f, 90.0f, 10.0f },
                                         PresievedCase{ 1, 90.0f, 50.0f, 40.0f },
                                         PresievedCase{ 2, 50.0f, 20.0f, 30.0f }));

// The parameter is the index of the sieve that is removed.
class RemoveSieveTest : public SampleEditorTest, public testing::WithParamInterface<int>
{
};

// The next smaller sieve takes the mass: what passes the others stays.
TEST_P(RemoveSieveTest, KeepsThePassingOfTheOthers)
{
    auto frame = OpenStored(KindSample, StoreThreeSieves());
    CSample& sample = SampleOf(*frame);
    const int row = GetParam();
    // The other sieves' passing and ids are noted before the removal because the indexes shift:
    // with sieve 1 gone, the former sieve 2 is found at index 1, which is also its place in these
    // lists.
    QList<double> passing;
    QList<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        if (i != row) {
            passing << sample.GetFractionPassing(i);
            ids << sample.GetSieve(i)->GetId();
        }
    const QString name = sample.GetSieve(row)->GetName();
    SelectSieve(*frame, row);
    // Answering No first shows that the question alone changes nothing. The prompter keeps its
    // messages across both picks, so the second question is messages[1].
    prompter.answers = { CPrompter::IDNO };
    Pick(*frame, ID_REMOVE_SIEVE);
    EXPECT_EQ(sample.GetSieveCount(), 3);
    prompter.answers = { CPrompter::IDYES };
    Pick(*frame, ID_REMOVE_SIEVE);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1],
              QStringLiteral("Remove the sieve '%1' from this sample?").arg(name));
    EXPECT_EQ(prompter.icons[1], CPrompter::Question);
    ASSERT_EQ(sample.GetSieveCount(), 2);
    EXPECT_DOUBLE_EQ(sample.GetDryMass(), 1000.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sample.GetSieve(i)->GetId(), ids[i]);
        // With the middle sieve removed, the 4.75 mm sieve holds 400 + 300 = 700 g, and 1 - (100 +
        // 700) / 1000 = 0.2 still passes it.
        EXPECT_NEAR(sample.GetFractionPassing(i), passing[i], 1e-9);
    }
}

// The smallest sieve is the edge case, as no sieve below it can take its 300 g. They then count as
// passing: 200 + 300 = 500 g pass the 19 mm sieve, the same 0.5 as before.
INSTANTIATE_TEST_SUITE_P(LargestMiddleSmallest, RemoveSieveTest, testing::Values(0, 1, 2));

TEST_F(SampleEditorTest, AddSieveTakesTheChosenSieveWithItsMass)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    CSample& sample = SampleOf(*frame);
    ScriptedDialogs script([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CAddSieveWithMassDlg*>(&dialog), nullptr);
        auto* sieves = kivtest::Control<QComboBox>(&dialog, "sieveCombo");
        // findText gives -1 when the text is missing, and the check does not stop the lambda;
        // setCurrentIndex(-1) would then leave no sieve chosen.
        const int at = sieves->findText(QStringLiteral("4.75mm"));
        EXPECT_GE(at, 0);
        sieves->setCurrentIndex(at);
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "massEdit"), QStringLiteral("75"));
        return PressOk(dialog);
    });
    Pick(*frame, ID_ADD_SIEVE);
    // The stored sample brings two sieves, so the new one is the third, at index 2. The grid has
    // one row more than there are sieves, hence 4 below.
    ASSERT_EQ(sample.GetSieveCount(), 3);
    EXPECT_EQ(sample.GetSieve(2)->GetId(), kSieve4);
    EXPECT_DOUBLE_EQ(sample.GetMassRetained(2), 75.0);
    EXPECT_EQ(frame->GetGridBar()->Grid().GetRows(), 4);
}

// --- checks before a save ------------------------------------------------------------------------

struct ValidateCase
{
    // This also becomes part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Breaks the opened sample in memory; the stored row is untouched. The fluid id is there for
    // the case that needs a fluid.
    std::function<void(CSample&, int32_t fluidId)> spoil;
    const char* message;
};

class SampleValidateTest : public SampleEditorTest, public testing::WithParamInterface<ValidateCase>
{
};

TEST_P(SampleValidateTest, TheFirstFailingRuleIsTold)
{
    // Gives the TakenName case a stored sample to collide with; the other cases do not depend on
    // it.
    StoreSample(QStringLiteral("Taken"));
    const int32_t fluid = 1; // "Water", stored with the schema
    auto frame = OpenStored(KindSample, StoreThreeSieves());
    GetParam().spoil(SampleOf(*frame), fluid);
    // The sample was changed behind the fields, so they are refilled from it. Old text left in
    // them could put the former values back when the fields are read.
    frame->UpdateData(false);
    Pick(*frame, ID_FILE_SAVE_ITEM);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], QString::fromLatin1(GetParam().message));
    EXPECT_EQ(prompter.icons[0], CPrompter::Error);
    // The refused save must leave the stored row as it was: a renamed row would make the count 0,
    // a second copy would make it 2.
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Crushed'")),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SampleValidateTest,
    testing::Values(
        ValidateCase{ "EmptyName",
                      [](CSample& s, int32_t) {
                          s.SetName(QString());
                          // A zero mass breaks a later rule as well. That the name message is the
                          // one told shows that the name is checked first.
                          s.SetGrossMass(0.0);
                      },
                      "Please specify a name for the sample." },
        ValidateCase{ "TakenName",
                      [](CSample& s, int32_t) {
                          s.SetName(QStringLiteral("Taken"));
                          s.SetGrossMass(0.0);
                      },
                      "There is already a sample in this folder with the name you have chosen.  "
                      "Please enter a different name." },
        ValidateCase{ "NoInitialMass", [](CSample& s, int32_t) { s.SetGrossMass(0.0); },
                      "A sample must have a positive non-zero initial mass." },
        ValidateCase{ "NoSievedMass",
                      [](CSample& s, int32_t fluid) {
                          // The fluid weighs as much as the whole sample, so 1000 - 1000 = 0 g are
                          // left to sieve. One sieve is taken out, but two remain, so the rule on
                          // the number of sieves is not the one that fails.
                          s.AddFluid(fluid, 1000.0, CSample::NoColour);
                          s.RemoveSieveAt(0);
                      },
                      "A sample must have a positive non-zero sieved mass." },
        ValidateCase{ "OneSieve",
                      [](CSample& s, int32_t) {
                          // Index 0 is removed twice because the others move up after the first
                          // removal; one of the three sieves is left.
                          s.RemoveSieveAt(0);
                          s.RemoveSieveAt(0);
                      },
                      "You must have at least two sieves in a sieve analysis." }),
    [](const testing::TestParamInfo<ValidateCase>& info) { return info.param.name; });

// --- the cost field ---------------------------------------------------------------------------

struct CostCase
{
    const char* name;
    const char* symbol;
    const char* typed;
    double stored;
    const char* shown;
};

class CostFieldTest : public SampleEditorTest, public testing::WithParamInterface<CostCase>
{
};

// What is typed stores at once; leaving the field shows the stored cost,
// and leaving it again changes nothing.
TEST_P(CostFieldTest, ReadsBackWhatItShows)
{
    const CostCase& c = GetParam();
    SetCurrencySymbol(QString::fromUtf8(c.symbol));
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    // Qt delivers focus changes only within an active window, and the test depends on the cost
    // field losing the focus.
    kivtest::ShowActive(frame.get());
    CSample& sample = SampleOf(*frame);
    auto* cost = frame->findChild<QLineEdit*>(QStringLiteral("costField"));
    auto* name = frame->findChild<QLineEdit*>(QStringLiteral("nameField"));
    kivtest::Type(cost, QString::fromUtf8(c.typed));
    // Checked while the cost field still has the focus, so the typing alone must have stored the
    // cost.
    EXPECT_DOUBLE_EQ(sample.GetCost(), c.stored);
    // The first round turns the typed text into the shown form; the second leaves the field with
    // that form in it, so "$125.00" must read back as 125.
    for (int leave = 0; leave < 2; ++leave) {
        name->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(cost->text(), QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(sample.GetCost(), c.stored);
        cost->setFocus();
        QCoreApplication::processEvents();
    }
    frame->UpdateData(true);
    EXPECT_DOUBLE_EQ(sample.GetCost(), c.stored);
    // The symbol outlives this frame, so it is reset for the tests that follow.
    SetCurrencySymbol(QString());
}

// A comma here groups digits and a unit is dropped, so "1,25 kg" is 125. A minus sign is dropped
// too. The point that belongs to "Rs." is not taken for a decimal point, so "Rs.12.50" is 12.5.
INSTANTIATE_TEST_SUITE_P(
    Texts, CostFieldTest,
    testing::Values(CostCase{ "CommaAndUnit", "$", "1,25 kg", 125.0, "$125.00" },
                    CostCase{ "Minus", "$", "-5", 5.0, "$5.00" },
                    CostCase{ "Empty", "$", "", 0.0, "$0.00" },
                    CostCase{ "SymbolWithAPoint", "Rs.", "Rs.12.50", 12.5, "Rs.12.50" }),
    [](const testing::TestParamInfo<CostCase>& info) { return info.param.name; });

TEST_F(SampleEditorTest, AnUntouchedCostFieldNeverChangesTheCost)
{
    SetCurrencySymbol(QStringLiteral("$"));
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    CSample& sample = SampleOf(*frame);
    // A cost with more decimals than the field shows: parsing the shown "$12.35" would turn 12.345
    // into 12.35. Reading the fields back must therefore leave an untouched one alone.
    sample.SetCost(12.345);
    frame->UpdateData(false);
    EXPECT_EQ(frame->findChild<QLineEdit*>(QStringLiteral("costField"))->text(),
              QStringLiteral("$12.35"));
    frame->UpdateData(true);
    EXPECT_DOUBLE_EQ(sample.GetCost(), 12.345);
    SetCurrencySymbol(QString());
}

// A comma locale reads its own decimal separator.
TEST_F(SampleEditorTest, ACommaLocaleTypesItsDecimals)
{
    // A default-constructed QLocale is a copy of the current default, so it has to be made before
    // setDefault changes it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetCurrencySymbol(QStringLiteral("$"));
    {
        // The block closes the frame while the German locale is still set. Here the comma is the
        // decimal separator, so "12,50" is 12.5.
        auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
        kivtest::Type(frame->findChild<QLineEdit*>(QStringLiteral("costField")),
                      QStringLiteral("12,50"));
        EXPECT_DOUBLE_EQ(SampleOf(*frame).GetCost(), 12.5);
    }
    SetCurrencySymbol(QString());
    QLocale::setDefault(saved);
}

// --- items deleted elsewhere ---------------------------------------------------------------------

TEST_F(SampleEditorTest, ADeletedSieveGoesWithItsNotice)
{
    auto frame = OpenStored(KindSample, StoreThreeSieves());
    CSample& sample = SampleOf(*frame);
    // The sieve id matches one in the sample and only the first number of the key differs, so
    // matching on the id alone would remove the wrong sieve.
    CKivNotice other(WM_KIV_ITEMDELETED, NodeKey(2, KindSieve, 0).Value(), kSieve19);
    QCoreApplication::sendEvent(frame.get(), &other);
    EXPECT_EQ(sample.GetSieveCount(), 3); // another source's sieve
    CKivNotice notice(WM_KIV_ITEMDELETED, NodeKey(1, KindSieve, 0).Value(), kSieve19);
    // sendEvent returns after the frame has handled the notice, so the results can be checked at
    // once.
    QCoreApplication::sendEvent(frame.get(), &notice);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0],
              QStringLiteral("One of the sieves in this sample has been deleted and must be removed."));
    EXPECT_EQ(prompter.captions[0], QStringLiteral("Sieve Deleted"));
    EXPECT_EQ(prompter.icons[0], CPrompter::NoIcon);
    // Unlike the Remove Sieve command, this hands no mass down: the 4.75 mm sieve moves to index 1
    // with its own 300 g, not 700.
    EXPECT_EQ(sample.GetSieveCount(), 2);
    EXPECT_FALSE(sample.HasSieve(kSieve19));
    // Its mass goes with it.
    EXPECT_DOUBLE_EQ(sample.GetMassRetained(1), 300.0);
}

// A chosen specification deleted from the explorer: the selector, the view
// and the panes forget it, and the next save stores no link to it.
TEST_F(SampleEditorTest, ADeletedSpecificationNeverMakesTheSaveFail)
{
    const int32_t specId = StoreSpec(QStringLiteral("Base"));
    auto frame = OpenStored(KindSample, StoreThreeSieves());
    CSample& sample = SampleOf(*frame);
    ASSERT_TRUE(sample.AddSpec(specId));
    // Entry 0 of the selector stands for no specification, so entry 1 is the sample's
    // specification 0. The view and the grid bar use -1 for none.
    frame->SelectSpecEntry(1);
    ASSERT_EQ(frame->GetGradingView()->GetSpecIndex(), 0);
    {
        // The specification is deleted through an object of its own, so the open frame learns of
        // it only from the notice sent below.
        CSpec spec(1, specId, false);
        ASSERT_TRUE(spec.Delete(false));
    }
    CKivNotice notice(WM_KIV_ITEMDELETED, NodeKey(1, KindSpec, 0).Value(), specId);
    QCoreApplication::sendEvent(frame.get(), &notice);
    ASSERT_EQ(prompter.captions.value(0), QStringLiteral("Specification Deleted"));
    EXPECT_EQ(sample.GetSpecCount(), 0);
    EXPECT_EQ(frame->GetSpecCombo()->currentIndex(), 0);
    EXPECT_EQ(frame->GetGradingView()->GetSpecIndex(), -1);
    EXPECT_EQ(frame->GetGridBar()->GetSpecIndex(), -1);
    // Cleared so that the check after the save sees only what the save itself says.
    prompter.messages.clear();
    Pick(*frame, ID_FILE_SAVE_ITEM);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_specs")), QStringLiteral("0"));
}

// --- drops --------------------------------------------------------------------------------------

TEST_F(SampleEditorTest, DroppedSievesAndSpecificationsComeAfterTheDrag)
{
    const int32_t specId = StoreSpec(QStringLiteral("Base"));
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    CSample& sample = SampleOf(*frame);
    g_dragItems.RemoveAll();
    g_dragItems.Add(1, KindSpec, specId);
    // The items come from the global g_dragItems, not from the null first argument, so that list
    // is filled before the call and emptied afterwards.
    EXPECT_TRUE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    EXPECT_EQ(sample.GetSpecCount(), 0); // not inside the drag
    // The drop is accepted first and carried out from the event queue, so the queue has to be run
    // by hand here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(sample.GetSpecCount(), 1);
    EXPECT_EQ(frame->GetSpecCombo()->itemText(1), QStringLiteral("Base"));
    // A mix is refused at once.
    g_dragItems.RemoveAll();
    g_dragItems.Add(1, KindMix, StoreMix(QStringLiteral("Blend"), StoreSample(QStringLiteral("S"))));
    EXPECT_FALSE(frame->OnDrop(nullptr, Qt::CopyAction, {}));
    g_dragItems.RemoveAll();
}

// --- panes ------------------------------------------------------------------------------------------

TEST_F(SampleEditorTest, ThePanesShareTheBottomRowAndToggle)
{
    if (kivtest::RanOnScreenOf(QSize(1600, 1000)))
        return;
    // A window wide enough for the row (a narrower one stands the fluids
    // above the grading).
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("maximized"), 0);
    // The size is written to the profile before the frame is opened, so that the window starts out
    // with it.
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("width"), 1400);
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("height"), 900);
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    auto& editor = static_cast<CEditSampleFrame&>(*frame);
    CSizeDockPie* pie = editor.GetPieBar();
    CSizeDockOthersSampleBar* fluids = editor.GetOthersBar();
    QDockWidget* grading = frame->GetGridBar();
    ASSERT_NE(fluids, nullptr);
    // Fluids, grading and pie side by side, in that order, along the bottom.
    const QList<QDockWidget*> row{ fluids, grading, pie };
    for (int i = 0; i < row.size(); ++i) {
        EXPECT_EQ(frame->dockWidgetArea(row[i]), Qt::BottomDockWidgetArea) << i;
        // Equal tops put the panes in one row; the check on left and right edges then proves their
        // order and that none overlaps the next.
        EXPECT_EQ(row[i]->geometry().top(), fluids->geometry().top()) << i;
        if (i > 0) {
            EXPECT_GT(row[i]->geometry().left(), row[i - 1]->geometry().right()) << i;
        }
    }
    // QMainWindow matches docks to a saved state by object name, so a renamed pane would no longer
    // find its place in a state saved earlier.
    EXPECT_EQ(fluids->objectName(), QStringLiteral("59424"));
    EXPECT_EQ(fluids->windowTitle(), QStringLiteral("Fluids"));
    EXPECT_EQ(grading->objectName(), QStringLiteral("59425"));
    EXPECT_EQ(pie->objectName(), QStringLiteral("59431"));
    EXPECT_EQ(pie->windowTitle(), QStringLiteral("Breakdown"));
    // The fluids pane was filled without being told.
    EXPECT_GT(fluids->Grid().GetRows(), 1);
    const QList<std::pair<int, QDockWidget*>> toggles{ { ID_VIEW_FLUIDS, fluids },
                                                       { ID_VIEW_GRADING, grading },
                                                       { ID_VIEW_PIE_CHART, pie } };
    // Each command is picked twice, so the pane is back before the next one is tried and for the
    // picture at the end. The check mark must follow the pane both ways.
    for (const auto& [id, pane] : toggles) {
        EXPECT_TRUE(Enabled(*frame, id)) << id;
        EXPECT_TRUE(frame->Commands().Action(id)->isChecked()) << id;
        Pick(*frame, id);
        EXPECT_FALSE(pane->isVisible()) << id;
        EXPECT_FALSE(frame->Commands().Action(id)->isChecked()) << id;
        Pick(*frame, id);
        EXPECT_TRUE(pane->isVisible()) << id;
    }
    SaveShot(*frame, QStringLiteral("CEditSampleFrame-panes"));
}

TEST_F(SampleEditorTest, TheViewHearsFirstThenTheFluidsPieAndGradingPanes)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    auto& editor = static_cast<CEditSampleFrame&>(*frame);
    const QList<QObject*> expected{ frame->GetGradingView(), editor.GetOthersBar(),
                                    editor.GetPieBar(), frame->GetGridBar() };
    // The list serves both as the set of listeners and as the order wanted. With the pie bar as
    // third argument, the others keep that order and the pie bar itself is not told.
    EXPECT_EQ(NoticeOrder::Heard(*frame, expected, nullptr), expected);
    EXPECT_EQ(NoticeOrder::Heard(*frame, expected, editor.GetPieBar()),
              (QList<QObject*>{ expected[0], expected[1], expected[3] }));
}

TEST_F(SampleEditorTest, AnItemFileChangesNothingButTogglesAndCopies)
{
    auto frame = OpenFromFile(KindSample);
    // The int casts give the braced list a single element type, whatever type the ids are declared
    // with.
    for (int id : { int(ID_ADD_SIEVE), int(ID_REMOVE_SIEVE), int(ID_EDIT_MASS_RETAINED),
                    int(ID_ADD_FLUID), int(ID_FILE_EXPORT), int(ID_FILE_CHOOSE_FIELDS),
                    int(ID_REMOVE_SPEC) })
        EXPECT_FALSE(Enabled(*frame, id)) << id;
    for (int id : { int(ID_VIEW_GRADING), int(ID_VIEW_PIE_CHART), int(ID_COPY_GRADING),
                    int(ID_COPY_GRAPH) })
        EXPECT_TRUE(Enabled(*frame, id)) << id;
}

} // namespace
} // namespace editortest
