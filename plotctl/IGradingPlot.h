/*
 * Declares what a host can ask of the control as pure virtual members, matched one to one with the
 * ids in GradingPlotDispid. A property's get and put share one id there, so the two differ only by
 * the kind of call. A new member needs an id of its own in that list.
 */
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IDispatch.h"
#include "plotctl/Tessaplot.h"

// The control's dual interface, in dispatch-id order (a property's get
// before its put). Every member returns S_OK; hosts reach it through
// IDispatch::Invoke only.
class IGradingPlot : public IDispatch
{
public:
    virtual HRESULT get_NumGraphs(int16_t* n) = 0;
    virtual HRESULT put_NumGraphs(int16_t n) = 0;
    virtual HRESULT get_XTitle(BSTR* title) = 0;
    virtual HRESULT put_XTitle(BSTR title) = 0;
    virtual HRESULT get_YTitle(BSTR* title) = 0;
    virtual HRESULT put_YTitle(BSTR title) = 0;
    // The colour has red in its low byte: 0x0000FF is red.
    virtual HRESULT SetPlotColour(int16_t graph, uint32_t colour) = 0;
    virtual HRESULT SetTickPoint(double dSize, BSTR name) = 0;
    virtual HRESULT SetPlotPoint(int16_t graph, double dSize, double dPercPassing) = 0;
    virtual HRESULT SetPlotStyle(int16_t graph, int style) = 0;
    virtual HRESULT SetPlotWidth(int16_t graph, int width) = 0;
    virtual HRESULT ClearAllPoints() = 0;
    virtual HRESULT AddPercPassingSpec(double dSize, double dMin, double dMax) = 0;
    virtual HRESULT AddPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax) = 0;
    virtual HRESULT ClearAllSpecs() = 0;
    // Switches travel as 32-bit integers (VT_I4), not as VARIANT_BOOL.
    virtual HRESULT get_SemiLog(int32_t* value) = 0;
    virtual HRESULT put_SemiLog(int32_t value) = 0;
    virtual HRESULT SetFontHeightPrivate(int nHeight) = 0;
    virtual HRESULT ClearFontHeightPrivate() = 0;
    virtual HRESULT get_GraphPaper(int32_t* value) = 0;
    virtual HRESULT put_GraphPaper(int32_t value) = 0;
    virtual HRESULT get_CrossHairs(int32_t* value) = 0;
    virtual HRESULT put_CrossHairs(int32_t value) = 0;
    virtual HRESULT get_LargestSieveFirst(int32_t* value) = 0;
    virtual HRESULT put_LargestSieveFirst(int32_t value) = 0;
    virtual HRESULT FlashOn(int16_t graph) = 0;
    virtual HRESULT FlashOff() = 0;

protected:
    // Protected and not virtual: nobody can delete a control through this interface, so its
    // lifetime is left to reference counting.
    ~IGradingPlot() = default;
};
