#pragma once

// What a fit of proportions aims at, as the fit sees it.
class IFitTarget
{
public:
    // Called before the deviation is first asked for and at the start of
    // each pass: a target that reads tables of what the proportions do not
    // change fills them here, so that a change made between passes is seen.
    virtual void BeginPass() {}
    // How far the blend, with its proportions as they stand (they need not
    // sum to 1), lies outside the target; 0 inside it.
    virtual double Deviation() = 0;
    // True when the fit must end after the pass that is running: the user
    // asked to stop, or the target is gone.
    virtual bool IsStopRequested() = 0;

protected:
    ~IFitTarget() = default;
};
