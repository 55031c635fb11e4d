#include "plotctl/CPercPassingSpec.h"

#include <algorithm>

CPercPassingSpec::CPercPassingSpec(double size, double dMin, double dMax)
    : CPlotPoint(size, ClampLimit(std::min(dMin, dMax))), m_dUpper(ClampLimit(std::max(dMin, dMax)))
{
}

double CPercPassingSpec::ClampLimit(double limit)
{
    if (!(limit >= 0.0))
        return 0.0;
    return limit > 1.0 ? 1.0 : limit;
}
