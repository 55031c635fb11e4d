#include "panes/CSizeDockBar.h"

#include "panes/FindEditItemFrame.h"
#include "panes/IEditItemFrame.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CKivNotice.h"

#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

CSizeDockBar::CSizeDockBar(const QString& title, int barId, QWidget* parent)
    : QDockWidget(title, parent)
{
    setObjectName(QString::number(barId));
    SetChildID(kDefaultChildID);
    connect(this, &QDockWidget::visibilityChanged, this, &CSizeDockBar::OnVisibilityChanged);
}

void CSizeDockBar::SetChildID(int id)
{
    m_nChildID = id;
    CContextHelp::SetHelpId(this, kHelpIdBase + unsigned(id));
}

IEditItemFrame* CSizeDockBar::GetEditItemFrame() const
{
    return FindEditItemFrame(this);
}

bool CSizeDockBar::IsReadOnly() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return !frame || frame->IsReadOnly();
}

CItem* CSizeDockBar::GetItem() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return frame ? frame->GetItem() : nullptr;
}

bool CSizeDockBar::IsVisible() const
{
    return !isHidden() && !m_bBehindTab;
}

void CSizeDockBar::OnVisibilityChanged(bool visible)
{
    // Qt tells of the dock's own showing and hiding and of its tab being
    // raised or covered, not of the editor window's.
    const bool wasVisible = IsVisible();
    m_bBehindTab = !visible;
    if (wasVisible || !IsVisible())
        return;
    if (m_bStale) {
        m_bStale = false;
        OnItemChanged(0);
    }
    OnVisibleAgain();
}

void CSizeDockBar::KeepLeastRows()
{
    QAbstractItemView* view = RowsView();
    if (!view)
        return;
    int heading = 0;
    int row = view->fontMetrics().height();
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        heading = table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->sizeHint().height();
        row = table->verticalHeader()->defaultSectionSize();
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        heading = tree->header()->isHidden() ? 0 : tree->header()->sizeHint().height();
    }
    // Narrower than its columns, it shows the row above a scroll bar.
    view->setMinimumHeight(2 * view->frameWidth() + heading + row
                           + view->horizontalScrollBar()->sizeHint().height());
}

bool CSizeDockBar::event(QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        KeepLeastRows();
    if (event->type() != WM_KIV_REFRESHVIEWS)
        return QDockWidget::event(event);
    const int flags = static_cast<CKivNotice*>(event)->Second();
    if (IsVisible() || (flags & CKivNotice::RefreshHiddenPanes)) {
        m_bStale = false;
        OnItemChanged(flags);
    } else {
        m_bStale = true;
    }
    return true;
}

QSize CSizeDockBar::ContentNeeds() const
{
    return widget() ? widget()->sizeHint() : QSize(0, 0);
}

int CSizeDockBar::TitleBarHeight() const
{
    // The dock's layout puts its title bar over its content's size hint; the
    // layout's item keeps that hint, so the content is not asked again.
    const QLayoutItem* content = widget() && layout() ? layout()->itemAt(0) : nullptr;
    const int child = content && content->widget() == widget() ? content->sizeHint().height() : 0;
    return std::max(0, QDockWidget::sizeHint().height() - std::max(0, child));
}

QSize CSizeDockBar::NeededSize() const
{
    const QSize content = ContentNeeds();
    const int titleBar = TitleBarHeight();
    // The style's room for the title's text in a title bar of any width:
    // the buttons and margins take the rest.
    QStyleOptionDockWidget option;
    initStyleOption(&option);
    constexpr int kAnyWidth = 1000;
    option.rect = QRect(0, 0, kAnyWidth, titleBar);
    const QRect text = style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, this);
    const int title = kAnyWidth - text.width() + fontMetrics().horizontalAdvance(option.title) + 1;
    return { std::max(content.width(), title), content.height() + titleBar };
}

bool CSizeDockBar::AskForRoom(QSize contentBefore)
{
    if (ContentNeeds() == contentBefore)
        return true;
    IEditItemFrame* frame = GetEditItemFrame();
    return frame && frame->SharePaneRoom();
}

void CSizeDockBar::WidenInRow(int width, bool onlySpare)
{
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window || isFloating())
        return;
    if (!window->isVisible()) {
        // The row has no widths before the window is laid out: once shown.
        QTimer::singleShot(0, this, [this, width, onlySpare, window] {
            if (window->isVisible())
                WidenInRow(width, onlySpare);
        });
        return;
    }
    if (width <= this->width())
        return;
    // One call with the whole row: sized alone, the pane would get its
    // width and the row would then be shrunk to the window as a whole,
    // this pane with it.
    QList<QDockWidget*> row{ this };
    QList<int> widths{ width };
    const Qt::DockWidgetArea area = window->dockWidgetArea(this);
    const QRect band = geometry();
    for (QDockWidget* dock : window->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = dock->geometry();
        if (dock == this || dock->isFloating() || dock->isHidden()
            || window->dockWidgetArea(dock) != area || other.top() > band.bottom()
            || other.bottom() < band.top())
            continue;
        row.append(dock);
        widths.append(dock->width());
    }
    // First the room the others do not need for what they show, then what
    // they can spare down to their minimum; the roomiest give first.
    int needed = width - this->width();
    for (const bool toMinimum : { false, true }) {
        while (needed > 0 && !(toMinimum && onlySpare)) {
            int giver = -1;
            int most = 0;
            for (int i = 1; i < row.size(); ++i) {
                const int floor = toMinimum ? std::max(row[i]->minimumSizeHint().width(),
                                                       row[i]->minimumWidth())
                                            : row[i]->sizeHint().width();
                if (widths[i] - floor > most) {
                    most = widths[i] - floor;
                    giver = i;
                }
            }
            if (giver < 0)
                break;
            const int given = std::min(needed, most);
            widths[giver] -= given;
            needed -= given;
        }
    }
    // Alone in its band (a column of panes beside the view) the pane takes
    // its room from the view.
    widths[0] = row.size() == 1 ? width : width - needed;
    window->resizeDocks(row, widths, Qt::Horizontal);
    // The widths hold at once, for the next pane widened before a repaint.
    window->layout()->activate();
}
