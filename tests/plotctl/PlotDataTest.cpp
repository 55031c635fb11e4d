#include "plotctl/ComparePlotSizes.h"
#include "plotctl/CGraphArray.h"
#include "plotctl/CPercPassingSpecArray.h"
#include "plotctl/CPercRetSpec.h"
#include "plotctl/PlotColours.h"
#include "plotctl/CTickList.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PlotDataTest, EnvelopeEntriesOrderAndClampTheirLimits)
{
    const CPercPassingSpec swapped(4.75, 0.9, 0.6);
    EXPECT_EQ(swapped.GetPercPassing(), 0.6);
    EXPECT_EQ(swapped.GetMax(), 0.9);
    const CPercPassingSpec clamped(4.75, -0.2, 1.3);
    EXPECT_EQ(clamped.GetPercPassing(), 0.0);
    EXPECT_EQ(clamped.GetMax(), 1.0);
    EXPECT_EQ(clamped.GetSize(), 4.75);
    const CPercPassingSpec nan(-1.0, kNaN, kNaN);
    EXPECT_EQ(nan.GetPercPassing(), 0.0);
    EXPECT_EQ(nan.GetMax(), 0.0);
    EXPECT_EQ(nan.GetSize(), -1.0) << "sizes are stored unchanged";
}

TEST(PlotDataTest, PercentRetainedRangesOrderTheirSizesAndLimits)
{
    const CPercRetSpec range(2.36, 1.18, 0.5, 0.1);
    EXPECT_EQ(range.GetSizeFrom(), 1.18);
    EXPECT_EQ(range.GetSizeTo(), 2.36);
    EXPECT_EQ(range.GetMin(), 0.1);
    EXPECT_EQ(range.GetMax(), 0.5);
    const CPercRetSpec clamped(1, 2, 7, -3);
    EXPECT_EQ(clamped.GetMin(), 0.0);
    EXPECT_EQ(clamped.GetMax(), 1.0);
}

TEST(PlotDataTest, PointsKeepArrivalOrderUntilAskedForAnEnd)
{
    CPlotGraph graph(0);
    for (double size : {2.36, 0.075, 19.0})
        graph.AddPoint(size, size / 20);
    EXPECT_EQ(graph.GetPoint(0)->GetSize(), 2.36);
    EXPECT_EQ(graph.GetPoint(1)->GetSize(), 0.075);
    EXPECT_EQ(graph.GetPoint(2)->GetSize(), 19.0);
    EXPECT_EQ(graph.GetPoint(3), nullptr);
    EXPECT_EQ(graph.GetLargestPoint()->GetSize(), 19.0);
    EXPECT_EQ(graph.GetPoint(0)->GetSize(), 0.075);
    EXPECT_EQ(graph.GetPoint(1)->GetSize(), 2.36);
    EXPECT_EQ(graph.GetPoint(1)->GetPercPassing(), 2.36 / 20);
    EXPECT_EQ(graph.GetSmallestPoint()->GetSize(), 0.075);
}

TEST(PlotDataTest, ListsHoldAtMostAHundredEntries)
{
    CPlotGraph graph(0);
    CTickList ticks;
    for (int i = 0; i < 101; ++i) {
        graph.AddPoint(i, 0.5);
        ticks.Add(CTickPoint(QString::number(i), i));
    }
    EXPECT_EQ(graph.GetPointCount(), 100);
    EXPECT_EQ(graph.GetLargestPoint()->GetSize(), 99.0);
    EXPECT_EQ(ticks.GetCount(), 100);
    EXPECT_EQ(ticks.GetName(99), "99");
}

TEST(PlotDataTest, TickListAnswersOutOfRangeWithErr)
{
    CTickList ticks;
    EXPECT_EQ(ticks.GetName(0), "ERR");
    EXPECT_EQ(ticks.GetSize(0), 0.0);
    EXPECT_EQ(ticks.GetLargest(), nullptr);
    ticks.Add(CTickPoint("37.5mm", 37.5));
    ticks.Add(CTickPoint("4.75mm", 4.75));
    EXPECT_EQ(ticks.GetName(-1), "ERR");
    EXPECT_EQ(ticks.GetSmallest()->GetName(), "4.75mm");
    EXPECT_EQ(ticks.GetName(0), "4.75mm");
    ticks.RemoveAll();
    EXPECT_EQ(ticks.GetCount(), 0);
    EXPECT_EQ(ticks.GetName(0), "ERR");
}

