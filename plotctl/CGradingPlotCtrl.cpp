#include "plotctl/CGradingPlotCtrl.h"

#include "plotctl/CGradingPlotDispatcher.h"
#include "plotctl/CGradingPlotWidget.h"
#include "plotctl/PlotColours.h"
#include "plotctl/CPlotPainter.h"
#include "plotctl/CTessaplotModule.h"

#include <QIODevice>
#include <QPainter>
#include <QtEndian>

namespace {

// The stream form of the persistent properties: a format version, then
// "_cx" and "_cy" as 32-bit unsigned values, little-endian.
constexpr uint32_t kStreamVersion = 1;
constexpr qint64 kStreamSize = 3 * sizeof(uint32_t);

template <typename T>
HRESULT GetValue(T* out, T value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

HRESULT GetText(BSTR* out, const QString& text)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocQString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

} // namespace

CGradingPlotCtrl::CGradingPlotCtrl()
{
    CTessaplotModule::Lock();
}

CGradingPlotCtrl::~CGradingPlotCtrl()
{
    m_events.UnadviseAll();
    // The last release may come from an event sink, while the widget is
    // still handling the event that fired it.
    if (m_widget) {
        m_widget->Detach();
        m_widget->hide();
        m_widget->deleteLater();
    }
    CTessaplotModule::Unlock();
}

HRESULT CGradingPlotCtrl::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IGradingPlot)
        *ppv = static_cast<IGradingPlot*>(this);
    else if (riid == IID_IConnectionPointContainer)
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (riid == IID_IPersistStreamInit)
        *ppv = static_cast<IPersistStreamInit*>(this);
    else if (riid == IID_IInPlaceWidget)
        *ppv = static_cast<IInPlaceWidget*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

uint32_t CGradingPlotCtrl::AddRef()
{
    return ++m_nRefs;
}

uint32_t CGradingPlotCtrl::Release()
{
    const uint32_t refs = --m_nRefs;
    if (refs == 0)
        delete this;
    return refs;
}

HRESULT CGradingPlotCtrl::Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params,
                                 VARIANT* result, uint32_t* argErr)
{
    return CGradingPlotDispatcher::Invoke(this, dispid, flags, params, result, argErr);
}

CPlotGraph* CGradingPlotCtrl::Graph(int16_t graph) const
{
    return graph >= 0 && graph < m_graphs.GetSize() ? m_graphs.GetAt(graph) : nullptr;
}

void CGradingPlotCtrl::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void CGradingPlotCtrl::TicksChanged()
{
    // The longest sieve label sets the room the picture needs.
    m_leastSize = QSize();
    if (m_widget)
        m_widget->updateGeometry();
}

HRESULT CGradingPlotCtrl::PutOption(int32_t& option, int32_t value)
{
    option = value;
    Invalidate();
    return S_OK;
}

HRESULT CGradingPlotCtrl::get_NumGraphs(int16_t* n)
{
    return GetValue(n, static_cast<int16_t>(m_graphs.GetSize()));
}

HRESULT CGradingPlotCtrl::put_NumGraphs(int16_t n)
{
    // A negative count means nothing; the graphs stay as they are.
    if (n < 0)
        return S_OK;
    while (m_graphs.GetSize() < n)
        m_graphs.Add(std::make_unique<CPlotGraph>(GetNextPlotColour()));
    if (m_graphs.GetSize() > n)
        m_graphs.RemoveRange(n, m_graphs.GetSize() - n);
    ResetPlotColours();
    return S_OK;
}

HRESULT CGradingPlotCtrl::get_XTitle(BSTR* title)
{
    return GetText(title, m_strXTitle);
}

HRESULT CGradingPlotCtrl::put_XTitle(BSTR title)
{
    m_strXTitle = QStringFromBstr(title);
    return S_OK;
}

HRESULT CGradingPlotCtrl::get_YTitle(BSTR* title)
{
    return GetText(title, m_strYTitle);
}

HRESULT CGradingPlotCtrl::put_YTitle(BSTR title)
{
    m_strYTitle = QStringFromBstr(title);
    return S_OK;
}

