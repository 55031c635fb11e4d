#pragma once

#include "platform/com/IDispatch.h"

class IGradingPlot;

// IDispatch::Invoke of IGradingPlot: checks the call's kind and argument
// count, converts each argument to the member's type and calls the member.
class CGradingPlotDispatcher
{
public:
    static HRESULT Invoke(IGradingPlot* plot, DISPID dispid, uint16_t flags, DISPPARAMS* params,
                          VARIANT* result, uint32_t* argErr);
};
