/*
 * Translates Qt drag and drop events into questions to the editor's frame and writes its answer
 * back onto the event.
 */
#include "panes/FrameDragEvents.h"

#include "panes/IEditItemFrame.h"

#include <QDragMoveEvent>

void ForwardDragMove(IEditItemFrame* frame, QDragMoveEvent* event)
{
    const Qt::DropAction action = frame
        ? frame->OnDragOver(event->mimeData(), event->modifiers(), event->position().toPoint())
        : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

// OnDragOver is asked again at the drop point, but only its refusal counts: whatever action it
// names, OnDrop gets CopyAction.
void ForwardDrop(IEditItemFrame* frame, QDropEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!frame || frame->OnDragOver(event->mimeData(), event->modifiers(), point) == Qt::IgnoreAction
        || !frame->OnDrop(event->mimeData(), Qt::CopyAction, point)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
