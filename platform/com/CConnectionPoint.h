#pragma once

#include "platform/com/CComVariant.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IDispatch.h"

#include <span>
#include <utility>
#include <vector>

// The connection point of one event dispinterface, embedded in the object
// that fires the events: its references count on that owner, and it holds
// one reference to every connected sink until Unadvise or UnadviseAll.
class CConnectionPoint : public IConnectionPoint
{
public:
    CConnectionPoint(IUnknown* owner, const IID& eventIid);
    ~CConnectionPoint();
    CConnectionPoint(const CConnectionPoint&) = delete;
    CConnectionPoint& operator=(const CConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;

    // Calls the event on every sink connected when the call starts, the
    // arguments in the event's own order; a sink may connect or disconnect
    // sinks meanwhile. What the sinks return is ignored.
    void Fire(DISPID dispid, std::span<const CComVariant> args);
    void UnadviseAll();

private:
    IUnknown* m_owner;
    IID m_eventIid;
    uint32_t m_nextCookie = 1;
    std::vector<std::pair<uint32_t, IDispatch*>> m_sinks;
};
