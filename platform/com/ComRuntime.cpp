/*
 * Finds and creates objects by class id. CoCreateInstance asks CoGetClassObject for the class
 * factory, which reads the library path from CClassRegistry and has CInprocServer load it.
 * CLSIDFromProgID is a separate step for callers that only know a name.
 */
#include "platform/com/ComRuntime.h"

#include "platform/com/CClassRegistry.h"
#include "platform/com/CComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/CInprocServer.h"

HRESULT CoGetClassObject(REFCLSID clsid, uint32_t context, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The context is a bit mask: further bits are ignored as long as the in-process bit is set.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const QString path =
        CClassRegistry::Value(QStringLiteral("CLSID\\%1\\InprocServer32").arg(clsid.ToString()));
    if (path.isEmpty())
        return REGDB_E_CLASSNOTREG;
    HRESULT hr;
    CInprocServer* server = CInprocServer::Load(path, &hr);
    if (!server)
        return hr;
    return server->GetClassObject(clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t context, REFIID riid,
                         void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Holds the factory only for this call; its reference is released on return, while the new
    // object's goes to the caller.
    CComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, context, IID_IClassFactory, factory.put_void());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, riid, ppv);
}

HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = IID_NULL;
    if (progId.isEmpty())
        return CO_E_CLASSSTRING;
    // An unregistered ProgID reads as a null string, which FromString rejects by its length, so
    // missing and malformed ids end alike.
    const auto parsed = GUID::FromString(CClassRegistry::Value(progId + QStringLiteral("\\CLSID")));
    if (!parsed)
        return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}
