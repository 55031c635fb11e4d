/*
 * Exercises the fluid commands of the sample editor: content, adding, initial mass, deletion,
 * moving and copying. Most tests open the same wet sample, select a row of the fluids pane, and
 * pick a command while a scripted lambda fills in the dialog and the prompter answers questions.
 * Results are compared with masses worked out by hand, and refused or cancelled commands by
 * comparing the sample's serialized bytes before and after. The row must be selected before a
 * fluid command is checked or picked, because the commands act on the pane's selection.
 */
#include "tests/editors/DockedPanesTest.h"
#include "platform/CNumberText.h"
#include "tests/editors/ScriptedDialogs.h"

#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddOtherDlgWithMass.h"
#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "model/CSample.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockPie.h"
#include "model/CSpec.h"
#include "panes/PaneCommands.h"
#include "platform/CArchive.h"
#include "platform/ui/CCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace editortest {
namespace {

// Fluids are taken off the initial mass in their order, and what is left is sieved: 1000 - 50 =
// 950, then 950 - 30 = 920. The sieves hold 500 + 420 = 920 g, so nothing passes the smallest one.
class SampleFluidCommandsTest : public DockedPanesTest
{
protected:
    // 1000 g with 50 g of water, then 30 g of bitumen; 920 g sieved.
    std::unique_ptr<CEditItemFrame> OpenWet(bool presieved = false)
    {
        auto frame = OpenStored(
            KindSample, StoreWetSample(1000.0, { { kWater, 50.0 }, { kBitumen, 30.0 } },
                                       { { kSieve19, 500.0 }, { kSieve4, 420.0 } }, 0, presieved));
        // Both flags start cleared, so a later IsModified tells only what the tested command did.
        SampleOf(*frame).SetModified(false);
        SampleOf(*frame).SetDetailsModified(false);
        return frame;
    }
    static CSample& SampleOf(CEditItemFrame& frame) { return *static_cast<CSample*>(frame.GetItem()); }
    static CSizeDockOthersSampleBar& Fluids(CEditItemFrame& frame)
    {
        // Unchecked, so it holds only for frames opened on a sample.
        return *static_cast<CEditSampleFrame&>(frame).GetOthersBar();
    }
    // The user clicks the fluid's row of the fluids pane.
    static void SelectFluid(CEditItemFrame& frame, int index)
    {
        // The row is found by its row data, which holds the fluid's index, and not by position.
        // Index -1 reaches the "Initial Mass:" line. Shift is a key that selects the row without
        // starting a command, whereas Return edits and Delete asks to delete.
        CFlexGrid& grid = Fluids(frame).Grid();
        for (int r = 0; r < grid.GetRows(); ++r)
            if (grid.GetRowData(r) == index)
                UserActsOnRow(grid, r, Qt::Key_Shift);
    }
    static QByteArray Bytes(CSample& sample)
    {
        // Compares everything the sample writes to an archive, so a change is caught even in a
        // value that no getter in the test reads.
        CArchive archive;
        archive.WriteObject(&sample);
        return archive.GetData();
    }
    static QList<double> FluidMasses(CSample& sample)
    {
        // The list keeps the sample's order, so comparing it also checks the order of the fluids.
        QList<double> masses;
        for (int i = 0; i < sample.GetFluidCount(); ++i)
            masses << sample.GetFluidMass(i);
        return masses;
    }
};

// --- the commands with a dialog, by the presieved flag ---------------------------------------

struct CommandCase
{
    // Part of the test's name, and also compared in the test body: "TheShareAsShownChangesNoMass"
    // picks a check of its own there, so renaming that case has to be done in both places.
    const char* name;
    // Decides which dialog ID_EDIT_FLUID_CONTENT opens: CEditItemContentDlg, which takes a mass,
    // when false; CEditOtherPercDlg, which takes a percentage, when true.
    bool presieved;
    int command;
    int fluidRow; // selected before the command; -1 none
    // Checks the dialog's class and what it was filled with, then types;
    // false when the dialog is not the one expected.
    std::function<bool(QDialog&)> atDialog;
    // After OK.
    double grossMass;
    // In the sample's order. The test takes these off grossMass to get the sieved mass that the
    // pane should show.
    QList<double> fluidMasses;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives null after a recorded failure when the dialog is of another class, so callers have to test
// the result before reading fields.
template <class Dialog> Dialog* As(QDialog& dialog)
{
    auto* typed = dynamic_cast<Dialog*>(&dialog);
    EXPECT_NE(typed, nullptr) << dialog.metaObject()->className();
    return typed;
}

void TypeInto(QDialog& dialog, const char* field, const char* text)
{
    kivtest::Type(kivtest::Control<QLineEdit>(&dialog, field), QString::fromLatin1(text));
}

const CommandCase kCommandCases[] = {
    { "ContentOfTheSecondFluid", false, ID_EDIT_FLUID_CONTENT, 1,
      [](QDialog& d) {
          auto* c = As<CEditItemContentDlg>(d);
          if (!c)
              return false;
          // What remains after water and bitumen are taken off.
          EXPECT_DOUBLE_EQ(c->m_dNetMass, 30.0);
          EXPECT_DOUBLE_EQ(c->m_dRemainingMass, 920.0);
          // The bitumen comes second, so its total is what the water leaves: 1000 - 50 = 950.
          EXPECT_DOUBLE_EQ(c->m_dTotalMass, 950.0);
          // With 40 g for 30 g the initial mass stays 1000 g and the sieved mass gives way: 1000 -
          // 50 - 40 = 910 g.
          TypeInto(d, "netMassEdit", "40");
          return true;
      },
      1000.0, { 50.0, 40.0 } },
    { "ContentOfTheFirstFluid", false, ID_EDIT_FLUID_CONTENT, 0,
      [](QDialog& d) {
          auto* c = As<CEditItemContentDlg>(d);
          if (!c)
              return false;
          EXPECT_DOUBLE_EQ(c->m_dNetMass, 50.0);
          // For the first fluid only its own mass is off, 1000 - 50 = 950; the bitumen comes later
          // in the order and is not counted.
          EXPECT_DOUBLE_EQ(c->m_dRemainingMass, 950.0);
          TypeInto(d, "netMassEdit", "10");
          return true;
      },
      1000.0, { 10.0, 30.0 } },
    { "ShareOfTheSolids", true, ID_EDIT_FLUID_CONTENT, 1,
      [](QDialog& d) {
          auto* p = As<CEditOtherPercDlg>(d);
          if (!p)
              return false;
          // The share is of the 920 g of solids, not of the whole sample: 30 / 920 is about 3.26
          // %.
          EXPECT_FLOAT_EQ(p->m_fPercent, float(30.0 / 920.0 * 100.0));
          TypeInto(d, "percentEdit", "10");
          return true;
      },
      // 10 % of the 920 g that stay: 92 g, the initial mass 62 g more.
      1062.0, { 50.0, 92.0 } },
    { "NoShareTakesTheMassOff", true, ID_EDIT_FLUID_CONTENT, 1,
      [](QDialog& d) {
          // A share of zero keeps the fluid in the list with no mass. Its 30 g leave the initial
          // mass, 1000 - 30 = 970, and the solids stay at 920 g.
          TypeInto(d, "percentEdit", "0");
          return As<CEditOtherPercDlg>(d) != nullptr;
      },
      970.0, { 50.0, 0.0 } },
    { "TheShareAsShownChangesNoMass", true, ID_EDIT_FLUID_CONTENT, 0,
      [](QDialog& d) { return As<CEditOtherPercDlg>(d) != nullptr; }, 1000.0, { 50.0, 30.0 } },
    { "AddFluidStartsFromTheSievedMass", false, ID_ADD_FLUID, -1,
      [](QDialog& d) {
          auto* a = As<CAddOtherDlgWithMass>(d);
          if (!a)
              return false;
          // The new fluid can draw on what the two present ones leave, 1000 - 50 - 30 = 920 g.
          EXPECT_DOUBLE_EQ(a->m_dRemainingMass, 920.0);
          EXPECT_DOUBLE_EQ(a->m_dNetMass, 0.0);
          auto* fluids = kivtest::Control<QComboBox>(&d, "fluidCombo");
          fluids->setCurrentIndex(fluids->findText(QStringLiteral("Oil")));
          // The 20 g come out of the sieved mass, which falls to 900 g, while the initial mass
          // stays as it was.
          TypeInto(d, "netMassEdit", "20");
          return true;
      },
      1000.0, { 50.0, 30.0, 20.0 } },
    { "InitialMass", false, ID_EDIT_INITIAL_MASS, -1,
      [](QDialog& d) {
          auto* g = As<CEditGrossMassDlg>(d);
          if (!g)
              return false;
          EXPECT_DOUBLE_EQ(g->m_dMass, 1000.0);
          // The fluids keep their masses, so the extra 100 g all go to the sieved mass: 1100 - 80
          // = 1020 g.
          TypeInto(d, "massEdit", "1100");
          return true;
      },
      1100.0, { 50.0, 30.0 } },
};

// Pairs each case with a flag: true presses OK in the dialog, false cancels it.
class FluidCommandTest : public SampleFluidCommandsTest,
                         public testing::WithParamInterface<std::tuple<CommandCase, bool>>
{
};

TEST_P(FluidCommandTest, OkTakesTheHandComputationAndCancelChangesNothing)
{
    const auto& [c, ok] = GetParam();
    auto frame = OpenWet(c.presieved);
    CSample& sample = SampleOf(*frame);
    // Selected before Enabled is asked, because the content command works on the selected fluid
    // row.
    if (c.fluidRow >= 0)
        SelectFluid(*frame, c.fluidRow);
    const QByteArray before = Bytes(sample);
    ASSERT_TRUE(Enabled(*frame, c.command));
    {
        ScriptedDialogs script([&c, ok](QDialog& dialog) {
            // atDialog types its value on the cancel run too, so that run proves that real input
            // is thrown away. A dialog of the wrong class is also rejected rather than accepted.
            if (!c.atDialog(dialog) || !ok) {
                dialog.reject();
                return dialog.result();
            }
            return PressOk(dialog);
        });
        Pick(*frame, c.command);
        EXPECT_EQ(script.runs, 1);
    }
    if (!ok) {
        EXPECT_EQ(Bytes(sample).toHex(), before.toHex());
        EXPECT_FALSE(sample.IsModified());
        return;
    }
    EXPECT_NEAR(sample.GetGrossMass(), c.grossMass, 1e-3);
    const QList<double> masses = FluidMasses(sample);
    ASSERT_EQ(masses.size(), c.fluidMasses.size());
    for (int i = 0; i < masses.size(); ++i)
        EXPECT_NEAR(masses[i], c.fluidMasses[i], 1e-3) << i;
    // The shown text is a rounded share, 50 / 920 being about 5.43 %. Computing a mass from it
    // would shift the 50 g slightly, so pressing OK on unchanged text must leave every byte as it
    // was.
    if (c.name == std::string("TheShareAsShownChangesNoMass")) {
        EXPECT_EQ(Bytes(sample).toHex(), before.toHex());
    } else {
        EXPECT_TRUE(sample.IsModified());
    }
    // The pane shows what the sample now holds.
    const CFlexGrid& grid = Fluids(*frame).Grid();
    double sieved = c.grossMass;
    for (double mass : c.fluidMasses)
        sieved -= mass;
    if (!c.presieved) {
        // The last row shows the sieved mass in column 1, for example 1000 - 50 - 40 = 910. This
        // is checked only for samples that are not presieved.
        EXPECT_EQ(grid.GetTextMatrix(grid.GetRows() - 1, 1), CNumberText::Significant(sieved));
    }
}

// Every case runs with both flags and is named after its outcome, as in "InitialMass_Cancel".
INSTANTIATE_TEST_SUITE_P(
    Commands, FluidCommandTest, testing::Combine(testing::ValuesIn(kCommandCases), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<CommandCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name)
             + (std::get<1>(info.param) ? "_Ok" : "_Cancel");
    });

// A mass whose results are not numbers (1e308 beside the others' sum) is
// refused at OK with the message for a field that holds no number, in the
// dialog, which stays with the refused text selected; the sample keeps only
// what it can count with. (The fluid dialogs hold a fluid's mass to the mass
// it is taken from.)
struct HugeCase
{
    const char* name;
    int command;
    int fluidRow;
    const char* field;
    // Typed after the refusal, so that the same run of the dialog can end in OK.
    const char* good;
    std::function<void(CSample&)> check; // what the sample holds after
};

void PrintTo(const HugeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HugeMassTest : public SampleFluidCommandsTest, public testing::WithParamInterface<HugeCase>
{
};

TEST_P(HugeMassTest, IsRefusedAndAskedForAgain)
{
    const HugeCase& c = GetParam();
    auto frame = OpenWet();
    CSample& sample = SampleOf(*frame);
    if (c.fluidRow >= 0)
        SelectFluid(*frame, c.fluidRow);
    ASSERT_TRUE(Enabled(*frame, c.command));
    {
        ScriptedDialogs script([&c](QDialog& dialog) {
            // The sieve dialog may open with no sieve chosen. Choosing one leaves the mass as the
            // only reason for a refusal. The initial mass dialog has no such combo, and findChild
            // then gives null.
            if (auto* sieves = dialog.findChild<QComboBox*>(QStringLiteral("sieveCombo")); sieves && sieves->currentIndex() < 0)
                sieves->setCurrentIndex(0);
            auto* field = kivtest::Control<QLineEdit>(&dialog, c.field);
            // 1e308 is itself a finite double, below the limit of about 1.8e308, so it reads as a
            // number; it is the arithmetic done with it that overflows.
            kivtest::Type(field, QStringLiteral("1e308"));
            // A refused OK does not end the dialog, so the lambda goes on in the same run with the
            // good value. That is why the script counts one run, not two.
            EXPECT_NE(PressOk(dialog), QDialog::Accepted);
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
            EXPECT_EQ(dialog.focusWidget(), field);
            // The whole text is selected, so what the user types next replaces it.
            EXPECT_EQ(field->selectedText(), QStringLiteral("1e308"));
            kivtest::Type(field, QString::fromLatin1(c.good));
            return PressOk(dialog);
        });
        Pick(*frame, c.command);
        ASSERT_EQ(script.runs, 1) << "refused in the dialog, then taken";
    }
    // Comparing the whole list also proves that the good value brought no second message.
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please enter a number.") });
    EXPECT_TRUE(sample.HasFiniteValues());
    c.check(sample);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HugeMassTest,
    testing::Values(HugeCase{ "InitialMass", ID_EDIT_INITIAL_MASS, -1, "massEdit", "1100",
                              [](CSample& s) {
                                  EXPECT_EQ(s.GetGrossMass(), 1100.0);
                                  EXPECT_EQ(s.GetSieveCount(), 2);
                              } },
                    HugeCase{ "AddSieve", ID_ADD_SIEVE, -1, "massEdit", "20",
                              [](CSample& s) {
                                  EXPECT_EQ(s.GetGrossMass(), 1000.0);
                                  // ASSERT leaves only this lambda, not the test, but that is
                                  // enough to keep the loop from reading a third sieve that is not
                                  // there.
                                  ASSERT_EQ(s.GetSieveCount(), 3);
                                  double retained = 0.0;
                                  for (int i = 0; i < 3; ++i)
                                      retained += s.GetMassRetained(i);
                                  // 500 + 420 + 20 = 940: the new sieve's mass is added and the
                                  // other two keep theirs.
                                  EXPECT_EQ(retained, 940.0);
                              } }),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

// Shared by both tests of a refused share and compared in full, line breaks included.
const QString kSolidsLost = QStringLiteral("This percentage is too large: beside so much fluid, the mass of the "
                                           "sieved solids would be lost in rounding.\nPlease enter a smaller "
                                           "percentage.");

// A share of the solids so large that the sieved solids are lost in
// rounding beside the fluid's mass (the masses stay finite) is refused in
// the dialog, saying so, and asked for again; until a share is taken the
// sample is as it was, not marked changed; then the solids stay as they are.
class HugeShareTest : public SampleFluidCommandsTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(HugeShareTest, IsRefusedAndAskedForAgain)
{
    auto frame = OpenWet(true);
    CSample& sample = SampleOf(*frame);
    SelectFluid(*frame, 1);
    const QByteArray before = Bytes(sample);
    {
        ScriptedDialogs script([&](QDialog& dialog) {
            auto* field = kivtest::Control<QLineEdit>(&dialog, "percentEdit");
            // The hook runs while the message is being given, the moment at which the dialog must
            // still be up. It holds a reference to the dialog, so it is taken off again right
            // after OK.
            prompter.onMessage = [&dialog](const QString&) { EXPECT_TRUE(dialog.isVisible()); };
            kivtest::Type(field, QString::fromLatin1(GetParam()));
            EXPECT_NE(PressOk(dialog), QDialog::Accepted);
            prompter.onMessage = nullptr;
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
            EXPECT_EQ(dialog.focusWidget(), field);
            EXPECT_EQ(field->selectedText(), QString::fromLatin1(GetParam()));
            // Checked with the dialog still open: trying out the huge share must leave no trace in
            // the sample, not even for the time being.
            EXPECT_EQ(Bytes(sample).toHex(), before.toHex());
            EXPECT_FALSE(sample.IsModified());
            kivtest::Type(field, QStringLiteral("10"));
            return PressOk(dialog);
        });
        Pick(*frame, ID_EDIT_FLUID_CONTENT);
        ASSERT_EQ(script.runs, 1) << "refused in the dialog, then taken";
    }
    EXPECT_EQ(prompter.messages, QStringList{ kSolidsLost });
    EXPECT_DOUBLE_EQ(sample.GetDryMass(), 920.0);
    // The accepted 10 % is 92 g of bitumen, so the initial mass is 920 + 50 + 92 = 1062 g, just as
    // if nothing had been refused first.
    EXPECT_DOUBLE_EQ(sample.GetGrossMass(), 1062.0);
    EXPECT_EQ(FluidMasses(sample), (QList<double>{ 50.0, 92.0 }));
}

// 1e16 % of 920 g is 9.2e16 g. Doubles of that size lie 16 apart, and 920 is no multiple of 16, so
// the solids cannot be kept exactly in a sum with it. For the two larger shares the 920 g vanish
// altogether. 3e38 is close to the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Shares, HugeShareTest, testing::Values("1e16", "1e30", "3e38"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Replaces the one character at index 1, "1e16" becoming "1E16", so
                             // it relies on a single digit before the exponent.
                             return std::string(info.param).replace(1, 1, "E");
                         });

// The refusal of 1e16 % of the solids is a message box over the dialog,
// which stays on the screen while the box is up; cancelled then, the sample
// is as it was and not marked changed.
TEST_F(SampleFluidCommandsTest, AHugeShareIsRefusedInABoxOverTheDialog)
{
    auto frame = OpenWet(true);
    CSample& sample = SampleOf(*frame);
    SelectFluid(*frame, 1);
    const QByteArray before = Bytes(sample);
    // A QPointer turns null when its dialog is destroyed, so the checks made from the box cannot
    // read a dialog that is gone.
    QPointer<QDialog> percent;
    QStringList boxes;
    {
        // While this lives, the prompter's messages come up as real QMessageBox dialogs, so they
        // pass through the script below as well.
        RealMessageBoxes real(prompter);
        ScriptedDialogs script([&](QDialog& dialog) {
            // The lambda is entered a second time from within its own PressOk call: the outer run
            // holds the percentage dialog, the inner one the box.
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                boxes << box->text();
                EXPECT_NE(percent, nullptr);
                EXPECT_EQ(box->parentWidget(), percent.data());
                EXPECT_TRUE(percent && percent->isVisible()) << "the dialog stays while the box is up";
                return int(QMessageBox::Ok);
            }
            // Stored before OK is pressed, because the nested run for the box compares its parent
            // with it.
            percent = &dialog;
            // The focus checks below need the dialog to be the active window.
            kivtest::ShowActive(&dialog);
            auto* field = kivtest::Control<QLineEdit>(&dialog, "percentEdit");
            kivtest::Type(field, QStringLiteral("1e16"));
            EXPECT_NE(PressOk(dialog), QDialog::Accepted);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), field);
            EXPECT_EQ(field->selectedText(), QStringLiteral("1e16"));
            kivtest::Click(kivtest::Control<QPushButton>(&dialog, "cancelButton"));
            return dialog.result();
        });
        Pick(*frame, ID_EDIT_FLUID_CONTENT);
        EXPECT_EQ(script.runs, 2) << "the dialog, then the box over it";
    }
    EXPECT_EQ(boxes, QStringList{ kSolidsLost });
    EXPECT_EQ(Bytes(sample).toHex(), before.toHex());
    EXPECT_FALSE(sample.IsModified());
}

