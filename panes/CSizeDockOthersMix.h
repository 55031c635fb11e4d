#pragma once

#include "panes/CSizeDockOthersGridBar.h"

// The fluid pane of the mix editor: per fluid the mix holds (its own, and
// those its wet constituents bring) its share of the whole mix and of the
// solids ("N/A" without solids), and, with a chosen specification, the
// fluids that specification limits and each limit coloured by whether the
// mix meets it. A fluid's row data is its index among the mix's own fluid
// constituents, -1 for one that is not. Widths: profile section
// "MixOthersGridBar". The editor docks it under the bar id 59426.
class CSizeDockOthersMix : public CSizeDockOthersGridBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1011;
    static constexpr int kBarID = 59426;

    explicit CSizeDockOthersMix(QWidget* parent = nullptr);

protected:
    void FillGrid(CItem& item) override;
};