HRESULT CGradingPlotCtrl::SetPlotColour(int16_t graph, uint32_t colour)
{
    if (CPlotGraph* g = Graph(graph))
        g->SetColour(colour);
    return S_OK;
}

HRESULT CGradingPlotCtrl::SetTickPoint(double dSize, BSTR name)
{
    m_ticks.Add(CTickPoint(QStringFromBstr(name), dSize));
    TicksChanged();
    return S_OK;
}

HRESULT CGradingPlotCtrl::SetPlotPoint(int16_t graph, double dSize, double dPercPassing)
{
    if (CPlotGraph* g = Graph(graph))
        g->AddPoint(dSize, dPercPassing);
    return S_OK;
}

HRESULT CGradingPlotCtrl::SetPlotStyle(int16_t graph, int style)
{
    if (CPlotGraph* g = Graph(graph))
        g->SetPenStyle(style);
    return S_OK;
}

HRESULT CGradingPlotCtrl::SetPlotWidth(int16_t graph, int width)
{
    if (CPlotGraph* g = Graph(graph))
        g->SetPenWidth(width);
    return S_OK;
}

HRESULT CGradingPlotCtrl::ClearAllPoints()
{
    m_ticks.RemoveAll();
    for (int g = 0; g < m_graphs.GetSize(); ++g)
        m_graphs.GetAt(g)->RemoveAllPoints();
    TicksChanged();
    return S_OK;
}

HRESULT CGradingPlotCtrl::AddPercPassingSpec(double dSize, double dMin, double dMax)
{
    m_envelope.Add(std::make_unique<CPercPassingSpec>(dSize, dMin, dMax));
    return S_OK;
}

HRESULT CGradingPlotCtrl::AddPercRetSpec(double dSizeFrom, double dSizeTo, double dMin,
                                         double dMax)
{
    m_percRetSpecs.push_back(std::make_unique<CPercRetSpec>(dSizeFrom, dSizeTo, dMin, dMax));
    return S_OK;
}

HRESULT CGradingPlotCtrl::ClearAllSpecs()
{
    m_envelope.RemoveAll();
    m_percRetSpecs.clear();
    return S_OK;
}

HRESULT CGradingPlotCtrl::get_SemiLog(int32_t* value)
{
    return GetValue(value, m_bSemiLog);
}

HRESULT CGradingPlotCtrl::put_SemiLog(int32_t value)
{
    return PutOption(m_bSemiLog, value);
}

HRESULT CGradingPlotCtrl::SetFontHeightPrivate(int nHeight)
{
    m_nFontHeightPrivate = nHeight;
    return S_OK;
}

HRESULT CGradingPlotCtrl::ClearFontHeightPrivate()
{
    m_nFontHeightPrivate = 0;
    return S_OK;
}

HRESULT CGradingPlotCtrl::get_GraphPaper(int32_t* value)
{
    return GetValue(value, m_bGraphPaper);
}

HRESULT CGradingPlotCtrl::put_GraphPaper(int32_t value)
{
    return PutOption(m_bGraphPaper, value);
}

HRESULT CGradingPlotCtrl::get_CrossHairs(int32_t* value)
{
    return GetValue(value, m_bCrossHairs);
}

HRESULT CGradingPlotCtrl::put_CrossHairs(int32_t value)
{
    return PutOption(m_bCrossHairs, value);
}

HRESULT CGradingPlotCtrl::get_LargestSieveFirst(int32_t* value)
{
    return GetValue(value, m_bLargestSieveFirst);
}

HRESULT CGradingPlotCtrl::put_LargestSieveFirst(int32_t value)
{
    return PutOption(m_bLargestSieveFirst, value);
}

HRESULT CGradingPlotCtrl::FlashOn(int16_t graph)
{
    m_bFlashOn = 1;
    m_nFlashGraph = graph;
    Invalidate();
    return S_OK;
}

HRESULT CGradingPlotCtrl::FlashOff()
{
    m_bFlashOn = 0;
    Invalidate();
    return S_OK;
}

