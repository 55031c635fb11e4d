/*
 * Paints one control through a layout that every step shares: laying out fixes the plot rectangle
 * and the size range and sorts the control's lists, then each drawing step turns sizes and
 * fractions into pixels through that layout. Ground and ink can be drawn apart, but both need Lay
 * to have run on the same layout first. The ground can also be had as plain data or as an image,
 * made by a second painter working on a copy of the layout. Each drawing step saves and restores
 * the painter's state, so none depends on the pen another left.
 */
#include "plotctl/CPlotPainter.h"

#include "plotctl/CAxisLabels.h"
#include "plotctl/CGradingPlotCtrl.h"
#include "plotctl/CGraphPaper.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QColor FromColorRef(COLORREF c)
{
    // Red sits in the lowest byte: 0xFFFF80 gives red 128, green 255, blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr COLORREF kEnvelopeLine = 0x9C9C9C;
constexpr COLORREF kEnvelopeFill = 0xE1E1E1;
constexpr COLORREF kGraphPaper = 0xA4A4DC;
constexpr COLORREF kGrid = 0x9C9C9C;
constexpr COLORREF kCrossHairs = 0xFFFF80;

// The envelope polygon's vertex buffer; later vertices are dropped.
constexpr int kMaxEnvelopeVertices = 1024;
// A graph pen is never wider than this, however wide its host asks it.
constexpr int64_t kMaxPenWidth = 4096;

Qt::PenStyle PenStyle(int windowsStyle)
{
    // Any number outside 1 to 5, negative ones included, draws solid.
    switch (windowsStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Turns dots per inch into the dots per metre that QImage stores.
constexpr double kMetersPerInch = 0.0254;

// The extent of a text along its own direction.
int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    return QFontMetrics(font, device).horizontalAdvance(text);
}

} // namespace

// The base pen is copied here, so a pen set on the painter later does not change it. Control,
// painter and layout are held by reference and must outlive this object.
CPlotPainter::CPlotPainter(CGradingPlotCtrl& ctrl, QPainter& painter, CPlotLayout& layout)
    : m_ctrl(ctrl), m_painter(painter), m_layout(layout), m_basePen(painter.pen())
{
}

void CPlotPainter::Draw(const QRect& bounds, bool crossHairs)
{
    Lay(bounds);
    DrawGround();
    DrawInk(crossHairs);
}

void CPlotPainter::Lay(const QRect& bounds)
{
    // The rectangle depends on the font and the tick labels, the range on the sizes; drawing needs
    // both.
    CalcPlotRect(bounds);
    CalcSizeRange();
}

void CPlotPainter::DrawGround()
{
    m_painter.save();
    PrepareLines();
    DrawSpecEnvelope();
    if (m_ctrl.m_bGraphPaper)
        DrawGraphPaper();
    // One label object serves both steps below, percentages before ticks.
    CAxisLabels labels(m_layout, QFontMetricsF(CreateAxisFont(), m_painter.device()));
    DrawAxesAndGrid(labels);
    DrawTicks(labels);
    m_painter.restore();
}

void CPlotPainter::DrawInk(bool crossHairs)
{
    m_painter.save();
    PrepareLines();
    DrawGraphs();
    if (crossHairs)
        DrawCrossHairs();
    m_painter.restore();
}

void CPlotPainter::PrepareLines()
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Lets what lies beneath show through the gaps of dotted lines and behind text.
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

// Gathers values from the device, the control and the layout without drawing. Ticks and envelope
// entries come in their present order, which after Lay is by size.
CPlotGround CPlotPainter::Ground() const
{
    CPlotGround ground;
    const QPaintDevice* device = m_painter.device();
    // A painter that is not active has no device; ratio 1 and 96 dpi then stand in.
    ground.devicePixelRatio = device ? device->devicePixelRatio() : 1.0;
    ground.dpiX = device ? device->logicalDpiX() : 96;
    ground.dpiY = device ? device->logicalDpiY() : 96;
    ground.pen = m_basePen;
    ground.layout = m_layout;
    ground.graphPaper = m_ctrl.m_bGraphPaper;
    ground.fontHeight = m_ctrl.m_nFontHeightPrivate;
    const CTickList& ticks = m_ctrl.m_ticks;
    for (int i = 0; i < ticks.GetCount(); ++i)
        ground.ticks.emplace_back(ticks.GetSize(i), ticks.GetName(i));
    CPercPassingSpecArray& envelope = m_ctrl.m_envelope;
    for (int i = 0; i < envelope.GetSize(); ++i) {
        const CPercPassingSpec* entry = envelope.GetAt(i);
        ground.envelope.push_back({ entry->GetSize(), entry->GetPercPassing(), entry->GetMax() });
    }
    return ground;
}

QImage CPlotPainter::DrawGroundImage(QImage::Format format) const
{
    const CPlotGround ground = Ground();
    // A QRect built from two points includes both corners, hence the 1 taken off: bounds from 0 to
    // 200 give a width of 200, not 201.
    const QRect bounds(QPoint(m_layout.BoundsLeft(), m_layout.BoundsTop()),
                       QPoint(m_layout.BoundsRight() - 1, m_layout.BoundsBottom() - 1));
    const double ratio = ground.devicePixelRatio;
    // The image is sized in device pixels while drawing stays in logical ones: 200 by 100 at ratio
    // 1.5 makes 300 by 150 pixels.
    QImage image(bounds.size() * ratio, format);
    image.setDevicePixelRatio(ratio);
    // The device's resolution, so the axis font is the one drawn on it.
    image.setDotsPerMeterX(qRound(ground.dpiX / kMetersPerInch));
    // 96 dpi becomes 3780 dots per metre, which the image reports as 96 dpi again when AxisFont
    // asks.
    image.setDotsPerMeterY(qRound(ground.dpiY / kMetersPerInch));
    // A new QImage has uninitialised pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the top left of the bounds to the image's origin, so the layout's coordinates can be
    // used unchanged.
    painter.translate(-bounds.topLeft());
    // Must come before the inner CPlotPainter is built, which takes its base pen from this
    // painter.
    painter.setPen(m_basePen);
    // The copy is already laid, so DrawGround can follow without Lay.
    CPlotLayout layout = m_layout;
    CPlotPainter(m_ctrl, painter, layout).DrawGround();
    return image;
}

// A private height above 0 is taken as pixels; any other value selects the 7 point size.
QFont CPlotPainter::AxisFont(int privateHeight, const QPaintDevice* device)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::Serif, QFont::PreferQuality);
    font.setWeight(QFont::Normal);
    int height = privateHeight;
    if (height <= 0) {
        // 7 points on the device.
        const int dpi = device ? device->logicalDpiY() : 96;
        // Adding 36, half of 72, rounds to the nearest pixel: at 120 dpi, 876 / 72 gives 12 for
        // the exact 11.67. The floor of 1 is there because Qt refuses a pixel size of 0.
        height = std::max(1, (7 * dpi + 36) / 72);
    }
    font.setPixelSize(height);
    return font;
}

