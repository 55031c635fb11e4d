/*
 * Checks the arithmetic that turns sizes and fractions into plot pixels and back, and the grid
 * lines computed from it. MakeLayout fixes one plot rectangle, so expected pixels can be written
 * as constants. The parameterised suites run the mapping over both scales and both directions, and
 * feed it ranges without a usable span. The graph paper tests take their lines from such a layout
 * and check positions, counts and that extreme ranges still come to an end.
 */
#include "plotctl/CGraphPaper.h"
#include "plotctl/CPlotLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A plot of 500 by 300 pixels at (40, 10).
CPlotLayout MakeLayout(double minSize, double maxSize, bool semiLog, bool largestFirst)
{
    CPlotLayout layout;
    // These are edges, not a width and height: 540 - 40 = 500 and 310 - 10 = 300.
    layout.SetPlotRect(40, 10, 540, 310);
    layout.SetSizeRange(minSize, maxSize, semiLog, largestFirst);
    return layout;
}

struct MappingCase
{
    // Becomes the end of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    bool semiLog;
    bool largestFirst;
};

class PlotMappingTest : public testing::TestWithParam<MappingCase>
{
};

TEST_P(PlotMappingTest, SizesAndPixelsMapBothWays)
{
    const MappingCase& c = GetParam();
    const CPlotLayout layout = MakeLayout(0.075, 37.5, c.semiLog, c.largestFirst);
    // With the largest size first the axis is mirrored, and the smallest size stands at the right
    // edge.
    const int minX = c.largestFirst ? 540 : 40, maxX = c.largestFirst ? 40 : 540;
    // Pixel rows grow downwards, so fraction 0 is the bottom row 310 and fraction 1 the top row
    // 10.
    EXPECT_EQ(layout.FractionToPoint(layout.SizeToFraction(0.075), 0), QPoint(minX, 310));
    EXPECT_EQ(layout.FractionToPoint(layout.SizeToFraction(37.5), 1), QPoint(maxX, 10));
    EXPECT_NEAR(layout.PointToSize(minX), 0.075, 1e-12);
    EXPECT_NEAR(layout.PointToSize(maxX), 37.5, 1e-9);
    EXPECT_DOUBLE_EQ(layout.PointToFraction(310), 0.0);
    EXPECT_DOUBLE_EQ(layout.PointToFraction(10), 1.0);
    // Halfway up: (310 - 160) / 300 = 0.5.
    EXPECT_DOUBLE_EQ(layout.PointToFraction(160), 0.5);

    // Every pixel of the plot's width maps to a size that maps back to the
    // same pixel, within one.
    for (int x = 40; x <= 540; ++x) {
        const double size = layout.PointToSize(x);
        const int back = layout.FractionToPoint(layout.SizeToFraction(size), 0).x();
        EXPECT_LE(std::abs(back - x), 1) << "x " << x << " size " << size;
    }
    // Sizes that are not above 0 stand at the plot's left edge.
    EXPECT_EQ(layout.SizeToFraction(0.0), 0.0);
    // This holds on the mirrored axis too, although the smallest valid size has fraction 1 there.
    EXPECT_EQ(layout.SizeToFraction(-4.0), 0.0);
    EXPECT_EQ(layout.SizeToFraction(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Axes, PlotMappingTest,
                         testing::Values(MappingCase{"SemiLog", true, false},
                                         MappingCase{"SemiLogLargestFirst", true, true},
                                         MappingCase{"Linear", false, false},
                                         MappingCase{"LinearLargestFirst", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotLayoutTest, SemiLogAndLinearPlaceTheMiddleSizeDifferently)
{
    const CPlotLayout log = MakeLayout(0.1, 10, true, false);
    // On the logarithmic scale 1 is one of the two decades from 0.1 to 10, hence 0.5, which is
    // pixel 40 + 0.5 * 500 = 290.
    EXPECT_DOUBLE_EQ(log.SizeToFraction(1.0), 0.5);
    EXPECT_EQ(log.FractionToPoint(0.5, 0).x(), 290);
    const CPlotLayout linear = MakeLayout(0.1, 10, false, false);
    // On the linear scale the middle is (5.05 - 0.1) / 9.9 = 0.5, and size 1 falls to about 0.09.
    EXPECT_DOUBLE_EQ(linear.SizeToFraction(5.05), 0.5);
    EXPECT_NEAR(linear.SizeToFraction(1.0), 0.9 / 9.9, 1e-12);
}

// Both end pixels count as plot, so it covers 501 columns and 301 rows.
TEST(PlotLayoutTest, PlotContainsItsRightAndBottomEdges)
{
    const CPlotLayout layout = MakeLayout(0.075, 1, true, false);
    EXPECT_TRUE(layout.IsInPlot(540, 310));
    EXPECT_TRUE(layout.IsInPlot(40, 10));
    EXPECT_FALSE(layout.IsInPlot(541, 310));
    EXPECT_FALSE(layout.IsInPlot(540, 311));
    EXPECT_FALSE(layout.IsInPlot(39, 10));
}

TEST(PlotLayoutTest, FarOrUndefinedFractionsStopOffThePlot)
{
    const CPlotLayout layout = MakeLayout(0.075, 1, true, false);
    // Such values must be limited before they become pixels, since converting a double outside
    // int's range is undefined. The sign turns round for y: a hugely negative fraction lies far
    // below the plot.
    const QPoint far = layout.FractionToPoint(1e300, -1e300);
    EXPECT_GT(far.x(), 1000000);
    EXPECT_GT(far.y(), 1000000);
    const QPoint inf = layout.FractionToPoint(-HUGE_VAL, HUGE_VAL);
    EXPECT_LT(inf.x(), -1000000);
    EXPECT_LT(inf.y(), -1000000);
    // An undefined fraction is placed like 0, at the left and bottom edges.
    EXPECT_EQ(layout.FractionToPoint(std::nan(""), std::nan("")), QPoint(40, 310));
}

// Ranges that have no span or cannot be placed on the axis.
struct RangeCase
{
    const char* name;
    double minSize, maxSize;
    bool semiLog;
    double expectedMin, expectedMax;
};

class PlotRangeTest : public testing::TestWithParam<RangeCase>
{
};

TEST_P(PlotRangeTest, EveryRangeHasASpan)
{
    const RangeCase& c = GetParam();
    CPlotLayout layout = MakeLayout(c.minSize, c.maxSize, c.semiLog, false);
    EXPECT_NEAR(layout.MinSize(), c.expectedMin, 1e-9 * std::fabs(c.expectedMin));
    EXPECT_NEAR(layout.MaxSize(), c.expectedMax, 1e-9 * std::fabs(c.expectedMax));
    // Uses the size as it was passed in, which may be NaN, negative or outside the range the
    // layout settled on.
    EXPECT_TRUE(std::isfinite(layout.SizeToFraction(c.minSize)));
    EXPECT_TRUE(std::isfinite(layout.PointToSize(300)));
    // A rectangle without width or height must not lead to a division by zero.
    layout.SetPlotRect(10, 10, 10, 10);
    EXPECT_TRUE(std::isfinite(layout.PointToSize(10)));
    EXPECT_EQ(layout.PointToFraction(10), 0.0);
}

// A single size gets a span around it: one decade on the log axis, so 10 becomes about 3.16 to
// 31.6, and half the size to each side on the linear one, so 4 becomes 2 to 6. Zero has no half
// and gets 0.5 each way. Anything else unusable falls back as a whole to 0.075 to 1, even where
// one end was valid, as with 0 to 10. In NoSpanInDoubles both ends are finite, but their
// difference overflows to infinity.
INSTANTIATE_TEST_SUITE_P(
    Degenerate, PlotRangeTest,
    testing::Values(
        RangeCase{"OneSizeSemiLog", 10, 10, true, std::sqrt(10.0), std::sqrt(1000.0)},
        RangeCase{"OneSizeLinear", 4, 4, false, 2, 6},
        RangeCase{"ZeroLinear", 0, 0, false, -0.5, 0.5},
        RangeCase{"ZeroOnLogAxis", 0, 10, true, 0.075, 1.0},
        RangeCase{"NegativeOnLogAxis", -5, -1, true, 0.075, 1.0},
        RangeCase{"Infinite", 1, HUGE_VAL, false, 0.075, 1.0},
        RangeCase{"NoSpanInDoubles", -1.7e308, 1.7e308, false, 0.075, 1.0},
        RangeCase{"NaN", std::nan(""), 1, true, 0.075, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<double> PaperSizes(const CPlotLayout& layout)
{
    std::vector<double> sizes;
    for (const auto& line : CGraphPaper::Lines(layout))
        sizes.push_back(line.size);
    return sizes;
}

TEST(GraphPaperTest, SemiLogLinesRunFromTheFirstDecadeToTheLargestSize)
{
    const CPlotLayout layout = MakeLayout(0.075, 37.5, true, false);
    const auto lines = CGraphPaper::Lines(layout);
    // The axis starts inside a decade, so only 0.08 and 0.09 remain of it. Two full decades of
    // nine follow, then 10, 20 and 30, as 40 is past 37.5: 23 lines in all.
    std::vector<double> expected = {0.08, 0.09};
    for (double decade : {0.1, 1.0, 10.0})
        for (int i = 1; i <= 9; ++i)
            if (i * decade <= 37.5)
                expected.push_back(i * decade);
    const auto sizes = PaperSizes(layout);
    ASSERT_EQ(sizes.size(), expected.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_NEAR(sizes[i], expected[i], 1e-12) << i;
    // Each decade's first line reaches below the size axis.
    for (const auto& line : lines) {
        const bool decadeStart = std::fabs(line.size - 0.1) < 1e-12
                                 || std::fabs(line.size - 1) < 1e-12
                                 || std::fabs(line.size - 10) < 1e-12;
        // A start of -0.01 is 3 pixels below the axis on this plot of 300 pixels.
        EXPECT_EQ(line.fromFraction, decadeStart ? -0.01 : 0.0) << line.size;
    }
}

TEST(GraphPaperTest, LinearLinesStandAtEveryStep)
{
    const auto sizes = PaperSizes(MakeLayout(0.075, 37.5, false, false));
    ASSERT_EQ(sizes.size(), 37u);
    for (int i = 0; i < 37; ++i)
        EXPECT_DOUBLE_EQ(sizes[i], i + 1.0);
    // The shorter range takes a step of 0.1, and no line is drawn at its upper end, 1.0.
    const auto fine = PaperSizes(MakeLayout(0.075, 1, false, false));
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine.size(), 9u);
    EXPECT_NEAR(fine.front(), 0.1, 1e-12);
    EXPECT_NEAR(fine.back(), 0.9, 1e-12);
}

TEST(GraphPaperTest, LinesStayInsideThePlotWhenMirrored)
{
    const CPlotLayout layout = MakeLayout(0.075, 37.5, true, true);
    for (const auto& line : CGraphPaper::Lines(layout)) {
        const int x = layout.FractionToPoint(layout.SizeToFraction(line.size), 0).x();
        EXPECT_GE(x, 40);
        EXPECT_LE(x, 540);
    }
}

// Near 1e20 neighbouring doubles are 16384 apart, so adding a step of less than half that leaves
// the value unchanged, and a loop waiting for it to grow would not end.
TEST(GraphPaperTest, ExtremeRangesEndWithFewLines)
{
    // A range far from 0 whose steps are too fine to add up in doubles.
    EXPECT_LE(PaperSizes(MakeLayout(1e20, 1e20 + 1e5, false, false)).size(), 1000u);
    // 600 decades with up to nine lines each, and a little slack.
    EXPECT_LE(PaperSizes(MakeLayout(1e-300, 1e300, true, false)).size(), 9u * 603);
    // The multiples after 1e308 overflow to infinity, which must end the lines as well.
    EXPECT_LE(PaperSizes(MakeLayout(1e300, 1.7e308, true, false)).size(), 9u * 10);
    // 5e-324 is the smallest positive double, and its decade's start, 1e-324, cannot be
    // represented.
    EXPECT_LE(PaperSizes(MakeLayout(5e-324, 1e-320, true, false)).size(), 9u * 6);
}

} // namespace
