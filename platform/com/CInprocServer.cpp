/*
 * Loads server libraries and forwards calls to their four exported functions. Load looks in a
 * process-wide map first; otherwise it loads the file, resolves the exports and stores the result,
 * so the pointers it returns stay valid until the process ends. The map has no lock, so the calls
 * must stay on one thread.
 */
#include "platform/com/CInprocServer.h"

#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <memory>

namespace {

// Process-wide and never emptied: a library stays loaded until the process
// ends (QLibrary does not unload on destruction).
std::map<QString, std::unique_ptr<CInprocServer>>& LoadedServers()
{
    static std::map<QString, std::unique_ptr<CInprocServer>> servers;
    return servers;
}

} // namespace

CInprocServer* CInprocServer::Load(const QString& path, HRESULT* hr, QString* error)
{
    auto& servers = LoadedServers();
    // The path text itself is the map key, so two spellings of one file give two entries. A hit
    // leaves *error untouched.
    if (auto it = servers.find(path); it != servers.end()) {
        *hr = S_OK;
        return it->second.get();
    }
    // QLibrary would also try other names beside the one given.
    if (!QFileInfo(path).isFile()) {
        *hr = CO_E_DLLNOTFOUND;
        if (error)
            *error = QStringLiteral("%1 does not exist").arg(path);
        return nullptr;
    }
    QLibrary library(path);
    if (!library.load()) {
        *hr = CO_E_DLLNOTFOUND;
        if (error)
            *error = library.errorString();
        return nullptr;
    }
    std::unique_ptr<CInprocServer> server(new CInprocServer);
    server->m_path = path;
    // The function pointers outlive the local QLibrary object, because its destructor leaves the
    // library loaded.
    server->m_getClassObject =
        reinterpret_cast<DllGetClassObjectFunc>(library.resolve("DllGetClassObject"));
    server->m_canUnloadNow =
        reinterpret_cast<DllCanUnloadNowFunc>(library.resolve("DllCanUnloadNow"));
    server->m_registerServer =
        reinterpret_cast<DllRegisterServerFunc>(library.resolve("DllRegisterServer"));
    server->m_unregisterServer =
        reinterpret_cast<DllUnregisterServerFunc>(library.resolve("DllUnregisterServer"));
    // All four are required, which is why the methods below call them without a null test.
    if (!server->m_getClassObject || !server->m_canUnloadNow || !server->m_registerServer
        || !server->m_unregisterServer) {
        *hr = CO_E_ERRORINDLL;
        if (error)
            *error = QStringLiteral("%1 does not export the server functions").arg(path);
        return nullptr;
    }
    *hr = S_OK;
    // Only a complete server gets into the map, so a path that failed is tried again on the next
    // call. hr must not be null, unlike error.
    return servers.emplace(path, std::move(server)).first->second.get();
}

HRESULT CInprocServer::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) const
{
    return m_getClassObject(clsid, riid, ppv);
}

HRESULT CInprocServer::CanUnloadNow() const
{
    return m_canUnloadNow();
}

HRESULT CInprocServer::RegisterServer() const
{
    return m_registerServer();
}

HRESULT CInprocServer::UnregisterServer() const
{
    return m_unregisterServer();
}
