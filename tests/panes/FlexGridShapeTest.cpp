#include "panes/CFlexGrid.h"
#include "tests/support/LocaleScope.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A change of the grid's shape as the panes make them, and what the grid
// holds afterwards: its numbers, where the current cell is, how many body
// rows the table shows and whether the heading row is shown.
struct ShapeCase
{
    const char* name;
    std::function<void(CFlexGrid&)> change;
    int rows, cols, fixedRows, fixedCols;
    int row, col;
    int tableRows;
    bool heading;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c)
{
    return os << c.name;
}

class FlexGridShape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(FlexGridShape, Holds)
{
    const ShapeCase& c = GetParam();
    CFlexGrid grid;
    c.change(grid);
    EXPECT_EQ(grid.GetRows(), c.rows);
    EXPECT_EQ(grid.GetCols(), c.cols);
    EXPECT_EQ(grid.GetFixedRows(), c.fixedRows);
    EXPECT_EQ(grid.GetFixedCols(), c.fixedCols);
    EXPECT_EQ(grid.GetRow(), c.row);
    EXPECT_EQ(grid.GetCol(), c.col);
    EXPECT_EQ(grid.Table()->rowCount(), c.tableRows);
    EXPECT_EQ(grid.Table()->columnCount(), c.cols);
    EXPECT_EQ(!grid.Table()->horizontalHeader()->isHidden(), c.heading);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FlexGridShape,
    testing::Values(
        ShapeCase{ "new grid", [](CFlexGrid&) {}, 2, 2, 1, 1, 1, 1, 1, true },
        ShapeCase{ "Cols 0 then FixedCols 1",
                   [](CFlexGrid& g) {
                       g.SetCols(0);
                       g.SetFixedCols(1);
                   },
                   2, 0, 1, 1, 1, -1, 1, true },
        ShapeCase{ "FixedCols 1 then Cols 0",
                   [](CFlexGrid& g) {
                       g.SetFixedCols(1);
                       g.SetCols(0);
                   },
                   2, 0, 1, 1, 1, -1, 1, true },
        ShapeCase{ "Cols 0 then 5: first body column current",
                   [](CFlexGrid& g) {
                       g.SetCols(0);
                       g.SetCols(5);
                   },
                   2, 5, 1, 1, 1, 1, 1, true },
        ShapeCase{ "current row clamped when rows go",
                   [](CFlexGrid& g) {
                       g.SetRows(10);
                       g.SetRow(9);
                       g.SetRows(4);
                   },
                   4, 2, 1, 1, 3, 1, 3, true },
        ShapeCase{ "heading row only",
                   [](CFlexGrid& g) { g.SetRows(1); }, 1, 2, 1, 1, 0, 1, 0, true },
        ShapeCase{ "heading row current stays when rows come",
                   [](CFlexGrid& g) {
                       g.SetRows(1);
                       g.SetRows(6);
                   },
                   6, 2, 1, 1, 0, 1, 5, true },
        ShapeCase{ "no rows: no current row, no heading",
                   [](CFlexGrid& g) { g.SetRows(0); }, 0, 2, 1, 1, -1, 1, 0, false },
        ShapeCase{ "rows after none: first body row current",
                   [](CFlexGrid& g) {
                       g.SetRows(0);
                       g.SetRows(3);
                   },
                   3, 2, 1, 1, 1, 1, 2, true },
        ShapeCase{ "Row beyond the grid clamped",
                   [](CFlexGrid& g) {
                       g.SetRows(3);
                       g.SetRow(7);
                       g.SetCol(-4);
                   },
                   3, 2, 1, 1, 2, 0, 2, true },
        ShapeCase{ "no fixed row: row 0 is a table row",
                   [](CFlexGrid& g) {
                       g.SetRows(3);
                       g.SetFixedRows(0);
                   },
                   3, 2, 0, 1, 1, 1, 3, false },
        ShapeCase{ "two fixed rows: the second in the table",
                   [](CFlexGrid& g) {
                       g.SetRows(4);
                       g.SetFixedRows(2);
                   },
                   4, 2, 2, 1, 1, 1, 3, true },
        ShapeCase{ "negative counts are none",
                   [](CFlexGrid& g) {
                       g.SetRows(-3);
                       g.SetCols(-1);
                       g.SetFixedCols(-2);
                   },
                   0, 0, 1, 0, -1, -1, 0, false }));

