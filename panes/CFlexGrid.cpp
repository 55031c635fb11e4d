/*
 * Shows a grid with fixed rows and columns on a QTableWidget, but keeps the counts, current cell,
 * row data and column widths itself; the table only displays them. Grid and table row numbers
 * differ by HeadingRows, so positions are converted on the way in and out. Changes to widths and
 * the current cell are pushed to the table with m_bInternalChange raised, so that the signals this
 * causes are not taken for acts of the user. With the flag down, the table's signals and filtered
 * events carry the user's clicks, drags and keys back into the grid.
 */
#include "panes/CFlexGrid.h"

#include "panes/CFlexGridItem.h"
#include "panes/ColorRef.h"
#include "panes/TextPixels.h"
#include "panes/Twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Ctrl+Shift gives 2 | 1 = 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

// The Windows key codes the grid reports; other keys are not reported.
int KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Delete: return 46;
    // 0 also stands for "no key held" in m_nPressedKey, so a reported key must never map to it.
    default: return 0;
    }
}

} // namespace

CFlexGrid::CFlexGrid(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(this))
{
    m_table->setObjectName(QStringLiteral("flexGridTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Focus given to the grid goes to the table, whose key events the filter watches.
    setFocusProxy(m_table);

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(0);
    QHeaderView* header = m_table->horizontalHeader();
    // Without this the style's own minimum would widen narrow columns, and the width on screen
    // would no longer be the stored one.
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);

    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { OnTableCurrentChanged(row, col); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int col, int oldSize, int newSize) { OnSectionResized(col, oldSize, newSize); });
    // Keys and focus changes arrive at the table, mouse and context menu events at its viewport,
    // so both are filtered.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);

    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    SetSelectionMode(flexSelectionFree);
    // The grid starts as two rows and two columns, one of each fixed.
    SetRows(2);
    // Once both sizes are set, ClampCurrent has put the current cell at row 1, column 1: min(1
    // fixed, 2 - 1) each way.
    SetCols(2);
}

CFlexGrid::~CFlexGrid() = default;

int CFlexGrid::HeadingRows() const
{
    // This is also the offset between grid and table rows: with a heading, grid row 3 is table row
    // 2. It changes with m_nRows and m_nFixedRows, so code that alters either must deal with row
    // 0's cells under the old value first.
    return m_nFixedRows >= 1 && m_nRows >= 1 ? 1 : 0;
}

CFlexGridItem* CFlexGrid::Item(int row, int col) const
{
    // Every cell of the table and the heading is one of ours.
    if (row < HeadingRows())
        return static_cast<CFlexGridItem*>(m_table->horizontalHeaderItem(col));
    // Null for a cell that FillNewCells has not made yet. The row and column must lie inside the
    // grid.
    return static_cast<CFlexGridItem*>(m_table->item(row - HeadingRows(), col));
}

bool CFlexGrid::IsValidCell(int row, int col) const
{
    return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols;
}

bool CFlexGrid::IsFixed(int row, int col) const
{
    return row < m_nFixedRows || col < m_nFixedCols;
}

void CFlexGrid::SetRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_nRows)
        return;
    // Without rows there is no heading, but the table would keep the heading items, as its row
    // count does not cover them. They are deleted while HeadingRows still says 1, so a grid that
    // grows again starts with empty headings.
    if (rows == 0 && HeadingRows() == 1) {
        for (int c = 0; c < m_nCols; ++c)
            delete m_table->takeHorizontalHeaderItem(c);
    }
    m_nRows = rows;
    m_rowData.resize(size_t(rows), 0);
    // Removing rows can make the table move its current cell; the flag keeps that move out of
    // m_nRow.
    m_bInternalChange = true;
    m_table->setRowCount(rows - HeadingRows());
    m_bInternalChange = false;
    m_table->horizontalHeader()->setVisible(HeadingRows() == 1);
    // New cells must exist before ShowFixedCells, which uses every item without a null test.
    FillNewCells();
    ShowFixedCells();
    ClampCurrent();
    ShowCurrent();
}

