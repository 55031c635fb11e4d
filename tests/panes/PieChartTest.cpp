#include "panes/CPie.h"

#include "panes/ColorRef.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextRecorder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

// A pie that tells what its legend was asked to show.
class RecordingPie : public CPie<float>
{
public:
    struct Entry
    {
        uint32_t colour;
        int index;
        QString text;
    };
    std::vector<Entry> entries;

    void DrawLegendEntry(uint32_t colour, int index, const QString& text) override
    {
        entries.push_back({ colour, index, text });
        CPie<float>::DrawLegendEntry(colour, index, text);
    }
};

// The pie of the values at 400 x 300 (or size), as an image.
QImage Draw(RecordingPie& pie, const std::vector<float>& values, const QStringList& labels = {},
            const std::vector<uint32_t>& colours = {}, QSize size = QSize(400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    pie.BeginDraw(painter);
    pie.SetPlotRect(image.rect());
    pie.DrawPie(values, std::span<const QString>(labels.cbegin(), labels.cend()), colours);
    pie.EndDraw(painter);
    return image;
}

// The colour at a distance from the pie's centre in the direction of
// degrees, counter-clockwise from the right, moved out as a slice of that
// middle direction is.
uint32_t ColourAt(const RecordingPie& pie, const QImage& image, double degrees, double distance,
                  double middle)
{
    const double cx = (pie.PlotLeft() + pie.PlotRight()) / 2.0;
    const double cy = (pie.PlotTop() + pie.PlotBottom() + pie.BottomBand()) / 2.0;
    const double e = pie.PlotSize() * 0.05;
    const double a = degrees * M_PI / 180.0;
    const double m = middle * M_PI / 180.0;
    const int x = int(cx + int(e * std::cos(m)) + distance * std::cos(a));
    const int y = int(cy - int(e * std::sin(m)) - distance * std::sin(a));
    return ToColorRef(image.pixelColor(x, y));
}

TEST(GraphicsTest, ThePlotRectangleLeavesBandsAndALegendColumn)
{
    CGraphics chart;
    chart.SetPlotRect(QRect(0, 0, 400, 300));
    EXPECT_EQ(chart.PlotLeft(), 0);
    EXPECT_EQ(chart.PlotTop(), 30);
    EXPECT_EQ(chart.PlotRight(), 325);
    EXPECT_EQ(chart.PlotBottom(), 250);
    EXPECT_EQ(chart.PlotSize(), 220);
    EXPECT_EQ(chart.TopBand(), 30);
    EXPECT_EQ(chart.BottomBand(), 50);
    EXPECT_EQ(chart.LegendWidth(), 50);

    chart.SetPlotRect(QRect(10, 20, 401, 299));
    EXPECT_EQ(chart.PlotTop(), 20 + 29);
    EXPECT_EQ(chart.PlotRight(), 411 - 75);
    EXPECT_EQ(chart.PlotBottom(), 319 - 49);
}

struct AnchorCase
{
    int hAlign;
    int vAlign;
    int angle;
    QPoint origin; // for a 40 x 12 text anchored at (100, 100)
};

class TextAnchorTest : public testing::TestWithParam<AnchorCase>
{
};

TEST_P(TextAnchorTest, TheAnchorLandsOnThePoint)
{
    const AnchorCase& c = GetParam();
    EXPECT_EQ(CGraphics::TextOrigin(100, 100, c.angle, 40, 12, c.hAlign, c.vAlign), c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAnchorTest,
    testing::Values(AnchorCase{ 0, 0, 0, { 100, 100 } }, AnchorCase{ 1, 1, 0, { 80, 94 } },
                    AnchorCase{ 2, 2, 0, { 60, 88 } }, AnchorCase{ 2, 2, 90, { 88, 140 } },
                    AnchorCase{ 0, 1, 0, { 100, 94 } }, AnchorCase{ 1, 0, 0, { 80, 100 } }));

TEST(GraphicsTest, BeginDrawFillsAndOutlinesTheOutputWithoutItsLastRowAndColumn)
{
    CGraphics chart;
    chart.SetBackground(0x00FFFF);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    chart.SetPlotRect(QRect(0, 0, 20, 10));
    chart.BeginDraw(painter);
    chart.EndDraw(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 9), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(18, 8), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::gray));
}

