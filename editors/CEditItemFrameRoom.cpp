// How the editor window shares its room among its docked panes: each pane
// gets what it needs to show whole what it holds, while the panes lie as
// the editor laid them out; a layout the user made or restored keeps its
// sizes until it no longer fits.
#include "editors/CEditItemFrame.h"

#include "panes/CSizeDockBar.h"
#include "panes/CSizeDockGridBar.h"

#include <QDockWidget>
#include <QFontMetricsF>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <cmath>

// Divides the window's room among its docked panes when it is shown, resized or asked to through
// SharePaneRoom, which returns false if a user's layout cannot be shared yet. While
// m_bEditorLayout is set, ArrangePanes sizes the panes by their needs; after KeepUsersLayout
// clears it, ReshareUsersLayout tries to keep the user's widths. m_bArranging is set during this
// work, so resizes it causes do not start it again. Work asked for while the window is hidden
// waits for showEvent. The helpers at the end measure rows and columns and size their panes.
bool CEditItemFrame::SharePaneRoom()
{
    if (!m_bEditorLayout) {
        // The user's layout: shared again by need once it shows.
        if (!isVisible() || m_bCheckStoredLayout)
            return false;
        if (!m_bArranging)
            ReshareUsersLayout();
        return true;
    }
    // A hidden window has no final size to divide, so the request is only noted.
    if (!isVisible())
        m_bArrangeWhenShown = true;
    else if (!m_bArranging)
        ArrangePanesNow();
    return true;
}

void CEditItemFrame::ArrangePanesNow()
{
    // Cleared before the work, so that a request noted during it is not wiped out. The rollback
    // resets m_bArranging on every way out.
    m_bArrangeWhenShown = false;
    const QScopedValueRollback arranging(m_bArranging, true);
    ArrangePanes();
    // The sizes hold at once, for whoever measures the panes next.
    layout()->activate();
}

void CEditItemFrame::KeepUsersLayout()
{
    // Changes that come from the arranging itself do not count as the user's.
    if (m_bArranging)
        return;
    m_bEditorLayout = false;
    m_bArrangeWhenShown = false;
}

void CEditItemFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bEditorLayout && m_bArrangeWhenShown)
        ArrangePanesNow();
    else if (m_bCheckStoredLayout)
        CheckStoredLayout();
}

void CEditItemFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!isVisible() || m_bArranging)
        return;
    // The editor's layout is arranged anew at each resize. A user's layout is reshared only if the
    // window grew in some direction: 900x600 to 900x700 reshares, to 800x600 does not. A stored
    // layout still waiting for its check gets that first.
    if (m_bEditorLayout)
        ArrangePanesNow();
    else if (m_bCheckStoredLayout)
        CheckStoredLayout();
    else if (event->oldSize().isValid()
             && (event->size().width() > event->oldSize().width()
                 || event->size().height() > event->oldSize().height()))
        ReshareUsersLayout();
}

// Follows both font and screen: a font height of 16 at a pixel ratio of 1.5 gives 24.
double CEditItemFrame::LayoutScale() const
{
    return QFontMetricsF(font()).height() * devicePixelRatioF();
}

// Tests a restored layout once, when the window first has a real size. It is reshared if the scale
// is off by more than one percent, that is 0.24 at a scale of 24, if the window is larger than
// when stored, or if a pane is narrower than it needs.
void CEditItemFrame::CheckStoredLayout()
{
    m_bCheckStoredLayout = false;
    // Widths read before the layout is activated could still be the old ones.
    layout()->activate();
    // The scale as stored, to the rounding of its text.
    bool reshare = std::abs(m_dStoredScale - LayoutScale()) > 0.01 * LayoutScale()
                || width() > m_storedSize.width() || height() > m_storedSize.height();
    for (const CSizeDockBar* pane : ShownPanes(findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly)))
        reshare = reshare || pane->width() < pane->NeededSize().width();
    if (reshare)
        ReshareUsersLayout();
}

void CEditItemFrame::ReshareUsersLayout()
{
    const QScopedValueRollback arranging(m_bArranging, true);
    const QList<CSizeDockBar*> panes = ShownPanes(findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly));
    bool home = true;
    QHash<CSizeDockBar*, int> widths;
    for (CSizeDockBar* pane : panes) {
        // A pane counts as at home only in the area noted for it and outside any tab group.
        home = home && m_homeAreas.value(pane, Qt::NoDockWidgetArea) == dockWidgetArea(pane)
            && tabifiedDockWidgets(pane).isEmpty();
        // Noted now, because ArrangePanes below overwrites the widths the user chose.
        widths.insert(pane, pane->width());
    }
    // Once a pane has been moved or tabbed, the editor's arrangement no longer applies, so each
    // pane is only asked to widen to its need.
    if (!home) {
        for (CSizeDockBar* pane : panes)
            pane->WidenInRow(pane->NeededSize().width());
        return;
    }
    ArrangePanes();
    layout()->activate();
    for (CSizeDockBar* pane : panes)
        pane->WidenInRow(widths.value(pane), true);
    // Panes side by side with others above them share a width: where the
    // user's widths cut one of those, they do not fit.
    for (const CSizeDockBar* pane : panes)
        if (pane->width() < pane->NeededSize().width()) {
            // One pane cut short is enough to give up all the user's widths for the editor's.
            ArrangePanes();
            layout()->activate();
            return;
        }
}

void CEditItemFrame::ArrangePanes()
{
    // Only the grid pane's width is set here; without a grid there is nothing to do.
    if (m_pGridBar)
        resizeDocks({ m_pGridBar }, { m_pGridBar->NeededSize().width() }, Qt::Horizontal);
}

