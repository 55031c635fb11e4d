// A stand-in for the grading-plot control, registered under its class id
// by the tests that want to see what a host calls: it writes every call it
// gets as a line of text, "SetPlotPoint(1, 19.1, 0.6)", into a log the test
// reads through KivRecordedPlotCalls. Properties read back as 0; the widget
// is an empty one; events can be advised but none are fired.

#include "platform/com/CConnectionPoint.h"
#include "platform/com/DispParams.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IInPlaceWidget.h"
#include "plotctl/Tessaplot.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QStringList g_calls;

const char* Name(DISPID dispid)
{
    static const char* const names[] = {
        "", "NumGraphs", "XTitle", "YTitle", "SetPlotColour", "SetTickPoint", "SetPlotPoint",
        "SetPlotStyle", "SetPlotWidth", "ClearAllPoints", "AddPercPassingSpec", "AddPercRetSpec",
        "ClearAllSpecs", "SemiLog", "SetFontHeightPrivate", "ClearFontHeightPrivate",
        "GraphPaper", "CrossHairs", "LargestSieveFirst", "FlashOn", "FlashOff",
    };
    return dispid > 0 && dispid <= 20 ? names[dispid] : "?";
}

QString Text(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return QString::number(v.iVal);
    case VT_I4:
    case VT_INT: return QString::number(v.lVal);
    case VT_UI4: return QString::number(v.ulVal);
    case VT_R8: return QString::number(v.dblVal, 'g', 6);
    case VT_BSTR: return u'"' + CComVariant(v).ToQString() + u'"';
    default: return QStringLiteral("?");
    }
}

class CRecordingPlot final : public IDispatch, public IInPlaceWidget,
                             public IConnectionPointContainer
{
public:
    CRecordingPlot() : m_events(static_cast<IDispatch*>(this), DIID__IGradingPlotEvents) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else if (riid == IID_IInPlaceWidget)
            *ppv = static_cast<IInPlaceWidget*>(this);
        else if (riid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_nRefs; }
    uint32_t Release() override
    {
        const uint32_t n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   uint32_t*) override
    {
        if (flags & DISPATCH_PROPERTYGET) {
            if (result)
                CComVariant(int32_t(0)).Detach(result);
            return S_OK;
        }
        QStringList args;
        for (uint32_t i = params->cArgs; i > 0; --i)
            args << Text(params->rgvarg[i - 1]);
        g_calls << QStringLiteral("%1(%2)").arg(QLatin1String(Name(dispid)), args.join(u", "));
        return S_OK;
    }

    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override
    {
        if (!m_widget)
            m_widget = new QWidget(parent);
        *widget = m_widget;
        return S_OK;
    }
    HRESULT PrintClient(QPainter*, const QRect&) override { return S_OK; }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        if (riid != DIID__IGradingPlotEvents) {
            *point = nullptr;
            return CONNECT_E_NOCONNECTION;
        }
        *point = &m_events;
        m_events.AddRef();
        return S_OK;
    }

private:
    ~CRecordingPlot()
    {
        m_events.UnadviseAll();
        delete m_widget;
    }

    uint32_t m_nRefs = 0;
    CConnectionPoint m_events;
    QPointer<QWidget> m_widget;
};

class CRecordingFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IClassFactory) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* plot = new CRecordingPlot;
        plot->AddRef();
        const HRESULT hr = plot->QueryInterface(riid, ppv);
        plot->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

} // namespace

RECORDING_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    static CRecordingFactory factory;
    if (clsid != CLSID_GradingPlot) {
        *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return factory.QueryInterface(riid, ppv);
}

RECORDING_EXPORT HRESULT DllCanUnloadNow()
{
    return S_FALSE;
}

// The test registers the library itself, for the length of one test.
RECORDING_EXPORT HRESULT DllRegisterServer()
{
    return E_NOTIMPL;
}

RECORDING_EXPORT HRESULT DllUnregisterServer()
{
    return E_NOTIMPL;
}

// The calls since the last take, in order; the log starts again empty.
RECORDING_EXPORT void KivTakeRecordedPlotCalls(QStringList* calls)
{
    calls->swap(g_calls);
    g_calls.clear();
}
