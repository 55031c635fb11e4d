#pragma once

class QDialog;

// Widens a dialog, before it shows, until the window manager's title bar
// shows its whole title beside its buttons, and a message box until the
// longest word of its text, and a file's path on a line of its own, has
// room on one line: the path then stays whole (a text line breaks a path
// after any "/", and at its spaces). A dialog of a fixed size keeps it
// fixed, only wider. GUI thread only.
namespace DialogWidth {

void ShowWhole(QDialog& dialog);

} // namespace DialogWidth
