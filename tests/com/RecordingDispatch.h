#pragma once

#include "platform/com/CComVariant.h"
#include "platform/com/IDispatch.h"

#include <functional>
#include <vector>

// An IDispatch that keeps every call it gets: rgvarg as it arrived and the
// named argument ids. Lives on the stack; its count only tells the test
// how many references others hold.
class CRecordingDispatch : public IDispatch
{
public:
    struct Call
    {
        DISPID dispid;
        uint16_t flags;
        std::vector<CComVariant> rgvarg;
        std::vector<DISPID> named;
        bool wantedResult;
    };

    explicit CRecordingDispatch(IID extraIid = IID_NULL) : m_extraIid(extraIid) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch
            || (riid == m_extraIid && riid != IID_NULL)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }

    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   uint32_t*) override
    {
        Call call{dispid, flags, {}, {}, result != nullptr};
        for (uint32_t i = 0; i < params->cArgs; ++i)
            call.rgvarg.emplace_back(params->rgvarg[i]);
        for (uint32_t i = 0; i < params->cNamedArgs; ++i)
            call.named.push_back(params->rgdispidNamedArgs[i]);
        calls.push_back(std::move(call));
        if (result)
            CComVariant(answer).Detach(result);
        if (onInvoke)
            onInvoke();
        return S_OK;
    }

    int refs = 0;
    std::vector<Call> calls;
    CComVariant answer;
    std::function<void()> onInvoke;

private:
    IID m_extraIid;
};
