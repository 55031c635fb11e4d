#pragma once

#include <functional>

class QDialog;

// The one way the program opens a modal dialog. A test installs a handler
// that fills in the dialog and presses its buttons instead of a modal loop;
// the result is the dialog's (QDialog::Accepted, a wizard's Finish...).
// GUI thread only.
class CDialogRunner
{
public:
    using Handler = std::function<int(QDialog&)>;

    // Shows the dialog modally (or hands it to the installed handler) and
    // returns its result.
    static int Run(QDialog& dialog);

    // Installs a handler; an empty one restores the modal loop. Returns the
    // handler it replaced.
    static Handler SetHandler(Handler handler);
};