TEST(PieChartTest, TwoValuesShareTheCircleFromTheRight)
{
    RecordingPie pie;
    const QImage image = Draw(pie, { 1.0F, 3.0F }, { "Water", "Solids" });
    const double r = 0.95 * 110;
    // The first quarter spans -45 to 45 degrees, the rest the other side.
    EXPECT_EQ(ColourAt(pie, image, 0, r * 0.6, 0), kBlack);
    EXPECT_EQ(ColourAt(pie, image, 40, r * 0.6, 0), kBlack);
    EXPECT_EQ(ColourAt(pie, image, -40, r * 0.6, 0), kBlack);
    EXPECT_EQ(ColourAt(pie, image, 50, r * 0.6, 180), kRed);
    EXPECT_EQ(ColourAt(pie, image, 180, r * 0.6, 180), kRed);
    EXPECT_EQ(ColourAt(pie, image, 310, r * 0.6, 180), kRed);
    EXPECT_EQ(pie.FormatPercent(25.0), QStringLiteral("25.0%"));
    EXPECT_EQ(pie.FormatPercent(75.0), QStringLiteral("75.0%"));
    ASSERT_EQ(pie.entries.size(), 2U);
    EXPECT_EQ(pie.entries[0].index, 1);
    EXPECT_EQ(pie.entries[0].text, QStringLiteral("Water"));
    EXPECT_EQ(pie.entries[1].colour, kRed);
    EXPECT_EQ(pie.entries[1].text, QStringLiteral("Solids"));
    // The legend's swatch of the second slice, right of the plot.
    const int y = pie.PlotTop() + (10 * 2 * 3) / 2;
    EXPECT_EQ(ToColorRef(image.pixelColor(pie.PlotRight() - 5, y)), kRed);
}

TEST(PieChartTest, OneValueFillsTheWholeCircle)
{
    RecordingPie pie;
    const QImage image = Draw(pie, { 7.0F }, {}, { kGreen });
    // Centred on the right, its two radial points coincide on the left,
    // where its outline runs.
    for (double degrees : { 0.0, 90.0, 170.0, 190.0, 270.0 })
        EXPECT_EQ(ColourAt(pie, image, degrees, 80, 0), kGreen) << degrees;
}

TEST(PieChartTest, ASliceTooThinToSeparateItsPointsIsALineNotACircle)
{
    RecordingPie pie;
    const QImage image = Draw(pie, { 1.0F, 1e-7F }, {}, { kRed, kGreen });
    // The first slice is centred on the right, so both radial points of
    // the second lie on the left.
    for (double degrees : { 0.0, 90.0, 170.0, 190.0, 270.0 })
        EXPECT_EQ(ColourAt(pie, image, degrees, 60, 0), kRed) << degrees;
    EXPECT_EQ(pie.entries.size(), 2U);
}

TEST(PieChartTest, ANarrowChartShrinksItsPieUntilEveryShareIsWhole)
{
    // At full radius the left share ("91.4%") would start left of the
    // chart and read "1.4%"; the long legend name would run off the right.
    RecordingPie pie;
    const QImage image = Draw(pie, { 0.036F, 0.05F, 0.914F },
                              { "Water", "Bitumen with a long name", "Solids" },
                              { kRed, kBlack, kGreen }, QSize(150, 150));
    const auto inkIn = [&](int x) {
        int ink = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            ink += image.pixelColor(x, y) != QColor(Qt::gray);
        return ink;
    };
    for (int x : { 0, 1 })
        EXPECT_EQ(inkIn(x), 0) << "nothing touches the left edge";
    for (int x : { image.width() - 2, image.width() - 1 })
        EXPECT_EQ(inkIn(x), 0) << "nothing touches the right edge";
    // Still a pie: the solids' slice, centred at 189 degrees, on the left.
    EXPECT_EQ(ColourAt(pie, image, 189.0, 8, 189.0), kGreen);
}

TEST(PieChartTest, WithoutColoursSlicesPastTheFifteenthTakeThePaletteAgain)
{
    RecordingPie pie;
    Draw(pie, std::vector<float>(17, 1.0F));
    ASSERT_EQ(pie.entries.size(), 17U);
    EXPECT_EQ(pie.entries[0].colour, kBlack);
    EXPECT_EQ(pie.entries[1].colour, kRed);
    EXPECT_EQ(pie.entries[14].colour, 0x00FFFFU); // yellow
    EXPECT_EQ(pie.entries[15].colour, kBlack);
    EXPECT_EQ(pie.entries[16].colour, kRed);
}

