#include "shell/RegisterInstalledControls.h"

#include "platform/com/CInprocServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void RegisterInstalledControls()
{
    const QString library = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                            + QStringLiteral("/../lib/kiv/libtessaplot.so"));
    if (!QFileInfo::exists(library))
        return;
    HRESULT hr = S_OK;
    if (const CInprocServer* server = CInprocServer::Load(library, &hr))
        server->RegisterServer();
}
