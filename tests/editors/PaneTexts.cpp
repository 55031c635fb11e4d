/*
 * Finds what an editor's panes fail to show whole and words each finding as a line of text, so
 * that an empty list means a good layout. CutPaneTexts drives the work: for each visible pane it
 * compares the drawn title with the real one, then checks grids and lists twice, once for texts
 * wider than their columns and once for columns and rows outside the viewport. Pie charts have no
 * cells to measure, so they are painted into a recorder and the recorded texts are examined. The
 * checks read current geometry and change nothing, so pending layout must be done before they run.
 */
#include "tests/editors/PaneTexts.h"
#include "tests/support/TextRecorder.h"

#include "editors/CEditItemFrame.h"
#include "panes/CFlexGrid.h"
#include "panes/CFlexGridCell.h"
#include "panes/CSizeDockBar.h"
#include "panes/CSizeDockPie.h"

#include <QDockWidget>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTextLayout>
#include <QTreeWidget>

#include <cmath>
#include <vector>

namespace editortest {
namespace {

// The whole pixels a text takes: it is laid out at fractions of a pixel,
// and elided when it passes its room by any.
int Advance(const QFont& font, const QString& text)
{
    // Rounded up, as a heading 40.2 px wide does not fit 40 px and needs 41.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The width the text lays out at, to the fraction of a pixel.
double LaidOutWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A line this wide keeps ordinary text from wrapping, so the natural width covers the whole
    // text and not just its first part.
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
}

QString Cut(const QString& where, const QString& what)
{
    return where + QStringLiteral(": ") + what;
}

// A view's columns (or rows) that do not lie whole in its viewport:
// position and size give one's place in the viewport, room the viewport's
// width (or height).
template <typename Position, typename Size>
QStringList OutOfView(const QString& name, const char* what, int count, int room,
                      Position position, Size size)
{
    QStringList out;
    // A size of 0 marks a hidden column or row and is skipped. In a room of 100 px, one at 70 of
    // size 30 just fits, while one at 80 of size 30 is reported, as is anything that starts left
    // of or above 0.
    for (int i = 0; i < count; ++i)
        if (size(i) > 0 && (position(i) < 0 || position(i) + size(i) > room))
            out << Cut(name, QStringLiteral("%1 %2 out of view (%3 + %4 > %5 px)")
                                 .arg(QLatin1String(what))
                                 .arg(i)
                                 .arg(position(i))
                                 .arg(size(i))
                                 .arg(room));
    return out;
}

QStringList ScrollBars(const QAbstractScrollArea& view, const QString& name)
{
    QStringList shown;
    // A visible bar is a finding of its own, even when each column and row happens to lie in view
    // at the present scroll position.
    if (view.horizontalScrollBar()->isVisible())
        shown << Cut(name, QStringLiteral("horizontal scroll bar"));
    if (view.verticalScrollBar()->isVisible())
        shown << Cut(name, QStringLiteral("vertical scroll bar"));
    return shown;
}

QStringList OutOfView(const CFlexGrid& grid)
{
    const QTableWidget& table = *grid.Table();
    const QWidget& room = *table.viewport();
    const QString name = grid.objectName();
    return OutOfView(name, "column", table.columnCount(), room.width(),
                     [&](int c) { return table.columnViewportPosition(c); },
                     [&](int c) { return table.isColumnHidden(c) ? 0 : table.columnWidth(c); })
         + OutOfView(name, "row", table.rowCount(), room.height(),
                     [&](int r) { return table.rowViewportPosition(r); },
                     [&](int r) { return table.isRowHidden(r) ? 0 : table.rowHeight(r); })
         + ScrollBars(table, name);
}

QStringList OutOfView(const QTreeWidget& list)
{
    const QHeaderView& header = *list.header();
    const QWidget& room = *list.viewport();
    const QString name = list.objectName();
    // Columns are placed by the header, rows by their items' rectangles. Just the top-level items
    // are checked, not any children beneath them.
    return OutOfView(name, "column", list.columnCount(), room.width(),
                     [&](int c) { return header.sectionViewportPosition(c); },
                     [&](int c) { return header.isSectionHidden(c) ? 0 : header.sectionSize(c); })
         + OutOfView(name, "row", list.topLevelItemCount(), room.height(),
                     [&](int r) { return list.visualItemRect(list.topLevelItem(r)).top(); },
                     [&](int r) { return list.visualItemRect(list.topLevelItem(r)).height(); })
         + ScrollBars(list, name);
}

// The title a pane's title bar draws: the style's room for it, its text
// elided to that room as the style draws it.
struct DockTitle : QDockWidget
{
    static QString Drawn(const QDockWidget& dock)
    {
        // initStyleOption is protected in QDockWidget. Naming it through the derived DockTitle
        // gives a pointer to the base's member, which can then be called on any dock, so no
        // DockTitle is ever created.
        QStyleOptionDockWidget option;
        (dock.*(&DockTitle::initStyleOption))(&option);
        const QRect room = dock.style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, &dock);
        // elidedText returns the title unchanged when it fits, so the caller detects a cut by
        // comparing the result with the window title.
        return dock.fontMetrics().elidedText(option.title, Qt::ElideRight, room.width());
    }
};

// The pie's texts that are not whole: a label it does not draw as it is,
// a text elided, drawn past the chart's edge or over another.
QStringList CutPieTexts(CSizeDockPie& pie)
{
    const QWidget& chart = *pie.ChartWidget();
    kivtest::TextRecorder recorder(chart.size(), chart.logicalDpiY());
    {
        // The painter lives in its own block so that painting has ended before the recorder's
        // texts are read.
        QPainter painter(&recorder);
        pie.Render(painter, chart.rect());
    }
    const QString name = pie.windowTitle();
    QStringList cut;
    QString drawn;
    // Inside the chart's outline.
    const QRectF inside = QRectF(chart.rect()).adjusted(1, 1, -1, -1);
    for (const kivtest::TextRecorder::Text& text : recorder.texts) {
        // The line break marks where a text ends, so the label search below does not accept a
        // label that is merely the start of a longer text: "Water" is not found in "Water 10%".
        drawn += text.text + u'\n';
        // U+2026 is the ellipsis that Qt puts in place of the part it elides.
        if (text.text.contains(QChar(0x2026)) || !inside.contains(text.rect))
            cut << Cut(name, QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                 .arg(text.text)
                                 .arg(text.rect.x())
                                 .arg(text.rect.y())
                                 .arg(text.rect.width())
                                 .arg(text.rect.height())
                                 .arg(chart.width())
                                 .arg(chart.height()));
    }
    for (const QString& overlap : kivtest::OverlappingTexts(recorder.texts))
        cut << Cut(name, overlap);
    // Catches labels the chart left out altogether, which the loop over drawn texts cannot notice.
    for (const QString& label : pie.Labels())
        if (!drawn.contains(label + u'\n'))
            cut << Cut(name, QStringLiteral("label %1 not drawn whole").arg(label));
    return cut;
}

} // namespace

