#include "tests/editors/DockedPanesTest.h"
#include "tests/support/TestShots.h"

#include "model/CMix.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CGridCopy.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

namespace editortest {
namespace {

class FluidGridPanesTest : public DockedPanesTest
{
protected:
    // A mix of a sample holding 10 % water at 60 % and bitumen at 40 %
    // (and the specification, when given).
    int32_t StoreWetMix(int32_t specId = 0)
    {
        const int32_t sample = StoreWetSample(100.0, { { kWater, 10.0 } }, { { kSieve19, 90.0 } });
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Asphalt"));
        mix.AddSample(sample, 0.6, 0xFF, false);
        mix.AddFluid(kBitumen, 0.4, 0xFF0000);
        mix.AddSieve(kSieve19);
        if (specId)
            mix.AddSpec(specId);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }
    int32_t StoreFluidOnlyMix(int32_t specId)
    {
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Water"));
        mix.AddFluid(kWater, 1.0, 0xFF0000);
        mix.AddSpec(specId);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }
    static uint32_t Back(const CSizeDockFlexBar& bar, int row, int col)
    {
        return bar.Grid().GetCell(row, col).backColour;
    }
    static QStringList MenuAt(CSizeDockFlexBar& bar, int row)
    {
        bar.Grid().SetRow(row);
        std::unique_ptr<QMenu> menu(bar.CreateContextMenu(nullptr));
        return Texts(*menu);
    }
};

TEST_F(FluidGridPanesTest, AMixShowsItsOwnFluidsThenThoseItsConstituentsBring)
{
    auto frame = OpenStored(KindMix, StoreWetMix());
    auto* pane = Dock<CSizeDockOthersMix>(*frame);
    EXPECT_EQ(pane->objectName(), QStringLiteral("59426"));
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Fluids"));
    EXPECT_EQ(pane->GetChildID(), 1011);
    Refresh(*frame);
    const CFlexGrid& grid = pane->Grid();
    ASSERT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(RowOf(grid, 0), (QStringList{ "Fluid Name", "% of Total", "% of Solids" }));
    EXPECT_EQ(RowOf(grid, 1), (QStringList{ "Bitumen", "40.00%", "74.07%" }));
    EXPECT_EQ(RowOf(grid, 2), (QStringList{ "Water", "6.00%", "11.11%" }));
    EXPECT_EQ(grid.GetRowData(0), -1);
    EXPECT_EQ(grid.GetRowData(1), 0);
    EXPECT_EQ(grid.GetRowData(2), -1);
    EXPECT_EQ(Back(*pane, 1, 1), CSizeDockFlexBar::kWhite);
    EXPECT_GE(grid.GetColWidth(2), 1000);
    // The current row is the last fluid row written.
    EXPECT_EQ(grid.GetRow(), 2);
    frame->resizeDocks({ pane }, { pane->sizeHint().width() }, Qt::Horizontal);
    SaveShot(*frame, QStringLiteral("mix-editor-fluids"));
}

TEST_F(FluidGridPanesTest, AMixComparesEachFluidWithTheChosenSpecification)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.05, -1.0, CSpec::PercentOfTotal },
                                            { kBitumen, 0.5, 0.3, CSpec::PercentOfTotal },
                                            { kOil, -1.0, 0.01, CSpec::PercentOfSolids } });
    auto frame = OpenStored(KindMix, StoreWetMix(spec));
    auto* pane = Dock<CSizeDockOthersMix>(*frame);
    SelectSpec(*frame, 0);
    const CFlexGrid& grid = pane->Grid();
    ASSERT_EQ(grid.GetRows(), 4);
    ASSERT_EQ(grid.GetCols(), 4);
    EXPECT_EQ(grid.GetTextMatrix(0, 3), QStringLiteral("Specification"));
    EXPECT_GE(grid.GetColWidth(3), 1500);
    EXPECT_EQ(grid.GetTextMatrix(1, 3), QStringLiteral("30% - 50% of Total"));
    EXPECT_EQ(Back(*pane, 1, 3), CSizeDockGridBar::kWithin);
    EXPECT_EQ(grid.GetTextMatrix(2, 3), QStringLiteral("< 5% of Total"));
    EXPECT_EQ(Back(*pane, 2, 3), CSizeDockGridBar::kOutside);
    // A fluid only the specification has: nothing held, and compared so.
    EXPECT_EQ(RowOf(grid, 3), (QStringList{ "Oil", "0.00%", "0.00%", "> 1% of Solids" }));
    EXPECT_EQ(grid.GetRowData(3), -1);
    EXPECT_EQ(Back(*pane, 3, 3), CSizeDockGridBar::kOutside);
    SelectSpec(*frame, -1);
    EXPECT_EQ(grid.GetCols(), 3);
    EXPECT_EQ(grid.GetRows(), 3);
}

