#include "plotctl/CGradingPlotDispatcher.h"

#include "platform/com/CComVariant.h"
#include "plotctl/IGradingPlot.h"

#include <array>

namespace {

namespace D = GradingPlotDispid;

enum class Kind { Method, Get, Put };

// One member: its id, kind, and the types of its arguments (a put's value,
// a get's result).
struct Member
{
    DISPID dispid;
    Kind kind;
    std::array<VARTYPE, 4> types;
    uint32_t count;
};

constexpr Member kMembers[] = {
    {D::NumGraphs, Kind::Get, {VT_I2}, 1},
    {D::NumGraphs, Kind::Put, {VT_I2}, 1},
    {D::XTitle, Kind::Get, {VT_BSTR}, 1},
    {D::XTitle, Kind::Put, {VT_BSTR}, 1},
    {D::YTitle, Kind::Get, {VT_BSTR}, 1},
    {D::YTitle, Kind::Put, {VT_BSTR}, 1},
    {D::SetPlotColour, Kind::Method, {VT_I2, VT_UI4}, 2},
    {D::SetTickPoint, Kind::Method, {VT_R8, VT_BSTR}, 2},
    {D::SetPlotPoint, Kind::Method, {VT_I2, VT_R8, VT_R8}, 3},
    {D::SetPlotStyle, Kind::Method, {VT_I2, VT_INT}, 2},
    {D::SetPlotWidth, Kind::Method, {VT_I2, VT_INT}, 2},
    {D::ClearAllPoints, Kind::Method, {}, 0},
    {D::AddPercPassingSpec, Kind::Method, {VT_R8, VT_R8, VT_R8}, 3},
    {D::AddPercRetSpec, Kind::Method, {VT_R8, VT_R8, VT_R8, VT_R8}, 4},
    {D::ClearAllSpecs, Kind::Method, {}, 0},
    {D::SemiLog, Kind::Get, {VT_I4}, 1},
    {D::SemiLog, Kind::Put, {VT_I4}, 1},
    {D::SetFontHeightPrivate, Kind::Method, {VT_INT}, 1},
    {D::ClearFontHeightPrivate, Kind::Method, {}, 0},
    {D::GraphPaper, Kind::Get, {VT_I4}, 1},
    {D::GraphPaper, Kind::Put, {VT_I4}, 1},
    {D::CrossHairs, Kind::Get, {VT_I4}, 1},
    {D::CrossHairs, Kind::Put, {VT_I4}, 1},
    {D::LargestSieveFirst, Kind::Get, {VT_I4}, 1},
    {D::LargestSieveFirst, Kind::Put, {VT_I4}, 1},
    {D::FlashOn, Kind::Method, {VT_I2}, 1},
    {D::FlashOff, Kind::Method, {}, 0},
};

// The member a call means: a put when it says so, else a get, else a method.
const Member* FindMember(DISPID dispid, uint16_t flags)
{
    const Member* found = nullptr;
    for (const Member& m : kMembers) {
        if (m.dispid != dispid)
            continue;
        const bool fits = (m.kind == Kind::Put && (flags & DISPATCH_PROPERTYPUT))
                          || (m.kind == Kind::Get && (flags & DISPATCH_PROPERTYGET))
                          || (m.kind == Kind::Method && (flags & DISPATCH_METHOD));
        if (fits && (!found || m.kind == Kind::Put))
            found = &m;
    }
    return found;
}

// Reads the call's arguments into args, converted to the member's types.
HRESULT ReadArguments(const Member& m, const DISPPARAMS* params, CComVariant* args,
                      uint32_t* argErr)
{
    if (!params)
        return m.kind == Kind::Method && m.count == 0 ? S_OK : DISP_E_BADPARAMCOUNT;
    if (m.kind == Kind::Put) {
        if (params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        return DispGetParam(params, DISPID_PROPERTYPUT, m.types[0], &args[0], argErr);
    }
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    const uint32_t expected = m.kind == Kind::Get ? 0 : m.count;
    if (params->cArgs != expected)
        return DISP_E_BADPARAMCOUNT;
    for (uint32_t i = 0; i < expected; ++i) {
        const HRESULT hr = DispGetParam(params, DISPID(i), m.types[i], &args[i], argErr);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CallPut(IGradingPlot* plot, DISPID dispid, const CComVariant& v)
{
    switch (dispid) {
    case D::NumGraphs: return plot->put_NumGraphs(v.iVal);
    case D::XTitle: return plot->put_XTitle(v.bstrVal);
    case D::YTitle: return plot->put_YTitle(v.bstrVal);
    case D::SemiLog: return plot->put_SemiLog(v.lVal);
    case D::GraphPaper: return plot->put_GraphPaper(v.lVal);
    case D::CrossHairs: return plot->put_CrossHairs(v.lVal);
    case D::LargestSieveFirst: return plot->put_LargestSieveFirst(v.lVal);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CallGet(IGradingPlot* plot, DISPID dispid, VARIANT* result)
{
    switch (dispid) {
    case D::NumGraphs: result->vt = VT_I2; return plot->get_NumGraphs(&result->iVal);
    case D::XTitle: result->vt = VT_BSTR; return plot->get_XTitle(&result->bstrVal);
    case D::YTitle: result->vt = VT_BSTR; return plot->get_YTitle(&result->bstrVal);
    case D::SemiLog: result->vt = VT_I4; return plot->get_SemiLog(&result->lVal);
    case D::GraphPaper: result->vt = VT_I4; return plot->get_GraphPaper(&result->lVal);
    case D::CrossHairs: result->vt = VT_I4; return plot->get_CrossHairs(&result->lVal);
    case D::LargestSieveFirst:
        result->vt = VT_I4;
        return plot->get_LargestSieveFirst(&result->lVal);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CallMethod(IGradingPlot* plot, DISPID dispid, const CComVariant* a)
{
    switch (dispid) {
    case D::SetPlotColour: return plot->SetPlotColour(a[0].iVal, a[1].ulVal);
    case D::SetTickPoint: return plot->SetTickPoint(a[0].dblVal, a[1].bstrVal);
    case D::SetPlotPoint: return plot->SetPlotPoint(a[0].iVal, a[1].dblVal, a[2].dblVal);
    case D::SetPlotStyle: return plot->SetPlotStyle(a[0].iVal, a[1].intVal);
    case D::SetPlotWidth: return plot->SetPlotWidth(a[0].iVal, a[1].intVal);
    case D::ClearAllPoints: return plot->ClearAllPoints();
    case D::AddPercPassingSpec:
        return plot->AddPercPassingSpec(a[0].dblVal, a[1].dblVal, a[2].dblVal);
    case D::AddPercRetSpec:
        return plot->AddPercRetSpec(a[0].dblVal, a[1].dblVal, a[2].dblVal, a[3].dblVal);
    case D::ClearAllSpecs: return plot->ClearAllSpecs();
    case D::SetFontHeightPrivate: return plot->SetFontHeightPrivate(a[0].intVal);
    case D::ClearFontHeightPrivate: return plot->ClearFontHeightPrivate();
    case D::FlashOn: return plot->FlashOn(a[0].iVal);
    case D::FlashOff: return plot->FlashOff();
    }
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace

HRESULT CGradingPlotDispatcher::Invoke(IGradingPlot* plot, DISPID dispid, uint16_t flags,
                                       DISPPARAMS* params, VARIANT* result, uint32_t* argErr)
{
    const Member* member = FindMember(dispid, flags);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    CComVariant args[4];
    HRESULT hr = ReadArguments(*member, params, args, argErr);
    if (FAILED(hr))
        return hr;
    switch (member->kind) {
    case Kind::Put:
        return CallPut(plot, dispid, args[0]);
    case Kind::Get: {
        if (!result)
            return E_INVALIDARG;
        VariantClear(result);
        hr = CallGet(plot, dispid, result);
        if (FAILED(hr))
            VariantInit(result);
        return hr;
    }
    case Kind::Method:
        if (result)
            VariantClear(result);
        return CallMethod(plot, dispid, args);
    }
    return DISP_E_MEMBERNOTFOUND;
}
