/*
 * Compares two sizes, settling NaN first because both < and > are false for it.
 */
#include "plotctl/ComparePlotSizes.h"

#include <cmath>

int ComparePlotSizes(double first, double second)
{
    const bool firstNaN = std::isnan(first), secondNaN = std::isnan(second);
    if (firstNaN || secondNaN)
        return int(firstNaN) - int(secondNaN);
    if (first > second)
        return 1;
    if (first < second)
        return -1;
    return 0;
}
