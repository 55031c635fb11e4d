/*
 * Finds one argument of a dispatch call, by named id first and then by position, and converts it
 * into the caller's VARIANT.
 */
#include "platform/com/DispParams.h"

HRESULT DispGetParam(const DISPPARAMS* params, DISPID position, VARTYPE vt, VARIANT* result,
                     uint32_t* argErr)
{
    if (!params || !result || params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;
    VariantClear(result);
    int64_t index = -1;
    for (uint32_t i = 0; i < params->cNamedArgs; ++i) {
        if (params->rgdispidNamedArgs[i] == position)
            index = i;
    }
    if (index < 0 && position >= 0) {
        // Positional arguments follow the named ones, the last one first.
        const int64_t fromEnd = int64_t(params->cArgs) - 1 - position;
        // With cArgs 3 and cNamedArgs 1, position 0 gives index 2 and position 1 gives index 1;
        // position 2 gives 0, a named slot, so it counts as not found.
        if (fromEnd >= params->cNamedArgs)
            index = fromEnd;
    }
    if (index < 0)
        return DISP_E_PARAMNOTFOUND;
    const HRESULT hr = VariantChangeType(result, &params->rgvarg[index], vt);
    if (FAILED(hr) && argErr)
        *argErr = static_cast<uint32_t>(index);
    return hr;
}
