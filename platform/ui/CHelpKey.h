#pragma once

#include <QObject>

// F1 in a dialog opens the help of the dialog (the help context set on it
// or on the focused control, CContextHelp::SetHelpId); in a dialog whose
// property kWhatsThisOnF1 is true it shows the focused control's What's
// This text instead. Windows with a command table handle F1 as one of
// their commands. Installed once on the application; GUI thread only.
class CHelpKey : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kWhatsThisOnF1 = "whatsThisOnF1";

    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
