#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QFont;
class QPainter;

// The base of the program's own charts. From an output rectangle it derives
// a chart area (the rectangle reduced by the area fractions), a title band
// above the plot, a band below it and a legend column at its right; it
// fills and outlines the output rectangle before a drawing; and it writes
// text anchored at a point by a corner, an edge or the centre, for any
// rotation. Rectangles are taken as the charts' own arithmetic wants them:
// right and bottom one past the last pixel. Colours are COLORREF values.
// GUI thread only.
class CGraphics
{
public:
    enum HAlign { AlignLeft = 0, AlignHCentre = 1, AlignRight = 2 };
    enum VAlign { AlignTop = 0, AlignVCentre = 1, AlignBottom = 2 };
    static constexpr int kPaletteSize = 16;

    // The parts of the description a drawing routine sets before it makes
    // its font; height is negative: the character height in pixels.
    struct FontDesc
    {
        QString face = QStringLiteral("Ariel");
        int height = 0;
        int weight = 400;
    };

    CGraphics();
    virtual ~CGraphics() = default;

    // Stores the output rectangle and derives the chart's layout from it.
    void SetPlotRect(const QRect& output);
    // Every drawing goes between these. BeginDraw fills the output
    // rectangle with the background colour and outlines it with a black
    // one-pixel pen, leaving out its right and bottom edges (the last
    // column and row stay the background's). Qt's backing store keeps the
    // screen from flickering, so the buffered flag asks nothing more.
    void BeginDraw(QPainter& target);
    void EndDraw(QPainter& target);
    // Writes the text with the current font and text colour so that the
    // anchor chosen by the alignments lies at (x, y), rotated by angle
    // degrees counter-clockwise.
    void DrawTextAt(int x, int y, int angle, const QString& text);
    // The text's top-left corner for a text of width w and height h.
    static QPoint TextOrigin(int x, int y, int angle, int w, int h, int hAlign, int vAlign);

    // The legend entry of a series (index from 1); charts override it.
    virtual void DrawLegendEntry(uint32_t colour, int index, const QString& text);

    void SetAlignment(int hAlign, int vAlign)
    {
        m_nHAlign = hAlign;
        m_nVAlign = vAlign;
    }
    void SetBackground(uint32_t colour) { m_background = colour; }
    uint32_t GetPaletteColour(int i) const { return m_palette[i]; }

    // The layout of the last SetPlotRect.
    QRect GetOutputRect() const { return m_output; }
    int PlotLeft() const { return m_nPlotLeft; }
    int PlotTop() const { return m_nPlotTop; }
    int PlotRight() const { return m_nPlotRight; }
    int PlotBottom() const { return m_nPlotBottom; }
    int PlotWidth() const { return m_nPlotWidth; }
    int PlotHeight() const { return m_nPlotHeight; }
    int PlotSize() const { return m_nPlotSize; }
    int TopBand() const { return m_nTopBand; }
    int BottomBand() const { return m_nBottomBand; }
    int LegendWidth() const { return m_nLegendWidth; }
    int AreaRight() const { return m_nAreaRight; }
    bool HasLegend() const { return m_bLegend; }
    bool IsBuffered() const { return m_bBuffered; }

protected:
    // The font of the description as it stands.
    QFont MakeFont() const;
    // The painter between BeginDraw and EndDraw, else null.
    QPainter* Painter() const { return m_pPainter; }
    void SetTextColour(uint32_t colour) { m_textColour = colour; }
    // The rectangle between two corners, filled with the painter's brush
    // and outlined with its pen, without its right and bottom edges.
    void Rectangle(QPoint corner1, QPoint corner2);

    FontDesc m_font;

private:
    bool m_bBuffered = true;
    std::array<uint32_t, kPaletteSize> m_palette;
    double m_dAreaLeft = 0.0;
    double m_dAreaTop = 0.0;
    double m_dAreaRight = 1.0;
    double m_dAreaBottom = 1.0;
    uint32_t m_background = 0xFFFFFF;
    uint32_t m_textColour = 0;
    int m_nHAlign = AlignLeft;
    int m_nVAlign = AlignTop;
    bool m_bLegend = true;
    int m_nTopBand = 0;
    int m_nLegendWidth = 0;
    int m_nBottomBand = 0;
    int m_nAreaLeft = 0;
    int m_nAreaTop = 0;
    int m_nAreaRight = 0;
    int m_nAreaBottom = 0;
    QRect m_output;
    QPainter* m_pPainter = nullptr;
    int m_nPlotLeft = 0;
    int m_nPlotTop = 0;
    int m_nPlotRight = 0;
    int m_nPlotBottom = 0;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    int m_nPlotSize = 0;
};
