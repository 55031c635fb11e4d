#include "editors/CNoticeTurns.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

struct Waiting
{
    QPointer<QObject> owner;
    std::function<void()> action;
};

int g_open = 0;

QList<Waiting>& Queue()
{
    static QList<Waiting> waiting;
    return waiting;
}

} // namespace

void CNoticeTurns::Take(QObject* owner, std::function<void()> action)
{
    if (g_open == 0 && Queue().isEmpty())
        action();
    else
        Queue().append({ owner, std::move(action) });
}

CNoticeTurns::Open::Open()
{
    ++g_open;
}

CNoticeTurns::Open::~Open()
{
    // The next turn comes once the handler that showed this notice has
    // done the rest of its work.
    if (--g_open == 0 && !Queue().isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), &CNoticeTurns::RunWaiting);
}

void CNoticeTurns::RunWaiting()
{
    while (g_open == 0 && !Queue().isEmpty()) {
        const Waiting next = Queue().takeFirst();
        if (next.owner)
            next.action();
    }
}
