#include "panes/CPie.h"

#include "panes/ColorRef.h"
#include "panes/PieLabelRoom.h"
#include "platform/CNumberText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kPi = 3.14159;
constexpr double kTwoPi = 6.28318;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The angle in degrees, counter-clockwise from the right, of a point seen
// from a centre on the screen (y grows downwards).
double ScreenAngle(QPointF centre, QPoint point)
{
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * kDegreesPerRadian;
}

// The alignment of a slice's label by the direction f of its middle (in
// turns): beside the pie on the right and left, above and below it.
void LabelAlignment(double f, int& hAlign, int& vAlign)
{
    if (f < 1.0 / 6.0 || f >= 5.0 / 6.0) {
        hAlign = CGraphics::AlignLeft;
        vAlign = CGraphics::AlignVCentre;
    } else if (f < 1.0 / 3.0) {
        hAlign = CGraphics::AlignHCentre;
        vAlign = CGraphics::AlignBottom;
    } else if (f < 2.0 / 3.0) {
        hAlign = CGraphics::AlignRight;
        vAlign = CGraphics::AlignVCentre;
    } else {
        hAlign = CGraphics::AlignHCentre;
        vAlign = CGraphics::AlignTop;
    }
}

// Where a slice's label is anchored: on the middle of the slice, at the
// label radius.
QPoint LabelAnchor(double cx, double cy, double labelRadius, double middle)
{
    return { int(cx + labelRadius * std::cos(middle)), int(cy - labelRadius * std::sin(middle)) };
}

// One slice as it is drawn: from angle a0 to a1 of the pie of radius r
// about the centre, its box pushed out by e along its middle; a line where
// it is too thin to show.
struct SliceShape
{
    double middle;
    QPainterPath outline;
};

SliceShape ShapeOfSlice(double a0, double a1, QPointF centre, double r, double e, const QRect& box)
{
    SliceShape slice;
    slice.middle = (a0 + a1) / 2.0;
    const QPoint p0(int(centre.x() + r * std::cos(a0)), int(centre.y() - r * std::sin(a0)));
    const QPoint p1(int(centre.x() + r * std::cos(a1)), int(centre.y() - r * std::sin(a1)));
    const QPoint shift(int(e * std::cos(slice.middle)), -int(e * std::sin(slice.middle)));
    if (p0 == p1 && std::abs(a0 - a1) < 3.0) {
        slice.outline.moveTo(p0 + shift);
        slice.outline.lineTo(p1 + shift);
        return slice;
    }
    // From the first radial point counter-clockwise to the second, in whole
    // sixteenths of a degree; points that coincide make the whole circle.
    const QPointF boxCentre = QRectF(box).center();
    const double start = ScreenAngle(boxCentre, p0);
    double span = ScreenAngle(boxCentre, p1) - start;
    while (span <= 0.0)
        span += 360.0;
    if (p0 == p1)
        span = 360.0;
    const QRectF moved(box.translated(shift));
    slice.outline.moveTo(moved.center());
    slice.outline.arcTo(moved, std::lround(start * 16.0) / 16.0, std::lround(span * 16.0) / 16.0);
    slice.outline.closeSubpath();
    return slice;
}

} // namespace

template <typename T>
double CPie<T>::RadiusWhoseLabelsFit(double r, double cx, double cy, double q,
                                     std::span<const T> values,
                                     const std::vector<int>& slices,
                                     const std::vector<double>& sums) const
{
    // The shares are written outside the pie: in a narrow pane a pie of the
    // full radius pushes them over the edge, where "91.4%" would read
    // "1.4%". The pie shrinks until every share is whole on the chart.
    // Inside the chart's outline, with a pixel to spare.
    const QRectF inside = QRectF(GetOutputRect()).adjusted(2, 2, -2, -2);
    const double total = sums.back();
    const auto fits = [&](double radius) {
        for (size_t k = 0; k < slices.size(); ++k) {
            const double m = (sums[k] + sums[k + 1]) * kPi / total - q;
            const double p = double(values[size_t(slices[k])]) * 100.0 / total;
            const QString text = FormatPercent(p);
            int hAlign = AlignLeft;
            int vAlign = AlignTop;
            LabelAlignment(m / (2.0 * std::numbers::pi), hAlign, vAlign);
            const QPoint anchor = LabelAnchor(cx, cy, radius * 1.15, m);
            if (!inside.contains(TextRect(anchor, text, hAlign, vAlign)))
                return false;
        }
        return true;
    };
    // Never below a quarter: a pie too small to see helps no one.
    const double smallest = r / 4.0;
    while (r > smallest && !fits(r))
        r *= 0.95;
    return std::max(r, smallest);
}

