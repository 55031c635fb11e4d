#pragma once

class IFitObserver;
class IFitTarget;
class IProportionSet;

// Fits a blend's proportions to a target by a damped, coordinate-wise Newton
// iteration on the deviation.
//
// A pass goes through the constituents in index order (skipping locked ones
// when asked to): the deviation's slope is probed by central difference over
// +/- 0.001, and a Newton step toward a deviation of zero is taken, kept
// within 0 to 1 and within the step size of the old value, and stored at
// once, so the next constituent is probed with it. Then the proportions are
// rescaled to sum 1 (only the unlocked ones when the locked ones are to be
// left alone), the deviation is taken once, the observer is told it, and
// pending input runs. The target is told each pass's start (BeginPass), so
// it may read what the proportions do not change once per pass. The step starts
// at 0.01 and shrinks by 0.8 after each pass that made the fit worse.
//
// At least one pass runs. Passes follow while the pass limit is not reached,
// no stop is requested and the last pass changed the proportions by 0.001 or
// more in all. A slope or step that is not a finite number leaves the
// constituent where it is.
class CProportionFit
{
public:
    struct Options
    {
        int maxPasses = 100;
        bool unlockedOnly = false;
        bool realTimeDisplay = false;
    };

    enum class End { PassLimit, Stopped, Settled };

    struct Result
    {
        int passes = 0;
        End end = End::PassLimit;
    };

    // The probes move a proportion by this either way; a slope flatter than
    // FlatSlope leaves the constituent where it is.
    static constexpr double ProbeDelta = 0.001;
    static constexpr double SlopeFactor = 500.0; // 1 / (2 x ProbeDelta)
    static constexpr double FlatSlope = 1e-5;
    static constexpr double FirstStep = 0.01;
    static constexpr double StepShrink = 0.8;
    static constexpr double SettledChange = 0.001;

    // observer may be nullptr: no progress, no refresh, no pending input.
    static Result Run(IProportionSet& proportions, IFitTarget& target, const Options& options,
                      IFitObserver* observer);

private:
    // One constituent's Newton step; returns how far it moved.
    static double AdjustConstituent(IProportionSet& proportions, IFitTarget& target, int i,
                                    double step);
};
