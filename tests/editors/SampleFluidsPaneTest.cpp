/*
 * Tests the docked grid that shows a sample's fluids: their masses, what remains after each, their
 * shares, and the limits of a chosen specification. A test stores a sample, opens its editor,
 * docks the bar and fills it, then reads back cell texts, colours and row data. The row data ties
 * the grid to the model: the context menu, keys and double-clicks act by it, so several tests
 * check it before they use a row. Parameterised suites cover share formatting, limit comparison
 * and keys. The last tests check that the copy command needs a visible pane and that a hidden pane
 * delays an ordinary refresh.
 */
#include "tests/editors/DockedPanesTest.h"
#include "tests/support/TestShots.h"

#include "model/CItemDocument.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CGridCopy.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>

namespace editortest {
namespace {

using Bar = CSizeDockOthersSampleBar;

class SampleFluidsPaneTest : public DockedPanesTest
{
protected:
    // The sample's editor with the fluid pane docked and filled.
    Bar* OpenWithPane(int32_t sampleId, std::unique_ptr<CEditItemFrame>& frame)
    {
        // The frame goes out through the caller's pointer because tests go on driving it beside
        // the bar. The bar can be docked only once the frame exists, and the refresh comes last so
        // that it reaches the docked bar.
        frame = OpenStored(KindSample, sampleId);
        Bar* bar = Dock<Bar>(*frame);
        Refresh(*frame);
        return bar;
    }
    // Background colour is the only sign of whether a limit is met, so the limit tests read it
    // through this.
    static uint32_t Back(const Bar& bar, int row, int col)
    {
        return bar.Grid().GetCell(row, col).backColour;
    }
};

// The remainder runs down the rows: 1000 - 50 = 950, then 950 - 30 = 920. Shares of the total
// divide by the initial 1000, shares of the solids by the final 920, so water is 50 / 1000 = 5.00%
// and 50 / 920 = 5.43%.
TEST_F(SampleFluidsPaneTest, EachFluidShowsItsMassTheRemainderAndItsShares)
{
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 }, { kBitumen, 30.0 } },
                                           { { kSieve19, 920.0 } }),
                            frame);
    EXPECT_EQ(bar->objectName(), QStringLiteral("59424"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Fluids"));
    EXPECT_EQ(bar->GetChildID(), 1007);
    const CFlexGrid& grid = bar->Grid();
    ASSERT_EQ(grid.GetRows(), 5);
    EXPECT_EQ(RowOf(grid, 0), (QStringList{ "", "Mass", "Remainder", "% of Total", "% of Solids" }));
    EXPECT_EQ(RowOf(grid, 1), (QStringList{ "Initial Mass:", "1000", "", "", "" }));
    EXPECT_EQ(RowOf(grid, 2), (QStringList{ "Water", "50", "950", "5.00%", "5.43%" }));
    EXPECT_EQ(RowOf(grid, 3), (QStringList{ "Bitumen", "30", "920", "3.00%", "3.26%" }));
    EXPECT_EQ(RowOf(grid, 4), (QStringList{ "Sieved Mass:", "920", "", "", "" }));
    // A fluid row holds the fluid's index in the sample, from 0. Negative values mark the rest: -1
    // the initial mass, -2 the sieved mass, -3 the heading.
    EXPECT_EQ(grid.GetRowData(0), -3);
    EXPECT_EQ(grid.GetRowData(1), -1);
    EXPECT_EQ(grid.GetRowData(2), 0);
    EXPECT_EQ(grid.GetRowData(3), 1);
    EXPECT_EQ(grid.GetRowData(4), -2);
    // Cells that stay empty on the two mass lines take the fixed colour, so they look like
    // headings rather than missing values.
    EXPECT_EQ(Back(*bar, 1, 2), grid.GetBackColorFixed());
    EXPECT_EQ(Back(*bar, 4, 4), grid.GetBackColorFixed());
    EXPECT_EQ(Back(*bar, 2, 3), Bar::kWhite);
    EXPECT_EQ(grid.GetCell(2, 3).foreColour, Bar::kBlack);
    EXPECT_EQ(grid.GetColAlignment(0), CFlexGrid::flexAlignLeftTop);
    EXPECT_EQ(grid.GetColAlignment(1), CFlexGrid::flexAlignRightTop);
    // At least the default, and room for the lines of the masses.
    EXPECT_GE(grid.GetColWidth(0), 1100);
    const QFontMetrics metrics(grid.Table()->font());
    EXPECT_GT(grid.Table()->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Initial Mass:")));
    EXPECT_GE(grid.GetColWidth(1), 700);
    EXPECT_GE(grid.GetColWidth(2), 900);
    frame->resizeDocks({ bar }, { bar->sizeHint().width() }, Qt::Horizontal);
    SaveShot(*frame, QStringLiteral("sample-editor-fluids"));
}

// One sample holding only water, with the last two cells expected in its row.
struct ShareCase
{
    double gross;
    double water;
    QStringList shares; // % of Total, % of Solids
};

class ShareFormatTest : public SampleFluidsPaneTest, public testing::WithParamInterface<ShareCase>
{
};

// Below 10% of the total both shares get two decimals, from 10% on both get one. Water 95 of 1000
// gives 9.50%, so its 95 / 905 also prints as 10.50% although it is above ten; at exactly 100 the
// pair is 10.0% and 11.1%. mid(3) drops name, mass and remainder.
TEST_P(ShareFormatTest, TheTotalShareChoosesTheDecimalsOfBothShares)
{
    const ShareCase& c = GetParam();
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(c.gross, { { kWater, c.water } }), frame);
    EXPECT_EQ(RowOf(bar->Grid(), 2).mid(3), c.shares);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, ShareFormatTest,
    testing::Values(ShareCase{ 1000.0, 95.0, { "9.50%", "10.50%" } },
                    ShareCase{ 1000.0, 120.0, { "12.0%", "13.6%" } },
                    ShareCase{ 1000.0, 100.0, { "10.0%", "11.1%" } },
                    // Nothing to share: no initial mass, or no solids.
                    ShareCase{ 0.0, 5.0, { "?", "?" } },
                    ShareCase{ 100.0, 100.0, { "100.0%", "?" } }));

// Without the mass lines the first fluid moves up to row 1, but its row data is still index 0. The
// shares still come from the stored masses: 50 / 1000 and 50 / 950.
TEST_F(SampleFluidsPaneTest, APresievedSampleHasNeitherMassesNorMassLines)
{
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }, {}, 0, true), frame);
    const CFlexGrid& grid = bar->Grid();
    ASSERT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(RowOf(grid, 0), (QStringList{ "", "% of Total", "% of Solids" }));
    EXPECT_EQ(RowOf(grid, 1), (QStringList{ "Water", "5.00%", "5.26%" }));
    EXPECT_EQ(grid.GetRowData(1), 0);
}

