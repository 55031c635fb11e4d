/*
 * Turns calls written in the member's own argument order into IDispatch::Invoke calls. The three
 * instance methods choose the flags and pass the held target to the static Invoke, which checks
 * for null and builds the DISPPARAMS.
 */
#include "platform/com/CDispatchDriver.h"

#include <vector>

HRESULT CDispatchDriver::InvokeMethod(DISPID dispid, std::initializer_list<CComVariant> args,
                                      CComVariant* result) const
{
    return Invoke(m_target.get(), dispid, DISPATCH_METHOD, std::span(args.begin(), args.size()),
                  result);
}

HRESULT CDispatchDriver::GetProperty(DISPID dispid, VARTYPE vt, CComVariant* result) const
{
    if (!result)
        return E_POINTER;
    result->Clear();
    HRESULT hr = Invoke(m_target.get(), dispid, DISPATCH_PROPERTYGET, {}, result);
    // The callee may answer with another type, so success here also needs the conversion to vt to
    // work.
    if (SUCCEEDED(hr))
        hr = result->ChangeType(vt);
    if (FAILED(hr))
        result->Clear();
    return hr;
}

HRESULT CDispatchDriver::PutProperty(DISPID dispid, const CComVariant& value) const
{
    return Invoke(m_target.get(), dispid, DISPATCH_PROPERTYPUT, std::span(&value, 1), nullptr);
}

HRESULT CDispatchDriver::Invoke(IDispatch* target, DISPID dispid, uint16_t flags,
                                std::span<const CComVariant> args, VARIANT* result)
{
    if (!target)
        return E_POINTER;
    // Shallow copies: the callee only reads its arguments and frees nothing.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    // Arguments (a, b, c) arrive as c, b, a with cArgs 3. The params only point at reversed and
    // putId, so both must live until the call returns.
    params.rgvarg = reversed.data();
    params.cArgs = static_cast<uint32_t>(reversed.size());
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    return target->Invoke(dispid, flags, &params, result, nullptr);
}