// Cells of removed rows and columns are gone: growing again gives empty
// cells at their defaults, while the cells that stayed keep everything.
TEST(FlexGridCells, ShrinkingDropsCellsGrowingAddsDefaults)
{
    CFlexGrid grid;
    grid.SetRows(4);
    grid.SetCols(3);
    for (int r = 0; r < 4; ++r) {
        grid.SetRowData(r, 100 + r);
        for (int c = 0; c < 3; ++c) {
            grid.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
            grid.SetRow(r);
            grid.SetCol(c);
            grid.SetCellBackColor(0x91FF91);
            grid.SetCellForeColor(0x9C9C9C);
            grid.SetCellAlignment(CFlexGrid::flexAlignRightCenter);
            grid.SetCellFontBold(true);
        }
    }
    grid.SetColWidth(2, 2000);
    grid.SetColAlignment(2, CFlexGrid::flexAlignLeftCenter);

    grid.SetRows(2);
    grid.SetCols(2);
    grid.SetRows(4);
    grid.SetCols(3);

    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
            const CFlexGridCell cell = grid.GetCell(r, c);
            const bool kept = r < 2 && c < 2;
            EXPECT_EQ(cell.text, kept ? QStringLiteral("%1,%2").arg(r).arg(c) : QString());
            EXPECT_EQ(cell.backColour, kept ? 0x91FF91u : 0u);
            EXPECT_EQ(cell.foreColour, kept ? 0x9C9C9Cu : 0u);
            EXPECT_EQ(cell.alignment, kept ? 7 : 9);
            EXPECT_EQ(cell.bold, kept);
        }
        EXPECT_EQ(grid.GetRowData(r), r < 2 ? 100 + r : 0);
    }
    EXPECT_EQ(grid.GetColWidth(2), CFlexGrid::DefaultColWidth);
    EXPECT_EQ(grid.GetColAlignment(2), CFlexGrid::flexAlignGeneral);
}

// Dropping every row also empties the heading row.
TEST(FlexGridCells, HeadingCellsGoWithTheLastRow)
{
    CFlexGrid grid;
    grid.SetTextMatrix(0, 0, QStringLiteral("Sieve Name"));
    grid.SetRows(0);
    grid.SetRows(1);
    EXPECT_EQ(grid.GetTextMatrix(0, 0), QString());
    EXPECT_EQ(grid.Table()->horizontalHeaderItem(0)->text(), QString());
}

// The row 0 cells move between heading and table when it stops or starts
// being fixed, and keep what they hold.
TEST(FlexGridCells, FixedRowsChangeKeepsCells)
{
    CFlexGrid grid;
    grid.SetRows(3);
    grid.SetTextMatrix(0, 1, QStringLiteral("head"));
    grid.SetTextMatrix(2, 1, QStringLiteral("body"));
    grid.SetRow(2);
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.GetRow(), 2) << "the current row stays";
    EXPECT_EQ(grid.Table()->currentRow(), 2);
    EXPECT_EQ(grid.Table()->item(0, 1)->text(), QStringLiteral("head"));
    EXPECT_EQ(grid.Table()->item(2, 1)->text(), QStringLiteral("body"));
    EXPECT_FALSE(grid.GetCell(0, 1).fixed);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Table()->horizontalHeaderItem(1)->text(), QStringLiteral("head"));
    EXPECT_EQ(grid.GetTextMatrix(2, 1), QStringLiteral("body"));
    EXPECT_TRUE(grid.GetCell(0, 1).fixed);
    EXPECT_EQ(grid.GetRow(), 2);
    EXPECT_EQ(grid.Table()->currentRow(), 1);
}

// A refill runs with the drawing off: the current cell moves as the pane
// sets it, and the user sees the row the pane leaves current once the
// drawing is back on.
TEST(FlexGridCells, CurrentRowShownWhenDrawingComesBack)
{
    CFlexGrid grid;
    grid.SetSelectionMode(CFlexGrid::flexSelectionByRow);
    grid.SetRows(6);
    grid.SetRow(2);
    grid.SetRedraw(false);
    for (int r = 1; r < 6; ++r) {
        grid.SetRow(r);
        grid.SetCol(1);
        grid.SetCellFontBold(r == 5);
        EXPECT_EQ(grid.GetRow(), r);
    }
    grid.SetRow(4);
    EXPECT_FALSE(grid.GetRedraw());
    grid.SetRedraw(true);
    EXPECT_EQ(grid.Table()->currentRow(), 3);
    EXPECT_TRUE(grid.Table()->selectionModel()->isRowSelected(3, {}));
    EXPECT_TRUE(grid.GetCell(5, 1).bold);
    EXPECT_TRUE(grid.Table()->item(4, 1)->font().bold()) << "drawn bold";
    EXPECT_FALSE(grid.Table()->item(3, 1)->font().bold());
}