TEST_F(SampleFluidsPaneTest, AChosenSpecificationAddsItsFluidsAndColouredLimits)
{
    // Each entry gives the fluid, its maximum, its minimum and the basis. Limits are fractions, so
    // 0.04 prints as 4%, and -1 means that side has no limit. The rows below show bitumen before
    // oil, so they do not follow the order written here.
    const int32_t spec = StoreFluidLimits({ { kWater, 0.04, -1.0, CSpec::PercentOfTotal },
                                            { kOil, 0.05, 0.01, CSpec::PercentOfSolids },
                                            { kBitumen, -1.0, -1.0, CSpec::PercentOfTotal } });
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }, {}, spec), frame);
    // The argument is a position in the sample's own list of specifications, not the stored id; -1
    // chooses none.
    SelectSpec(*frame, 0);
    const CFlexGrid& grid = bar->Grid();
    ASSERT_EQ(grid.GetRows(), 6);
    ASSERT_EQ(grid.GetCols(), 6);
    EXPECT_EQ(grid.GetTextMatrix(0, 5), QStringLiteral("Specification"));
    EXPECT_GE(grid.GetColWidth(5), 1500);
    EXPECT_EQ(RowOf(grid, 2), (QStringList{ "Water", "50", "950", "5.00%", "5.26%", "< 4% of Total" }));
    // The water's 50 / 1000 = 5% is over the 4% maximum.
    EXPECT_EQ(Back(*bar, 2, 5), CSizeDockGridBar::kOutside);
    // The specification's fluids the sample lacks (in the specification's
    // order): grey, nothing held. Neither limit: empty, and never met.
    EXPECT_EQ(RowOf(grid, 3), (QStringList{ "Bitumen", "0", "950", "0.00%", "0.00%", "" }));
    EXPECT_EQ(Back(*bar, 3, 5), CSizeDockGridBar::kOutside);
    EXPECT_EQ(RowOf(grid, 4),
              (QStringList{ "Oil", "0", "950", "0.00%", "0.00%", "1% - 5% of Solids" }));
    // A fluid known only from the specification has no index in the sample, so it shares -3 with
    // the heading. Its 0% lies under the 1% minimum, hence the outside colour below, while the
    // limit's text stays black beside the grey mass.
    EXPECT_EQ(grid.GetRowData(4), -3);
    EXPECT_EQ(grid.GetCell(4, 1).foreColour, Bar::kGrey);
    EXPECT_EQ(grid.GetCell(4, 5).foreColour, Bar::kBlack);
    EXPECT_EQ(Back(*bar, 4, 5), CSizeDockGridBar::kOutside);
    // This sample has no sieves, so the 950 is what the fluids leave of 1000, not a sum over
    // sieves.
    EXPECT_EQ(RowOf(grid, 5), (QStringList{ "Sieved Mass:", "950", "", "", "", "" }));
    // The column shows its longest limit whole.
    const QFontMetrics metrics(grid.Table()->font());
    EXPECT_GT(grid.Table()->columnWidth(5), metrics.horizontalAdvance(QStringLiteral("1% - 5% of Solids")));

    // No specification, at once, also while hidden.
    bar->hide();
    // Changing the specification rebuilds the grid even while it is hidden, unlike a plain
    // refresh, which waits until the pane is shown. The two specification-only rows and the sixth
    // column go.
    SelectSpec(*frame, -1);
    EXPECT_EQ(grid.GetCols(), 5);
    EXPECT_EQ(grid.GetRows(), 4);
}

