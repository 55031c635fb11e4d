#pragma once

#include "panes/CSizeDockOthersGridBar.h"

// The fluid pane of the specification editor: per fluid limit the fluid,
// the limits (each above 100 % shown as 100 %) and the basis they apply to.
// A row's data is the limit's index in the specification. Widths: profile
// section "SpecOthersGridBar". The editor docks it under the bar id 59429.
class CSizeDockOthersSpec : public CSizeDockOthersGridBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1013;
    static constexpr int kBarID = 59429;

    explicit CSizeDockOthersSpec(QWidget* parent = nullptr);

protected:
    void FillGrid(CItem& item) override;
};