QList<CSizeDockBar*> CEditItemFrame::ShownPanes(const QList<CSizeDockBar*>& panes)
{
    QList<CSizeDockBar*> shown;
    // Floating panes take no room from the window. isHidden, unlike isVisible, still counts panes
    // whose window is not shown yet.
    for (CSizeDockBar* pane : panes)
        if (pane && !pane->isHidden() && !pane->isFloating())
            shown << pane;
    return shown;
}

int CEditItemFrame::BorderExtent() const
{
    return style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
}

void CEditItemFrame::ResizePanes(const QList<CSizeDockBar*>& panes, const QList<int>& sizes,
                                 Qt::Orientation orientation)
{
    if (panes.isEmpty())
        return;
    // Sizes belong to panes by position, so both lists must have the same order and length. The
    // layout is activated at once because callers go on to read the new geometry.
    resizeDocks(QList<QDockWidget*>(panes.cbegin(), panes.cend()), sizes, orientation);
    layout()->activate();
}

PaneRoom CEditItemFrame::Room(const CSizeDockBar& pane, Qt::Orientation orientation, bool yieldsFirst)
{
    const QSize needed = pane.NeededSize();
    // The least size is the larger of the hint and the set minimum, taken for each direction
    // separately.
    const QSize least = pane.minimumSizeHint().expandedTo(pane.minimumSize());
    return orientation == Qt::Horizontal ? PaneRoom{ needed.width(), least.width(), yieldsFirst }
                                         : PaneRoom{ needed.height(), least.height(), yieldsFirst };
}

int CEditItemFrame::TallestNeed(const QList<CSizeDockBar*>& panes)
{
    int tallest = 0;
    for (const CSizeDockBar* pane : panes)
        tallest = std::max(tallest, pane->NeededSize().height());
    return tallest;
}

int CEditItemFrame::StackedNeed(const QList<CSizeDockBar*>& column) const
{
    // Panes of 100, 150 and 50 with borders of 4 need 2 * 4 + 300 = 308. The lower bound of 0
    // keeps an empty column from giving a negative height.
    int needed = BorderExtent() * int(std::max<qsizetype>(column.size() - 1, 0));
    for (const CSizeDockBar* pane : column)
        needed += pane->NeededSize().height();
    return needed;
}

int CEditItemFrame::RoomDown(const QList<CSizeDockBar*>& row) const
{
    const QRect graph = centralWidget()->geometry();
    int bottom = graph.bottom();
    for (const CSizeDockBar* pane : row)
        bottom = std::max(bottom, pane->geometry().bottom());
    // QRect::bottom is the last row inside the rectangle, hence the 1: from 30 to 599 is 570.
    return bottom - graph.top() + 1;
}

int CEditItemFrame::LeastGraphHeight() const
{
    const QWidget* graph = centralWidget();
    return std::max(graph->minimumSizeHint().height(), graph->minimumHeight());
}

void CEditItemFrame::ArrangeRow(const QList<CSizeDockBar*>& row, int height, const CSizeDockBar* elastic,
                                const CSizeDockBar* yieldsFirst)
{
    if (row.isEmpty())
        return;
    // The panes stand side by side, so the first one's height sets that of the row.
    ResizePanes({ row.first() }, { height }, Qt::Vertical);
    QList<PaneRoom> across;
    for (const CSizeDockBar* pane : row)
        across << Room(*pane, Qt::Horizontal, pane == yieldsFirst);
    // A window 1000 wide with three panes and borders of 4 leaves 992 to share.
    const int room = width() - BorderExtent() * int(row.size() - 1);
    // If the elastic pane is null or not in the row, the last pane takes its part.
    const int rest = int(row.indexOf(elastic));
    ResizePanes(row, ShareRoom(room, across, rest < 0 ? int(row.size()) - 1 : rest), Qt::Horizontal);
}

void CEditItemFrame::ArrangeColumn(const QList<CSizeDockBar*>& column, const CSizeDockBar* elastic,
                                   const CSizeDockBar* keptWhole)
{
    if (column.isEmpty())
        return;
    int widest = 0;
    for (const CSizeDockBar* pane : column)
        widest = std::max(widest, pane->NeededSize().width());
    // The column gets its widest need, but at most half the window: a need of 700 in a window 1000
    // wide gives 500.
    ResizePanes(column, QList<int>(column.size(), std::min(widest, width() / 2)), Qt::Horizontal);
    ShareDown(column, elastic, keptWhole);
}

void CEditItemFrame::ShareDown(const QList<CSizeDockBar*>& column, const CSizeDockBar* elastic,
                               const CSizeDockBar* keptWhole)
{
    // A single pane has no neighbour to share the height with.
    if (column.size() < 2)
        return;
    // The column's room as it stands, less the borders between its panes.
    const int room = column.last()->geometry().bottom() - column.first()->geometry().top() + 1
                   - BorderExtent() * int(column.size() - 1);
    QList<PaneRoom> down;
    int othersLeast = 0;
    for (const CSizeDockBar* pane : column) {
        down << Room(*pane, Qt::Vertical);
        if (pane != keptWhole)
            othersLeast += down.back().least;
    }
    // Raises the kept pane's least height towards its need, as far as the others' least heights
    // allow. With a room of 500 and 180 for the others, a need of 400 gives 320, while a need of
    // 200 is met in full. It is never lowered below its own least.
    if (const qsizetype whole = column.indexOf(keptWhole); whole >= 0)
        down[whole].least = std::max(down[whole].least, std::min(down[whole].needed, room - othersLeast));
    ResizePanes(column, ShareRoom(room, down, int(column.indexOf(elastic))), Qt::Vertical);
}
