#pragma once

#include "plotctl/CPlotPoint.h"

// One entry of the percent-passing envelope: the base's fraction is the
// lower limit. Limits are fractions, kept within [0, 1].
class CPercPassingSpec : public CPlotPoint
{
public:
    // The smaller of dMin and dMax is the lower limit, the larger the upper.
    CPercPassingSpec(double size, double dMin, double dMax);

    double GetMax() const { return m_dUpper; }

    // A limit clamped to [0, 1]: anything not at least 0 (NaN too) is 0.
    static double ClampLimit(double limit);

private:
    double m_dUpper;
};
