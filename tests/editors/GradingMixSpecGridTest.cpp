#include "tests/editors/GradingPanesTest.h"
#include "tests/support/TestShots.h"

#include "model/CMix.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingPlot.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"

namespace editortest {
namespace {

using Grid = CSizeDockGridBar;
constexpr int32_t kWater = 1;

class GradingMixSpecGridTest : public GradingPanesTest
{
};

TEST_F(GradingMixSpecGridTest, AMixShowsItsPassingAndOnRequestItsConstituents)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 }, { kSieve4, 300.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19, kSieve1 }, 0, kWater));
    CFlexGrid& grid = Grid(*frame);
    EXPECT_EQ(Row(*frame, 0), (QStringList{ "Sieve Name", "% Passing" }));
    ASSERT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(Row(*frame, 1).mid(1), QStringList{ "60.0%" });
    EXPECT_EQ(grid.GetCell(1, 1).foreColour, Grid::kBlack);
    // 1.00 mm: the sample lacks it, the value is interpolated.
    EXPECT_EQ(grid.GetCell(2, 1).foreColour, Grid::kGrey);
    // The index in the mix's own list, whatever its order.
    const CItemArray own = static_cast<CMix*>(frame->GetItem())->GetSieves();
    EXPECT_EQ(grid.GetRowData(1), own.FindById(kSieve19));
    EXPECT_EQ(grid.GetRowData(2), own.FindById(kSieve1));
    // The mix and its sample; the fluid has no curve.
    EXPECT_EQ(frame->GetGradingView()->GetPlot()->GetNumGraphs(), 2);

    GridBar(*frame).SetShowConstit(true);
    GridBar(*frame).Refill();
    EXPECT_EQ(Row(*frame, 0), (QStringList{ "Sieve Name", "Crushed rock", "% Passing" }));
    EXPECT_EQ(Row(*frame, 1).mid(1), (QStringList{ "60.0%", "60.0%" }));
    EXPECT_EQ(grid.GetCell(0, 1).alignment, CFlexGrid::flexAlignLeftCenter);
    SaveShot(*frame, QStringLiteral("mix-editor"));
}

TEST_F(GradingMixSpecGridTest, AMixOnAOneSidedLimitIsWithin)
{
    const int32_t spec = StoreLimits({ { kSieve38, 1.0, -1.0 }, { kSieve19, -1.0, 0.7 } });
    const int32_t sample = StoreGradedSample({ { kSieve38, 0.0 }, { kSieve19, 300.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve38, kSieve19 }, spec));
    SelectSpec(*frame, 0);
    CFlexGrid& grid = Grid(*frame);
    ASSERT_EQ(grid.GetCols(), 3);
    EXPECT_EQ(Row(*frame, 1).mid(1), (QStringList{ "100.0%", "< 100%" }));
    EXPECT_EQ(grid.GetCell(1, 2).backColour, Grid::kWithin);
    EXPECT_EQ(Row(*frame, 2).mid(1), (QStringList{ "70.0%", "> 70%" }));
    EXPECT_EQ(grid.GetCell(2, 2).backColour, Grid::kWithin);
    EXPECT_EQ(grid.GetCell(2, 2).alignment, CFlexGrid::flexAlignLeftCenter);
}

TEST_F(GradingMixSpecGridTest, ASpecificationShowsItsLimits)
{
    // 1.25 shows as 100 %; a pair stored crossed lowest first; an upper
    // limit of 0 with a lower one as both.
    const int32_t spec = StoreLimits({ { kSieve38, 1.25, 0.9 }, { kSieve19, 0.5, 0.7 },
                                       { kSieve4, 0.0, 0.0 }, { kSieve75u, -1.0, 0.02 } });
    auto frame = OpenStored(KindSpec, spec);
    EXPECT_EQ(Row(*frame, 0), (QStringList{ "Sieve Name", "Specification" }));
    EXPECT_EQ(Row(*frame, 1).mid(1), QStringList{ "90% - 100%" });
    EXPECT_EQ(Row(*frame, 2).mid(1), QStringList{ "50% - 70%" });
    EXPECT_EQ(Row(*frame, 3).mid(1), QStringList{ "0% - 0%" });
    EXPECT_EQ(Row(*frame, 4).mid(1), QStringList{ "> 2%" });
    EXPECT_EQ(Grid(*frame).GetColWidth(0), 1500);
    EXPECT_EQ(Grid(*frame).GetColAlignment(1), CFlexGrid::flexAlignRightCenter);
    SaveShot(*frame, QStringLiteral("spec-editor"));
}

TEST_F(GradingMixSpecGridTest, ASampleComparesWithTheUnlimitedUpperValue)
{
    const int32_t spec = StoreLimits({ { kSieve38, 1.25, 0.9 }, { kSieve4, 0.0, 0.0 } });
    auto frame = OpenStored(KindSample,
                            StoreGradedSample({ { kSieve38, 0.0 }, { kSieve4, 500.0 } }, spec));
    SelectSpec(*frame, 0);
    EXPECT_EQ(Grid(*frame).GetTextMatrix(1, 4), QStringLiteral("90% - 125%"));
    EXPECT_EQ(Grid(*frame).GetCell(1, 4).backColour, Grid::kWithin);
    // Upper 0, lower 0 or more: no text, within.
    EXPECT_EQ(Grid(*frame).GetTextMatrix(2, 4), QString());
    EXPECT_EQ(Grid(*frame).GetCell(2, 4).backColour, Grid::kWithin);
}

} // namespace
} // namespace editortest