// A limit "of Total" compares the fluid's share of the total, one "of
// Solids" its share of the solids: water 50 of 1000 beside oil 50 is 5.00 %
// of the total and 5.56 % of the solids, so each limit between the two is
// met by one share and missed by the other.
struct BasisCase
{
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    int basis;
    // Both limits are fractions, with -1 for a side without one.
    double max;
    double min;
    const char* text;
    bool bWithin;
};

class FluidLimitBasisTest : public SampleFluidsPaneTest, public testing::WithParamInterface<BasisCase>
{
};

// The first five cells are the same in all cases; only the limit's text and colour depend on the
// parameters.
TEST_P(FluidLimitBasisTest, TheLimitComparesTheShareOfItsBasis)
{
    const BasisCase& c = GetParam();
    const int32_t spec = StoreFluidLimits({ { kWater, c.max, c.min, c.basis } });
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 }, { kOil, 50.0 } }, {}, spec), frame);
    SelectSpec(*frame, 0);
    ASSERT_EQ(bar->Grid().GetCols(), 6);
    EXPECT_EQ(RowOf(bar->Grid(), 2), (QStringList{ "Water", "50", "950", "5.00%", "5.56%", c.text }));
    EXPECT_EQ(Back(*bar, 2, 5), c.bWithin ? CSizeDockGridBar::kWithin : CSizeDockGridBar::kOutside);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FluidLimitBasisTest,
    testing::Values(BasisCase{ "UpperOfTotal", CSpec::PercentOfTotal, 0.052, -1.0, "< 5.2% of Total", true },
                    BasisCase{ "UpperOfSolids", CSpec::PercentOfSolids, 0.052, -1.0, "< 5.2% of Solids", false },
                    BasisCase{ "LowerOfTotal", CSpec::PercentOfTotal, -1.0, 0.053, "> 5.3% of Total", false },
                    BasisCase{ "LowerOfSolids", CSpec::PercentOfSolids, -1.0, 0.053, "> 5.3% of Solids", true },
                    BasisCase{ "RangeOfTotal", CSpec::PercentOfTotal, 0.06, 0.053, "5.3% - 6% of Total", false },
                    BasisCase{ "RangeOfSolids", CSpec::PercentOfSolids, 0.06, 0.053, "5.3% - 6% of Solids",
                               true }),
    [](const auto& info) { return std::string(info.param.name); });

