#pragma once

#include <QObject>

// F1 in a dialog opens the help of the dialog (the help context set on it
// or on the focused control, CContextHelp::SetHelpId). Windows with a
// command table handle F1 as one of their commands. Installed once on the
// application; GUI thread only.
class CHelpKey : public QObject
{
    Q_OBJECT
public:
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