struct SolidsCase
{
    double max;
    double min;
    uint32_t colour;
};

class FluidOnlyMixTest : public FluidGridPanesTest, public testing::WithParamInterface<SolidsCase>
{
};

TEST_P(FluidOnlyMixTest, AShareOfNoSolidsIsComparedAsMinusOne)
{
    const SolidsCase& c = GetParam();
    const int32_t spec = StoreFluidLimits({ { kWater, c.max, c.min, CSpec::PercentOfSolids } });
    auto frame = OpenStored(KindMix, StoreFluidOnlyMix(spec));
    auto* pane = Dock<CSizeDockOthersMix>(*frame);
    SelectSpec(*frame, 0);
    EXPECT_EQ(pane->Grid().GetTextMatrix(1, 2), QStringLiteral("N/A"));
    EXPECT_EQ(Back(*pane, 1, 3), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Limits, FluidOnlyMixTest,
                         testing::Values(SolidsCase{ 0.05, -1.0, CSizeDockGridBar::kWithin },
                                         SolidsCase{ -1.0, 0.01, CSizeDockGridBar::kOutside },
                                         SolidsCase{ -1.0, -1.0, CSizeDockGridBar::kOutside }));

TEST_F(FluidGridPanesTest, AMixsMenuAndKeysActOnItsOwnFluidsOnly)
{
    auto frame = OpenRecording<RecordingMixFrame>(KindMix, StoreWetMix());
    auto* pane = Dock<CSizeDockOthersMix>(*frame);
    Refresh(*frame);
    const QStringList tail{ "-", "C&hoose Fluids...", "-", "Copy F&luids" };
    EXPECT_EQ(MenuAt(*pane, 1),
              QStringList({ "Add &Fluid...", "Remove 'Bitumen'...\tDel" }) + tail);
    EXPECT_EQ(MenuAt(*pane, 2), QStringList({ "Add &Fluid..." }) + tail);
    UserActsOnRow(pane->Grid(), 2, Qt::Key_Delete);
    UserActsOnRow(pane->Grid(), 1, Qt::Key_Return);
    UserActsOnRow(pane->Grid(), 1, Qt::Key_unknown);
    EXPECT_TRUE(frame->calls.isEmpty());
    UserActsOnRow(pane->Grid(), 1, Qt::Key_Backspace);
    EXPECT_EQ(frame->calls, QStringList{ "DeleteFluid" });
}

TEST_F(FluidGridPanesTest, WidthsAreStoredAtCloseAndReadAtEveryRefill)
{
    const int32_t id = StoreWetMix();
    int dragged = 0;
    {
        auto frame = OpenStored(KindMix, id);
        auto* pane = Dock<CSizeDockOthersMix>(*frame);
        Refresh(*frame);
        const int fresh = pane->Grid().GetColWidth(1);
        DragColumnWidth(pane->Grid(), 1, 150);
        // The user's width lasts until the next refill.
        Refresh(*frame);
        EXPECT_EQ(pane->Grid().GetColWidth(1), fresh);
        dragged = DragColumnWidth(pane->Grid(), 1, 150);
    }
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("MixOthersGridBar"), QStringLiteral("ColWidth1"), 0),
              dragged);
    // Only the width the user chose is kept.
    EXPECT_EQ(CProfile::Keys(QStringLiteral("MixOthersGridBar")), QStringList{ "ColWidth1" });
    auto frame = OpenStored(KindMix, id);
    auto* pane = Dock<CSizeDockOthersMix>(*frame);
    Refresh(*frame);
    EXPECT_EQ(pane->Grid().GetColWidth(1), dragged);
    DragColumnWidth(pane->Grid(), 1, 120);
    Refresh(*frame);
    EXPECT_EQ(pane->Grid().GetColWidth(1), dragged);
}