// The sample lists one specification, so index 3 must leave the plain five columns and add no row
// for the oil.
TEST_F(SampleFluidsPaneTest, ASpecificationIndexBeyondTheSamplesListIsNone)
{
    const int32_t spec = StoreFluidLimits({ { kOil, 0.05, 0.01, CSpec::PercentOfTotal } });
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }, {}, spec), frame);
    SelectSpec(*frame, 3);
    EXPECT_EQ(bar->Grid().GetCols(), 5);
    EXPECT_EQ(bar->Grid().GetRows(), 4);
}

// An initial mass of 0 leaves no total to divide by, so the cells show "?" while the comparison
// uses -1. That is under the water's maximum of 0.05 and counts as within, but also under the
// oil's minimum of 0.01 and counts as outside.
TEST_F(SampleFluidsPaneTest, SharesThatCannotBeComputedAreComparedAsMinusOne)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.05, -1.0, CSpec::PercentOfTotal },
                                            { kOil, -1.0, 0.01, CSpec::PercentOfTotal } });
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(0.0, { { kWater, 5.0 }, { kOil, 1.0 } }, {}, spec), frame);
    SelectSpec(*frame, 0);
    EXPECT_EQ(RowOf(bar->Grid(), 2).mid(3), (QStringList{ "?", "?", "< 5% of Total" }));
    EXPECT_EQ(Back(*bar, 2, 5), CSizeDockGridBar::kWithin);
    EXPECT_EQ(RowOf(bar->Grid(), 3).mid(5), QStringList{ "> 1% of Total" });
    EXPECT_EQ(Back(*bar, 3, 5), CSizeDockGridBar::kOutside);
}

TEST_F(SampleFluidsPaneTest, TheMenuFollowsTheSelectedRow)
{
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }), frame);
    const QStringList tail{ "Add &Fluid...\tCtrl+Shift+F", "-", "Move &Up", "Move &Down", "-",
                            "C&hoose Fluids...", "-", "Copy F&luids" };
    const auto menuAt = [&](int row) {
        // The row must be set before the menu is built, since the entries depend on the current
        // row. With no parent given, the unique_ptr is the menu's owner.
        bar->Grid().SetRow(row);
        std::unique_ptr<QMenu> menu(bar->CreateContextMenu(nullptr));
        QStringList texts = Texts(*menu);
        // Qt shows the shortcut after a tab.
        for (QString& text : texts)
            if (text == "Add &Fluid...")
                text += "\tCtrl+Shift+F";
        return texts;
    };
    // On a fluid, the edit entry comes first and the remove entry goes between "Add Fluid" and the
    // rest. The initial mass gets only an edit entry; the sieved mass and the heading get the
    // common part alone.
    EXPECT_EQ(menuAt(2), QStringList({ "Edit details for 'Water'...\tReturn" }) + tail.mid(0, 1)
                             + QStringList({ "Remove 'Water'...\tDel" }) + tail.mid(1));
    EXPECT_EQ(menuAt(1), QStringList({ "Edit &Initial Mass..." }) + tail);
    EXPECT_EQ(menuAt(3), tail);
    EXPECT_EQ(menuAt(0), tail);
}

// What a key or a double-click on a row asks of the editor, by the row's
// data: nothing on the heading, a specification-only fluid or the sieved
// mass, and nothing at all on a read-only sample.
struct KeyCase
{
    int row;
    Qt::Key key; // Qt::Key_unknown: a double-click
    const char* call; // "" for none
};

class FluidKeyTest : public SampleFluidsPaneTest, public testing::WithParamInterface<KeyCase>
{
};

// The rows are 0 heading, 1 initial mass, 2 water, 3 the specification's oil and 4 sieved mass.
// The frame records what it is asked, and the whole list is compared, so a request made twice
// fails as well.
TEST_P(FluidKeyTest, ActsOnTheRowByItsData)
{
    const KeyCase& c = GetParam();
    const int32_t spec = StoreFluidLimits({ { kOil, 0.05, 0.01, CSpec::PercentOfTotal } });
    auto frame = OpenRecording<RecordingSampleFrame>(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 } }, {}, spec));
    Bar* bar = Dock<Bar>(*frame);
    SelectSpec(*frame, 0);
    // Stops the test if the oil is not in row 3, as the cases for that row would then check
    // another kind of row.
    ASSERT_EQ(bar->Grid().GetRowData(3), -3); // the oil
    UserActsOnRow(bar->Grid(), c.row, c.key);
    EXPECT_EQ(frame->calls, c.call[0] ? QStringList{ c.call } : QStringList());
}

