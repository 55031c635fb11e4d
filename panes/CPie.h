#pragma once

#include "panes/CGraphics.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// An exploded pie chart: one slice per value, each pushed out from the
// centre along its middle angle, its share of the whole written beside it,
// and a legend entry per slice in the legend column. The first slice is
// centred on the direction to the right, the others follow
// counter-clockwise. Without colours slice i takes palette entry 1 + i, and
// past the fifteenth the palette again from entry 1.
//
// Values that are negative or not numbers (a sieved mass that the fluids
// outweigh) are left out, with their labels; when nothing is left to share
// (no values, or a total of 0) only the background is drawn. Used with
// float values.
template <typename T>
class CPie : public CGraphics
{
public:
    // Draws into the painter of BeginDraw, after SetPlotRect. colours, when
    // not empty, holds one colour per value.
    void DrawPie(std::span<const T> values, std::span<const QString> labels,
                 std::span<const uint32_t> colours = {});
    void DrawLegendEntry(uint32_t colour, int index, const QString& text) override;

    // The least width, up to mostWidth, of an output rectangle of this
    // height in which the pie takes the whole radius the height allows
    // with a share as wide as 100 % whole on its left, and every label
    // whole in the legend: what it needs, whatever its values.
    int NeededWidth(int height, std::span<const QString> labels, int mostWidth) const;

    void SetPercentDecimals(int decimals) { m_nPercentDecimals = decimals; }
    // "45.3%": the share in a field at least 3 wide, in the user's locale.
    QString FormatPercent(double percent) const;
    // The colour of slice i.
    uint32_t SliceColour(int i, std::span<const uint32_t> colours) const;

private:
    // Where legend entry index (from 1) is drawn: its swatch's pixels, its
    // text's anchor (left-centre), the text as it is shown and the room
    // it takes.
    struct LegendEntry
    {
        QRect swatch;
        QPoint anchor;
        QString shown;
        QRectF text;
    };
    LegendEntry LegendEntryAt(int index, const QString& text) const;
    // The room a text takes, anchored at the point by the alignments, in
    // the painter's font.
    QRectF TextRect(QPoint anchor, const QString& text, int hAlign, int vAlign) const;
    // The font of the shares and the legend for the plot as it stands.
    void ChooseLabelFont();
    // Where a legend entry's text starts, and the room it has to the
    // chart's edge.
    int LegendTextLeft() const;
    int LegendTextRoom() const { return AreaRight() - 2 - LegendTextLeft(); }
    // The full radius of the plot as it stands.
    double FullRadius() const { return 0.95 * std::min(PlotWidth() / 2, PlotHeight() / 2); }
    // The largest radius up to r at which every slice's share stays whole
    // inside the output rectangle.
    double RadiusWhoseLabelsFit(double r, double cx, double cy, double q,
                                std::span<const T> values,
                                const std::vector<int>& slices,
                                const std::vector<double>& sums) const;

    int m_nPercentDecimals = 1;
};

extern template class CPie<float>;
