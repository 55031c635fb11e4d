#include "panes/CGradingPlot.h"

#include "panes/CGradingPlotEventSink.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/IConnectionPointContainer.h"
#include "plotctl/Tessaplot.h"

#include <QVBoxLayout>

namespace D = GradingPlotDispid;

CGradingPlot::CGradingPlot(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

CGradingPlot::~CGradingPlot()
{
    Disconnect();
}

HRESULT CGradingPlot::CreateControl()
{
    if (IsCreated())
        return S_OK;
    CComPtr<IDispatch> dispatch;
    HRESULT hr = CoCreateInstance(CLSID_GradingPlot, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IDispatch, dispatch.put_void());
    if (FAILED(hr))
        return hr;
    CComPtr<IInPlaceWidget> inPlace;
    CComPtr<IConnectionPointContainer> container;
    QWidget* widget = nullptr;
    if (FAILED(hr = dispatch.QueryInterface(IID_IInPlaceWidget, inPlace))
        || FAILED(hr = dispatch.QueryInterface(IID_IConnectionPointContainer, container))
        || FAILED(hr = inPlace->CreateWidget(this, &widget)))
        return hr;
    CComPtr<IConnectionPoint> point;
    if (FAILED(hr = container->FindConnectionPoint(DIID__IGradingPlotEvents, point.put())))
        return hr;
    auto* sink = new CGradingPlotEventSink(this);
    hr = point->Advise(sink, &m_nCookie);
    if (FAILED(hr)) {
        sink->Release();
        return hr;
    }
    m_pSink = sink;
    m_eventPoint = point;
    m_inPlace = inPlace;
    m_dispatch.Attach(dispatch.get());
    m_controlWidget = widget;
    layout()->addWidget(widget);
    return S_OK;
}

void CGradingPlot::Disconnect()
{
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_nCookie);
    m_eventPoint.Release();
    if (m_pSink) {
        m_pSink->Disconnect();
        m_pSink->Release();
        m_pSink = nullptr;
    }
    m_inPlace.Release();
    m_dispatch.Release();
}

int32_t CGradingPlot::GetLong(DISPID dispid) const
{
    CComVariant value;
    return SUCCEEDED(m_dispatch.GetProperty(dispid, VT_I4, &value)) ? value.lVal : 0;
}

QString CGradingPlot::GetText(DISPID dispid) const
{
    CComVariant value;
    m_dispatch.GetProperty(dispid, VT_BSTR, &value);
    return value.ToQString();
}

int16_t CGradingPlot::GetNumGraphs() const
{
    return static_cast<int16_t>(GetLong(D::NumGraphs));
}

HRESULT CGradingPlot::SetNumGraphs(int16_t n)
{
    return m_dispatch.PutProperty(D::NumGraphs, CComVariant(n));
}

QString CGradingPlot::GetXTitle() const
{
    return GetText(D::XTitle);
}

HRESULT CGradingPlot::SetXTitle(const QString& title)
{
    return m_dispatch.PutProperty(D::XTitle, CComVariant(title));
}

QString CGradingPlot::GetYTitle() const
{
    return GetText(D::YTitle);
}

HRESULT CGradingPlot::SetYTitle(const QString& title)
{
    return m_dispatch.PutProperty(D::YTitle, CComVariant(title));
}

HRESULT CGradingPlot::SetPlotColour(int16_t graph, int32_t colour)
{
    return m_dispatch.InvokeMethod(D::SetPlotColour, {CComVariant(graph), CComVariant(colour)});
}

HRESULT CGradingPlot::SetTickPoint(double dSize, const QString& name)
{
    return m_dispatch.InvokeMethod(D::SetTickPoint, {CComVariant(dSize), CComVariant(name)});
}

HRESULT CGradingPlot::SetPlotPoint(int16_t graph, double dSize, double dPercPassing)
{
    return m_dispatch.InvokeMethod(
        D::SetPlotPoint, {CComVariant(graph), CComVariant(dSize), CComVariant(dPercPassing)});
}

HRESULT CGradingPlot::SetPlotStyle(int16_t graph, int32_t style)
{
    return m_dispatch.InvokeMethod(D::SetPlotStyle, {CComVariant(graph), CComVariant(style)});
}

HRESULT CGradingPlot::SetPlotWidth(int16_t graph, int32_t width)
{
    return m_dispatch.InvokeMethod(D::SetPlotWidth, {CComVariant(graph), CComVariant(width)});
}

HRESULT CGradingPlot::ClearAllPoints()
{
    return m_dispatch.InvokeMethod(D::ClearAllPoints, {});
}

HRESULT CGradingPlot::AddPercPassingSpec(double dSize, double dMin, double dMax)
{
    return m_dispatch.InvokeMethod(D::AddPercPassingSpec,
                                   {CComVariant(dSize), CComVariant(dMin), CComVariant(dMax)});
}

HRESULT CGradingPlot::AddPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax)
{
    return m_dispatch.InvokeMethod(D::AddPercRetSpec,
                                   {CComVariant(dSizeFrom), CComVariant(dSizeTo),
                                    CComVariant(dMin), CComVariant(dMax)});
}

HRESULT CGradingPlot::ClearAllSpecs()
{
    return m_dispatch.InvokeMethod(D::ClearAllSpecs, {});
}

int32_t CGradingPlot::GetSemiLog() const
{
    return GetLong(D::SemiLog);
}

HRESULT CGradingPlot::SetSemiLog(int32_t value)
{
    return m_dispatch.PutProperty(D::SemiLog, CComVariant(value));
}

HRESULT CGradingPlot::SetFontHeightPrivate(int32_t nHeight)
{
    return m_dispatch.InvokeMethod(D::SetFontHeightPrivate, {CComVariant(nHeight)});
}

HRESULT CGradingPlot::ClearFontHeightPrivate()
{
    return m_dispatch.InvokeMethod(D::ClearFontHeightPrivate, {});
}

int32_t CGradingPlot::GetGraphPaper() const
{
    return GetLong(D::GraphPaper);
}

HRESULT CGradingPlot::SetGraphPaper(int32_t value)
{
    return m_dispatch.PutProperty(D::GraphPaper, CComVariant(value));
}

int32_t CGradingPlot::GetCrossHairs() const
{
    return GetLong(D::CrossHairs);
}

HRESULT CGradingPlot::SetCrossHairs(int32_t value)
{
    return m_dispatch.PutProperty(D::CrossHairs, CComVariant(value));
}

int32_t CGradingPlot::GetLargestSieveFirst() const
{
    return GetLong(D::LargestSieveFirst);
}

HRESULT CGradingPlot::SetLargestSieveFirst(int32_t value)
{
    return m_dispatch.PutProperty(D::LargestSieveFirst, CComVariant(value));
}

HRESULT CGradingPlot::FlashOn(int16_t graph)
{
    return m_dispatch.InvokeMethod(D::FlashOn, {CComVariant(graph)});
}

HRESULT CGradingPlot::FlashOff()
{
    return m_dispatch.InvokeMethod(D::FlashOff, {});
}

HRESULT CGradingPlot::PrintClient(QPainter& painter, const QRect& bounds) const
{
    return m_inPlace ? m_inPlace->PrintClient(&painter, bounds) : E_POINTER;
}

void CGradingPlot::Invalidate()
{
    if (m_controlWidget)
        m_controlWidget->update();
}