TEST_F(SampleFluidCommandsTest, APresievedSampleHasNoInitialMassToEdit)
{
    auto frame = OpenWet(true);
    const QByteArray before = Bytes(SampleOf(*frame));
    // Would accept a dialog if one came up, so both the run count and the bytes would give it
    // away.
    ScriptedDialogs script([](QDialog& dialog) { return PressOk(dialog); });
    Pick(*frame, ID_EDIT_INITIAL_MASS);
    EXPECT_EQ(script.runs, 0);
    EXPECT_EQ(Bytes(SampleOf(*frame)).toHex(), before.toHex());
}

TEST_F(SampleFluidCommandsTest, DoubleClickingAFluidEditsItAndTheInitialMassLineItsMass)
{
    auto frame = OpenWet();
    // The rows are the headings, the initial mass, water, bitumen and the sieved mass, so row 1
    // leads to the initial mass and row 3 to the fluid with index 1.
    CFlexGrid& grid = Fluids(*frame).Grid();
    QStringList shown;
    ScriptedDialogs script([&shown](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.reject();
        return dialog.result();
    });
    UserActsOnRow(grid, 1, Qt::Key_unknown); // "Initial Mass:"
    UserActsOnRow(grid, 3, Qt::Key_Return);  // bitumen
    EXPECT_EQ(shown, (QStringList{ "CEditGrossMassDlg", "CEditItemContentDlg" }));
}

