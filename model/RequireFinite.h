#pragma once

#include "platform/CArchiveException.h"

#include <cmath>

// Numbers read from a file must be finite, or every grading computed from
// them would be NaN: anything else makes the file damaged.
inline void RequireFinite(double value)
{
    if (!std::isfinite(value))
        throw CArchiveException(CArchiveException::BadFormat);
}

template <typename Values>
inline void RequireFinite(const Values& values)
{
    for (double value : values)
        RequireFinite(value);
}
