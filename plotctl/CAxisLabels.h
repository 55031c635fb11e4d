#pragma once

#include "plotctl/CPlotLayout.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

// Where the axis labels of one drawing stand, so that none is drawn over
// another or past the bounds. The percentages stand left of the
// percentage axis, right-aligned on the baseline half a line below their
// grid lines; where the plot is too low for all ten to stand apart, 100 %
// and every second, fifth or tenth below it are kept. A sieve label runs
// down from 5 pixels below the size axis, centred on its line; one that
// meets a label kept before it is left out.
class CAxisLabels
{
public:
    CAxisLabels(const CPlotLayout& layout, const QFontMetricsF& metrics);

    struct Percentage
    {
        QString text;
        // The left end of its baseline.
        QPointF origin;
    };
    // The percentages to write, from the top one down; they take their room.
    std::vector<Percentage> TakePercentages();
    // How a sieve label on the line at x is drawn: the text written on the
    // baseline from (0, 0) through the transform; whether it has room,
    // which it then takes.
    bool TakeTick(int x, const QString& text, QTransform& placement);

    // How many grid labels apart the percentages stand: 1, 2, 5 or 10.
    int PercentageStep() const;
    // The least plot top in which the top percentage stays inside the
    // bounds.
    static int LeastPlotTop(int boundsTop, const QFontMetricsF& metrics);

private:
    // The label of a percentage on its grid line, and the room it takes.
    Percentage PercentageLabel(int percent, QRectF& rect) const;
    QRectF PercentageRect(int percent) const;
    bool IsFree(const QRectF& rect) const;

    const CPlotLayout& m_layout;
    QFontMetricsF m_metrics;
    QRectF m_bounds;
    std::vector<QRectF> m_taken;
};
