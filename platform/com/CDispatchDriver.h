#pragma once

#include "platform/com/CComPtr.h"
#include "platform/com/CComVariant.h"
#include "platform/com/IDispatch.h"

#include <initializer_list>
#include <span>

// Calls an IDispatch by dispatch id with the arguments in the member's own
// order; it builds the reversed DISPPARAMS and, for a property put, the
// named argument DISPID_PROPERTYPUT.
class CDispatchDriver
{
public:
    CDispatchDriver() = default;
    explicit CDispatchDriver(IDispatch* target) : m_target(target) {}

    void Attach(IDispatch* target) { m_target = target; }
    void Release() { m_target.Release(); }
    IDispatch* get() const { return m_target.get(); }
    explicit operator bool() const { return bool(m_target); }

    // A method call; result may be null.
    HRESULT InvokeMethod(DISPID dispid, std::initializer_list<CComVariant> args,
                         CComVariant* result = nullptr) const;
    // A property get converted to vt; result is VT_EMPTY on failure.
    HRESULT GetProperty(DISPID dispid, VARTYPE vt, CComVariant* result) const;
    HRESULT PutProperty(DISPID dispid, const CComVariant& value) const;

    // One call on any IDispatch: args in the member's order, flags as
    // IDispatch::Invoke takes them.
    static HRESULT Invoke(IDispatch* target, DISPID dispid, uint16_t flags,
                          std::span<const CComVariant> args, VARIANT* result);

private:
    CComPtr<IDispatch> m_target;
};
