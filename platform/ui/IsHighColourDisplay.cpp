#include "platform/ui/IsHighColourDisplay.h"

#include <QGuiApplication>
#include <QScreen>

bool IsHighColourDisplay()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen && screen->depth() >= 8;
}
