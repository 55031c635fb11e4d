#pragma once

#include "panes/CFlexGridCell.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class CFlexGridItem;
class QTableWidget;
class QTableWidgetItem;

// The table of the grid panes: rows and columns, the first ones fixed
// (headings), text, alignment, colours and boldness per cell, one number
// per row and one width (in twips) per column, and a current cell that the
// Cell* properties act on. Row 0, when fixed, is the table's heading and
// stays in view while the rows scroll; further fixed rows and the fixed
// columns are drawn in the heading colour and never selected.
//
// Rows and columns that are removed lose their cells; new ones start empty
// with row data 0, no colours (read as 0), column width DefaultColWidth and
// alignment flexAlignGeneral. Reading a cell never moves the current cell.
// Widths are kept in twips and only shown in pixels, so they never drift
// however often they are read, written or shown at another resolution.
// GUI thread only.
class CFlexGrid : public QWidget
{
    Q_OBJECT

public:
    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9, // numbers right, other text left
    };
    enum SelectionMode { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
    enum UserResizing { flexResizeNone = 0, flexResizeColumns = 1 };
    static constexpr int DefaultColWidth = 960; // twips

    explicit CFlexGrid(QWidget* parent = nullptr);
    ~CFlexGrid() override;

    int GetRows() const { return m_nRows; }
    void SetRows(int rows);
    int GetCols() const { return m_nCols; }
    void SetCols(int cols);
    // The number of fixed rows and columns as set; where the grid has fewer
    // rows or columns, all of them are fixed.
    int GetFixedRows() const { return m_nFixedRows; }
    void SetFixedRows(int rows);
    int GetFixedCols() const { return m_nFixedCols; }
    void SetFixedCols(int cols);

    // The current cell, kept inside the grid; -1 while it has no rows (no
    // columns). Setting a body row selects it as the user's click does.
    int GetRow() const { return m_nRow; }
    void SetRow(int row);
    int GetCol() const { return m_nCol; }
    void SetCol(int col);

    QString GetText() const;
    void SetText(const QString& text);
    QString GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // 0 for a row outside the grid: a caller that needs a current row
    // checks that GetRow is not -1.
    int32_t GetRowData(int row) const;
    void SetRowData(int row, int32_t data);
    int GetColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // A width the user chose: dragged in the grid, or one the user dragged
    // before and that the pane gives back. Only such widths are worth
    // keeping; the others follow the font in use (FitColWidthsToText).
    bool IsColWidthChosen(int col) const;
    void SetChosenColWidth(int col, int twips);
    // Gives every column whose width the user did not choose the width set
    // for it, widened until its heading and its cells show whole in the
    // fonts in use: a column narrows again when its widest text goes.
    void FitColWidthsToText();
    int GetColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    // Of the current cell. Colours are COLORREF values; 0 is the grid's own.
    uint32_t GetCellBackColor() const { return GetCell(m_nRow, m_nCol).backColour; }
    void SetCellBackColor(uint32_t colour);
    uint32_t GetCellForeColor() const { return GetCell(m_nRow, m_nCol).foreColour; }
    void SetCellForeColor(uint32_t colour);
    int GetCellAlignment() const { return GetCell(m_nRow, m_nCol).alignment; }
    void SetCellAlignment(int alignment);
    bool GetCellFontBold() const { return GetCell(m_nRow, m_nCol).bold; }
    void SetCellFontBold(bool bold);

    // Any cell, as it shows; a cell outside the grid reads as an empty one.
    CFlexGridCell GetCell(int row, int col) const;
    // The cell is in a fixed row or column.
    bool IsFixed(int row, int col) const;
    // The colour of the fixed cells.
    uint32_t GetBackColorFixed() const;

    bool GetRedraw() const;
    void SetRedraw(bool redraw);
    int GetSelectionMode() const { return m_nSelectionMode; }
    void SetSelectionMode(int mode);
    int GetAllowUserResizing() const { return m_nUserResizing; }
    void SetAllowUserResizing(int resizing);

    // Whether flexAlignGeneral puts this text on the right: it reads as a
    // number in the user's locale, a trailing "%" allowed. On screen and on
    // paper alike.
    static bool ReadsAsNumber(const QString& text);

    // The table widget that shows the grid (tests find it by objectName).
    QTableWidget* Table() const { return m_table; }

signals:
    // A double-click on a body row, after it became the current row.
    void DblClick();
    // A key released (not auto-repeated) in the grid after its press went to
    // the grid too: Backspace 8, Return 13 and Delete 46; shift holds 1 for
    // Shift, 2 for Ctrl and 4 for Alt.
    void KeyUp(int keyCode, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int HeadingRows() const;
    CFlexGridItem* Item(int row, int col) const;
    bool IsValidCell(int row, int col) const;
    template <typename Change> void ChangeCell(int row, int col, Change change);
    void ShowFixedCells();
    void ShowAllCells();
    void ShowColWidths();
    void FillNewCells();
    void TakeCells(std::vector<QTableWidgetItem*>& cells);
    void PutCells(std::vector<QTableWidgetItem*>& cells);
    void ClampCurrent();
    void ShowCurrent();
    void OnTableCurrentChanged(int row, int col);
    void OnSectionResized(int col, int oldSize, int newSize);
    int TextWidthTwips(int row, int col) const;
    unsigned MeasuringFonts();
    bool MakeCurrentAt(const QPoint& viewportPos);

    QTableWidget* m_table;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 1;
    int m_nFixedCols = 1;
    int m_nRow = -1;
    int m_nCol = -1;
    int m_nSelectionMode = flexSelectionFree;
    int m_nUserResizing = flexResizeNone;
    std::vector<int32_t> m_rowData;
    std::vector<int> m_colTwips;    // as shown
    std::vector<int> m_colSetTwips; // as set, the least its texts widen it from
    std::vector<char> m_colChosen;
    std::vector<int> m_colAlignment;
    int m_nPressedKey = 0; // the reported key last pressed in the table, until released
    bool m_bInternalChange = false; // the grid itself moves the table's current cell or widths
    bool m_bRedraw = true;
    // The fonts, style and resolution the cells' widths were measured in,
    // and their generation: a text is measured again only once it or they
    // changed, so a refill of a few changed values measures those alone.
    QString m_measuredIn;
    unsigned m_nFonts = 0;
};
