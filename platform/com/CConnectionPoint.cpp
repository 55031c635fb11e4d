/*
 * Keeps the list of connected event sinks and calls them through CDispatchDriver. Advise adds a
 * sink under a new cookie, Unadvise looks it up by that cookie, and Fire reaches the sinks in the
 * order they connected. The point has no reference count of its own: AddRef and Release go to the
 * owner, which must outlive it.
 */
#include "platform/com/CConnectionPoint.h"

#include "platform/com/CComPtr.h"
#include "platform/com/CDispatchDriver.h"

CConnectionPoint::CConnectionPoint(IUnknown* owner, const IID& eventIid)
    : m_owner(owner), m_eventIid(eventIid)
{
}

CConnectionPoint::~CConnectionPoint()
{
    UnadviseAll();
}

HRESULT CConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

uint32_t CConnectionPoint::AddRef()
{
    return m_owner->AddRef();
}

uint32_t CConnectionPoint::Release()
{
    return m_owner->Release();
}

HRESULT CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_eventIid;
    return S_OK;
}

HRESULT CConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    // The reference that QueryInterface hands out is the one m_sinks keeps, so no AddRef follows.
    // The pointer is used as an IDispatch, which the sink must return for the event id.
    void* events = nullptr;
    if (FAILED(sink->QueryInterface(m_eventIid, &events)) || !events)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_sinks.emplace_back(*cookie, static_cast<IDispatch*>(events));
    return S_OK;
}

HRESULT CConnectionPoint::Unadvise(uint32_t cookie)
{
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->first == cookie) {
            IDispatch* sink = it->second;
            // Erased before Release, since releasing the last reference may run code that calls
            // back into this list.
            m_sinks.erase(it);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

void CConnectionPoint::Fire(DISPID dispid, std::span<const CComVariant> args)
{
    // The copies hold references, so a sink that disconnects during the event stays alive until
    // the loop ends.
    std::vector<CComPtr<IDispatch>> snapshot;
    snapshot.reserve(m_sinks.size());
    for (const auto& [cookie, sink] : m_sinks)
        snapshot.emplace_back(sink);
    for (const auto& sink : snapshot)
        CDispatchDriver::Invoke(sink.get(), dispid, DISPATCH_METHOD, args, nullptr);
}

void CConnectionPoint::UnadviseAll()
{
    // The list is emptied before any Release, so a call back in finds no sink that is being
    // released.
    auto sinks = std::move(m_sinks);
    m_sinks.clear();
    for (const auto& [cookie, sink] : sinks)
        sink->Release();
}
