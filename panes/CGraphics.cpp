#include "panes/CGraphics.h"

#include "panes/ColorRef.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// White, then black, red, green, blue and on: the series take them from
// entry 1.
constexpr std::array<uint32_t, CGraphics::kPaletteSize> kPalette = {
    0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x808080,
    0x008080, 0x800080, 0x808000, 0x000080, 0x008000, 0x800000, 0xC0C0C0, 0x00FFFF,
};

double AlignFactor(int alignment)
{
    return alignment == 1 ? 0.5 : alignment == 2 ? 1.0 : 0.0;
}

} // namespace

CGraphics::CGraphics() : m_palette(kPalette) {}

void CGraphics::SetPlotRect(const QRect& output)
{
    m_output = output;
    const int left = output.x();
    const int top = output.y();
    const int right = left + output.width();
    const int bottom = top + output.height();
    const int w = output.width();
    const int h = output.height();
    m_nAreaLeft = int(w * m_dAreaLeft + left);
    m_nAreaTop = int(h * m_dAreaTop + top);
    m_nAreaRight = int(right - (1.0 - m_dAreaRight) * w);
    m_nAreaBottom = int(bottom - (1.0 - m_dAreaBottom) * h);

    const int areaWidth = m_nAreaRight - m_nAreaLeft;
    const int areaHeight = m_nAreaBottom - m_nAreaTop;
    m_nBottomBand = areaHeight / 6;
    m_nTopBand = areaHeight / 10;
    m_nLegendWidth = areaWidth / 8;

    m_nPlotLeft = m_nAreaLeft;
    m_nPlotTop = m_nAreaTop + m_nTopBand;
    m_nPlotBottom = m_nAreaBottom - m_nBottomBand;
    m_nPlotRight = m_bLegend ? m_nAreaRight - (m_nLegendWidth * 3) / 2
                             : m_nAreaRight - m_nLegendWidth;
    m_nPlotWidth = m_nPlotRight - m_nPlotLeft;
    m_nPlotHeight = m_nPlotBottom - m_nPlotTop;
    m_nPlotSize = std::min(m_nPlotWidth, m_nPlotHeight);
}

void CGraphics::BeginDraw(QPainter& target)
{
    m_pPainter = &target;
    target.save();
    target.setPen(QPen(Qt::black, 0));
    target.setBrush(FromColorRef(m_background));
    Rectangle(m_output.topLeft(), m_output.topLeft() + QPoint(m_output.width(), m_output.height()));
}

void CGraphics::Rectangle(QPoint corner1, QPoint corner2)
{
    const int left = std::min(corner1.x(), corner2.x());
    const int right = std::max(corner1.x(), corner2.x());
    const int top = std::min(corner1.y(), corner2.y());
    const int bottom = std::max(corner1.y(), corner2.y());
    if (right - left < 2 || bottom - top < 2) {
        m_pPainter->fillRect(QRect(left, top, right - left, bottom - top), m_pPainter->brush());
        return;
    }
    // A one-pixel outline of QRect(x, y, w, h) covers x to x + w: one less
    // is the last column (row) inside.
    m_pPainter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void CGraphics::EndDraw(QPainter& target)
{
    target.restore();
    m_pPainter = nullptr;
}

QPoint CGraphics::TextOrigin(int x, int y, int angle, int w, int h, int hAlign, int vAlign)
{
    const double a = angle * kRadiansPerDegree;
    const double hf = AlignFactor(hAlign);
    const double vf = AlignFactor(vAlign);
    return { int(x - hf * w * std::cos(a) - vf * h * std::sin(a)),
             int(y + hf * w * std::sin(a) - vf * h * std::cos(a)) };
}

void CGraphics::DrawTextAt(int x, int y, int angle, const QString& text)
{
    QPainter& painter = *m_pPainter;
    const QFontMetrics metrics = painter.fontMetrics();
    const QPoint origin =
        TextOrigin(x, y, angle, metrics.horizontalAdvance(text), metrics.height(), m_nHAlign,
                   m_nVAlign);
    painter.save();
    painter.setPen(FromColorRef(m_textColour));
    painter.translate(origin);
    painter.rotate(-angle);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    painter.restore();
}

void CGraphics::DrawLegendEntry(uint32_t, int, const QString&) {}

QFont CGraphics::MakeFont() const
{
    QFont font(m_font.face);
    font.setPixelSize(std::max(1, -m_font.height));
    font.setWeight(QFont::Weight(std::clamp(m_font.weight, 1, 1000)));
    return font;
}
