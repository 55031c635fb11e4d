#include "panes/CGradingPlotEventSink.h"

#include "panes/CGradingPlot.h"
#include "platform/com/CComVariant.h"
#include "plotctl/Tessaplot.h"

HRESULT CGradingPlotEventSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__IGradingPlotEvents) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

uint32_t CGradingPlotEventSink::AddRef()
{
    return ++m_nRefs;
}

uint32_t CGradingPlotEventSink::Release()
{
    const uint32_t refs = --m_nRefs;
    if (refs == 0)
        delete this;
    return refs;
}

HRESULT CGradingPlotEventSink::Invoke(DISPID dispid, uint16_t, DISPPARAMS* params, VARIANT*,
                                      uint32_t* argErr)
{
    const bool mouse = dispid == GradingPlotEventDispid::MouseOverGraph;
    if (!mouse && dispid != GradingPlotEventDispid::ContextMenu)
        return DISP_E_MEMBERNOTFOUND;
    const VARTYPE type = mouse ? VT_R8 : VT_I4;
    CComVariant first, second;
    HRESULT hr = DispGetParam(params, 0, type, &first, argErr);
    if (SUCCEEDED(hr))
        hr = DispGetParam(params, 1, type, &second, argErr);
    if (FAILED(hr))
        return hr;
    if (m_plot) {
        if (mouse)
            emit m_plot->MouseOverGraph(first.dblVal, second.dblVal);
        else
            emit m_plot->ContextMenu(first.lVal, second.lVal);
    }
    return S_OK;
}