// --- Delete Fluid -----------------------------------------------------------------------------

struct DeleteCase
{
    const char* name;
    double gross;
    double water;            // the deleted fluid's mass
    QList<int> answers;      // to the questions, in order
    // The second question, whether to subtract the mass, comes only after a Yes to the first, and
    // not for a fluid of next to no mass.
    int questions;           // asked
    bool removed;
    double grossAfter;
};

class DeleteFluidTest : public SampleFluidCommandsTest, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteFluidTest, AsksOnceOrTwiceAndSubtractsWhenTold)
{
    const DeleteCase& c = GetParam();
    auto frame = OpenStored(KindSample,
                            StoreWetSample(c.gross, { { kWater, c.water }, { kBitumen, 10.0 } },
                                           { { kSieve19, 100.0 } }));
    CSample& sample = SampleOf(*frame);
    // Water is the first fluid; the 10 g of bitumen stay behind, so a deletion leaves one fluid
    // and not an empty list.
    SelectFluid(*frame, 0);
    ASSERT_TRUE(Enabled(*frame, ID_REMOVE_FLUID));
    prompter.answers = { c.answers.begin(), c.answers.end() };
    Pick(*frame, ID_REMOVE_FLUID);
    // Stops here on a wrong count, since the messages are read by index below.
    ASSERT_EQ(prompter.messages.size(), c.questions);
    EXPECT_EQ(prompter.messages[0], QStringLiteral("Delete 'Water' from this sample?"));
    EXPECT_EQ(prompter.captions[0], QStringLiteral("Confirm Deletion"));
    EXPECT_EQ(prompter.icons[0], CPrompter::Question);
    if (c.questions == 2) {
        EXPECT_TRUE(prompter.messages[1].startsWith(
            QStringLiteral("Would you like to subtract the mass of this fluid from the initial mass")));
        EXPECT_EQ(prompter.icons[1], CPrompter::Question);
    }
    EXPECT_EQ(sample.GetFluidCount(), c.removed ? 1 : 2);
    EXPECT_DOUBLE_EQ(sample.GetGrossMass(), c.grossAfter);
    // Headings, initial mass and sieved mass take three rows beside the fluids: 3 + 2 = 5 before a
    // removal and 3 + 1 = 4 after it.
    EXPECT_EQ(Fluids(*frame).Grid().GetRows(), c.removed ? 4 : 5);
}

