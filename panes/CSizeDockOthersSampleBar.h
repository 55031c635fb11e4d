#pragma once

#include "panes/CSizeDockFlexBar.h"

class CSample;
class CSpec;

// The fluid pane of the sample editor ("Fluids"): one row per fluid with
// its mass, the mass left after the fluids listed so far, and its share of
// the total and of the solids; a sample entered with masses has the lines
// "Initial Mass:" and "Sieved Mass:" above and below, on the fixed cells'
// colour. With a chosen specification the fluids it limits that the sample
// lacks follow in grey, and a last column shows each fluid's limit, green
// when the sample meets it and red otherwise. A share that cannot be
// computed shows "?" and is compared as -1.
//
// Row data: -3 the heading and a specification-only fluid, -1 the initial
// mass, -2 the sieved mass, else the fluid's index in the sample. The
// column widths are read from the profile section "OthersSampleBar" at
// every refill. A double-click or Return edits the row's fluid (or the
// initial mass), Delete removes the fluid, all through the editor.
//
// The editor docks it under the bar id 59424 (its objectName) and sends it
// its notices; the current row stays across refills. GUI thread only.
class CSizeDockOthersSampleBar : public CSizeDockFlexBar
{
    Q_OBJECT

public:
    static constexpr int kBarID = 59424;

    explicit CSizeDockOthersSampleBar(QWidget* parent = nullptr);

    // Rebuilds the grid from the sample.
    void Refill();
    int GetSpecIndex() const { return m_nSpecIndex; }
    QMenu* CreateContextMenu(QWidget* parent) override;

protected:
    void OnItemChanged(int flags) override;
    bool event(QEvent* event) override;

private:
    void FillGrid(CSample& sample);
    // Appends a column with its heading, alignment and stored width.
    int AppendColumn(const QString& heading, int alignment, const char* key, int defaultTwips);
    void SetLimitCell(int row, int col, CSpec& spec, int k, double total, double solids);
    void FillFixedRow(int row, const QString& name, int massCol, double mass, int32_t rowData);
    void OnDblClickGrid();
    void OnKeyUpGrid(int keyCode, int shift);

    int m_nSpecIndex = -1;
};
