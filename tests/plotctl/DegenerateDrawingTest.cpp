#include "tests/plotctl/PlotTestSupport.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace plottest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Data that gives the size mapping no span or no place on the axis. Every
// case must draw (or leave an empty plot) and return; the ctest time-out
// catches one that does not.
struct DegenerateCase
{
    const char* name;
    std::function<void(CGradingPlot&)> fill;
    // False where the data may cover the whole picture.
    bool axesVisible = true;
};

void AddSizes(CGradingPlot& plot, std::initializer_list<double> sizes, double fraction = 0.5)
{
    if (plot.GetNumGraphs() == 0)
        plot.SetNumGraphs(1);
    for (double size : sizes) {
        plot.SetTickPoint(size, QStringLiteral("tick"));
        plot.SetPlotPoint(0, size, fraction);
        plot.AddPercPassingSpec(size, fraction - 0.1, fraction + 0.1);
    }
}

void PrintAt(const CGradingPlot& plot, const QRect& bounds)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(plot.PrintClient(painter, bounds), S_OK);
}

void MoveMouse(QWidget* widget, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

class DegenerateDrawingTest : public testing::TestWithParam<DegenerateCase>
{
};

TEST_P(DegenerateDrawingTest, DrawsAndReturns)
{
    auto plot = CreatePlot(QSize(600, 400));
    plot->SetGraphPaper(1);
    plot->SetCrossHairs(1);
    GetParam().fill(*plot);

    const QImage picture = Print(*plot, QSize(600, 400));
    if (GetParam().axesVisible) {
        const PlotRect r = FindPlotRect(picture);
        EXPECT_GT(r.left, 0);
        EXPECT_GT(r.bottom, 0);
        EXPECT_GT(r.right, r.left);
    }
    // Bounds too small for the margins, empty and inverted.
    for (const QRect& bounds : {QRect(0, 0, 0, 0), QRect(0, 0, 1, 1), QRect(2, 2, 3, 3),
                                QRect(40, 40, -30, -30)})
        PrintAt(*plot, bounds);

    // The screen path at full and at tiny sizes, with the mouse all over.
    QWidget* widget = plot->ControlWidget();
    for (const QSize& size : {QSize(600, 400), QSize(2, 2), QSize(1, 30)}) {
        plot->resize(size);
        plot->layout()->activate();
        RenderScreen(*plot);
        for (const QPoint& p : {QPoint(0, 0), QPoint(1, 1), QPoint(300, 200), QPoint(-5, 900)})
            MoveMouse(widget, p.x(), p.y());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DegenerateDrawingTest,
    testing::Values(
        DegenerateCase{"OneSizeSemiLog", [](CGradingPlot& p) { AddSizes(p, {4.75, 4.75}); }},
        DegenerateCase{"OneSizeLinear",
                       [](CGradingPlot& p) {
                           p.SetSemiLog(0);
                           AddSizes(p, {4.75, 4.75});
                       }},
        DegenerateCase{"ZeroLinear",
                       [](CGradingPlot& p) {
                           p.SetSemiLog(0);
                           AddSizes(p, {0, 0});
                       }},
        DegenerateCase{"PanAndNegativeOnLogAxis",
                       [](CGradingPlot& p) { AddSizes(p, {0, -1, 0.075, 10}); }},
        DegenerateCase{"OnlyZeroOnLogAxis", [](CGradingPlot& p) { AddSizes(p, {0, 0, -3}); }},
        DegenerateCase{"NaNFractions",
                       [](CGradingPlot& p) {
                           AddSizes(p, {0.075, 1, 10}, kNaN);
                           p.SetPlotPoint(0, 2, 0.5);
                           p.SetPlotPoint(0, 3, kNaN);
                       }},
        DegenerateCase{"NaNSizes", [](CGradingPlot& p) { AddSizes(p, {kNaN, 0.3, kNaN, 5}); }},
        DegenerateCase{"InfiniteValues",
                       [](CGradingPlot& p) {
                           AddSizes(p, {-kInf, 0.3, kInf}, kInf);
                           p.SetPlotPoint(0, 1, -kInf);
                           p.SetPlotPoint(0, 2, 1e300);
                       }},
        DegenerateCase{"HugeSizesLinear",
                       [](CGradingPlot& p) {
                           p.SetSemiLog(0);
                           AddSizes(p, {1e300, 1.7e308});
                       }},
        DegenerateCase{"WholeDoubleRangeLinear",
                       [](CGradingPlot& p) {
                           p.SetSemiLog(0);
                           AddSizes(p, {-1.7e308, 1.7e308});
                       }},
        DegenerateCase{"HugeSizesLog", [](CGradingPlot& p) { AddSizes(p, {1e-300, 1.7e308}); }},
        DegenerateCase{"DenormalSizesLog", [](CGradingPlot& p) { AddSizes(p, {5e-324, 1e-320}); }},
        DegenerateCase{"FineStepsFarFromZero",
                       [](CGradingPlot& p) {
                           p.SetSemiLog(0);
                           AddSizes(p, {1e20, 1e20 + 1e5});
                       }},
        DegenerateCase{"MirroredOneSize",
                       [](CGradingPlot& p) {
                           p.SetLargestSieveFirst(1);
                           AddSizes(p, {19});
                       }},
        DegenerateCase{"ExtremePens",
                       [](CGradingPlot& p) {
                           p.SetNumGraphs(3);
                           p.SetPlotWidth(0, INT_MAX);
                           p.SetPlotWidth(1, -7);
                           p.SetPlotStyle(2, 99);
                           for (int16_t g = 0; g < 3; ++g) {
                               p.SetPlotPoint(g, 0.1, 0.2);
                               p.SetPlotPoint(g, 10, 0.8);
                           }
                           p.FlashOn(0);
                       },
                       false}),
    [](const testing::TestParamInfo<DegenerateCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