QFont CPlotPainter::CreateAxisFont() const
{
    return AxisFont(m_ctrl.m_nFontHeightPrivate, m_painter.device());
}

// Longest by number of characters, not by drawn width; the first of equals wins, and without ticks
// the result is empty.
QString CPlotPainter::GetLongestTickLabel(const CGradingPlotCtrl& ctrl)
{
    QString longest;
    for (int i = 0; i < ctrl.m_ticks.GetCount(); ++i) {
        const QString name = ctrl.m_ticks.GetName(i);
        if (name.size() > longest.size())
            longest = name;
    }
    return longest;
}

// Shared by drawing and by LeastSize, so both reckon with the same margins. With bounds 0 to 400
// across and 0 to 300 down, "100%" 30 wide and the longest tick label 40, the plot runs from 36 to
// 370 across and ends at 250. Its top is at 6, or lower where the top percentage needs more room.
void CPlotPainter::LayPlotRect(CPlotLayout& layout, const QRect& bounds, const QFont& font,
                               const QPaintDevice* device, const QString& longestTick)
{
    layout.SetBounds(bounds);
    const int w = TextWidth(font, device, QStringLiteral("100%"));
    const int e = TextWidth(font, device, longestTick);
    const int top = layout.BoundsTop(), bottom = layout.BoundsBottom();
    // A low plot leaves room above it for the top percentage's ascent.
    const int plotTop = std::max(top + static_cast<int>(std::trunc(0.02 * (bottom - top))),
                                 CAxisLabels::LeastPlotTop(top, QFontMetricsF(font, device)));
    layout.SetPlotRect(layout.BoundsLeft() + w + 6, plotTop, layout.BoundsRight() - w,
                       bottom - e - 10);
}

void CPlotPainter::CalcPlotRect(const QRect& bounds)
{
    LayPlotRect(m_layout, bounds, CreateAxisFont(), m_painter.device(),
                GetLongestTickLabel(m_ctrl));
}

