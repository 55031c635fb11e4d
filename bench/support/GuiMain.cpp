// The main of the benchmarks that build widgets: a QApplication, on the
// offscreen platform unless another is asked for. The user's settings and
// data folders are never touched.
#include "bench/support/RunBenchmarks.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kivbench::RunBenchmarks(argc, argv);
}