// Yes to both questions takes the mass off, 1000 - 50 = 950. No to the second removes the fluid
// but keeps 1000 g, while Cancel there calls off the whole deletion. 0.000001 g is too light for
// the second question. Taking 50 g from 40 g would give -10, so the initial mass stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteFluidTest,
    testing::Values(
        DeleteCase{ "No", 1000.0, 50.0, { CPrompter::IDNO }, 1, false, 1000.0 },
        DeleteCase{ "LightAsksOnce", 1000.0, 0.000001, { CPrompter::IDYES }, 1, true, 1000.0 },
        DeleteCase{ "Subtract", 1000.0, 50.0, { CPrompter::IDYES, CPrompter::IDYES }, 2, true, 950.0 },
        DeleteCase{ "KeepTheInitialMass", 1000.0, 50.0, { CPrompter::IDYES, CPrompter::IDNO }, 2,
                    true, 1000.0 },
        DeleteCase{ "Cancel", 1000.0, 50.0, { CPrompter::IDYES, CPrompter::IDCANCEL }, 2, false,
                    1000.0 },
        DeleteCase{ "HeavierThanTheSampleLeavesNone", 40.0, 50.0,
                    { CPrompter::IDYES, CPrompter::IDYES }, 2, true, 0.0 }),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(SampleFluidCommandsTest, DeleteWantsAFluidRowInAShownPane)
{
    auto frame = OpenWet();
    SelectFluid(*frame, -1); // "Initial Mass:"
    EXPECT_FALSE(Enabled(*frame, ID_REMOVE_FLUID));
    SelectFluid(*frame, 1);
    EXPECT_TRUE(Enabled(*frame, ID_REMOVE_FLUID));
    // Hides the pane. The bitumen row was selected a moment ago, yet the command must go off with
    // the pane.
    Pick(*frame, ID_VIEW_FLUIDS);
    EXPECT_FALSE(Enabled(*frame, ID_REMOVE_FLUID));
    prompter.answers = { CPrompter::IDYES, CPrompter::IDYES };
    // Called directly, past the disabled command, and with Yes waiting for any question. That
    // nothing is asked shows that the method checks the pane itself.
    frame->DeleteFluid();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(SampleOf(*frame).GetFluidCount(), 2);
}

