#pragma once

#include "panes/CSizeDockGridBar.h"

// The grading grid of a sample: per sieve its mass retained (unless the
// sample is presieved), its fractions retained and passing, and, with a
// chosen specification, the limits coloured by whether the sample lies
// within them. A sieve that only the specification has shows in grey with
// an interpolated "% Passing". A sample without solids shows no values.
class CSizeDockGridSample : public CSizeDockGridBar
{
    Q_OBJECT

public:
    static constexpr int kChildID = 1009;
    static constexpr int kBarID = 59425;

    explicit CSizeDockGridSample(QWidget* parent = nullptr);

protected:
    void FillGrid(CItem& item, bool firstFill) override;
};
