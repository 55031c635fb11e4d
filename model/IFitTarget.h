#pragma once

// What a fit of proportions aims at, as the fit sees it.
class IFitTarget
{
public:
    // How far the blend, with its proportions as they stand (they need not
    // sum to 1), lies outside the target; 0 inside it.
    virtual double Deviation() = 0;
    // True when the fit must end after the pass that is running: the user
    // asked to stop, or the target is gone.
    virtual bool IsStopRequested() = 0;

protected:
    ~IFitTarget() = default;
};
