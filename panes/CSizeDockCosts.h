#pragma once

#include "panes/CSizeDockFlexBar.h"

// The cost pane of the mix editor ("Cost Analysis"): per constituent its
// name, its unit cost and the cost it adds to one unit of the mix (unit
// cost times proportion), and the mix's total in a bold last row on the
// fixed cells' colour. Costs show as the currency symbol and two decimals.
// The column widths come from the profile section "CSizeDockCosts" when the
// pane is made and are never written back.
//
// The editor docks it under the bar id 59432 (its objectName); a refresh
// that says only values changed rewrites the costs and the total, any
// other rebuilds the rows. Copy Costs (the editor's command) copies the
// grid. Whenever the pane is too short for its rows, the total stays in
// view. GUI thread only.
class CSizeDockCosts : public CSizeDockFlexBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1006;
    static constexpr int kBarID = 59432;

    explicit CSizeDockCosts(QWidget* parent = nullptr);

    // Rebuilds every row from the mix; the current row stays.
    void Refill();
    // Rewrites the cost column and the total; a grid whose rows no longer
    // fit the mix's constituents is rebuilt instead.
    void UpdateValues();

    QMenu* CreateContextMenu(QWidget* parent) override;

protected:
    void OnItemChanged(int flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A pane too short for its rows still shows the total: the rows scroll
    // up beneath the heading until the last one is whole.
    void KeepTotalInView();
};
