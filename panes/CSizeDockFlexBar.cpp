/*
 * Gives panes built around one grid their common work: measuring the room the grid needs, writing
 * cells, choosing and storing column widths, copying and the menu. SetCell and SetFixedColours
 * write through the grid's current cell and leave it there, so a caller that fills the grid puts
 * the user's selection back itself. Column widths are in twips, the room a pane needs in pixels.
 */
#include "panes/CSizeDockFlexBar.h"

#include "panes/CFlexGrid.h"
#include "panes/CGridCopy.h"
#include "panes/ColorRef.h"
#include "panes/Twips.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

CSizeDockFlexBar::CSizeDockFlexBar(const QString& title, int barId, const QString& gridName,
                                   int copyCommand, QWidget* parent)
    : CSizeDockBar(title, barId, parent), m_wndGrid(new CFlexGrid(this)),
      m_nCopyCommand(copyCommand)
{
    m_wndGrid->setObjectName(gridName);
    setWidget(m_wndGrid);
    m_wndGrid->SetAllowUserResizing(CFlexGrid::flexResizeColumns);
    m_wndGrid->SetSelectionMode(CFlexGrid::flexSelectionByRow);
}

QAbstractItemView* CSizeDockFlexBar::RowsView() const
{
    return m_wndGrid->Table();
}

// The answer depends on the table's present width as well as its contents, through the horizontal
// scroll bar's height, so it can change when the pane is merely widened.
QSize CSizeDockFlexBar::ContentNeeds() const
{
    const QTableWidget* table = m_wndGrid->Table();
    // Room for the vertical scroll bar is counted in any case: a frame of 1, a bar of 16 and
    // columns of 100, 50 and 50 pixels need 2 + 16 + 200 = 218.
    QSize needs(2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width(),
                2 * table->frameWidth());
    for (int c = 0; c < table->columnCount(); ++c)
        if (!table->isColumnHidden(c))
            needs.rwidth() += table->columnWidth(c);
    if (!table->horizontalHeader()->isHidden())
        needs.rheight() += table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r)
        if (!table->isRowHidden(r))
            needs.rheight() += table->rowHeight(r);
    // Narrower than its columns, the pane shows its rows above a scroll bar.
    if (table->width() < needs.width())
        needs.rheight() += table->horizontalScrollBar()->sizeHint().height();
    return needs;
}

int32_t CSizeDockFlexBar::GetSelectedRowData() const
{
    const int row = m_wndGrid->GetRow();
    return row < 0 ? -1 : m_wndGrid->GetRowData(row);
}

void CSizeDockFlexBar::SetCell(int row, int col, const QString& text, uint32_t fore,
                               uint32_t back, int alignment)
{
    CFlexGrid& grid = *m_wndGrid;
    grid.SetTextMatrix(row, col, text);
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetCellForeColor(fore);
    // Only the background is skipped at 0; the text colour is passed on as given, kBlack included.
    if (back != 0)
        grid.SetCellBackColor(back);
    if (alignment >= 0)
        grid.SetCellAlignment(alignment);
}

int CSizeDockFlexBar::FitsHeading(int col, int defaultTwips) const
{
    return FitsText(m_wndGrid->GetTextMatrix(0, col), defaultTwips);
}

int CSizeDockFlexBar::FitsText(const QString& text, int defaultTwips) const
{
    const QTableWidget* table = m_wndGrid->Table();
    const QFontMetrics metrics(table->horizontalHeader()->font());
    // With a space of 4 pixels and a header margin of 4, a text of 60 pixels needs 60 + 12 + 8 =
    // 80, which is 1200 twips at 96 dots per inch; a default of 750 then gives way to it.
    const int margin = 3 * metrics.horizontalAdvance(u' ')
                     + 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const int needed =
        PixelsToTwips(metrics.horizontalAdvance(text) + margin, table->logicalDpiX());
    return std::max(defaultTwips, needed);
}

void CSizeDockFlexBar::ReadColWidth(const QString& section, const QString& key, int col,
                                    int defaultTwips)
{
    // The key's presence decides, not its value: a stored width counts as chosen even if it equals
    // the default, and a chosen width is not widened to its heading here.
    if (CProfile::Contains(section, key))
        m_wndGrid->SetChosenColWidth(col, CProfile::GetInt(section, key, defaultTwips));
    else
        m_wndGrid->SetColWidth(col, FitsHeading(col, defaultTwips));
}

void CSizeDockFlexBar::StoreColWidth(const QString& section, const QString& key, int col) const
{
    if (m_wndGrid->IsColWidthChosen(col))
        CProfile::WriteInt(section, key, m_wndGrid->GetColWidth(col));
}

void CSizeDockFlexBar::ShowNeeds(QSize contentBefore)
{
    if (AskForRoom(contentBefore))
        return;
    // Only a gain in width is acted on. Added rows scroll instead, and a pane whose columns shrank
    // keeps its width.
    if (ContentNeeds().width() > contentBefore.width())
        WidenInRow(NeededSize().width());
}

void CSizeDockFlexBar::SetFixedColours(int row, int col)
{
    CFlexGrid& grid = *m_wndGrid;
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetCellBackColor(grid.GetBackColorFixed());
    // Readable on the fixed cells' colour under any palette.
    grid.SetCellForeColor(ToColorRef(grid.palette().color(QPalette::ButtonText)));
}

void CSizeDockFlexBar::InstallCommands(CCommandTable& commands)
{
    // The handler holds a bare pointer to this pane, so the pane must be alive whenever the
    // command runs.
    commands.Handle(m_nCopyCommand, [this] { CGridCopy::CopyToClipboard(*m_wndGrid); });
}

void CSizeDockFlexBar::UpdateActions(CCommandTable& commands) const
{
    commands.Enable(m_nCopyCommand, IsVisible());
}

void CSizeDockFlexBar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu(window());
    // popup returns at once while the menu is still open, so the menu lives on the heap and
    // deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
