#pragma once

#include "platform/com/Variant.h"

#include <cstdint>

using DISPID = int32_t;

// The arguments of one IDispatch call. As in the platform's COM, rgvarg
// holds them in reverse order (the last argument first); named arguments
// come first in rgvarg, with their ids in rgdispidNamedArgs. A property put
// passes its value as the one named argument DISPID_PROPERTYPUT.
struct DISPPARAMS
{
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    uint32_t cArgs = 0;
    uint32_t cNamedArgs = 0;
};

inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr uint16_t DISPATCH_METHOD = 0x1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;

// Reads the argument at a position (0 = the first in the member's list), or
// the named argument whose id is that position (DISPID_PROPERTYPUT for a
// put's value), converted to vt into result (which is cleared first). On a
// failed conversion *argErr (when given) is the argument's index in rgvarg.
HRESULT DispGetParam(const DISPPARAMS* params, DISPID position, VARTYPE vt, VARIANT* result,
                     uint32_t* argErr);
