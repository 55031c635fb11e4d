#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"

#include <cstdint>

// A typed value passed through IDispatch. Only the types the system's
// interfaces use are known here.
using VARTYPE = uint16_t;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_UI4 = 19,
    VT_INT = 22,
};

struct VARIANT
{
    VARTYPE vt;
    union {
        int16_t iVal;
        int32_t lVal;
        int32_t intVal;
        uint32_t ulVal;
        double dblVal;
        BSTR bstrVal;
    };
};

void VariantInit(VARIANT* v);
// Frees what the variant owns (its BSTR) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// A deep copy: dest is cleared first and gets its own BSTR.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Converts src to type vt into dest (which may be src). Integers convert
// among the integer types and to VT_R8, doubles to integers by rounding half
// to even; a value outside the target's range (NaN included) gives
// DISP_E_OVERFLOW, a text to or from a number DISP_E_TYPEMISMATCH. VT_EMPTY
// converts to 0 or the empty string. dest is unchanged on failure.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, VARTYPE vt);
