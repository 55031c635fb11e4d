#include "shell/BringWindowForward.h"

#include <QApplication>
#include <QWidget>

void BringWindowForward(QWidget* window)
{
    if (!window)
        return;
    if (!window->isVisible())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    // The dialog a user must answer first is what comes forward.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* front = modal ? modal : window;
    front->raise();
    front->activateWindow();
}
