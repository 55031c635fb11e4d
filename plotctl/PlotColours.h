#pragma once

#include "plotctl/Tessaplot.h"

// The colour cycle of new graphs: red, green, blue, yellow, magenta, cyan.
// One counter for the whole library, shared by every control (all run on
// the host's GUI thread).
COLORREF GetNextPlotColour();
void ResetPlotColours();
