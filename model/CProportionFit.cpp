/*
 * Runs the fitting loop and the single-constituent step it repeats. Run takes a starting
 * deviation, lets AdjustConstituent move the constituents one after another, rescales, and
 * measures again to decide on the step size and on ending. Both methods work directly on the
 * caller's proportions, so the last pass's values remain there however the run ends.
 */
#include "model/CProportionFit.h"

#include "model/CProportions.h"
#include "model/IFitObserver.h"
#include "model/IFitTarget.h"
#include "model/IProportionSet.h"

#include <cmath>

CProportionFit::Result CProportionFit::Run(IProportionSet& proportions, IFitTarget& target,
                                           const Options& options, IFitObserver* observer)
{
    double step = FirstStep;
    target.BeginPass();
    double previous = target.Deviation();
    Result result;
    for (;;) {
        ++result.passes;
        double change = 0.0;
        for (int i = 0; i < proportions.GetConstituentCount(); ++i) {
            if (options.unlockedOnly && proportions.GetLock(i))
                continue;
            change += AdjustConstituent(proportions, target, i, step);
        }

        if (options.unlockedOnly)
            CProportions::ShareRemainderAmongUnlocked(proportions);
        else
            CProportions::Normalise(proportions);

        const double deviation = target.Deviation();
        if (observer) {
            if (options.realTimeDisplay)
                observer->RefreshViews();
            observer->ShowProgress(result.passes, deviation);
            observer->ProcessPendingInput();
        }
        // The input that just ran may have asked to stop and taken the
        // observer away: nothing more is asked of it then.
        if (target.IsStopRequested()) {
            result.end = End::Stopped;
            return result;
        }

        // The comparison is with the last pass, not the best one, and the step never grows back:
        // 0.01, 0.008, 0.0064.
        if (deviation > previous)
            step *= StepShrink;
        previous = deviation;

        // The limit is tested before settling, so a last allowed pass that also settles reports
        // PassLimit.
        if (result.passes >= options.maxPasses) {
            result.end = End::PassLimit;
            return result;
        }
        if (change < SettledChange) {
            result.end = End::Settled;
            return result;
        }
        target.BeginPass();
    }
}

double CProportionFit::AdjustConstituent(IProportionSet& proportions, IFitTarget& target, int i,
                                         double step)
{
    const double p = proportions.GetProportion(i);
    const double f0 = target.Deviation();
    // The probes may leave 0 to 1 and break the sum of 1 for a moment: p = 0 is probed at -0.001,
    // which the target must accept.
    proportions.SetProportion(i, p + ProbeDelta);
    const double fPlus = target.Deviation();
    proportions.SetProportion(i, p - ProbeDelta);
    const double fMinus = target.Deviation();
    proportions.SetProportion(i, p);

    const double slope = (fPlus - fMinus) * SlopeFactor;
    if (!std::isfinite(slope) || std::fabs(slope) < FlatSlope)
        return 0.0;
    // With p = 0.5, f0 = 0.05 and slope 2 the Newton step gives 0.475; a step of 0.01 then limits
    // it to 0.49.
    double moved = p - f0 / slope;
    if (!std::isfinite(moved))
        return 0.0;
    if (moved > 1.0)
        moved = 1.0;
    else if (moved < 0.0)
        moved = 0.0;
    if (moved - p > step)
        moved = p + step;
    else if (moved - p < -step)
        moved = p - step;
    proportions.SetProportion(i, moved);
    return std::fabs(moved - p);
}
