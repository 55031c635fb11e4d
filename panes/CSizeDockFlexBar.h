#pragma once

#include "panes/CSizeDockBar.h"

#include <cstdint>

class CFlexGrid;
class QMenu;

// A docking pane that holds one grid filling it: the cost pane and the
// fluid panes. The user selects whole rows and drags column borders; the
// pane is as wide as its columns. Its copy command (one of the editor's)
// puts the grid on the clipboard as rich text and as text, and is enabled
// while the pane shows. Its menu is made of the editor's commands, owned by
// the editor window, so the commands run through the editor. GUI thread
// only.
class CSizeDockFlexBar : public CSizeDockBar
{
    Q_OBJECT

public:
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kBlack = 0;
    static constexpr uint32_t kGrey = 0x9C9C9C;

    // gridName is the grid's objectName; copyCommand the editor's command
    // that copies it.
    CSizeDockFlexBar(const QString& title, int barId, const QString& gridName, int copyCommand,
                     QWidget* parent = nullptr);

    CFlexGrid& Grid() const { return *m_wndGrid; }

    // The row data of the current row; -1 without one.
    int32_t GetSelectedRowData() const;

    // The pane's menu for the current row; the caller owns it.
    virtual QMenu* CreateContextMenu(QWidget* parent) = 0;

    void InstallCommands(CCommandTable& commands) override;
    void UpdateActions(CCommandTable& commands) const override;

protected:
    QAbstractItemView* RowsView() const override;
    // The cell's text and colours (a colour of 0: left as it is), through
    // the current cell.
    void SetCell(int row, int col, const QString& text, uint32_t fore, uint32_t back,
                 int alignment = -1);
    // A column's width to use when the user has set none: the default, or
    // wider when its heading needs it in the font in use.
    int FitsHeading(int col, int defaultTwips) const;
    // The same for a text of the column's cells.
    int FitsText(const QString& text, int defaultTwips) const;
    // The column's width as the user left it in the profile (a chosen
    // width), or else FitsHeading's.
    void ReadColWidth(const QString& section, const QString& key, int col, int defaultTwips);
    // Keeps the column's width in the profile when the user chose it; a
    // width nobody chose is left to follow the font in use.
    void StoreColWidth(const QString& section, const QString& key, int col) const;
    // The grid's columns and rows whole, with room for a vertical scroll
    // bar should the pane be shorter than its rows (and for a horizontal
    // one while it is narrower than its columns).
    QSize ContentNeeds() const override;
    // After a refill that was not the first: the pane gets the room for
    // what came, grew or went (a specification's column, a longer text, a
    // row); in a layout of the user's own, columns that came or grew widen
    // the pane to show them.
    void ShowNeeds(QSize contentBefore);
    // The colours of a cell on the fixed cells' background.
    void SetFixedColours(int row, int col);

    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CFlexGrid* m_wndGrid;
    int m_nCopyCommand;
};
