#include "platform/ui/CloseSplashScreens.h"

#include <QApplication>
#include <QSplashScreen>

void CloseSplashScreens()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<QSplashScreen*>(widget); splash && splash->isVisible())
            splash->close();
    }
}
