#pragma once

#include "platform/com/CConnectionPoint.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IInPlaceWidget.h"
#include "platform/com/IPersistStreamInit.h"
#include "plotctl/CGraphArray.h"
#include "plotctl/IGradingPlot.h"
#include "plotctl/CPercPassingSpecArray.h"
#include "plotctl/CPercRetSpec.h"
#include "plotctl/CPlotGroundCache.h"
#include "plotctl/CPlotLayout.h"
#include "plotctl/CTickList.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class CGradingPlotWidget;
class QPainter;

// The grading-plot control (coclass GradingPlot): keeps the graphs, ticks
// and envelope its host passes, draws them, and reports the mouse position
// and context-menu requests through _IGradingPlotEvents. Created by its
// class factory with a reference count of 0; freed by its last Release.
// Apartment-threaded: everything runs on the host's GUI thread.
class CGradingPlotCtrl final : public IGradingPlot,
                               public IConnectionPointContainer,
                               public IPersistStreamInit,
                               public IInPlaceWidget
{
public:
    CGradingPlotCtrl();
    CGradingPlotCtrl(const CGradingPlotCtrl&) = delete;
    CGradingPlotCtrl& operator=(const CGradingPlotCtrl&) = delete;

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // IDispatch
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   uint32_t* argErr) override;

    // IGradingPlot
    HRESULT get_NumGraphs(int16_t* n) override;
    HRESULT put_NumGraphs(int16_t n) override;
    HRESULT get_XTitle(BSTR* title) override;
    HRESULT put_XTitle(BSTR title) override;
    HRESULT get_YTitle(BSTR* title) override;
    HRESULT put_YTitle(BSTR title) override;
    HRESULT SetPlotColour(int16_t graph, uint32_t colour) override;
    HRESULT SetTickPoint(double dSize, BSTR name) override;
    HRESULT SetPlotPoint(int16_t graph, double dSize, double dPercPassing) override;
    HRESULT SetPlotStyle(int16_t graph, int style) override;
    HRESULT SetPlotWidth(int16_t graph, int width) override;
    HRESULT ClearAllPoints() override;
    HRESULT AddPercPassingSpec(double dSize, double dMin, double dMax) override;
    HRESULT AddPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax) override;
    HRESULT ClearAllSpecs() override;
    HRESULT get_SemiLog(int32_t* value) override;
    HRESULT put_SemiLog(int32_t value) override;
    HRESULT SetFontHeightPrivate(int nHeight) override;
    HRESULT ClearFontHeightPrivate() override;
    HRESULT get_GraphPaper(int32_t* value) override;
    HRESULT put_GraphPaper(int32_t value) override;
    HRESULT get_CrossHairs(int32_t* value) override;
    HRESULT put_CrossHairs(int32_t value) override;
    HRESULT get_LargestSieveFirst(int32_t* value) override;
    HRESULT put_LargestSieveFirst(int32_t value) override;
    HRESULT FlashOn(int16_t graph) override;
    HRESULT FlashOff() override;

    // IConnectionPointContainer
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // IPersistStreamInit: only the extent ("_cx", "_cy") persists.
    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT Load(QIODevice* stream) override;
    HRESULT Save(QIODevice* stream) override;
    HRESULT InitNew() override;

    // IInPlaceWidget
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;
    HRESULT PrintClient(QPainter* painter, const QRect& bounds) override;

    // Handlers of the control's widget.
    void OnDraw(QPainter& painter, const QRect& bounds);
    void OnMouseMove(int x, int y);
    void OnContextMenu(int x, int y);
    // The least size of the picture on the device (CPlotPainter::LeastSize),
    // kept until the sieve labels or the device's resolution change.
    QSize LeastSize(const QPaintDevice* device);

private:
    friend class CPlotPainter;

    ~CGradingPlotCtrl();

    CPlotGraph* Graph(int16_t graph) const;
    // Repaints the whole widget, without erasing, at the next paint.
    void Invalidate();
    // Stores an option property and repaints.
    HRESULT PutOption(int32_t& option, int32_t value);
    // The sieve labels changed: the widget's least size may have too.
    void TicksChanged();

    uint32_t m_nRefs = 0;
    CConnectionPoint m_events{static_cast<IGradingPlot*>(this), DIID__IGradingPlotEvents};
    QPointer<CGradingPlotWidget> m_widget;

    QString m_strYTitle = QStringLiteral("% Passing");
    QString m_strXTitle = QStringLiteral("Sieve");
    int32_t m_bLargestSieveFirst = 0;
    // Outside the picture until the mouse first moves over the control.
    int m_nMouseX = -1;
    int m_nMouseY = -1;
    int32_t m_bCrossHairs = 0;
    int32_t m_bGraphPaper = 0;
    int m_nFontHeightPrivate = 0;
    // The screen drawing's layout, which the mouse reads.
    CPlotLayout m_layout;
    CPlotGroundCache m_groundCache;
    QSize m_leastSize;
    int m_nLeastSizeDpi = 0;
    CTickList m_ticks;
    CGraphArray m_graphs;
    CPercPassingSpecArray m_envelope;
    std::vector<std::unique_ptr<CPercRetSpec>> m_percRetSpecs;
    int32_t m_bFlashOn = 0;
    int16_t m_nFlashGraph = 0;
    int32_t m_bSemiLog = 1;

    // The extent in HIMETRIC units: two inches square.
    static constexpr uint32_t kInitialExtent = 5080;
    uint32_t m_cx = kInitialExtent;
    uint32_t m_cy = kInitialExtent;
};