TEST(PieChartTest, NegativeValuesAreLeftOut)
{
    RecordingPie pie;
    const QImage image = Draw(pie, { 1.0F, -2.0F, 3.0F }, { "Water", "Sieved Mass", "Oil" },
                              { kBlack, kGreen, kRed });
    ASSERT_EQ(pie.entries.size(), 2U);
    EXPECT_EQ(pie.entries[0].text, QStringLiteral("Water"));
    EXPECT_EQ(pie.entries[1].text, QStringLiteral("Oil"));
    EXPECT_EQ(pie.entries[1].index, 2);
    EXPECT_EQ(ColourAt(pie, image, 0, 60, 0), kBlack);
    EXPECT_EQ(ColourAt(pie, image, 180, 60, 180), kRed);
}

// The pie of a lab's mix: two thin neighbouring fluids and the solids,
// in a chart of a size, at a device pixel ratio.
using LabelCase = kivtest::DrawnAt;

class PieLabelTest : public testing::TestWithParam<LabelCase>
{
};

TEST_P(PieLabelTest, NoShareIsWrittenOverAnotherOverASliceOrPastTheEdge)
{
    const auto [size, ratio] = GetParam();
    const std::vector<float> values{ 0.003F, 0.013F, 0.984F };
    const QStringList labels{ "Water", "Bitumen", "Solids" };
    const std::vector<uint32_t> colours{ kRed, kGreen, kBlack };
    RecordingPie pie;
    kivtest::TextRecorder recorder(size, 96, ratio);
    {
        QPainter painter(&recorder);
        pie.BeginDraw(painter);
        pie.SetPlotRect(QRect(QPoint(0, 0), size));
        pie.DrawPie(values, std::span<const QString>(labels.cbegin(), labels.cend()), colours);
        pie.EndDraw(painter);
    }
    EXPECT_EQ(kivtest::OverlappingTexts(recorder.texts), QStringList());
    // Inside the chart's outline.
    const QRectF inside(1, 1, size.width() - 2, size.height() - 2);
    EXPECT_EQ(kivtest::TextsOutside(recorder.texts, inside), QStringList());
    // The slices and the legend's swatches: every shape but the background.
    for (const kivtest::TextRecorder::Shape& shape : recorder.shapes) {
        if (shape.colour == Qt::white)
            continue;
        for (const kivtest::TextRecorder::Text& text : recorder.texts)
            EXPECT_FALSE(shape.path.intersects(text.rect))
                << text.text.toStdString() << " over a shape at " << shape.path.boundingRect().x()
                << "," << shape.path.boundingRect().y();
    }
    // Each share has room in these charts, moved apart from its neighbour.
    for (double share : { 0.3, 1.3, 98.4 }) {
        int drawn = 0;
        for (const kivtest::TextRecorder::Text& text : recorder.texts)
            drawn += text.text == pie.FormatPercent(share);
        EXPECT_EQ(drawn, 1) << share;
    }

    const QImage image = Draw(pie, values, labels, colours, size);
    SaveShot(image, QStringLiteral("pie-labels-%1x%2").arg(size.width()).arg(size.height())
                        .toUtf8().constData());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PieLabelTest,
    testing::Values(LabelCase{ { 130, 130 }, 1.0 }, LabelCase{ { 130, 200 }, 1.0 },
                    LabelCase{ { 130, 300 }, 1.5 }, LabelCase{ { 130, 130 }, 1.5 },
                    LabelCase{ { 160, 240 }, 1.0 }, LabelCase{ { 200, 150 }, 1.5 },
                    LabelCase{ { 250, 250 }, 1.0 }, LabelCase{ { 400, 300 }, 1.0 },
                    LabelCase{ { 400, 300 }, 1.5 }, LabelCase{ { 600, 500 }, 1.0 }));

// The charts above on a desktop whose font is 1.5 times larger, as Qt runs
// it: at that device pixel ratio, in a run of this program.
TEST(PieLabelsAtALargerFont, NoShareIsWrittenOverAnother)
{
    if (!kivtest::RanAtLargerFont(QStringLiteral("Sizes/PieLabelTest.*")))
        GTEST_SKIP() << "this is the run at the larger font";
}

// Nothing to share: the background alone, and no angle made of a division
// by zero.
class NothingToShareTest : public testing::TestWithParam<std::vector<float>>
{
};

TEST_P(NothingToShareTest, DrawsTheBackgroundOnly)
{
    RecordingPie blank;
    const QImage background = Draw(blank, {});
    RecordingPie pie;
    EXPECT_EQ(Draw(pie, GetParam()), background);
    EXPECT_TRUE(pie.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Totals, NothingToShareTest,
    testing::Values(std::vector<float>{}, std::vector<float>{ 0.0F },
                    std::vector<float>{ 0.0F, 0.0F }, std::vector<float>{ -1.0F },
                    std::vector<float>{ std::numeric_limits<float>::quiet_NaN(), 0.0F }));

} // namespace