// The initial mass can be edited but not deleted, and a letter key does nothing even on a fluid.
INSTANTIATE_TEST_SUITE_P(
    Rows, FluidKeyTest,
    testing::Values(KeyCase{ 2, Qt::Key_unknown, "EditFluidContent" },
                    KeyCase{ 2, Qt::Key_Return, "EditFluidContent" },
                    KeyCase{ 2, Qt::Key_Delete, "DeleteFluid" },
                    KeyCase{ 2, Qt::Key_Backspace, "DeleteFluid" },
                    KeyCase{ 2, Qt::Key_A, "" },
                    KeyCase{ 1, Qt::Key_unknown, "EditInitialMass" },
                    KeyCase{ 1, Qt::Key_Return, "EditInitialMass" },
                    KeyCase{ 1, Qt::Key_Delete, "" },
                    KeyCase{ 3, Qt::Key_Return, "" },
                    KeyCase{ 3, Qt::Key_Delete, "" },
                    KeyCase{ 4, Qt::Key_Return, "" },
                    KeyCase{ 4, Qt::Key_unknown, "" }));

TEST_F(SampleFluidsPaneTest, AReadOnlySampleAsksNothingOfItsEditor)
{
    auto document = std::make_unique<CItemDocument>();
    CSample sample(0, 0, true);
    sample.SetName(QStringLiteral("From a file"));
    sample.SetGrossMass(100.0);
    sample.AddFluid(kWater, 5.0, 0xFFFFFFFF);
    document->SetItem(&sample);
    auto frame = OpenRecordingDocument<RecordingSampleFrame>(std::move(document));
    ASSERT_TRUE(frame->IsReadOnly());
    Bar* bar = Dock<Bar>(*frame);
    Refresh(*frame);
    // Proves that row 2 is a real fluid, which would answer these keys in an editable sample;
    // otherwise the empty call list would prove nothing.
    ASSERT_EQ(bar->Grid().GetRowData(2), 0);
    for (Qt::Key key : { Qt::Key_unknown, Qt::Key_Return, Qt::Key_Delete })
        UserActsOnRow(bar->Grid(), 2, key);
    UserActsOnRow(bar->Grid(), 1, Qt::Key_unknown);
    EXPECT_TRUE(frame->calls.isEmpty());
}

TEST_F(SampleFluidsPaneTest, CopyFluidsPutsTheGridOnTheClipboardWhileThePaneShows)
{
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }), frame);
    Pick(*frame, ID_COPY_FLUIDS);
    // The clipboard owns this object, so it is read before anything else is copied.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), CGridCopy::BuildTextTable(bar->Grid()));
    // Pins the format itself, tabs between cells and CR LF after the row, which the comparison
    // with the builder's own output cannot do.
    EXPECT_TRUE(data->text().contains(QStringLiteral("Water\t50\t950\t5.00%\t5.26%\r\n")));
    EXPECT_EQ(QString::fromUtf8(data->data(QStringLiteral("text/rtf"))),
              CGridCopy::BuildRtfTable(bar->Grid()));
    bar->hide();
    EXPECT_FALSE(Enabled(*frame, ID_COPY_FLUIDS));
}

TEST_F(SampleFluidsPaneTest, AHiddenPaneCatchesUpWhenShown)
{
    std::unique_ptr<CEditItemFrame> frame;
    Bar* bar = OpenWithPane(StoreWetSample(1000.0, { { kWater, 50.0 } }), frame);
    bar->hide();
    // The mass is changed directly in the model, so the refresh is what tells the panes. Hidden,
    // the grid keeps the old 50; showing it brings 100 and a sieved mass of 1000 - 100 = 900
    // without another refresh.
    static_cast<CSample*>(frame->GetItem())->SetFluidMass(0, 100.0);
    Refresh(*frame);
    EXPECT_EQ(bar->Grid().GetTextMatrix(2, 1), QStringLiteral("50"));
    bar->show();
    EXPECT_EQ(bar->Grid().GetTextMatrix(2, 1), QStringLiteral("100"));
    EXPECT_EQ(bar->Grid().GetTextMatrix(3, 1), QStringLiteral("900"));
}

} // namespace
} // namespace editortest
