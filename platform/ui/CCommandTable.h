#pragma once

#include "platform/ui/CCommandDef.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QTimer;
class QWidget;

// The commands of one window: one QAction per command id, made once from a
// table. A command without a handler stays disabled whatever the window's
// UpdateActions says, so commands whose target comes later are greyed out.
// The window's UpdateActions (the updater) runs before and after each
// command (one no longer available then does not run), before
// each watched menu opens, and from a slow timer for what the status panes
// show. While context help is on, a command opens its help instead of
// running. GUI thread only.
class CCommandTable : public QObject
{
    Q_OBJECT
public:
    // Help context of a command: this base plus its id.
    static constexpr unsigned kHelpCommandBase = 0x10000;

    // The actions are children of the window and added to it, so their
    // shortcuts work wherever the window has the focus.
    CCommandTable(QWidget* window, std::span<const CCommandDef> commands);

    QAction* Action(int id) const;
    QList<int> Ids() const { return m_ids; }

    // The command's handler; it makes the command available.
    void Handle(int id, std::function<void()> handler);

    // Runs the command as if the user had picked it (when it is enabled).
    void Execute(int id);

    // Enabled and checked states, for the updater.
    void Enable(int id, bool enabled);
    void Check(int id, bool checked);

    void SetUpdater(std::function<void()> updater);
    // Brings every state up to date now.
    void UpdateActions();
    // The updater runs before the menu (and its submenus) open.
    void WatchMenu(QMenu* menu);
    // The updater also runs every intervalMs.
    void StartUpdateTimer(int intervalMs);

    // The id of an action of any window's table, 0 when it is none.
    static int IdOf(const QAction* action);

private:
    void Triggered(int id);

    QWidget* m_window;
    QList<int> m_ids;
    QHash<int, QAction*> m_actions;
    QHash<int, std::function<void()>> m_handlers;
    std::function<void()> m_updater;
    QTimer* m_timer = nullptr;
};