TEST_F(SampleFluidCommandsTest, TheDeleteKeyOnAFluidRowAsks)
{
    auto frame = OpenWet();
    prompter.answers = { CPrompter::IDYES, CPrompter::IDNO };
    // Row 3 is the bitumen. The answers are Yes to the deletion and No to subtracting its mass.
    UserActsOnRow(Fluids(*frame).Grid(), 3, Qt::Key_Delete);
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("Delete 'Bitumen' from this sample?"));
    EXPECT_EQ(SampleOf(*frame).GetFluidCount(), 1);
}

// --- moving -----------------------------------------------------------------------------------

TEST_F(SampleFluidCommandsTest, MovingAFluidChangesTheRemaindersAndMarksTheSample)
{
    auto frame = OpenWet();
    CSample& sample = SampleOf(*frame);
    const CFlexGrid& grid = Fluids(*frame).Grid();
    SelectFluid(*frame, 0);
    EXPECT_FALSE(Enabled(*frame, ID_MOVE_FLUID_UP));
    EXPECT_TRUE(Enabled(*frame, ID_MOVE_FLUID_DOWN));
    Pick(*frame, ID_MOVE_FLUID_DOWN);
    EXPECT_EQ(sample.GetFluid(0)->GetName(), QStringLiteral("Bitumen"));
    // The masses travel with their fluids; only the order changes.
    EXPECT_EQ(FluidMasses(sample), (QList<double>{ 30.0, 50.0 }));
    EXPECT_TRUE(sample.IsModified());
    // Bitumen first: 970 remain after it, 920 after the water.
    EXPECT_EQ(grid.GetTextMatrix(2, 0), QStringLiteral("Bitumen"));
    // Column 2 holds what is left after each fluid: 1000 - 30 = 970, then 970 - 50 = 920. The last
    // remainder is the same in either order.
    EXPECT_EQ(grid.GetTextMatrix(2, 2), QStringLiteral("970"));
    EXPECT_EQ(grid.GetTextMatrix(3, 2), QStringLiteral("920"));
    // The moved fluid stays selected: now the last, it goes no lower.
    EXPECT_EQ(Fluids(*frame).GetSelectedRowData(), 1);
    EXPECT_FALSE(Enabled(*frame, ID_MOVE_FLUID_DOWN));
    EXPECT_TRUE(Enabled(*frame, ID_MOVE_FLUID_UP));
    Pick(*frame, ID_MOVE_FLUID_UP);
    EXPECT_EQ(sample.GetFluid(0)->GetName(), QStringLiteral("Water"));
    // Closing asks to save the order.
    prompter.answers = { CPrompter::IDCANCEL };
    // The fluids are back in their first order, but moving back does not clear the modified flag,
    // so closing still asks. Cancel keeps the frame open, and CloseFrame returns false.
    EXPECT_FALSE(frame->CloseFrame());
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(SampleFluidCommandsTest, NoMoveWithoutAFluidRow)
{
    auto frame = OpenWet();
    SelectFluid(*frame, -1);
    EXPECT_FALSE(Enabled(*frame, ID_MOVE_FLUID_UP));
    EXPECT_FALSE(Enabled(*frame, ID_MOVE_FLUID_DOWN));
}

// --- the bottom row -------------------------------------------------------------------------

TEST_F(SampleFluidCommandsTest, AChosenSpecificationWidensBothGridsWithinTheRow)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.05, 0.01, CSpec::PercentOfSolids } });
    auto frame = OpenStored(KindSample,
                            StoreWetSample(1000.0, { { kWater, 50.0 } },
                                           { { kSieve19, 500.0 }, { kSieve4, 420.0 } }, spec));
    // Taken out of any maximized state first, so that the size set next holds.
    frame->showNormal();
    frame->resize(1300, 600);
    // Runs the event loop briefly so that the layout is settled before it is measured; the later
    // waits do the same.
    QTest::qWait(1);
    // Both grids as narrow as their columns, the pie the rest.
    auto& shown = static_cast<CEditSampleFrame&>(*frame);
    const int fluidsWidth = shown.GetOthersBar()->sizeHint().width();
    const int gradingWidth = frame->GetGridBar()->sizeHint().width();
    // The three widths add up to the window's 1300, which leaves the grids no room to spare. The
    // column added by the specification can then only fit if the pie gives up width.
    frame->resizeDocks({ shown.GetOthersBar(), frame->GetGridBar(), shown.GetPieBar() },
                       { fluidsWidth, gradingWidth, 1300 - fluidsWidth - gradingWidth }, Qt::Horizontal);
    QTest::qWait(1);
    frame->SelectSpecEntry(1);
    QTest::qWait(1);
    auto& editor = static_cast<CEditSampleFrame&>(*frame);
    // Confirms that the extra column is there; without it the width checks below would pass
    // without testing anything.
    ASSERT_EQ(editor.GetOthersBar()->Grid().GetTextMatrix(0, 5), QStringLiteral("Specification"));
    for (const CSizeDockFlexBar* pane :
         { static_cast<CSizeDockFlexBar*>(editor.GetOthersBar()), static_cast<CSizeDockFlexBar*>(frame->GetGridBar()) }) {
        const QTableWidget* table = pane->Grid().Table();
        int columns = 0;
        for (int c = 0; c < pane->Grid().GetCols(); ++c)
            columns += table->columnWidth(c);
        // A viewport narrower than its columns would cut off the last one or need a scroll bar.
        EXPECT_GE(table->viewport()->width(), columns) << pane->objectName().toStdString();
    }
    // The pie gave the room and the row still fits the window.
    EXPECT_LE(editor.GetPieBar()->geometry().right(), frame->width());
    // The pie may shrink for the grids, but not below the least size it asks for.
    EXPECT_GE(editor.GetPieBar()->width(), editor.GetPieBar()->minimumSizeHint().width());
}

