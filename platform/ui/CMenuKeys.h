#pragma once

#include <QObject>

// The menu keys of the desktops a lab user comes from, in every window:
// F10 gives the keyboard to the menu bar of the window it is struck in
// (its first menu opens; the arrows walk the bar and its menus, Escape
// closes the menu and leaves the bar, a second Escape gives the focus
// back), its current title marked while the bar holds the keyboard;
// Shift+F10 asks the widget with the focus for its context menu, as the
// Menu key does. Installed once on the application; GUI thread only.
class CMenuKeys : public QObject
{
    Q_OBJECT
public:
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