QStringList ClippedTexts(const CFlexGrid& grid)
{
    const QTableWidget* table = grid.Table();
    const QHeaderView* header = table->horizontalHeader();
    const int headerRoom =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The text margin is the style's focus margin plus 1 on either side, and the last pixel is the
    // grid line. With a focus margin of 2 this makes 2 * (2 + 1) + 1 = 7 px.
    const int cellRoom =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
    QStringList clipped;
    for (int row = 0; row < grid.GetRows(); ++row)
        for (int col = 0; col < grid.GetCols(); ++col) {
            const CFlexGridCell cell = grid.GetCell(row, col);
            double needed = 0;
            // Row 0 is the heading and is measured by the header's font and margin while the
            // header shows. With the header hidden it is measured like the other cells.
            if (row == 0 && !header->isHidden()) {
                needed = Advance(header->font(), cell.text) + headerRoom;
            } else {
                QFont font = table->font();
                // Bold text is usually wider, so measuring it in the plain font could miss a cut.
                font.setBold(cell.bold);
                needed = LaidOutWidth(cell.text, font) + cellRoom;
            }
            // The needed width keeps its fraction: a column of 50 px cuts a text that needs 50.3.
            if (!cell.text.isEmpty() && table->columnWidth(col) < needed)
                clipped << QStringLiteral("%1 %2,%3: %4 (%5 < %6 px)")
                               .arg(grid.objectName())
                               .arg(row)
                               .arg(col)
                               .arg(cell.text)
                               .arg(table->columnWidth(col))
                               .arg(needed);
        }
    return clipped;
}

