#include "panes/Twips.h"

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
}

int TwipsToPixels(int twips, int dpi)
{
    return int(std::lround(twips * double(dpi) / TwipsPerInch));
}

int PixelsToTwips(int pixels, int dpi)
{
    return dpi > 0 ? int(std::lround(pixels * TwipsPerInch / dpi)) : 0;
}
