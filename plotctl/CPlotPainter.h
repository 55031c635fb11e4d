#pragma once

#include "plotctl/CPlotLayout.h"

#include <QFont>
#include <QPen>
#include <QString>

class CGradingPlotCtrl;
class QPainter;

// Draws one picture of a control: lays out the plot in the bounds, then
// the envelope, graph paper, axes and percentage grid, sieve ticks, graphs
// and (on the screen) the cross-hairs, into the layout it is given.
class CPlotPainter
{
public:
    CPlotPainter(CGradingPlotCtrl& ctrl, QPainter& painter, CPlotLayout& layout);

    void Draw(const QRect& bounds, bool crossHairs);

private:
    QFont CreateAxisFont() const;
    QString GetLongestTickLabel() const;
    void CalcPlotRect(const QRect& bounds);
    void CalcSizeRange();
    void DrawSpecEnvelope();
    void DrawGraphPaper();
    void DrawAxesAndGrid();
    void DrawTicks();
    void DrawGraphs();
    void DrawCrossHairs();

    CGradingPlotCtrl& m_ctrl;
    QPainter& m_painter;
    CPlotLayout& m_layout;
    // The pen the painter came with draws the axes, tick lines and text.
    QPen m_basePen;
};
