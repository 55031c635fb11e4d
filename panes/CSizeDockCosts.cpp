/*
 * Shows what each constituent of a mix costs, with a total, in the grid of its base class. A
 * refresh either rebuilds the rows (Refill) or rewrites only the costs (UpdateValues); both fetch
 * the mix from the editor afresh and sum the costs before they are rounded for display. Row 0 is
 * the heading, constituent i stands in row i + 1 and the total in row n + 1, and both paths rely
 * on that layout. Each measures the room needed before its changes, so that ShowNeeds can tell
 * afterwards whether the pane needs another size.
 */
#include "panes/CSizeDockCosts.h"

#include "model/CMix.h"
#include "panes/CFlexGrid.h"
#include "panes/IEditItemFrame.h"
#include "panes/PaneCommands.h"
#include "platform/CNumberText.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CKivNotice.h"
#include "platform/UserPreferences.h"

#include <QEvent>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("CSizeDockCosts");

// The kind is tested before the cast, so a null item and an item of another kind both give null
// and callers need one check only.
CMix* MixOf(CItem* item)
{
    return item && item->GetKind() == KindMix ? static_cast<CMix*>(item) : nullptr;
}

} // namespace

CSizeDockCosts::CSizeDockCosts(QWidget* parent)
    : CSizeDockFlexBar(QStringLiteral("Cost Analysis"), kBarID, QStringLiteral("costsGrid"),
                       ID_COPY_COSTS, parent)
{
    // Replaces the base's default child id, and the help id with it: 0x50000 + 1006 = 0x503EE.
    SetChildID(kChildID);
    CFlexGrid& grid = Grid();
    grid.SetCols(3);
    const QString headings[] = { QStringLiteral("Constituent"), QStringLiteral("Unit Cost"),
                                 QStringLiteral("Cost") };
    const int alignments[] = { CFlexGrid::flexAlignLeftCenter, CFlexGrid::flexAlignRightCenter,
                               CFlexGrid::flexAlignRightCenter };
    const int widths[] = { 2000, 750, 750 };
    // The heading goes in before ReadColWidth, which measures the text in row 0 when the profile
    // has no width under the key.
    for (int c = 0; c < 3; ++c) {
        grid.SetTextMatrix(0, c, headings[c]);
        grid.SetColAlignment(c, alignments[c]);
        ReadColWidth(kSection, QStringLiteral("width%1").arg(c), c, widths[c]);
    }
    grid.Table()->viewport()->installEventFilter(this);
}

bool CSizeDockCosts::eventFilter(QObject* watched, QEvent* event)
{
    // Once the table has taken in its new size: its scroll range is still
    // the old one while the viewport's resize is being filtered.
    if (event->type() == QEvent::Resize && watched == Grid().Table()->viewport())
        QMetaObject::invokeMethod(this, &CSizeDockCosts::KeepTotalInView, Qt::QueuedConnection);
    // The resize is only observed here; the event goes on as usual.
    return CSizeDockFlexBar::eventFilter(watched, event);
}

void CSizeDockCosts::KeepTotalInView()
{
    QTableWidget& table = *Grid().Table();
    const int last = table.rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex total = table.model()->index(last, 0);
    // The rectangle is in viewport coordinates and its bottom is the last pixel row inside it: in
    // a viewport 100 pixels high a total ending at 99 is whole, one ending at 100 is cut. A total
    // that is whole already causes no scrolling.
    if (table.visualRect(total).bottom() >= table.viewport()->height())
        table.scrollTo(total, QAbstractItemView::PositionAtBottom);
}

void CSizeDockCosts::OnItemChanged(int flags)
{
    // A pane that was stale hears of its refresh with flags 0 and so rebuilds its rows.
    if (flags & CKivNotice::RefreshValuesOnly)
        UpdateValues();
    else
        Refill();
}

void CSizeDockCosts::Refill()
{
    CFlexGrid& grid = Grid();
    CMix* mix = MixOf(GetItem());
    if (!mix)
        return;
    // The writes below move the current cell, so the user's row is remembered. If it is gone
    // afterwards, row 1 takes its place: the first constituent, or the total of a mix without any.
    const int current = grid.GetRow();
    const QSize needsBefore = ContentNeeds();
    grid.SetRedraw(false);
    const int n = mix->GetConstituentCount();
    const QString symbol = GetCurrencySymbol();
    grid.SetRows(n + 2);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const double unit = mix->GetConstituentUnitCost(i);
        // A unit cost of 40 at a proportion of 0.25 adds 10 to the cost of the mix.
        const double cost = unit * mix->GetProportion(i);
        grid.SetTextMatrix(row, 0, mix->GetConstituent(i)->GetName());
        grid.SetRow(row);
        grid.SetCol(0);
        // The row may have held the bold total of a shorter mix.
        grid.SetCellFontBold(false);
        for (int col : { 1, 2 }) {
            SetCell(row, col, CNumberText::Cost(symbol, col == 1 ? unit : cost), kBlack,
                    kWhite);
            grid.SetCellFontBold(false);
        }
        sum += cost;
    }
    const int total = n + 1;
    grid.SetTextMatrix(total, 0, QStringLiteral("Total"));
    grid.SetTextMatrix(total, 1, QString());
    grid.SetTextMatrix(total, 2, CNumberText::Cost(symbol, sum));
    for (int col = 0; col < 3; ++col) {
        grid.SetRow(total);
        grid.SetCol(col);
        grid.SetCellFontBold(true);
        if (col > 0)
            SetFixedColours(total, col);
    }
    grid.FitColWidthsToText();
    // The cells were written through the current cell: back to the user's
    // before the drawing comes on, so the table's current cell moves once.
    grid.SetRow(current >= 0 && current < grid.GetRows() ? current : std::min(1, n + 1));
    grid.SetCol(0);
    grid.SetRedraw(true);
    ShowNeeds(needsBefore);
    // Comes last, since putting the current cell back may have scrolled the rows and ShowNeeds may
    // have changed the pane's height.
    KeepTotalInView();
}

// Names and unit costs stay as last written. Cells are addressed by row and column rather than
// through the current cell, so there is no selection to put back.
void CSizeDockCosts::UpdateValues()
{
    CFlexGrid& grid = Grid();
    CMix* mix = MixOf(GetItem());
    if (!mix)
        return;
    const int n = mix->GetConstituentCount();
    // A constituent came or went since the rows were built: the total
    // would land in a constituent's row.
    if (grid.GetRows() != n + 2)
        return Refill();
    const QSize needsBefore = ContentNeeds();
    grid.SetRedraw(false);
    const QString symbol = GetCurrencySymbol();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double cost = mix->GetConstituentUnitCost(i) * mix->GetProportion(i);
        grid.SetTextMatrix(i + 1, 2, CNumberText::Cost(symbol, cost));
        sum += cost;
    }
    grid.SetTextMatrix(n + 1, 2, CNumberText::Cost(symbol, sum));
    grid.FitColWidthsToText();
    grid.SetRedraw(true);
    ShowNeeds(needsBefore);
}

QMenu* CSizeDockCosts::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("costsMenu"));
    // Without an editor the menu is empty but never null.
    if (IEditItemFrame* frame = GetEditItemFrame()) {
        CCommandTable& commands = frame->Commands();
        commands.UpdateActions();
        AddNamedEntry(*menu, commands, ID_COPY_COSTS, QStringLiteral("&Copy Costs"));
    }
    return menu;
}