// Tries heights one pixel at a time on a layout of its own, so the control's picture is left
// alone. The width stays at ten lines and the height starts there.
QSize CPlotPainter::LeastSize(const CGradingPlotCtrl& ctrl, const QPaintDevice* device)
{
    // The screen's font: a printer's private height comes and goes with
    // its pages.
    const QFont font = AxisFont(0, device);
    const QFontMetricsF metrics(font, device);
    // Rounded up per line before multiplying: a spacing of 11.3 gives 12, so 120 pixels.
    const int lines = 10 * int(std::ceil(metrics.lineSpacing()));
    const QString longest = GetLongestTickLabel(ctrl);
    CPlotLayout layout;
    int height = lines;
    // Far past any font's need, the search ends.
    for (; height < 100 * lines; ++height) {
        LayPlotRect(layout, QRect(0, 0, lines, height), font, device, longest);
        CAxisLabels labels(layout, metrics);
        // Met when no percentage is skipped and all ten labels were placed. If that never happens,
        // the height at the search limit is returned.
        if (labels.PercentageStep() == 1 && labels.TakePercentages().size() == 10)
            break;
    }
    return { lines, height };
}

void CPlotPainter::CalcSizeRange()
{
    // Sorts every list, which the later steps rely on.
    m_ctrl.m_ticks.Sort();
    // The envelope outline and the graph lines join neighbouring entries, so an unsorted list
    // would make them double back.
    m_ctrl.m_envelope.Sort();
    for (int g = 0; g < m_ctrl.m_graphs.GetSize(); ++g)
        m_ctrl.m_graphs.GetAt(g)->Sort();

    // Sizes that cannot be placed on the axis (not finite, or not above 0
    // on a log axis) take no part in its range.
    const bool semiLog = m_ctrl.m_bSemiLog != 0;
    // The range starts inverted, so the first size accepted sets both ends. If none is accepted it
    // stays inverted, which selects the defaults below.
    double minSize = std::numeric_limits<double>::infinity();
    double maxSize = -minSize;
    auto consider = [&](double size) {
        // On a log axis, sizes 0, 0.075 and 19 give the range 0.075 to 19.
        if (std::isfinite(size) && (!semiLog || size > 0.0)) {
            minSize = std::min(minSize, size);
            maxSize = std::max(maxSize, size);
        }
    };
    for (int i = 0; i < m_ctrl.m_ticks.GetCount(); ++i)
        consider(m_ctrl.m_ticks.GetSize(i));
    for (int g = 0; g < m_ctrl.m_graphs.GetSize(); ++g) {
        const CPlotGraph* graph = m_ctrl.m_graphs.GetAt(g);
        for (int i = 0; i < graph->GetPointCount(); ++i)
            consider(graph->GetPoint(i)->GetSize());
    }
    for (int i = 0; i < m_ctrl.m_envelope.GetSize(); ++i)
        consider(m_ctrl.m_envelope.GetAt(i)->GetSize());
    // A single size makes both ends equal and is passed on as it is.
    if (minSize > maxSize) {
        minSize = CPlotLayout::kDefaultMinSize;
        maxSize = CPlotLayout::kDefaultMaxSize;
    }
    m_layout.SetSizeRange(minSize, maxSize, semiLog, m_ctrl.m_bLargestSieveFirst != 0);
}

void CPlotPainter::DrawSpecEnvelope()
{
    CPercPassingSpecArray& envelope = m_ctrl.m_envelope;
    const int count = envelope.GetSize();
    // One entry has no width along the size axis, so there is no area to fill.
    if (count < 2)
        return;
    QPolygon vertices;
    auto add = [&](const CPercPassingSpec* entry, double limit) {
        if (vertices.size() < kMaxEnvelopeVertices)
            vertices << m_layout.FractionToPoint(m_layout.SizeToFraction(entry->GetSize()), limit);
    };
    // The outline follows the upper limits forward and the lower limits back. Entries at size 1
    // with 0.1 to 0.2 and at size 2 with 0.3 to 0.5 give (1, 0.2), (2, 0.5), (2, 0.3), (1, 0.1),
    // and drawPolygon closes it.
    for (int i = 0; i < count; ++i)
        add(envelope.GetAt(i), envelope.GetAt(i)->GetMax());
    for (int i = count - 1; i >= 0; --i)
        add(envelope.GetAt(i), envelope.GetAt(i)->GetPercPassing());
    m_painter.save();
    m_painter.setPen(QPen(FromColorRef(kEnvelopeLine), 1));
    m_painter.setBrush(FromColorRef(kEnvelopeFill));
    m_painter.drawPolygon(vertices);
    m_painter.restore();
}

void CPlotPainter::DrawGraphPaper()
{
    m_painter.save();
    m_painter.setPen(QPen(FromColorRef(kGraphPaper), 1));
    // Each line starts at its own fraction and runs up to the top of the plot.
    for (const CGraphPaper::Line& line : CGraphPaper::Lines(m_layout)) {
        const double f = m_layout.SizeToFraction(line.size);
        m_painter.drawLine(m_layout.FractionToPoint(f, line.fromFraction),
                           m_layout.FractionToPoint(f, 1.0));
    }
    m_painter.restore();
}

