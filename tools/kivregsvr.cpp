#include "platform/com/CInprocServer.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kivregsvr [-u] <library>\n"
                         "  registers the in-process server library in the class registry;\n"
                         "  -u unregisters it\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    bool unregister = false;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0 && !unregister)
            unregister = true;
        else if (!library && argv[i][0] != '-')
            library = argv[i];
        else
            return Usage();
    }
    if (!library)
        return Usage();

    // The library records the path it was loaded from, so load it by its
    // absolute path (a bare name would also search the system's folders).
    const QString path = QFileInfo(QString::fromLocal8Bit(library)).absoluteFilePath();
    HRESULT hr = S_OK;
    QString error;
    const CInprocServer* server = CInprocServer::Load(path, &hr, &error);
    if (!server) {
        std::fprintf(stderr, "kivregsvr: %s\n", qPrintable(error));
        return 1;
    }
    const char* what = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    hr = unregister ? server->UnregisterServer() : server->RegisterServer();
    if (FAILED(hr)) {
        std::fprintf(stderr, "kivregsvr: %s in %s failed (0x%08X)\n", what, qPrintable(path),
                     static_cast<unsigned>(hr));
        return 1;
    }
    std::printf("%s in %s succeeded.\n", what, qPrintable(path));
    return 0;
}