void CFlexGrid::SetCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_nCols)
        return;
    m_nCols = cols;
    // Columns that stay keep their values here; only added ones get the defaults.
    m_colTwips.resize(size_t(cols), DefaultColWidth);
    m_colSetTwips.resize(size_t(cols), DefaultColWidth);
    m_colChosen.resize(size_t(cols), false);
    m_colAlignment.resize(size_t(cols), flexAlignGeneral);
    m_bInternalChange = true;
    m_table->setColumnCount(cols);
    m_bInternalChange = false;
    FillNewCells();
    ShowFixedCells();
    ShowColWidths();
    ClampCurrent();
    ShowCurrent();
}

void CFlexGrid::SetFixedRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_nFixedRows)
        return;
    // Row 0 moves between the heading and the table when it stops or starts
    // being fixed; its cells go with it.
    std::vector<QTableWidgetItem*> cells;
    m_bInternalChange = true;
    // The cells leave under the old heading and return under the new one, so m_nFixedRows changes
    // in between. They must be out before setRowCount, which deletes the items of rows it drops.
    // Going from 0 to 1 fixed row in a grid of 5, the table shrinks from 5 rows to 4 and row 0
    // becomes the heading.
    TakeCells(cells);
    m_nFixedRows = rows;
    m_table->setRowCount(m_nRows - HeadingRows());
    PutCells(cells);
    // A heading's text measures with the heading's font and margins.
    ++m_nFonts;
    m_bInternalChange = false;
    m_table->horizontalHeader()->setVisible(HeadingRows() == 1);
    ShowFixedCells();
    // m_nRow counts grid rows and so still names the same cell; only its place in the table has
    // moved.
    ShowCurrent();
}

void CFlexGrid::SetFixedCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_nFixedCols)
        return;
    m_nFixedCols = cols;
    ShowFixedCells();
    ShowCurrent();
}

void CFlexGrid::TakeCells(std::vector<QTableWidgetItem*>& cells)
{
    // The table gives up ownership of each item taken, so the vector holds the only pointers until
    // PutCells hands them back.
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            cells.push_back(r < HeadingRows() ? m_table->takeHorizontalHeaderItem(c)
                                              : m_table->takeItem(r - HeadingRows(), c));
        }
    }
}

void CFlexGrid::PutCells(std::vector<QTableWidgetItem*>& cells)
{
    // Relies on the row-by-row order of TakeCells and on unchanged row and column counts.
    auto cell = cells.begin();
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c, ++cell) {
            if (r < HeadingRows())
                m_table->setHorizontalHeaderItem(c, *cell);
            else
                m_table->setItem(r - HeadingRows(), c, *cell);
        }
    }
}

void CFlexGrid::FillNewCells()
{
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            // Cells that exist keep their contents, so this may run after any change of size.
            if (Item(r, c))
                continue;
            auto* item = new CFlexGridItem(*this, c);
            if (r < HeadingRows())
                m_table->setHorizontalHeaderItem(c, item);
            else
                m_table->setItem(r - HeadingRows(), c, item);
        }
    }
}

void CFlexGrid::ShowFixedCells()
{
    // The user selects body cells only; the items draw the fixed colour.
    for (int r = HeadingRows(); r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            const Qt::ItemFlags flags = IsFixed(r, c) ? Qt::ItemIsEnabled
                                                      : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // setFlags reports a change to the table even when the flags are the same, so equal
            // ones are skipped.
            if (Item(r, c)->flags() != flags)
                Item(r, c)->setFlags(flags);
        }
    }
    ShowAllCells();
}

void CFlexGrid::ShowAllCells()
{
    m_table->viewport()->update();
    m_table->horizontalHeader()->viewport()->update();
}

void CFlexGrid::ShowColWidths()
{
    const int dpi = logicalDpiX();
    // Otherwise each resize would come back through OnSectionResized, marking the column as chosen
    // and storing the rounded width. At 96 dpi a pixel is 15 twips, so 970 twips could not survive
    // the trip through whole pixels.
    m_bInternalChange = true;
    for (int c = 0; c < m_nCols; ++c)
        m_table->horizontalHeader()->resizeSection(c, TwipsToPixels(m_colTwips[size_t(c)], dpi));
    m_bInternalChange = false;
}