TEST_F(FluidGridPanesTest, ASpecificationShowsEachFluidLimitAndItsBasis)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.04, -1.0, CSpec::PercentOfTotal },
                                            { kBitumen, -1.0, -1.0, CSpec::PercentOfTotal },
                                            { kOil, 1.25, 0.01, CSpec::PercentOfSolids } });
    auto frame = OpenStored(KindSpec, spec);
    auto* pane = Dock<CSizeDockOthersSpec>(*frame);
    EXPECT_EQ(pane->objectName(), QStringLiteral("59429"));
    EXPECT_EQ(pane->GetChildID(), 1013);
    Refresh(*frame);
    const CFlexGrid& grid = pane->Grid();
    ASSERT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(RowOf(grid, 0), (QStringList{ "Fluid Name", "Specification", "Type" }));
    EXPECT_EQ(RowOf(grid, 1), (QStringList{ "Water", "< 4%", "% of Total" }));
    EXPECT_EQ(RowOf(grid, 2), (QStringList{ "Bitumen", "", "% of Total" }));
    EXPECT_EQ(RowOf(grid, 3), (QStringList{ "Oil", "1% - 100%", "% of Solids" }));
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(grid.GetRowData(row), row - 1);
        EXPECT_EQ(Back(*pane, row, 1), CSizeDockFlexBar::kWhite);
    }
    EXPECT_EQ(grid.GetColAlignment(1), CFlexGrid::flexAlignRightCenter);
    EXPECT_GE(grid.GetColWidth(0), 1000);
    EXPECT_GE(grid.GetColWidth(1), 1500);
    const QFontMetrics metrics(grid.Table()->font());
    EXPECT_GT(grid.Table()->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("% of Solids")));
    frame->resizeDocks({ pane }, { pane->sizeHint().width() }, Qt::Horizontal);
    SaveShot(*frame, QStringLiteral("spec-editor-fluids"));
}

TEST_F(FluidGridPanesTest, ASpecificationsRowEditsItsLimitsThroughTheEditor)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.04, -1.0, CSpec::PercentOfTotal } });
    auto frame = OpenRecording<RecordingSpecFrame>(KindSpec, spec);
    auto* pane = Dock<CSizeDockOthersSpec>(*frame);
    Refresh(*frame);
    EXPECT_EQ(MenuAt(*pane, 1),
              (QStringList{ "Edit Specification for 'Water'...\tReturn", "Add &Fluid...",
                            "Remove 'Water'...\tDel", "-", "C&hoose Fluids...", "-",
                            "Copy F&luids" }));
    EXPECT_EQ(MenuAt(*pane, 0),
              (QStringList{ "Add &Fluid...", "-", "C&hoose Fluids...", "-", "Copy F&luids" }));
    UserActsOnRow(pane->Grid(), 1, Qt::Key_unknown);
    UserActsOnRow(pane->Grid(), 1, Qt::Key_Return);
    UserActsOnRow(pane->Grid(), 1, Qt::Key_Delete);
    EXPECT_EQ(frame->calls,
              (QStringList{ "EditSelectedFluidSpec", "EditSelectedFluidSpec", "DeleteFluid" }));
}

TEST_F(FluidGridPanesTest, CopyFluidsPutsTheGridOnTheClipboard)
{
    const int32_t spec = StoreFluidLimits({ { kWater, 0.04, -1.0, CSpec::PercentOfTotal } });
    auto frame = OpenStored(KindSpec, spec);
    auto* pane = Dock<CSizeDockOthersSpec>(*frame);
    Refresh(*frame);
    Pick(*frame, ID_COPY_FLUIDS);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(),
              QStringLiteral("Fluid Name\tSpecification\tType\r\nWater\t< 4%\t% of Total\r\n"));
    EXPECT_EQ(QString::fromUtf8(data->data(QStringLiteral("text/rtf"))),
              CGridCopy::BuildRtfTable(pane->Grid()));
    pane->hide();
    EXPECT_FALSE(Enabled(*frame, ID_COPY_FLUIDS));
}

} // namespace
} // namespace editortest
