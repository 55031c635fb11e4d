/*
 * Tests how the specification editor edits and removes fluid limits through its fluids pane.
 * Limits are stored first and the editor opened on them; a row of the pane's grid is then selected
 * or acted on, and the result is read back from the CSpec the frame holds. The edit dialog is
 * answered by a ScriptedDialogs and the removal question by the prompter. Grid row 0 holds no
 * limit, so the limit at index n is on row n + 1.
 */
#include "tests/editors/DockedPanesTest.h"
#include "tests/editors/ScriptedDialogs.h"

#include "editors/EditorCommands.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/PaneCommands.h"

#include <QLineEdit>
#include <QRadioButton>

namespace editortest {
namespace {

class SpecFluidCommandsTest : public DockedPanesTest
{
protected:
    // The casts here and in Fluids are unchecked: pass only a frame opened for KindSpec.
    static CSpec& SpecOf(CEditItemFrame& frame) { return *static_cast<CSpec*>(frame.GetItem()); }
    static CFlexGrid& Fluids(CEditItemFrame& frame)
    {
        return static_cast<CEditSpecFrame&>(frame).GetOthersBar()->Grid();
    }
};

// A stored fluid limit as the dialog offers it, and what a confirmed type
// stores.
struct LimitCase
{
    const char* name;
    double max;
    double min;
    // 0 is offered as a percentage of the total, 1 as a percentage of solids.
    int basis;
    // An index into the radio button names listed in the test: 0 both limits, 1 lower only, 2
    // upper only.
    int offeredType;
    QString offeredMax;
    QString offeredMin;
    const char* chosenRadio;
    // Fractions like max and min, with -1 for an open side, whereas the offered texts are
    // percentages.
    double storedMax;
    double storedMin;
};

class FluidLimitEditTest : public SpecFluidCommandsTest, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(FluidLimitEditTest, OffersTheStoredLimitsAndStoresTheChosenType)
{
    const LimitCase& c = GetParam();
    auto frame = OpenStored(KindSpec, StoreFluidLimits({ { kWater, c.max, c.min, c.basis } }));
    CSpec& spec = SpecOf(*frame);
    ScriptedDialogs script([&c](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CEditOtherSpecDlg*>(&dialog), nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Fluid Specification"));
        // The order must match offeredType.
        const char* offered[] = { "bothLimitsRadio", "lowerOnlyRadio", "upperOnlyRadio" };
        EXPECT_TRUE(kivtest::Control<QRadioButton>(&dialog, offered[c.offeredType])->isChecked());
        EXPECT_TRUE(kivtest::Control<QRadioButton>(&dialog, c.basis ? "solidsRadio" : "totalRadio")
                        ->isChecked());
        EXPECT_EQ(kivtest::Control<QLineEdit>(&dialog, "maxEdit")->text(), c.offeredMax);
        EXPECT_EQ(kivtest::Control<QLineEdit>(&dialog, "minEdit")->text(), c.offeredMin);
        // Clicked only after the checks above, which are about the dialog as it was offered.
        kivtest::Click(kivtest::Control<QRadioButton>(&dialog, c.chosenRadio));
        // Chosen in every case, so the basis expected below is the same whether the limit started
        // on the total or on solids.
        kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "solidsRadio"));
        return PressOk(dialog);
    });
    // The user double-clicks the fluid's row.
    UserActsOnRow(Fluids(*frame), 1, Qt::Key_unknown);
    ASSERT_EQ(script.runs, 1);
    EXPECT_NEAR(spec.GetFluidMax(0), c.storedMax, 1e-6);
    EXPECT_NEAR(spec.GetFluidMin(0), c.storedMin, 1e-6);
    EXPECT_EQ(spec.GetFluidSpecType(0), CSpec::PercentOfSolids);
    EXPECT_TRUE(spec.IsModified());
    EXPECT_EQ(Fluids(*frame).GetTextMatrix(1, 2), QStringLiteral("% of Solids"));
}

