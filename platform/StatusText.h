#pragma once

#include <QString>
#include <functional>

// The status texts of the program: the main window's status bar and the
// splash window's status line. Both do nothing while their window does not
// exist, so any code may call them from the first step of start-up on.
// GUI thread only.

// Pane 0 of the main window's status bar, shown at once; an empty text
// shows "Ready".
void SetStatusText(const QString& text);

// The splash window's status line.
void SetSplashStatusText(const QString& text);
// The splash window installs the receiver of its status line while it
// exists, and removes it (an empty function) when it closes.
void SetSplashStatusReceiver(std::function<void(const QString&)> receiver);
