// The main of every benchmark that needs only Qt Core (a benchmark with its
// own main does not pull this one in). The user's settings and data folders
// are never touched.
#include "bench/support/RunBenchmarks.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    QCoreApplication app(argc, argv);
    return kivbench::RunBenchmarks(argc, argv);
}
