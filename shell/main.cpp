#include "shell/CKivApp.h"

int main(int argc, char* argv[])
{
    CKivApp app(argc, argv);
    if (!app.InitInstance())
        return 1;
    return app.exec();
}