TEST(PlotDataTest, EnvelopeSortsOnFirstRead)
{
    CPercPassingSpecArray envelope;
    EXPECT_EQ(envelope.GetLargest(), nullptr);
    envelope.Add(std::make_unique<CPercPassingSpec>(19.0, 0.9, 1.0));
    envelope.Add(std::make_unique<CPercPassingSpec>(0.075, 0.02, 0.08));
    envelope.Add(std::make_unique<CPercPassingSpec>(4.75, 0.3, 0.5));
    EXPECT_EQ(envelope.GetAt(0)->GetSize(), 0.075);
    EXPECT_EQ(envelope.GetAt(2)->GetSize(), 19.0);
    EXPECT_EQ(envelope.GetSmallest()->GetMax(), 0.08);
    envelope.RemoveAll();
    EXPECT_EQ(envelope.GetSize(), 0);
}

TEST(PlotDataTest, GraphArrayRemovesARangeAndClosesTheGap)
{
    CGraphArray graphs;
    for (COLORREF c : {1u, 2u, 3u, 4u, 5u})
        graphs.Add(std::make_unique<CPlotGraph>(c));
    graphs.RemoveRange(1, 2);
    ASSERT_EQ(graphs.GetSize(), 3);
    EXPECT_EQ(graphs.GetAt(0)->GetColour(), 1u);
    EXPECT_EQ(graphs.GetAt(1)->GetColour(), 4u);
    graphs.RemoveRange(2, 10);
    EXPECT_EQ(graphs.GetSize(), 2);
}

TEST(PlotDataTest, ColourCycleRunsThroughSixColoursUntilReset)
{
    ResetPlotColours();
    const COLORREF expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                 0xFF00FF, 0xFFFF00, 0x0000FF};
    for (COLORREF c : expected)
        EXPECT_EQ(GetNextPlotColour(), c);
    ResetPlotColours();
    EXPECT_EQ(GetNextPlotColour(), 0x0000FFu);
    ResetPlotColours();
}

TEST(PlotDataTest, RemovingPointsKeepsThePen)
{
    CPlotGraph graph(0x123456);
    graph.SetPenStyle(2);
    graph.SetPenWidth(3);
    graph.AddPoint(1, 0.5);
    graph.RemoveAllPoints();
    EXPECT_EQ(graph.GetPointCount(), 0);
    EXPECT_EQ(graph.GetLargestPoint(), nullptr);
    EXPECT_EQ(graph.GetColour(), 0x123456u);
    EXPECT_EQ(graph.GetPenStyle(), 2);
    EXPECT_EQ(graph.GetPenWidth(), 3);
}

TEST(PlotDataTest, NaNSizesSortAfterEveryNumber)
{
    EXPECT_EQ(ComparePlotSizes(1, 2), -1);
    EXPECT_EQ(ComparePlotSizes(2, 1), 1);
    EXPECT_EQ(ComparePlotSizes(2, 2), 0);
    EXPECT_EQ(ComparePlotSizes(kNaN, 1e300), 1);
    EXPECT_EQ(ComparePlotSizes(-1e300, kNaN), -1);
    EXPECT_EQ(ComparePlotSizes(kNaN, kNaN), 0);

    // Enough points for the sort's unguarded paths; NaN among them once
    // made the order inconsistent.
    CPlotGraph graph(0);
    for (int i = 0; i < 100; ++i)
        graph.AddPoint(i % 3 == 0 ? kNaN : (i * 37) % 101, 0.5);
    graph.Sort();
    int numbers = 0;
    for (int i = 0; i < graph.GetPointCount(); ++i) {
        const double size = graph.GetPoint(i)->GetSize();
        if (std::isnan(size)) {
            for (int j = i; j < graph.GetPointCount(); ++j)
                EXPECT_TRUE(std::isnan(graph.GetPoint(j)->GetSize()));
            break;
        }
        if (i > 0) {
            EXPECT_LE(graph.GetPoint(i - 1)->GetSize(), size);
        }
        ++numbers;
    }
    EXPECT_EQ(numbers, 66);
}

} // namespace
