/*
 * Measures how the rows of an editor's grids and lists fit their viewports, and words the misfits
 * for tests to compare. PaneRows walks the visible panes and has Rows turn each table or tree view
 * into one ViewRows record. HiddenRows joins the hidden rows of those records, while
 * RoomBesideHiddenRows also weighs the empty pixels and reports nothing unless both misfits occur
 * together. Both read live geometry, so the window must be shown and laid out first.
 */
#include "tests/editors/PaneRows.h"

#include "editors/CEditItemFrame.h"
#include "panes/CSizeDockBar.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

namespace editortest {
namespace {

// What one view shows of its rows.
struct ViewRows
{
    QString name;
    QStringList hidden; // rows not whole in view
    int empty = 0;      // pixels beneath the last row
    int rowHeight = 0;  // the height of a row
};

ViewRows Rows(const QString& name, const QAbstractItemView& view)
{
    ViewRows rows;
    rows.name = name;
    const QAbstractItemModel* model = view.model();
    const int room = view.viewport()->height();
    int bottom = 0;
    for (int r = 0; model && r < model->rowCount(view.rootIndex()); ++r) {
        const QRect rect = view.visualRect(model->index(r, 0, view.rootIndex()));
        if (rect.height() <= 0)
            continue;
        rows.rowHeight = std::max(rows.rowHeight, rect.height());
        bottom = std::max(bottom, rect.bottom() + 1);
        // QRect's bottom is the last pixel inside it: in a viewport 100 px high, a row at 80 of
        // height 20 ends at 99 and is whole, while one at 81 ends at 100 and is hidden.
        if (rect.top() < 0 || rect.bottom() >= room)
            rows.hidden << QStringLiteral("%1 row %2").arg(rows.name).arg(r);
    }
    if (view.verticalScrollBar()->isVisible() && rows.hidden.isEmpty())
        rows.hidden << QStringLiteral("%1 scrolls down").arg(rows.name);
    // Negative when rows run past the viewport. With no rows it is the full height, but rowHeight
    // then stays 0, which keeps the view out of the roomy ones.
    rows.empty = room - bottom;
    return rows;
}

QList<ViewRows> PaneRows(CEditItemFrame& frame)
{
    QList<ViewRows> all;
    for (const CSizeDockBar* pane : frame.findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly)) {
        if (!pane->isVisible())
            continue;
        for (const QAbstractItemView* view : pane->findChildren<QAbstractItemView*>())
            if (qobject_cast<const QTableView*>(view) || qobject_cast<const QTreeView*>(view))
                all << Rows(pane->windowTitle(), *view);
    }
    return all;
}

} // namespace

QStringList RoomBesideHiddenRows(CEditItemFrame& frame)
{
    const QList<ViewRows> all = PaneRows(frame);
    QStringList hidden;
    QStringList roomy;
    for (const ViewRows& rows : all) {
        hidden << rows.hidden;
        if (rows.rowHeight > 0 && rows.empty >= rows.rowHeight)
            roomy << QStringLiteral("%1 keeps %2 px empty").arg(rows.name).arg(rows.empty);
    }
    return roomy.isEmpty() ? QStringList() : hidden.isEmpty() ? QStringList() : hidden + roomy;
}

QStringList HiddenRows(CEditItemFrame& frame)
{
    QStringList hidden;
    for (const ViewRows& rows : PaneRows(frame))
        hidden << rows.hidden;
    return hidden;
}

} // namespace editortest
