#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace kivtest {

// A drag over a widget as the window system delivers one: it enters, it
// moves, and it ends by dropping or leaving. Qt keeps the widget that took
// the enter as the drag's target until the drag drops or leaves, and hands
// the moves and the drop of any later drag to that target, so a drag that
// never ended would leave it pointing at a widget that is gone by then.
struct Drag
{
    const QMimeData& data;
    QPoint at;
    Qt::DropActions actions = Qt::CopyAction;
    Qt::KeyboardModifiers keys = {};

    // The cursor over the widget: the action offered, IgnoreAction for the
    // no-drop cursor. The drag then leaves.
    Qt::DropAction Over(QWidget* target) const
    {
        const Qt::DropAction shown = EnterAndMove(target);
        Leave(target);
        return shown;
    }

    // The button released over the widget: dropped where the cursor offered
    // it, else the drag leaves. Whether the widget took the drop.
    bool DropOn(QWidget* target) const
    {
        if (EnterAndMove(target) == Qt::IgnoreAction) {
            Leave(target);
            return false;
        }
        QDropEvent drop(at, actions, &data, Qt::LeftButton, keys);
        drop.ignore();
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

private:
    Qt::DropAction EnterAndMove(QWidget* target) const
    {
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
        enter.ignore();
        QCoreApplication::sendEvent(target, &enter);
        // The move that always follows carries what the enter answered.
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
        move.setDropAction(enter.dropAction());
        move.setAccepted(enter.isAccepted());
        QCoreApplication::sendEvent(target, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    static void Leave(QWidget* target)
    {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
    }
};

} // namespace kivtest