// An open side is offered as the end of the range, 100 above or 0 below, and becomes a real limit
// if the chosen type uses it. UpperOnlyToBoth starts with a minimum of -1, is offered "0" and
// stores 0.0. BothNegative is offered "100" and, confirmed as upper only, stores 1.0 above and -1
// below.
INSTANTIATE_TEST_SUITE_P(
    Limits, FluidLimitEditTest,
    testing::Values(
        LimitCase{ "Both", 0.05, 0.01, 0, 0, "5", "1", "bothLimitsRadio", 0.05, 0.01 },
        LimitCase{ "BothToLowerOnly", 0.05, 0.01, 0, 0, "5", "1", "lowerOnlyRadio", -1.0, 0.01 },
        LimitCase{ "LowerOnly", -1.0, 0.02, 0, 1, "100", "2", "lowerOnlyRadio", -1.0, 0.02 },
        LimitCase{ "UpperOnlyToBoth", 0.04, -1.0, 1, 2, "4", "0", "bothLimitsRadio", 0.04, 0.0 },
        // Neither side: offered as lower only, from 0 to 100.
        LimitCase{ "BothNegative", -1.0, -1.0, 0, 1, "100", "0", "upperOnlyRadio", 1.0, -1.0 }),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(SpecFluidCommandsTest, TheEditOfTheSelectedLimitIsACommandThatCancelLeaves)
{
    auto frame = OpenStored(KindSpec, StoreFluidLimits({ { kWater, 0.05, 0.01, 0 },
                                                         { kOil, 0.02, -1.0, 1 } }));
    CSpec& spec = SpecOf(*frame);
    // Cleared after opening, so that the check at the end speaks of the cancelled edit alone.
    spec.SetModified(false);
    spec.SetDetailsModified(false);
    EXPECT_TRUE(Enabled(*frame, ID_EDIT_FLUID_SPEC));
    // No row: nothing.
    ScriptedDialogs script([](QDialog& dialog) {
        // A value is typed before the dialog is rejected, to show that cancelling drops it: the
        // oil's maximum stays 0.02.
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("9"));
        dialog.reject();
        return dialog.result();
    });
    Fluids(*frame).SetRow(0);
    Pick(*frame, ID_EDIT_FLUID_SPEC);
    EXPECT_EQ(script.runs, 0);
    // Row 2 is the oil, index 1.
    Fluids(*frame).SetRow(2);
    Pick(*frame, ID_EDIT_FLUID_SPEC);
    EXPECT_EQ(script.runs, 1);
    EXPECT_DOUBLE_EQ(spec.GetFluidMax(1), 0.02);
    EXPECT_FALSE(spec.IsModified());
}

TEST_F(SpecFluidCommandsTest, DeleteFluidAsksAndRemovesTheSelectedLimit)
{
    auto frame = OpenStored(KindSpec, StoreFluidLimits({ { kWater, 0.05, 0.01, 0 },
                                                         { kOil, 0.02, -1.0, 1 } }));
    CSpec& spec = SpecOf(*frame);
    Fluids(*frame).SetRow(0);
    EXPECT_FALSE(Enabled(*frame, ID_REMOVE_FLUID));
    Fluids(*frame).SetRow(1);
    ASSERT_TRUE(Enabled(*frame, ID_REMOVE_FLUID));
    prompter.answers = { CPrompter::IDNO };
    Pick(*frame, ID_REMOVE_FLUID);
    EXPECT_EQ(spec.GetFluidCount(), 2);
    // Asserted because the next lines index the lists.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], QStringLiteral("Remove 'Water' from this specification?"));
    EXPECT_EQ(prompter.icons[0], CPrompter::Question);
    // The Delete key on the row asks the same.
    prompter.answers = { CPrompter::IDYES };
    UserActsOnRow(Fluids(*frame), 1, Qt::Key_Delete);
    ASSERT_EQ(spec.GetFluidCount(), 1);
    // With the water gone, the oil moves up to index 0 and grid row 1, and two rows remain
    // including row 0.
    EXPECT_EQ(spec.GetFluid(0)->GetId(), kOil);
    EXPECT_EQ(Fluids(*frame).GetRows(), 2);
    EXPECT_EQ(Fluids(*frame).GetTextMatrix(1, 0), QStringLiteral("Oil"));
}

TEST_F(SpecFluidCommandsTest, AnItemFileChangesNoLimit)
{
    auto frame = OpenFromFile(KindSpec);
    EXPECT_FALSE(Enabled(*frame, ID_REMOVE_FLUID));
    EXPECT_TRUE(Enabled(*frame, ID_VIEW_SPEC_FLUIDS));
    EXPECT_TRUE(Enabled(*frame, ID_COPY_FLUIDS));
    // Would confirm a dialog if one opened, and its count shows that none did.
    ScriptedDialogs script([](QDialog& dialog) { return PressOk(dialog); });
    Pick(*frame, ID_EDIT_FLUID_SPEC);
    // Called directly, past the disabled command: the method itself must refuse, without even
    // asking.
    frame->DeleteFluid();
    EXPECT_EQ(script.runs, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
} // namespace editortest
