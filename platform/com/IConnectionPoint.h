#pragma once

#include "platform/com/IUnknown.h"

// One outgoing (event) interface of an object: sinks connect to it.
class IConnectionPoint : public IUnknown
{
public:
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    // The sink must answer the event interface; *cookie identifies the
    // connection for Unadvise.
    virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

inline constexpr IID IID_IConnectionPoint{0xB196B286, 0xBAB4, 0x101A,
                                          {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
