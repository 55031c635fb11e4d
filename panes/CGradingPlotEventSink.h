#pragma once

#include "platform/com/IDispatch.h"

class CGradingPlot;

// The host's sink of _IGradingPlotEvents: passes MouseOverGraph and
// ContextMenu on to its CGradingPlot until that disconnects it.
class CGradingPlotEventSink final : public IDispatch
{
public:
    explicit CGradingPlotEventSink(CGradingPlot* plot) : m_plot(plot) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   uint32_t* argErr) override;

    // The wrapper is going: events that still arrive are dropped.
    void Disconnect() { m_plot = nullptr; }

private:
    ~CGradingPlotEventSink() = default;

    uint32_t m_nRefs = 1;
    CGradingPlot* m_plot;
};
