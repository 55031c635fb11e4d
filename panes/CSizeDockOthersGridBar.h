#pragma once

#include "panes/CSizeDockFlexBar.h"

#include <cstdint>

class CSpec;

// The common part of the fluid panes of mixes and specifications
// ("Fluids"): a grid of one row per fluid under a heading row (row data
// -1). The pane keeps the chosen specification, turns double-clicks, keys
// and its menu into the editor's fluid commands, and reads the column
// widths from its profile section at every refill, writing them back when
// the pane goes. After a refill the current row is the last fluid row
// written. GUI thread only.
class CSizeDockOthersGridBar : public CSizeDockFlexBar
{
    Q_OBJECT

public:
    // section: the profile section of the widths.
    CSizeDockOthersGridBar(int barId, const QString& section, QWidget* parent = nullptr);
    // Writes the column widths.
    ~CSizeDockOthersGridBar() override;

    // Rebuilds the whole grid from the item.
    void Refill();
    bool HasSpec() const { return m_nSpecIndex != -1; }
    int GetSpecIndex() const { return m_nSpecIndex; }
    QMenu* CreateContextMenu(QWidget* parent) override;

protected:
    // Builds headings, widths and rows of the item.
    virtual void FillGrid(CItem& item) = 0;
    // The stored width of a column (twips).
    void ReadWidth(int col, int defaultTwips);

    void OnItemChanged(int flags) override;
    bool event(QEvent* event) override;

private:
    void OnDblClickGrid();
    void OnKeyUpGrid(int keyCode, int shift);

    QString m_strSection;
    int m_nSpecIndex = -1;
};
