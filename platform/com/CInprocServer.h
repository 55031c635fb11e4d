#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QString>

// The four C functions every in-process server library exports.
extern "C" {
using DllGetClassObjectFunc = HRESULT (*)(REFCLSID clsid, REFIID riid, void** ppv);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();
using DllUnregisterServerFunc = HRESULT (*)();
}

// One server library, loaded once per process and never unloaded: objects
// and widgets it made may still be alive anywhere in the program.
// GUI thread only.
class CInprocServer
{
public:
    // The library at an absolute path, loading it on first use. On failure
    // null, *hr CO_E_DLLNOTFOUND (it will not load) or CO_E_ERRORINDLL (it
    // lacks the exports), and *error says why.
    static CInprocServer* Load(const QString& path, HRESULT* hr, QString* error = nullptr);

    const QString& Path() const { return m_path; }

    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) const;
    HRESULT CanUnloadNow() const;
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;

private:
    CInprocServer() = default;

    QString m_path;
    DllGetClassObjectFunc m_getClassObject = nullptr;
    DllCanUnloadNowFunc m_canUnloadNow = nullptr;
    DllRegisterServerFunc m_registerServer = nullptr;
    DllUnregisterServerFunc m_unregisterServer = nullptr;
};