void CFlexGrid::OnSectionResized(int col, int, int newSize)
{
    // Only a drag by the user changes the stored width; the grid's own
    // resizing shows the stored one.
    if (!m_bInternalChange && col >= 0 && col < m_nCols) {
        m_colTwips[size_t(col)] = PixelsToTwips(newSize, logicalDpiX());
        // From now on FitColWidthsToText leaves this column alone.
        m_colChosen[size_t(col)] = true;
    }
}

int CFlexGrid::TextWidthTwips(int row, int col) const
{
    const CFlexGridCell cell = GetCell(row, col);
    const QString& text = cell.text;
    if (text.isEmpty())
        return 0;
    int pixels = 0;
    // The heading is drawn by the header view with its own font; body cells use the table's font,
    // made bold where the cell is.
    if (row == 0 && HeadingRows() == 1) {
        pixels = HeadingPixels(*m_table->horizontalHeader(), text);
    } else {
        QFont font = m_table->font();
        font.setBold(cell.bold);
        pixels = CellTextPixels(*m_table, font, text);
    }
    // The extra twip leaves slack for rounding where a pixel is not a whole number of twips, as at
    // 168 dpi (1440 / 168 = 8.57).
    return PixelsToTwips(pixels, logicalDpiX()) + 1;
}

unsigned CFlexGrid::MeasuringFonts()
{
    const QHeaderView* header = m_table->horizontalHeader();
    // Everything a text's width depends on besides the text goes into one string. When it differs
    // from the last one, the generation goes up, which outdates the widths kept in all cells at
    // once without visiting them.
    const QString fonts = m_table->font().key() + u'|' + header->font().key() + u'|'
                        + QString::number(quintptr(m_table->style())) + u'|'
                        + QString::number(quintptr(header->style())) + u'|'
                        + QString::number(logicalDpiX());
    if (fonts != m_measuredIn) {
        m_measuredIn = fonts;
        ++m_nFonts;
    }
    return m_nFonts;
}

void CFlexGrid::FitColWidthsToText()
{
    const unsigned fonts = MeasuringFonts();
    bool changed = false;
    for (int c = 0; c < m_nCols; ++c) {
        if (m_colChosen[size_t(c)])
            continue;
        // From the width set, so that a column follows its widest text down
        // again once that text is gone.
        int needed = m_colSetTwips[size_t(c)];
        // With a set width of 960 and texts of 700 and 1200 twips the column becomes 1200; when
        // the long text is replaced by one of 500, it returns to 960.
        for (int r = 0; r < m_nRows; ++r) {
            CFlexGridItem* item = Item(r, c);
            int twips = item->MeasuredTwips(fonts);
            // A negative width means the cell holds none for this generation and must be measured
            // now.
            if (twips < 0) {
                twips = TextWidthTwips(r, c);
                item->KeepMeasured(fonts, twips);
            }
            needed = std::max(needed, twips);
        }
        if (needed != m_colTwips[size_t(c)]) {
            m_colTwips[size_t(c)] = needed;
            changed = true;
        }
    }
    if (changed)
        ShowColWidths();
}

void CFlexGrid::ClampCurrent()
{
    // A grid that gains its first row (column) starts at its first body row
    // (column), as a new grid does.
    if (m_nRows == 0)
        m_nRow = -1;
    else
        m_nRow = m_nRow < 0 ? std::min(m_nFixedRows, m_nRows - 1) : std::min(m_nRow, m_nRows - 1);
    // Shrinking pulls the current cell to the last one left: column 7 of 10 becomes 4 when 5
    // remain, and stays 4 if the grid grows again.
    if (m_nCols == 0)
        m_nCol = -1;
    else
        m_nCol = m_nCol < 0 ? std::min(m_nFixedCols, m_nCols - 1) : std::min(m_nCol, m_nCols - 1);
}

void CFlexGrid::ShowCurrent()
{
    // With the drawing off (a refill) the user sees the current cell when
    // it comes back on.
    if (!GetRedraw())
        return;
    m_bInternalChange = true;
    // A current cell in the heading has no counterpart in the table, so the table shows none,
    // while m_nRow and m_nCol keep their values.
    if (m_nRow >= HeadingRows() && m_nCol >= 0) {
        m_table->setCurrentCell(m_nRow - HeadingRows(), m_nCol);
    } else {
        m_table->setCurrentItem(nullptr);
        m_table->clearSelection();
    }
    m_bInternalChange = false;
}