// --- copies and read-only ---------------------------------------------------------------------

TEST_F(SampleFluidCommandsTest, CopyFluidsPutsTheGridOnTheClipboardWhileThePaneShows)
{
    auto frame = OpenWet();
    // Emptied first, so that whatever is found afterwards was put there by this copy.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(Enabled(*frame, ID_COPY_FLUIDS));
    // The entry is found by its object name and triggered itself, so the link from menu entry to
    // command is tested too.
    auto* entry = frame->findChild<QAction*>(QStringLiteral("ID_COPY_FLUIDSEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Copy &Fluids"));
    entry->trigger();
    // The clipboard owns this object, so it is read before anything else is copied.
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Bitumen")));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));
    Pick(*frame, ID_VIEW_FLUIDS);
    EXPECT_FALSE(Enabled(*frame, ID_COPY_FLUIDS));
}

TEST_F(SampleFluidCommandsTest, AnItemFileChangesNoFluid)
{
    auto frame = OpenFromFile(KindSample);
    for (int id : { int(ID_REMOVE_FLUID), int(ID_MOVE_FLUID_UP), int(ID_MOVE_FLUID_DOWN) })
        EXPECT_FALSE(Enabled(*frame, id)) << id;
    EXPECT_TRUE(Enabled(*frame, ID_VIEW_FLUIDS));
    EXPECT_TRUE(Enabled(*frame, ID_COPY_FLUIDS));
    const QByteArray before = Bytes(SampleOf(*frame));
    ScriptedDialogs script([](QDialog& dialog) { return PressOk(dialog); });
    // The dialogs would be accepted by the script, so a command that went ahead would show in the
    // run count and most likely in the bytes.
    for (int id : { int(ID_EDIT_FLUID_CONTENT), int(ID_EDIT_INITIAL_MASS) })
        Pick(*frame, id);
    // Both methods are called past the disabled commands, so they must refuse to change an item
    // opened from a file by themselves.
    frame->DeleteFluid();
    frame->EditFluidContent();
    EXPECT_EQ(script.runs, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(Bytes(SampleOf(*frame)).toHex(), before.toHex());
}

} // namespace
} // namespace editortest
