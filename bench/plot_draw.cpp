// One full draw of the grading plot: 5 curves of 20 points, an envelope,
// ticks and graph paper, at 1600 x 1000 pixels.

#include "panes/CGradingPlot.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void FillPlot(CGradingPlot& plot)
{
    constexpr int kCurves = 5, kPoints = 20;
    plot.SetNumGraphs(kCurves);
    plot.SetGraphPaper(1);
    for (int i = 0; i < kPoints; ++i) {
        // Sieves from 0.075 mm to 75 mm, evenly on the log axis.
        const double size = 0.075 * std::pow(10.0, 3.0 * i / (kPoints - 1));
        const double passing = std::pow(double(i) / (kPoints - 1), 0.6);
        plot.SetTickPoint(size, QString::number(size, 'g', 3) + QStringLiteral(" mm"));
        plot.AddPercPassingSpec(size, passing * 0.8, std::min(1.0, passing * 1.2));
        for (int16_t g = 0; g < kCurves; ++g)
            plot.SetPlotPoint(g, size, passing * (1.0 - 0.05 * g));
    }
    plot.SetPlotWidth(0, 2);
}

void BM_PlotDraw(benchmark::State& state)
{
    CGradingPlot plot;
    if (FAILED(plot.CreateControl())) {
        state.SkipWithError("the grading-plot control could not be created");
        return;
    }
    FillPlot(plot);
    const QRect bounds(0, 0, 1600, 1000);
    QImage image(bounds.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        plot.PrintClient(painter, bounds);
    }
}
BENCHMARK(BM_PlotDraw)->Unit(benchmark::kMillisecond);

} // namespace
