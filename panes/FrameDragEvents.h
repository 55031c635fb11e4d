#pragma once

class IEditItemFrame;
class QDragMoveEvent;
class QDropEvent;

// Items dragged over an editor's window or its graph: the editor decides
// (IEditItemFrame::OnDragOver) and takes them (OnDrop). Without an editor
// the drag is refused.
void ForwardDragMove(IEditItemFrame* frame, QDragMoveEvent* event);
void ForwardDrop(IEditItemFrame* frame, QDropEvent* event);