void CPlotPainter::DrawAxesAndGrid(CAxisLabels& labels)
{
    m_painter.save();
    m_painter.setPen(m_basePen);
    // One stroke from the bottom right through the origin to the top left.
    const QPoint axes[] = {m_layout.FractionToPoint(1, 0), m_layout.FractionToPoint(0, 0),
                           m_layout.FractionToPoint(0, 1)};
    m_painter.drawPolyline(axes, 3);

    QPen solid(FromColorRef(kGrid), 1);
    QPen dotted(solid);
    dotted.setStyle(Qt::DotLine);
    // Lines lie 2% apart and each fifth is solid: k = 5 is 10%, k = 50 the top edge. There is no k
    // = 0, as the size axis is already there.
    for (int k = 1; k <= 50; ++k) {
        const double y = 0.02 * k;
        m_painter.setPen(k % 5 == 0 ? solid : dotted);
        m_painter.drawLine(m_layout.FractionToPoint(0, y), m_layout.FractionToPoint(1, y));
    }
    // Text comes after the grid so that no grid line crosses it.
    m_painter.setFont(CreateAxisFont());
    m_painter.setPen(m_basePen);
    for (const CAxisLabels::Percentage& label : labels.TakePercentages())
        m_painter.drawText(label.origin, label.text);
    m_painter.restore();
}

void CPlotPainter::DrawTicks(CAxisLabels& labels)
{
    m_painter.save();
    m_painter.setPen(m_basePen);
    m_painter.setFont(CreateAxisFont());
    const CTickList& ticks = m_ctrl.m_ticks;
    for (int i = 0; i < ticks.GetCount(); ++i) {
        const double f = m_layout.SizeToFraction(ticks.GetSize(i));
        const QPoint bottom = m_layout.FractionToPoint(f, 0);
        m_painter.drawLine(bottom, m_layout.FractionToPoint(f, 1));
        QTransform placement;
        // A label that gets no place is left out, but its tick line has already been drawn.
        if (!labels.TakeTick(bottom.x(), ticks.GetName(i), placement))
            continue;
        m_painter.save();
        // Combined with the present transform, not replacing it, so the shift set by
        // DrawGroundImage still holds. The restore below keeps placements from adding up from tick
        // to tick.
        m_painter.setTransform(placement, true);
        m_painter.drawText(QPointF(0, 0), ticks.GetName(i));
        m_painter.restore();
    }
    m_painter.restore();
}

void CPlotPainter::DrawGraphs()
{
    // Drawn in index order, so a later graph covers an earlier one where they cross.
    const CGraphArray& graphs = m_ctrl.m_graphs;
    for (int g = 0; g < graphs.GetSize(); ++g) {
        const CPlotGraph* graph = graphs.GetAt(g);
        // A negative width becomes 0, which Qt draws as a line one pixel wide.
        int64_t width = std::clamp<int64_t>(graph->GetPenWidth(), 0, kMaxPenWidth);
        // The flashing graph is drawn at double width, 3 becoming 6; a width of 0 stays 0.
        if (m_ctrl.m_bFlashOn && m_ctrl.m_nFlashGraph == g)
            width *= 2;
        if (graph->GetPointCount() < 2)
            continue;
        // A point without a fraction passing has no place on the plot.
        QPolygon line;
        for (int i = 0; i < graph->GetPointCount(); ++i) {
            const CPlotPoint* point = graph->GetPoint(i);
            // Leaving a point out joins its two neighbours by a straight line.
            if (std::isfinite(point->GetPercPassing()))
                line << m_layout.FractionToPoint(m_layout.SizeToFraction(point->GetSize()),
                                                 point->GetPercPassing());
        }
        m_painter.save();
        m_painter.setPen(QPen(FromColorRef(graph->GetColour()), double(width),
                              PenStyle(graph->GetPenStyle()), Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPolyline(line);
        m_painter.restore();
    }
}

void CPlotPainter::DrawCrossHairs()
{
    m_painter.save();
    m_painter.setPen(QPen(FromColorRef(kCrossHairs), 1));
    const int x = m_ctrl.m_nMouseX, y = m_ctrl.m_nMouseY;
    // The hairs span the whole bounds, not just the plot rectangle.
    m_painter.drawLine(m_layout.BoundsLeft(), y, m_layout.BoundsRight(), y);
    m_painter.drawLine(x, m_layout.BoundsTop(), x, m_layout.BoundsBottom());
    m_painter.restore();
}
