#pragma once

#include <QStringList>

class CEditItemFrame;

namespace editortest {

// How the editor's shown panes hold their rows, each as "pane: what": the
// grids and lists that hide rows (out of their view or behind a scroll bar
// down), and, only while some pane hides rows, those that keep a row's
// height or more empty beneath their last row. Read from what the panes
// lay out; empty when no pane hides rows beside room another keeps.
QStringList RoomBesideHiddenRows(CEditItemFrame& frame);

// The rows of the panes' grids and lists that do not lie whole in their
// views, as "pane row n" (n from 0, the heading not counted).
QStringList HiddenRows(CEditItemFrame& frame);

} // namespace editortest
