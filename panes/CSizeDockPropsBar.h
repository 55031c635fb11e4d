#pragma once

#include "panes/CMegaListCtrl.h"
#include "panes/CSizeDockBar.h"

#include <array>
#include <cstdint>

class CColourSliderCtrl;
class CCommandTable;
class CMix;
class QMenu;

// The mix editor's pane "Proportions": one row per constituent of the mix
// (its order: contained mixes, samples, fluids) with its name and picture,
// a colour slider and the percentage of its proportion, and the boxes
// Exclude Fluids (not for a fluid) and Locked.
//
// Moving a slider sets that constituent's proportion and spreads the
// difference over the unlocked others (SpreadProportion), so the sum
// stays; a locked constituent's slider springs back when the drag or step
// ends. A click on a graded constituent flashes its curve in the grading
// view, a double click on a name opens the constituent's own editor. The
// pane changes the mix itself and tells the other views; a read-only mix
// shows grey rows that take no clicks. GUI thread only.
class CSizeDockPropsBar : public CSizeDockBar
{
    Q_OBJECT

public:
    static constexpr int kBarID = 59428;
    static constexpr int kListID = 1023;
    enum Column { ColName, ColProportion, ColPercent, ColExcludeFluids, ColLocked, ColCount };

    explicit CSizeDockPropsBar(QWidget* parent = nullptr);
    // Keeps the column widths the user chose in the profile.

    CMegaListCtrl& List() const { return *m_list; }

    // The five columns, their headings and alignments, and their widths:
    // those the user chose in an earlier session, else what the heading
    // and the cells need (FitColumns).
    void SetupColumns();
    // Rebuilds every row from the mix.
    void Refill();
    // One row's slider and percentage, the proportion clamped to 0..1.
    void UpdateRow(int row, double proportion);
    // The selected constituent, -1 when none.
    int GetSelectedRow() const;
    // The row's Locked box and the mix's lock (which marks nothing).
    void SetLock(int row, bool lock);
    // Asks the explorer to open (or bring forward) that item's editor.
    void OpenConstituent(uint8_t kind, int32_t id);
    // Sets constituent row to target, spreading the difference, and
    // refreshes the rows and (queued) the other views; the value given.
    double SetProportionFromSlider(int row, double target);
    // Edit Colour for the selected constituent: the colour dialog, then the
    // mix's colour and every view.
    void EditColour();

    // The pane's own commands (Edit Colour, Open) in the editor's table,
    // and their enabled states.
    void InstallCommands(CCommandTable& commands);
    void UpdateActions(CCommandTable& commands) const;
    // The pane's menu for the selected row; the caller owns it.
    QMenu* CreateContextMenu(QWidget* parent);

protected:
    QAbstractItemView* RowsView() const override;
    // Every column whole beside a slider of its least width, every row.
    QSize ContentNeeds() const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void OnVisibleAgain() override;

private:
    CMix* GetMix() const;
    // Every column the user did not size shows its heading and cells
    // whole; the slider column, unless sized, takes the room the others
    // leave in the list, at least kMinSlider.
    void FitColumns();
    // The width that shows the column's heading and its cells whole.
    int NeededWidth(int col) const;
    void OnSectionResized(int col);
    // Every row's slider and percentage from the mix.
    void UpdateAllRows();
    void OnSliderMoved(int row, CMegaListCtrl::CellInfo* cell);
    void OnCheckBoxClicked(int row, int col);
    void OnListClicked(QPoint point);
    void OnCellDoubleClicked(int row, int col);
    // The pulling cursor near an unlocked slider's mark, else the arrow.
    void UpdateSliderCursor(CColourSliderCtrl& slider, QPoint point);

    CMegaListCtrl* m_list;
    std::array<bool, ColCount> m_chosen{}; // the user sized the column
    bool m_bFitting = false;               // the pane sizes the columns
    bool m_bStale = false; // a refresh came while hidden
};
