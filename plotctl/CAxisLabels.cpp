#include "plotctl/CAxisLabels.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel clear between two labels, so they read apart.
constexpr double kGap = 1.0;
// The percentage labels every 10 %, and the steps of them that are kept.
constexpr int kPercentages = 10;
constexpr int kSteps[] = { 1, 2, 5, 10 };

// Half the font's height in whole pixels: how far below its grid line a
// percentage's baseline lies, and right of its line a sieve label's top.
int HalfLine(const QFontMetricsF& metrics)
{
    return int(std::ceil(metrics.height())) / 2;
}

} // namespace

CAxisLabels::CAxisLabels(const CPlotLayout& layout, const QFontMetricsF& metrics)
    : m_layout(layout), m_metrics(metrics),
      m_bounds(QPointF(layout.BoundsLeft(), layout.BoundsTop()),
               QPointF(layout.BoundsRight(), layout.BoundsBottom()))
{
}

int CAxisLabels::LeastPlotTop(int boundsTop, const QFontMetricsF& metrics)
{
    // The top label's baseline lies half a line below the plot top; its
    // ascent must stay below the bounds' top.
    return boundsTop + std::max(0, int(std::ceil(metrics.ascent())) - HalfLine(metrics));
}

CAxisLabels::Percentage CAxisLabels::PercentageLabel(int percent, QRectF& rect) const
{
    const QPoint line = m_layout.FractionToPoint(0, percent / 100.0);
    Percentage label{ QStringLiteral("%1%").arg(percent), {} };
    const double width = m_metrics.horizontalAdvance(label.text);
    // Three pixels left of the line, on the baseline half a line below it,
    // in the whole pixels the text is written at.
    label.origin = QPointF(line.x() - 3 - int(std::ceil(width)), line.y() + HalfLine(m_metrics));
    rect = QRectF(label.origin.x(), label.origin.y() - m_metrics.ascent(), width,
                  m_metrics.ascent() + m_metrics.descent());
    return label;
}

QRectF CAxisLabels::PercentageRect(int percent) const
{
    QRectF rect;
    PercentageLabel(percent, rect);
    return rect;
}

int CAxisLabels::PercentageStep() const
{
    for (int step : kSteps) {
        bool apart = true;
        for (int k = kPercentages; k - step > 0 && apart; k -= step)
            apart = !PercentageRect(10 * k)
                         .adjusted(-kGap, -kGap, kGap, kGap)
                         .intersects(PercentageRect(10 * (k - step)));
        if (apart)
            return step;
    }
    return kPercentages;
}

std::vector<CAxisLabels::Percentage> CAxisLabels::TakePercentages()
{
    std::vector<Percentage> kept;
    const int step = PercentageStep();
    for (int k = kPercentages; k > 0; k -= step) {
        QRectF rect;
        const Percentage label = PercentageLabel(10 * k, rect);
        if (IsFree(rect)) {
            m_taken.push_back(rect);
            kept.push_back(label);
        }
    }
    return kept;
}

bool CAxisLabels::TakeTick(int x, const QString& text, QTransform& placement)
{
    // The label's top faces right, half a line right of the line, so it is
    // centred on the line.
    const int ascent = int(std::ceil(m_metrics.ascent()));
    placement = QTransform::fromTranslate(x + HalfLine(m_metrics), m_layout.PlotBottom() + 5)
                    .rotate(90)
                    .translate(0, ascent);
    const QRectF rect = placement.mapRect(QRectF(0, -m_metrics.ascent(),
                                                 m_metrics.horizontalAdvance(text),
                                                 m_metrics.ascent() + m_metrics.descent()));
    if (!IsFree(rect))
        return false;
    m_taken.push_back(rect);
    return true;
}

bool CAxisLabels::IsFree(const QRectF& rect) const
{
    if (!m_bounds.contains(rect))
        return false;
    const QRectF apart = rect.adjusted(-kGap, -kGap, kGap, kGap);
    for (const QRectF& taken : m_taken)
        if (apart.intersects(taken))
            return false;
    return true;
}
