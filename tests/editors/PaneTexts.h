#pragma once

#include <QStringList>

class CEditItemFrame;
class CFlexGrid;
class QTreeWidget;

namespace editortest {

// The texts of the grid that its columns cut, as "grid row,col: text": the
// rule of Qt's item views (the text laid out in the cell less the style's
// text margin on either side and the grid line; a layout wider by a
// fraction of a pixel is cut) and of its header (the header margin on
// either side).
QStringList ClippedTexts(const CFlexGrid& grid);
// The same for a list (row -1 the heading): the header's rule and the item
// view's (the text laid out in the room the style leaves it beside its
// picture, less the text margin on either side).
QStringList ClippedTexts(const QTreeWidget& list);
// Every grid of the editor, as it shows.
QStringList ClippedTexts(CEditItemFrame& frame);

// What the editor's shown panes do not show whole, each as "pane: what":
// a title the pane's title bar elides; a column or row of a grid or list
// that lies out of its view, past its edge or behind a scroll bar; a text
// its column cuts; a text of a pie chart elided, drawn past the chart's
// edge or over another. Read from what the panes draw and lay out.
QStringList CutPaneTexts(CEditItemFrame& frame);

} // namespace editortest
