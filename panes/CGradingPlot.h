#pragma once

#include "platform/com/CComPtr.h"
#include "platform/com/CDispatchDriver.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IInPlaceWidget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CGradingPlotEventSink;
class QPainter;

// The host's window of the grading-plot control: creates the control by
// its class id, holds its widget filling this one, calls IGradingPlot by
// dispatch id only, and turns the control's events into signals. Before
// the control exists (or when it could not be created) calls do nothing
// and gets answer 0 or "". GUI thread only.
class CGradingPlot : public QWidget
{
    Q_OBJECT

public:
    explicit CGradingPlot(QWidget* parent = nullptr);
    ~CGradingPlot() override;

    // Creates the control from the class registry and connects its events.
    HRESULT CreateControl();
    bool IsCreated() const { return bool(m_dispatch); }
    // The control's own widget; null before CreateControl.
    QWidget* ControlWidget() const { return m_controlWidget; }

    int16_t GetNumGraphs() const;
    HRESULT SetNumGraphs(int16_t n);
    QString GetXTitle() const;
    HRESULT SetXTitle(const QString& title);
    QString GetYTitle() const;
    HRESULT SetYTitle(const QString& title);
    HRESULT SetPlotColour(int16_t graph, int32_t colour);
    HRESULT SetTickPoint(double dSize, const QString& name);
    HRESULT SetPlotPoint(int16_t graph, double dSize, double dPercPassing);
    HRESULT SetPlotStyle(int16_t graph, int32_t style);
    HRESULT SetPlotWidth(int16_t graph, int32_t width);
    HRESULT ClearAllPoints();
    HRESULT AddPercPassingSpec(double dSize, double dMin, double dMax);
    HRESULT AddPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax);
    HRESULT ClearAllSpecs();
    int32_t GetSemiLog() const;
    HRESULT SetSemiLog(int32_t value);
    HRESULT SetFontHeightPrivate(int32_t nHeight);
    HRESULT ClearFontHeightPrivate();
    int32_t GetGraphPaper() const;
    HRESULT SetGraphPaper(int32_t value);
    int32_t GetCrossHairs() const;
    HRESULT SetCrossHairs(int32_t value);
    int32_t GetLargestSieveFirst() const;
    HRESULT SetLargestSieveFirst(int32_t value);
    HRESULT FlashOn(int16_t graph);
    HRESULT FlashOff();

    // Has the control draw its picture (without cross-hairs) within bounds
    // into a painter of the host's: Copy Graph, printing.
    HRESULT PrintClient(QPainter& painter, const QRect& bounds) const;
    // Repaints the control at the next paint, without erasing.
    void Invalidate();

signals:
    // Size (mm) and fraction passing under the mouse in the plot.
    void MouseOverGraph(double dSize, double dPercPassing);
    // Screen coordinates of a context-menu request; (-1, -1) from the keyboard.
    void ContextMenu(int x, int y);

private:
    int32_t GetLong(DISPID dispid) const;
    QString GetText(DISPID dispid) const;
    void Disconnect();

    CDispatchDriver m_dispatch;
    CComPtr<IInPlaceWidget> m_inPlace;
    CComPtr<IConnectionPoint> m_eventPoint;
    uint32_t m_nCookie = 0;
    CGradingPlotEventSink* m_pSink = nullptr;
    QPointer<QWidget> m_controlWidget;
};
