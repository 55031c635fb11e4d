// The four exports of the control library, the only symbols it shows.

#include "plotctl/CGradingPlotFactory.h"
#include "plotctl/Tessaplot.h"
#include "plotctl/CTessaplotModule.h"

#include <QFileInfo>
#include <dlfcn.h>

// C linkage keeps the names unmangled, so a host can find them with dlsym.
#define TESSAPLOT_EXPORT extern "C" __attribute__((visibility("default")))

TESSAPLOT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The caller's pointer is already null here, so each failure from this point leaves it null.
    if (clsid != CLSID_GradingPlot)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new CGradingPlotFactory;
    // Holds the factory during the query. After the Release only the caller's reference remains,
    // or none if the query failed.
    factory->AddRef();
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

TESSAPLOT_EXPORT HRESULT DllCanUnloadNow()
{
    return CTessaplotModule::CanUnloadNow();
}

TESSAPLOT_EXPORT HRESULT DllRegisterServer()
{
    // The library's own path, as it was loaded.
    Dl_info info;
    // Looks up the loaded file that contains this very function.
    if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        return SELFREG_E_CLASS;
    return CTessaplotModule::RegisterServer(
        QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath());
}

TESSAPLOT_EXPORT HRESULT DllUnregisterServer()
{
    return CTessaplotModule::UnregisterServer();
}
