#pragma once

#include "panes/CGradingPlot.h"
#include "plotctl/Tessaplot.h"

#include <QImage>
#include <QSize>
#include <memory>

// Helpers of the control tests: the control comes from libtessaplot.so by
// class id, registered once per run into a temporary registry file.
namespace plottest {

// The library as built, made absolute.
QString LibraryPath();

// A host window with its control created, sized and shown (offscreen).
std::unique_ptr<CGradingPlot> CreatePlot(QSize size = QSize(600, 400));

// The off-screen picture: the control draws into an image filled first.
QImage Print(const CGradingPlot& plot, QSize size, QColor fill = Qt::white);
// The screen picture: the control's widget paints itself.
QImage RenderScreen(CGradingPlot& plot);

// The plot rectangle as the picture shows it: the black axes along the
// left and bottom.
struct PlotRect
{
    int left, top, right, bottom;
};
PlotRect FindPlotRect(const QImage& image);

bool HasColour(const QImage& image, int x, int y, COLORREF colour);
// Number of pixels of a colour in a column, around row y (a line's thickness).
int RunLength(const QImage& image, int x, int y, COLORREF colour);

} // namespace plottest
