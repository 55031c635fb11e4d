#include "tests/plotctl/PlotTestSupport.h"

#include "tests/support/TessaplotRegistration.h"

#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plottest {

namespace {

bool IsBlack(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

} // namespace

QString LibraryPath()
{
    return kivtest::TessaplotLibraryPath();
}

std::unique_ptr<CGradingPlot> CreatePlot(QSize size)
{
    auto plot = std::make_unique<CGradingPlot>();
    EXPECT_EQ(plot->CreateControl(), S_OK);
    plot->resize(size);
    plot->show();
    plot->layout()->activate();
    return plot;
}

QImage Print(const CGradingPlot& plot, QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    EXPECT_EQ(plot.PrintClient(painter, QRect(QPoint(0, 0), size)), S_OK);
    return image;
}

QImage RenderScreen(CGradingPlot& plot)
{
    QWidget* widget = plot.ControlWidget();
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    widget->render(&image);
    return image;
}

PlotRect FindPlotRect(const QImage& image)
{
    // The size axis is the lowest row that is black over most of the
    // width, the percentage axis the leftmost column black over most of
    // the height (tick lines are as tall, but stand to its right). The
    // image must have a white background.
    PlotRect r{-1, -1, -1, -1};
    for (int y = image.height() - 1; y >= 0 && r.bottom < 0; --y) {
        int black = 0;
        for (int x = 0; x < image.width(); ++x)
            black += IsBlack(image.pixel(x, y));
        if (black > image.width() / 2)
            r.bottom = y;
    }
    for (int x = 0; x < image.width() && r.left < 0; ++x) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            black += IsBlack(image.pixel(x, y));
        if (black > image.height() / 2)
            r.left = x;
    }
    if (r.left < 0 || r.bottom < 0)
        return r;
    for (int x = image.width() - 1; x >= 0 && r.right < 0; --x) {
        if (IsBlack(image.pixel(x, r.bottom)))
            r.right = x;
    }
    // The grid lines start on the percentage axis, so its top pixel may be
    // the grid's grey.
    for (int y = 0; y < image.height() && r.top < 0; ++y) {
        if (image.pixel(r.left, y) != qRgb(255, 255, 255))
            r.top = y;
    }
    return r;
}

bool HasColour(const QImage& image, int x, int y, COLORREF colour)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) == int(colour & 0xFF) && qGreen(p) == int((colour >> 8) & 0xFF)
           && qBlue(p) == int((colour >> 16) & 0xFF);
}

int RunLength(const QImage& image, int x, int y, COLORREF colour)
{
    int top = y, bottom = y;
    if (!HasColour(image, x, y, colour))
        return 0;
    while (top > 0 && HasColour(image, x, top - 1, colour))
        --top;
    while (bottom < image.height() - 1 && HasColour(image, x, bottom + 1, colour))
        ++bottom;
    return bottom - top + 1;
}

} // namespace plottest
