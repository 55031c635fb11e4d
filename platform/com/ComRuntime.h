#pragma once

#include "platform/com/IUnknown.h"

#include <QString>

// Finding and creating objects of registered classes (the class registry,
// CClassRegistry). Only in-process servers exist here.
inline constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;

// The class factory (or another class object interface) of a class:
// REGDB_E_CLASSNOTREG when the class or its library path is not
// registered, the loader's code when the library will not load.
HRESULT CoGetClassObject(REFCLSID clsid, uint32_t context, REFIID riid, void** ppv);
// A new object of a class, asked for one of its interfaces.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t context, REFIID riid,
                         void** ppv);
// The class id registered for a ProgID; CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid);