QStringList ClippedTexts(const QTreeWidget& list)
{
    const QHeaderView* header = list.header();
    const int headerRoom =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    QStringList clipped;
    const auto check = [&](int row, int col, const QString& text, int room, double needed) {
        if (!text.isEmpty() && room < needed)
            clipped << QStringLiteral("%1 %2,%3: %4 (%5 < %6 px)")
                           .arg(list.objectName())
                           .arg(row)
                           .arg(col)
                           .arg(text)
                           .arg(room)
                           .arg(needed);
    };
    for (int col = 0; col < list.columnCount(); ++col) {
        const QString heading = list.headerItem()->text(col);
        // Row -1 stands for the heading, which keeps it apart from item row 0 in the report.
        check(-1, col, heading, header->sectionSize(col), Advance(header->font(), heading) + headerRoom);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list.topLevelItem(row);
            QStyleOptionViewItem option;
            option.initFrom(&list);
            // The room is worked out by the style from an option filled in here as for drawing the
            // item. Its width is what counts, so the rectangle may start at y 0 for each row.
            option.rect = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col),
                                list.visualItemRect(item).height());
            option.font = list.font();
            option.fontMetrics = QFontMetrics(option.font);
            option.text = item->text(col);
            option.features = QStyleOptionViewItem::HasDisplay;
            option.icon = item->icon(col);
            // Without this flag the style would not set aside room for the icon, and the text
            // would seem to have more space than it gets.
            if (!option.icon.isNull())
                option.features |= QStyleOptionViewItem::HasDecoration;
            // As the item delegate sizes it: the icon's own size, up to the list's.
            option.decorationSize = list.iconSize().boundedTo(option.icon.actualSize(list.iconSize()));
            option.decorationPosition = QStyleOptionViewItem::Left;
            option.displayAlignment = Qt::Alignment(item->textAlignment(col));
            const QRect room = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
            // The style's text rectangle still includes the text margins, so they are added to the
            // need. With 80 px of room and a margin of 3, a text of 74.5 px needs 80.5 and is cut.
            check(row, col, option.text, room.width(), LaidOutWidth(option.text, option.font) + 2 * textMargin);
        }
    }
    return clipped;
}

QStringList ClippedTexts(CEditItemFrame& frame)
{
    QStringList clipped;
    // Searches at any depth and does not ask whether a pane is visible, unlike CutPaneTexts, so
    // grids in hidden panes are measured too.
    for (const CFlexGrid* grid : frame.findChildren<CFlexGrid*>())
        clipped << ClippedTexts(*grid);
    return clipped;
}

QStringList CutPaneTexts(CEditItemFrame& frame)
{
    QStringList cut;
    // Takes the panes that are the frame's own children, then searches inside each at any depth
    // for its grids and lists. Hidden panes are skipped, since nobody sees their layout.
    for (CSizeDockBar* pane : frame.findChildren<CSizeDockBar*>(Qt::FindDirectChildrenOnly)) {
        if (!pane->isVisible())
            continue;
        if (const QString title = DockTitle::Drawn(*pane); title != pane->windowTitle())
            cut << Cut(pane->windowTitle(), QStringLiteral("title drawn as %1").arg(title));
        for (const CFlexGrid* grid : pane->findChildren<CFlexGrid*>())
            cut << ClippedTexts(*grid) << OutOfView(*grid);
        for (const QTreeWidget* list : pane->findChildren<QTreeWidget*>())
            cut << ClippedTexts(*list) << OutOfView(*list);
        if (auto* pie = qobject_cast<CSizeDockPie*>(pane))
            cut << CutPieTexts(*pie);
    }
    return cut;
}

} // namespace editortest
