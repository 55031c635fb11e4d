#pragma once

#include "platform/com/IClassFactory.h"

// The class factory of GradingPlot.
class CGradingPlotFactory final : public IClassFactory
{
public:
    CGradingPlotFactory();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // No aggregation: outer must be null.
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT LockServer(bool lock) override;

private:
    ~CGradingPlotFactory();

    uint32_t m_nRefs = 0;
};
