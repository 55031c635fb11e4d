#pragma once

#include "panes/CSizeDockGridBar.h"

// The grading grid of a specification: its limits at each of its sieves.
class CSizeDockGridSpec : public CSizeDockGridBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1010;
    static constexpr int kBarID = 59430;

    explicit CSizeDockGridSpec(QWidget* parent = nullptr);

protected:
    void FillGrid(CItem& item, bool firstFill) override;
};
