#pragma once

#include <functional>

class QObject;

// The editors' notices about items changed elsewhere come up one at a
// time. A notice box runs its own event loop, in which the next editor's
// notice would otherwise come up at once, over the first and over the
// wrong window; so while one is open, every editor's handling of a change
// waits, and the waiting ones run in the order they came once it has been
// answered. GUI thread only.
class CNoticeTurns
{
public:
    // Runs action now, or, while a notice is open or others wait, after
    // them; nothing when owner has gone by then.
    static void Take(QObject* owner, std::function<void()> action);

    // A notice is open while one of these lives.
    class Open
    {
    public:
        Open();
        ~Open();
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };

private:
    static void RunWaiting();
};
