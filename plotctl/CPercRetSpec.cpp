#include "plotctl/CPercRetSpec.h"

#include "plotctl/CPercPassingSpec.h"

#include <algorithm>

CPercRetSpec::CPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax)
    : m_dSizeFrom(std::min(dSizeFrom, dSizeTo)),
      m_dSizeTo(std::max(dSizeFrom, dSizeTo)),
      m_dMin(CPercPassingSpec::ClampLimit(std::min(dMin, dMax))),
      m_dMax(CPercPassingSpec::ClampLimit(std::max(dMin, dMax)))
{
}