// Reading any cell, or any row's data, leaves the current cell where the
// pane put it, in the grid and in the table the user sees.
TEST(FlexGridCells, ReadsLeaveTheCurrentCell)
{
    CFlexGrid grid;
    grid.SetSelectionMode(CFlexGrid::flexSelectionByRow);
    grid.SetRows(5);
    grid.SetCols(4);
    grid.SetRow(3);
    grid.SetCol(2);
    grid.SetText(QStringLiteral("x"));
    grid.SetCellBackColor(0x9191FF);
    for (int r = -1; r <= 5; ++r) {
        for (int c = -1; c <= 4; ++c) {
            grid.GetCell(r, c);
            grid.GetTextMatrix(r, c);
            grid.GetColWidth(c);
            grid.GetColAlignment(c);
        }
        grid.GetRowData(r);
    }
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetCol(), 2);
    EXPECT_EQ(grid.Table()->currentRow(), 2);
    EXPECT_EQ(grid.Table()->currentColumn(), 2);
    EXPECT_EQ(grid.GetText(), QStringLiteral("x"));
    EXPECT_EQ(grid.GetCellBackColor(), 0x9191FFu);
    EXPECT_EQ(grid.GetTextMatrix(3, 2), QStringLiteral("x"));
    EXPECT_EQ(grid.GetCell(3, 2).backColour, 0x9191FFu);
}

// A cell without an alignment of its own takes its column's; heading and
// fixed-column cells are fixed; cells outside the grid read as empty.
TEST(FlexGridCells, AlignmentAndFixedState)
{
    CFlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetColAlignment(1, CFlexGrid::flexAlignLeftCenter);
    grid.SetRow(0);
    grid.SetCol(2);
    grid.SetCellAlignment(CFlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(grid.GetCell(2, 1).alignment, 1);
    EXPECT_EQ(grid.GetCell(0, 2).alignment, 1);
    EXPECT_EQ(grid.GetCell(2, 2).alignment, 9);
    EXPECT_TRUE(grid.GetCell(0, 2).fixed);
    EXPECT_TRUE(grid.GetCell(2, 0).fixed);
    EXPECT_FALSE(grid.GetCell(2, 2).fixed);
    EXPECT_FALSE(grid.Table()->item(1, 0)->flags() & Qt::ItemIsSelectable)
        << "a click selects the body cells of a row only";
    EXPECT_EQ(grid.GetCell(3, 0).text, QString());
    EXPECT_EQ(grid.GetCell(3, 0).alignment, 9);
    EXPECT_EQ(grid.GetRowData(-1), 0);
}

// flexAlignGeneral puts numbers of the user's locale on the right and
// everything else, sieve names starting with a digit too, on the left.
TEST(FlexGridCells, GeneralAlignmentByLocale)
{
    const kivtest::LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    CFlexGrid grid;
    grid.SetRows(5);
    const QString texts[] = { QStringLiteral("1234,5"), QStringLiteral(" 12 "),
                              QStringLiteral("37.5 mm"), QStringLiteral("No. 200"), QString() };
    const bool right[] = { true, true, false, false, false };
    for (int r = 0; r < 5; ++r) {
        grid.SetTextMatrix(r, 1, texts[r]);
        const auto shown = Qt::Alignment(grid.Table()->model()->headerData(1, Qt::Horizontal,
                                                                          Qt::TextAlignmentRole).toInt());
        const auto alignment = r == 0 ? shown
                                      : Qt::Alignment(grid.Table()->item(r - 1, 1)->textAlignment());
        EXPECT_EQ(bool(alignment & Qt::AlignRight), right[r]) << texts[r].toStdString();
        EXPECT_EQ(CFlexGrid::ReadsAsNumber(texts[r]), right[r]) << texts[r].toStdString();
    }
}

} // namespace
