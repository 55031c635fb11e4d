#pragma once

#include "platform/com/IUnknown.h"

#include <utility>

// Holds one reference to an interface and releases it when it goes.
template <typename T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    CComPtr(const CComPtr& other) : CComPtr(other.m_p) {}
    CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    void Release()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }

    // The address to pass where a call hands out a new reference; whatever
    // was held before is released first.
    T** put()
    {
        Release();
        return &m_p;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    // Asks the held object for another interface.
    template <typename U>
    HRESULT QueryInterface(REFIID riid, CComPtr<U>& result) const
    {
        if (!m_p)
            return E_POINTER;
        return m_p->QueryInterface(riid, result.put_void());
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
