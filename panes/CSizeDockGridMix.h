#pragma once

#include "panes/CSizeDockGridBar.h"

// The grading grid of a mix: per sieve the mix's fraction passing, on
// request that of each contained mix and sample, and, with a chosen
// specification, the limits coloured by whether the mix lies within them.
// Values that are interpolated rather than measured show in grey.
class CSizeDockGridMix : public CSizeDockGridBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1008;
    static constexpr int kBarID = 59427;

    explicit CSizeDockGridMix(QWidget* parent = nullptr);

protected:
    void FillGrid(CItem& item, bool firstFill) override;
};