HRESULT CGradingPlotCtrl::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    if (riid != DIID__IGradingPlotEvents) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
}

HRESULT CGradingPlotCtrl::GetClassID(CLSID* clsid)
{
    return GetValue(clsid, CLSID_GradingPlot);
}

HRESULT CGradingPlotCtrl::Load(QIODevice* stream)
{
    if (!stream)
        return E_POINTER;
    uchar data[kStreamSize];
    if (stream->read(reinterpret_cast<char*>(data), kStreamSize) != kStreamSize
        || qFromLittleEndian<uint32_t>(data) != kStreamVersion)
        return STG_E_READFAULT;
    m_cx = qFromLittleEndian<uint32_t>(data + 4);
    m_cy = qFromLittleEndian<uint32_t>(data + 8);
    return S_OK;
}

HRESULT CGradingPlotCtrl::Save(QIODevice* stream)
{
    if (!stream)
        return E_POINTER;
    uchar data[kStreamSize];
    qToLittleEndian<uint32_t>(kStreamVersion, data);
    qToLittleEndian<uint32_t>(m_cx, data + 4);
    qToLittleEndian<uint32_t>(m_cy, data + 8);
    return stream->write(reinterpret_cast<const char*>(data), kStreamSize) == kStreamSize
               ? S_OK
               : STG_E_WRITEFAULT;
}

HRESULT CGradingPlotCtrl::InitNew()
{
    m_cx = m_cy = kInitialExtent;
    return S_OK;
}

HRESULT CGradingPlotCtrl::CreateWidget(QWidget* parent, QWidget** widget)
{
    if (!widget)
        return E_POINTER;
    if (!m_widget)
        m_widget = new CGradingPlotWidget(this, parent);
    *widget = m_widget;
    return S_OK;
}

HRESULT CGradingPlotCtrl::PrintClient(QPainter* painter, const QRect& bounds)
{
    if (!painter || !painter->isActive())
        return E_INVALIDARG;
    // A layout of its own: the mouse keeps reading the screen's.
    CPlotLayout layout;
    CPlotPainter(*this, *painter, layout).Draw(bounds, false);
    return S_OK;
}

void CGradingPlotCtrl::OnDraw(QPainter& painter, const QRect& bounds)
{
    // The widget's backing store already composes the picture off screen
    // and shows it in one go, so the frequent cross-hair repaints do not
    // flicker.
    painter.fillRect(bounds, Qt::white);
    // The ground is always white, so the ink is black whatever the widget's
    // palette (a dark one would write light labels on the white).
    painter.setPen(Qt::black);
    CPlotPainter plot(*this, painter, m_layout);
    plot.Lay(bounds);
    m_groundCache.Draw(painter, plot);
    plot.DrawInk(m_bCrossHairs != 0);
}

QSize CGradingPlotCtrl::LeastSize(const QPaintDevice* device)
{
    // Measuring the labels is slow, and layouts ask often.
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!m_leastSize.isValid() || dpi != m_nLeastSizeDpi) {
        m_leastSize = CPlotPainter::LeastSize(*this, device);
        m_nLeastSizeDpi = dpi;
    }
    return m_leastSize;
}

void CGradingPlotCtrl::OnMouseMove(int x, int y)
{
    // A sink may release the control: it lives until this handler is done.
    AddRef();
    m_nMouseX = x;
    m_nMouseY = y;
    if (m_layout.IsInPlot(x, y)) {
        const CComVariant args[] = {CComVariant(m_layout.PointToSize(x)),
                                    CComVariant(m_layout.PointToFraction(y))};
        m_events.Fire(GradingPlotEventDispid::MouseOverGraph, args);
    }
    if (m_bCrossHairs)
        Invalidate();
    Release();
}

void CGradingPlotCtrl::OnContextMenu(int x, int y)
{
    AddRef();
    const CComVariant args[] = {CComVariant(int32_t(x)), CComVariant(int32_t(y))};
    m_events.Fire(GradingPlotEventDispid::ContextMenu, args);
    Release();
}
