/*
 * Prints a grading plot with eleven labelled sieves at many sizes and device ratios and checks
 * that its texts neither overlap nor leave the picture. AddLabSieves fills a control, DrawnTexts
 * lets it print into a recording paint device, and the tests then judge the recorded texts, not
 * pixels. One test uses the size the control itself reports as its minimum, and the last one has
 * the others run again at a larger font.
 */
#include "tests/plotctl/PlotTestSupport.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextRecorder.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace plottest;

namespace {

// A lab's eleven sieves, their names as the grading view gives them.
void AddLabSieves(CGradingPlot& plot)
{
    const std::pair<double, const char*> sieves[] = {
        { 37.5, "37.5mm" }, { 26.5, "26.5mm" }, { 19.0, "19.0mm" }, { 13.2, "13.2mm" },
        { 9.5, "9.50mm" },  { 4.75, "4.75mm" }, { 2.36, "2.36mm" }, { 1.18, "1.18mm" },
        { 0.6, "600µm" },   { 0.3, "300µm" },   { 0.075, "75µm" },
    };
    for (const auto& [size, name] : sieves)
        plot.SetTickPoint(size, QString::fromUtf8(name));
    plot.SetNumGraphs(1);
    // The curve rises with the size and is capped at 1: 26.5 gives about 0.88, while 37.5 would
    // give 1.25 and becomes 1.0.
    for (const auto& [size, name] : sieves)
        plot.SetPlotPoint(0, size, std::min(1.0, size / 30.0));
}

// The texts the control writes into bounds of the size, on a device of
// the ratio.
std::vector<kivtest::TextRecorder::Text> DrawnTexts(const CGradingPlot& plot, QSize size,
                                                    qreal ratio)
{
    kivtest::TextRecorder recorder(size, plot.logicalDpiY(), ratio);
    QPainter painter(&recorder);
    EXPECT_EQ(plot.PrintClient(painter, QRect(QPoint(0, 0), size)), S_OK);
    painter.end();
    return recorder.texts;
}

// Sieve names end in mm or µm, so a closing percent sign is enough to tell the percentage axis's
// texts from them.
int Percentages(const std::vector<kivtest::TextRecorder::Text>& texts)
{
    int count = 0;
    for (const kivtest::TextRecorder::Text& text : texts)
        count += text.text.endsWith(u'%');
    return count;
}

using LabelCase = kivtest::DrawnAt;

class PlotLabelTest : public testing::TestWithParam<LabelCase>
{
};

TEST_P(PlotLabelTest, NoLabelIsWrittenOverAnotherOrPastTheBounds)
{
    const auto [size, ratio] = GetParam();
    auto plot = CreatePlot();
    AddLabSieves(*plot);
    const std::vector<kivtest::TextRecorder::Text> texts = DrawnTexts(*plot, size, ratio);
    EXPECT_EQ(kivtest::OverlappingTexts(texts), QStringList());
    EXPECT_EQ(kivtest::TextsOutside(texts, QRectF(QPointF(0, 0), QSizeF(size))), QStringList());
    // Some percentages stand wherever the plot is not flat.
    if (size.height() >= 80) {
        EXPECT_GE(Percentages(texts), 2);
    }
    // The shot is printed without the case's ratio, so the two cases of 600 by 40 share one name
    // and one picture.
    SaveShot(Print(*plot, size),
             QStringLiteral("plot-labels-%1x%2").arg(size.width()).arg(size.height())
                 .toUtf8().constData());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlotLabelTest,
    testing::Values(LabelCase{ { 600, 30 }, 1.0 }, LabelCase{ { 600, 40 }, 1.0 },
                    LabelCase{ { 600, 40 }, 1.5 }, LabelCase{ { 600, 60 }, 1.0 },
                    LabelCase{ { 600, 80 }, 1.5 }, LabelCase{ { 600, 110 }, 1.0 },
                    LabelCase{ { 600, 150 }, 1.0 }, LabelCase{ { 600, 150 }, 1.5 },
                    LabelCase{ { 150, 300 }, 1.0 }, LabelCase{ { 250, 200 }, 1.5 },
                    LabelCase{ { 600, 400 }, 1.0 }));

// At its least size the picture has room for every percentage, and keeps
// it with longer sieve labels too.
TEST(PlotLeastSizeTest, EveryPercentageStandsApartAtTheLeastSize)
{
    auto plot = CreatePlot();
    QWidget& widget = *plot->ControlWidget();
    QFont font(QStringLiteral("Verdana"));
    // Seven points in whole pixels, where adding 36 before dividing by 72 rounds to nearest: at
    // 120 dpi 876 / 72 gives 12, where 840 / 72 would be cut to 11.
    font.setPixelSize((7 * widget.logicalDpiY() + 36) / 72);
    const int tenLines = 10 * QFontMetrics(font, &widget).lineSpacing();
    // Taken before any sieve is added, as the base for both later comparisons: sieve labels must
    // raise the height, and clearing the points must bring back exactly this size.
    const QSize empty = plot->minimumSizeHint();
    EXPECT_GE(empty.height(), tenLines);
    EXPECT_GE(empty.width(), tenLines);
    AddLabSieves(*plot);
    const QSize least = plot->minimumSizeHint();
    EXPECT_GT(least.height(), empty.height()) << "room for the sieve labels";
    const std::vector<kivtest::TextRecorder::Text> texts = DrawnTexts(*plot, least, 1.0);
    EXPECT_EQ(Percentages(texts), 10);
    EXPECT_EQ(kivtest::OverlappingTexts(texts), QStringList());
    plot->ClearAllPoints();
    EXPECT_EQ(plot->minimumSizeHint(), empty);
}

// The tests above at a desktop font 1.5 times larger, as Qt runs it.
TEST(PlotLabelsAtALargerFont, NoLabelIsWrittenOverAnother)
{
    // The filter names the two suites above and leaves this test out, so the run it starts does
    // not start another.
    if (!kivtest::RanAtLargerFont(QStringLiteral("Sizes/PlotLabelTest.*:PlotLeastSizeTest.*")))
        GTEST_SKIP() << "this is the run at the larger font";
}

} // namespace
