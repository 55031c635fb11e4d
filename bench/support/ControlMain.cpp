// The main of the benchmarks that draw with the freshly built grading-plot
// control: the GUI main's application, with a class registry of this run
// only (never the user's), in which the control library is registered by
// its path, as the program finds it by class id.
#include "bench/support/RunBenchmarks.h"
#include "platform/com/CInprocServer.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIV_COM_REGISTRY", (QDir::homePath() + QStringLiteral("/classes.ini")).toUtf8());
    QApplication app(argc, argv);
    HRESULT hr = S_OK;
    QString error;
    const CInprocServer* server = CInprocServer::Load(
        QFileInfo(QStringLiteral(TESSAPLOT_LIBRARY)).absoluteFilePath(), &hr, &error);
    if (!server || FAILED(server->RegisterServer())) {
        std::fprintf(stderr, "cannot register the control library: %s\n", qPrintable(error));
        return 1;
    }
    return kivbench::RunBenchmarks(argc, argv);
}
