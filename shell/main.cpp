/*
 * Runs the event loop only if InitInstance succeeds, calls ExitInstance either way, and returns
 * the loop's code unless it is 0.
 */
#include "shell/CKivApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    CKivApp app(QApplication::arguments().mid(1));
    const int code = app.InitInstance() ? QApplication::exec() : 0;
    const int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
