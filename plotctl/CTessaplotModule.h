#pragma once

#include "platform/com/HResult.h"

#include <QString>

// The server module of the control library: counts what keeps the library
// in use (live objects and factories, server locks) and writes or removes
// its class registration.
class CTessaplotModule
{
public:
    static void Lock();
    static void Unlock();
    // S_OK when nothing holds the library, else S_FALSE.
    static HRESULT CanUnloadNow();

    // The class id's entries, with the library at modulePath (absolute).
    static HRESULT RegisterServer(const QString& modulePath);
    static HRESULT UnregisterServer();
};
