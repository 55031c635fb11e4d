#include "plotctl/CGradingPlotFactory.h"

#include "plotctl/CGradingPlotCtrl.h"
#include "plotctl/CTessaplotModule.h"

CGradingPlotFactory::CGradingPlotFactory()
{
    CTessaplotModule::Lock();
}

CGradingPlotFactory::~CGradingPlotFactory()
{
    CTessaplotModule::Unlock();
}

HRESULT CGradingPlotFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

uint32_t CGradingPlotFactory::AddRef()
{
    return ++m_nRefs;
}

uint32_t CGradingPlotFactory::Release()
{
    const uint32_t refs = --m_nRefs;
    if (refs == 0)
        delete this;
    return refs;
}

HRESULT CGradingPlotFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* ctrl = new CGradingPlotCtrl;
    ctrl->AddRef();
    const HRESULT hr = ctrl->QueryInterface(riid, ppv);
    ctrl->Release();
    return hr;
}

HRESULT CGradingPlotFactory::LockServer(bool lock)
{
    if (lock)
        CTessaplotModule::Lock();
    else
        CTessaplotModule::Unlock();
    return S_OK;
}
