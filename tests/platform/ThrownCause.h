#pragma once

#include "platform/CArchiveException.h"

#include <optional>

// The cause of the CArchiveException that reading throws, or nothing when
// it throws none.
template <class Read>
std::optional<CArchiveException::Cause> ThrownCause(Read&& read)
{
    try {
        read();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}