template <typename T>
void CPie<T>::ChooseLabelFont()
{
    m_font.height = std::min(int(PlotSize() * (-1.0 / 30.0)), -10);
    m_font.weight = 500;
}

template <typename T>
int CPie<T>::LegendTextLeft() const
{
    return PlotRight() + (AreaRight() - PlotRight()) / 20 + 1;
}

template <typename T>
int CPie<T>::NeededWidth(int height, std::span<const QString> labels, int mostWidth) const
{
    // The chart's own arithmetic, tried on a copy. Once the plot is as wide
    // as it is high, the font follows the height alone and every test
    // below holds at any greater width too.
    CPie<T> probe = *this;
    const auto fits = [&](int width) {
        probe.SetPlotRect(QRect(0, 0, width, height));
        if (probe.PlotWidth() < probe.PlotHeight())
            return false;
        probe.ChooseLabelFont();
        const QFontMetrics metrics(probe.MakeFont());
        const double left = (probe.PlotLeft() + probe.PlotRight()) / 2.0 - 1.15 * probe.FullRadius()
                          - metrics.horizontalAdvance(FormatPercent(100.0));
        if (left < 2.0)
            return false;
        if (probe.HasLegend())
            for (const QString& label : labels)
                if (metrics.horizontalAdvance(label) > probe.LegendTextRoom())
                    return false;
        return true;
    };
    if (!fits(mostWidth))
        return mostWidth;
    int low = 0; // does not fit
    int high = mostWidth;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

template <typename T>
uint32_t CPie<T>::SliceColour(int i, std::span<const uint32_t> colours) const
{
    if (!colours.empty())
        return colours[size_t(i)];
    return GetPaletteColour(1 + i % (kPaletteSize - 1));
}

template <typename T>
QString CPie<T>::FormatPercent(double percent) const
{
    return CNumberText::Fixed(percent, m_nPercentDecimals).rightJustified(3) + u'%';
}

template <typename T>
void CPie<T>::DrawPie(std::span<const T> values, std::span<const QString> labels,
                      std::span<const uint32_t> colours)
{
    QPainter& painter = *Painter();
    // The slices drawn: only values that can take a share of the whole.
    std::vector<int> slices;
    std::vector<double> sums{ 0.0 };
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = double(values[i]);
        if (std::isfinite(v) && v >= 0.0) {
            slices.push_back(int(i));
            sums.push_back(sums.back() + v);
        }
    }
    const double total = sums.back();
    if (!(total > 0.0) || !std::isfinite(total))
        return;

    double r = FullRadius();
    if (!(r > 0.0))
        return;
    const double cx = (PlotLeft() + PlotRight()) / 2.0;
    const double cy = (PlotTop() + PlotBottom() + BottomBand()) / 2.0;
    // The first slice is centred on the direction to the right.
    const double q = (sums[0] / total + sums[1] / total) * kPi;

    ChooseLabelFont();
    painter.save();
    painter.setFont(MakeFont());
    painter.setRenderHint(QPainter::Antialiasing);

    r = RadiusWhoseLabelsFit(r, cx, cy, q, values, slices, sums);

    const QRect box(int(cx - r), int(cy - r), int(cx + r) - int(cx - r), int(cy + r) - int(cy - r));
    // A pie shrunk to keep its shares whole is pushed out in proportion,
    // so its shares stay clear of its slices.
    const double e = PlotSize() * 0.05 * r / FullRadius();
    const double rl = r * 1.15;

    std::vector<SliceShape> shapes;
    std::vector<QPainterPath> outlines;
    for (size_t k = 0; k < slices.size(); ++k) {
        const double a0 = sums[k] * kTwoPi / total - q;
        const double a1 = sums[k + 1] * kTwoPi / total - q;
        shapes.push_back(ShapeOfSlice(a0, a1, QPointF(cx, cy), r, e, box));
        outlines.push_back(shapes.back().outline);
    }

    const auto labelOf = [&](int i) {
        return size_t(i) < labels.size() ? labels[size_t(i)] : QString();
    };
    std::vector<QRectF> legend;
    if (HasLegend())
        for (size_t k = 0; k < slices.size(); ++k) {
            const LegendEntry entry = LegendEntryAt(int(k) + 1, labelOf(slices[k]));
            legend.push_back(QRectF(entry.swatch));
            legend.push_back(entry.text);
        }
    // Inside the chart's outline, with a pixel to spare.
    PieLabelRoom room(QRectF(GetOutputRect()).adjusted(1, 1, -1, -1), outlines, legend);
    const int lineHeight = painter.fontMetrics().height();

    for (size_t k = 0; k < slices.size(); ++k) {
        const int i = slices[k];
        const SliceShape& slice = shapes[k];
        const uint32_t colour = SliceColour(i, colours);
        painter.setBrush(FromColorRef(colour));
        SetTextColour(colour);
        painter.drawPath(slice.outline);

        int hAlign = AlignLeft;
        int vAlign = AlignTop;
        LabelAlignment(slice.middle / (2.0 * std::numbers::pi), hAlign, vAlign);
        SetAlignment(hAlign, vAlign);
        const QString text = FormatPercent(double(values[size_t(i)]) * 100.0 / total);
        const QPoint anchor = LabelAnchor(cx, cy, rl, slice.middle);
        const QRectF wanted = TextRect(anchor, text, hAlign, vAlign);
        // Beside the pie a share moves up or down, above or below it
        // sideways, never further than a few lines from its slice.
        const bool beside = vAlign == AlignVCentre;
        const std::optional<QPointF> moved =
            room.Place(wanted, beside ? Qt::Vertical : Qt::Horizontal,
                       lineHeight * (beside ? 3 : 1));
        if (moved)
            DrawTextAt(anchor.x() + int(moved->x()), anchor.y() + int(moved->y()), 0, text);

        if (HasLegend())
            DrawLegendEntry(colour, int(k) + 1, labelOf(i));
    }
    painter.restore();
}