void CFlexGrid::OnTableCurrentChanged(int row, int col)
{
    // A negative position means that the table has lost its current cell; the grid keeps its own.
    if (m_bInternalChange || row < 0 || col < 0)
        return;
    m_nRow = row + HeadingRows();
    m_nCol = col;
}

void CFlexGrid::SetRow(int row)
{
    // Leaves -1 in place, and keeps std::clamp from getting an upper bound below its lower one.
    if (m_nRows == 0)
        return;
    m_nRow = std::clamp(row, 0, m_nRows - 1);
    ShowCurrent();
}

void CFlexGrid::SetCol(int col)
{
    if (m_nCols == 0)
        return;
    m_nCol = std::clamp(col, 0, m_nCols - 1);
    ShowCurrent();
}

template <typename Change> void CFlexGrid::ChangeCell(int row, int col, Change change)
{
    // Writes outside the grid are dropped, among them those to the current cell while it is -1.
    if (!IsValidCell(row, col))
        return;
    change(*Item(row, col));
}

QString CFlexGrid::GetText() const
{
    return GetTextMatrix(m_nRow, m_nCol);
}

void CFlexGrid::SetText(const QString& text)
{
    SetTextMatrix(m_nRow, m_nCol, text);
}

QString CFlexGrid::GetTextMatrix(int row, int col) const
{
    return GetCell(row, col).text;
}

void CFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    ChangeCell(row, col, [&](CFlexGridItem& item) { item.setText(text); });
}

int32_t CFlexGrid::GetRowData(int row) const
{
    return row >= 0 && row < m_nRows ? m_rowData[size_t(row)] : 0;
}

void CFlexGrid::SetRowData(int row, int32_t data)
{
    if (row >= 0 && row < m_nRows)
        m_rowData[size_t(row)] = data;
}

int CFlexGrid::GetColWidth(int col) const
{
    return col >= 0 && col < m_nCols ? m_colTwips[size_t(col)] : 0;
}

void CFlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= m_nCols)
        return;
    // A negative width asks for the default. The value also becomes the floor from which
    // FitColWidthsToText widens, while the chosen mark stays as it was.
    m_colTwips[size_t(col)] = twips < 0 ? DefaultColWidth : twips;
    m_colSetTwips[size_t(col)] = m_colTwips[size_t(col)];
    ShowColWidths();
}

bool CFlexGrid::IsColWidthChosen(int col) const
{
    return col >= 0 && col < m_nCols && m_colChosen[size_t(col)];
}

void CFlexGrid::SetChosenColWidth(int col, int twips)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_colChosen[size_t(col)] = true;
    SetColWidth(col, twips);
}

int CFlexGrid::GetColAlignment(int col) const
{
    return col >= 0 && col < m_nCols ? m_colAlignment[size_t(col)] : int(flexAlignGeneral);
}

void CFlexGrid::SetColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_nCols || m_colAlignment[size_t(col)] == alignment)
        return;
    m_colAlignment[size_t(col)] = alignment;
    // The alignment is held by the grid, not by the items, so no item reports the change and all
    // cells are repainted.
    ShowAllCells();
}

void CFlexGrid::SetCellBackColor(uint32_t colour)
{
    ChangeCell(m_nRow, m_nCol, [&](CFlexGridItem& item) { item.SetBackColour(colour); });
}

void CFlexGrid::SetCellForeColor(uint32_t colour)
{
    ChangeCell(m_nRow, m_nCol, [&](CFlexGridItem& item) { item.SetForeColour(colour); });
}

void CFlexGrid::SetCellAlignment(int alignment)
{
    ChangeCell(m_nRow, m_nCol, [&](CFlexGridItem& item) { item.SetAlignment(alignment); });
}

void CFlexGrid::SetCellFontBold(bool bold)
{
    ChangeCell(m_nRow, m_nCol, [&](CFlexGridItem& item) { item.SetBold(bold); });
}

CFlexGridCell CFlexGrid::GetCell(int row, int col) const
{
    // The getters of the current cell rely on this test when the position is -1.
    return IsValidCell(row, col) ? Item(row, col)->Cell() : CFlexGridCell{};
}

