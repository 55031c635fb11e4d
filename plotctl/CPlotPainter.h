#pragma once

#include "plotctl/CPlotGround.h"
#include "plotctl/CPlotLayout.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>

class CAxisLabels;
class CGradingPlotCtrl;
class QPainter;

// Draws one picture of a control: lays out the plot in the bounds, then
// the envelope, graph paper, axes and percentage grid, sieve ticks, graphs
// and (on the screen) the cross-hairs, into the layout it is given.
class CPlotPainter
{
public:
    CPlotPainter(CGradingPlotCtrl& ctrl, QPainter& painter, CPlotLayout& layout);

    // The whole picture: Lay, DrawGround, DrawInk.
    void Draw(const QRect& bounds, bool crossHairs);
    // The layout of the plot in the bounds; the steps below draw in it.
    void Lay(const QRect& bounds);
    // The envelope, graph paper, axes, grid and ticks.
    void DrawGround();
    // Over the ground: the graphs, and the cross-hairs when asked.
    void DrawInk(bool crossHairs);
    // Once laid: what DrawGround draws from.
    CPlotGround Ground() const;
    // Once laid: the bounds filled white with the ground drawn as DrawGround
    // draws it on the painter's device, in an image of that format.
    QImage DrawGroundImage(QImage::Format format) const;

    // The least size of a control's picture on the device in which every
    // percentage label stands apart from the next, with the sieve labels
    // the control holds: at least ten lines of the screen's axis font
    // either way.
    static QSize LeastSize(const CGradingPlotCtrl& ctrl, const QPaintDevice* device);

private:
    void PrepareLines();
    // The axis font: 7 points on the device, or the private height.
    static QFont AxisFont(int privateHeight, const QPaintDevice* device);
    static QString GetLongestTickLabel(const CGradingPlotCtrl& ctrl);
    static void LayPlotRect(CPlotLayout& layout, const QRect& bounds, const QFont& font,
                            const QPaintDevice* device, const QString& longestTick);
    QFont CreateAxisFont() const;
    void CalcPlotRect(const QRect& bounds);
    void CalcSizeRange();
    void DrawSpecEnvelope();
    void DrawGraphPaper();
    void DrawAxesAndGrid(CAxisLabels& labels);
    void DrawTicks(CAxisLabels& labels);
    void DrawGraphs();
    void DrawCrossHairs();

    CGradingPlotCtrl& m_ctrl;
    QPainter& m_painter;
    CPlotLayout& m_layout;
    // The pen the painter came with draws the axes, tick lines and text.
    QPen m_basePen;
};