template <typename T>
void CPie<T>::DrawLegendEntry(uint32_t colour, int index, const QString& text)
{
    QPainter& painter = *Painter();
    const LegendEntry entry = LegendEntryAt(index, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Rectangle(entry.swatch.topLeft(), entry.swatch.bottomRight() + QPoint(1, 1));
    painter.restore();
    SetTextColour(colour);
    SetAlignment(AlignLeft, AlignVCentre);
    DrawTextAt(entry.anchor.x(), entry.anchor.y(), 0, entry.shown);
}

template <typename T>
typename CPie<T>::LegendEntry CPie<T>::LegendEntryAt(int index, const QString& text) const
{
    const QFontMetrics metrics = Painter()->fontMetrics();
    const int h = m_font.height;
    const int x = PlotRight();
    const int y = PlotTop() - (h * index * 3) / 2;
    const int s = h / 3;
    LegendEntry entry;
    const int left = x - LegendWidth() / 2;
    entry.swatch = QRect(QPoint(std::min(left, x), std::min(y + s, y - s)),
                         QPoint(std::max(left, x) - 1, std::max(y + s, y - s) - 1));
    entry.anchor = QPoint(LegendTextLeft(), y);
    // A name longer than the legend column ends in an ellipsis rather than
    // at the chart's edge mid-letter.
    entry.shown = metrics.elidedText(text, Qt::ElideRight, LegendTextRoom());
    entry.text = TextRect(entry.anchor, entry.shown, AlignLeft, AlignVCentre);
    return entry;
}

template <typename T>
QRectF CPie<T>::TextRect(QPoint anchor, const QString& text, int hAlign, int vAlign) const
{
    // Placed as DrawTextAt places it, in whole pixels; as wide and high as
    // it is laid out.
    const QFontMetrics metrics = Painter()->fontMetrics();
    const QFontMetricsF exact(metrics);
    return { TextOrigin(anchor.x(), anchor.y(), 0, metrics.horizontalAdvance(text),
                        metrics.height(), hAlign, vAlign),
             QSizeF(exact.horizontalAdvance(text), exact.height()) };
}

template class CPie<float>;
