#pragma once

#include "platform/CArchiveException.h"

#include <cmath>
#include <vector>

// Numbers read from a file must be finite, or every grading computed from
// them would be NaN: anything else makes the file damaged.
inline void RequireFinite(double value)
{
    if (!std::isfinite(value))
        throw CArchiveException(CArchiveException::BadFormat);
}

inline void RequireFinite(const std::vector<double>& values)
{
    for (double value : values)
        RequireFinite(value);
}
