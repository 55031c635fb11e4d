/*
 * Hands out six colours in turn; the seventh call gives red again, and a reset restarts with red.
 */
#include "plotctl/PlotColours.h"

#include <iterator>

namespace {

constexpr COLORREF kPlotColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
unsigned g_nextPlotColour = 0;

} // namespace

COLORREF GetNextPlotColour()
{
    return kPlotColours[g_nextPlotColour++ % std::size(kPlotColours)];
}

void ResetPlotColours()
{
    g_nextPlotColour = 0;
}
