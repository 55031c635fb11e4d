#pragma once

#include "platform/com/IUnknown.h"

class QIODevice;

// Saving an object's persistent properties into a stream and loading them
// back; the stream is any open QIODevice.
class IPersistStreamInit : public IUnknown
{
public:
    virtual HRESULT GetClassID(CLSID* clsid) = 0;
    virtual HRESULT Load(QIODevice* stream) = 0;
    virtual HRESULT Save(QIODevice* stream) = 0;
    // Resets the persistent properties to those of a new object.
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

inline constexpr IID IID_IPersistStreamInit{0x7FD52380, 0x4E07, 0x101B,
                                            {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
