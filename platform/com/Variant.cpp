#include "platform/com/Variant.h"

#include <cmath>
#include <limits>

namespace {

bool IsInteger(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_I4 || vt == VT_INT || vt == VT_UI4;
}

bool IsKnown(VARTYPE vt)
{
    return vt == VT_EMPTY || vt == VT_R8 || vt == VT_BSTR || IsInteger(vt);
}

int64_t IntegerValue(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_UI4: return v.ulVal;
    default: return 0;
    }
}

template <typename T>
bool InRange(int64_t value)
{
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

HRESULT SetInteger(VARIANT* out, VARTYPE vt, int64_t value)
{
    switch (vt) {
    case VT_I2:
        if (!InRange<int16_t>(value))
            return DISP_E_OVERFLOW;
        out->iVal = static_cast<int16_t>(value);
        break;
    case VT_I4:
    case VT_INT:
        if (!InRange<int32_t>(value))
            return DISP_E_OVERFLOW;
        out->lVal = static_cast<int32_t>(value);
        break;
    case VT_UI4:
        if (!InRange<uint32_t>(value))
            return DISP_E_OVERFLOW;
        out->ulVal = static_cast<uint32_t>(value);
        break;
    }
    out->vt = vt;
    return S_OK;
}

HRESULT Convert(const VARIANT& src, VARTYPE vt, VARIANT* out)
{
    if (vt == VT_BSTR) {
        if (src.vt == VT_BSTR)
            return VariantCopy(out, &src);
        if (src.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        out->bstrVal = SysAllocStringLen(nullptr, 0);
        out->vt = VT_BSTR;
        return out->bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    if (src.vt == VT_BSTR)
        return DISP_E_TYPEMISMATCH;
    if (vt == VT_R8) {
        out->dblVal = src.vt == VT_R8 ? src.dblVal : static_cast<double>(IntegerValue(src));
        out->vt = VT_R8;
        return S_OK;
    }
    if (src.vt != VT_R8)
        return SetInteger(out, vt, IntegerValue(src));
    // Doubles beyond the 64-bit range (and NaN) overflow every target.
    const double rounded = std::nearbyint(src.dblVal);
    if (!(std::fabs(rounded) < 9.2e18))
        return DISP_E_OVERFLOW;
    return SetInteger(out, vt, static_cast<int64_t>(rounded));
}

} // namespace

void VariantInit(VARIANT* v)
{
    v->vt = VT_EMPTY;
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_POINTER;
    if (v->vt == VT_BSTR)
        SysFreeString(v->bstrVal);
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_POINTER;
    if (dest == src)
        return S_OK;
    if (!IsKnown(src->vt))
        return DISP_E_BADVARTYPE;
    VariantClear(dest);
    *dest = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        dest->bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!dest->bstrVal) {
            VariantInit(dest);
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, VARTYPE vt)
{
    if (!dest || !src)
        return E_POINTER;
    if (!IsKnown(src->vt) || !IsKnown(vt))
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = vt == VT_EMPTY ? S_OK : Convert(*src, vt, &result);
    if (FAILED(hr))
        return hr;
    VariantClear(dest);
    *dest = result;
    return S_OK;
}