uint32_t CFlexGrid::GetBackColorFixed() const
{
    return ToColorRef(palette().color(QPalette::Button));
}

bool CFlexGrid::GetRedraw() const
{
    return m_bRedraw;
}

void CFlexGrid::SetRedraw(bool redraw)
{
    // Every change repaints its own cells (a cell written with what it
    // holds repaints nothing), so a refill of a few changed values repaints
    // those alone; the drawing off only keeps the table's current cell
    // still while a refill writes through the grid's.
    m_bRedraw = redraw;
    // Does nothing when the drawing goes off. The state is a flag, not a count, so one call with
    // true ends any number of calls with false.
    ShowCurrent();
}

void CFlexGrid::SetSelectionMode(int mode)
{
    m_nSelectionMode = mode;
    // Any other mode value selects single cells.
    m_table->setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                                  : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                                  : QAbstractItemView::SelectItems);
    // Selects the current cell anew, so that the selection takes the shape of the new mode.
    ShowCurrent();
}

void CFlexGrid::SetAllowUserResizing(int resizing)
{
    m_nUserResizing = resizing;
    m_table->horizontalHeader()->setSectionResizeMode(
        resizing & flexResizeColumns ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool CFlexGrid::ReadsAsNumber(const QString& text)
{
    QString number = text.trimmed();
    // "12.5%" is tested as "12.5"; an empty text or a lone "%" is no number and stays left.
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1); // a percentage passing or retained
    bool ok = false;
    QLocale().toDouble(number, &ok);
    return ok;
}

bool CFlexGrid::MakeCurrentAt(const QPoint& viewportPos)
{
    const QModelIndex index = m_table->indexAt(viewportPos);
    // Below the last row or beyond the last column there is no cell, and the current one stays.
    if (!index.isValid())
        return false;
    m_nRow = index.row() + HeadingRows();
    m_nCol = index.column();
    ShowCurrent();
    return true;
}

bool CFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // MakeCurrentAt must come before the row test, which looks at the row it has just set.
            // A double-click on a further fixed row makes that row current but sends no signal.
            if (mouse->button() == Qt::LeftButton && MakeCurrentAt(mouse->position().toPoint())
                && m_nRow >= m_nFixedRows)
                emit DblClick();
            return true;
        }
        // The menu of a right-click is about the row under the mouse; the
        // event goes on to the grid's owner.
        if (event->type() == QEvent::ContextMenu) {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            // A menu opened from the keyboard is about the current row, so its position is not
            // used.
            if (menu->reason() == QContextMenuEvent::Mouse)
                MakeCurrentAt(menu->pos());
        }
    } else if (watched == m_table) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Auto-repeated presses keep the key the grid saw go down.
            auto* key = static_cast<QKeyEvent*>(event);
            // Any other key sets this to 0: if Delete is held while a letter is pressed, releasing
            // Delete reports nothing.
            if (!key->isAutoRepeat())
                m_nPressedKey = KeyCode(key->key());
            break;
        }
        case QEvent::KeyRelease: {
            // The release of a key pressed elsewhere (the Return that closed
            // a dialog, whose release lands here) is not the user's act on
            // the grid.
            auto* key = static_cast<QKeyEvent*>(event);
            const int code = KeyCode(key->key());
            // The test for 0 is needed because an unreported key would otherwise match the 0 of
            // "no key held".
            if (code != 0 && !key->isAutoRepeat() && code == m_nPressedKey) {
                // Cleared before the signal, so that a slot running its own event loop does not
                // find the key still held.
                m_nPressedKey = 0;
                emit KeyUp(code, ShiftState(key->modifiers()));
            }
            break;
        }
        case QEvent::FocusOut:
            // The release will go to another widget, so the press must not wait here for a later
            // one.
            m_nPressedKey = 0;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CFlexGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScreenChangeInternal: // on another screen, maybe of another resolution
        // The stored twips stay; only their pixel sizes are worked out again for the new
        // resolution.
        ShowColWidths();
        break;
    case QEvent::FontChange:
        // Only the row height follows at once; text widths are measured in the new font at the
        // next FitColWidthsToText.
        m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
        ShowAllCells();
        break;
    case QEvent::PaletteChange:
        ShowAllCells();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
