#pragma once

#include <QObject>

class QWidget;

// The "What's This?" mode: the cursor turns into the help cursor, and the
// next click opens the help of what it hits instead of acting: a command
// (menu entry or tool button) gives its command context, any other widget
// the nearest context set on it or its parents (SetHelpId), else its
// window's. Escape ends the mode.
// GUI thread only.
class CContextHelp : public QObject
{
    Q_OBJECT
public:
    static void Enter();
    static void Leave();
    static bool IsActive();

    // Ends the mode and opens the help of a context id.
    static void ShowFor(unsigned contextId);

    // The help context of a widget (a window's resource or a control).
    static void SetHelpId(QWidget* widget, unsigned contextId);
    // The context of a widget: its own, else its parents', else 0.
    static unsigned HelpIdOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
