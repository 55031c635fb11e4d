#pragma once

#include "platform/com/DispParams.h"
#include "platform/com/IUnknown.h"

// Late-bound calls by dispatch id. Hosts call members only this way; there
// is no type information here, the ids are fixed by each interface.
class IDispatch : public IUnknown
{
public:
    // flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT.
    // result may be null when the caller wants none. argErr, when given,
    // receives the rgvarg index of an argument that could not be converted.
    virtual HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                           uint32_t* argErr) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000,
                                   {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
