/*
 * Runs CProportionFit on blends of one to three constituents and checks where the proportions end,
 * how many passes it took and why it stopped. The parameterised grid test compares the fit with a
 * brute-force search; the others pin down single rules such as locks, the pass limit, stop
 * requests, the step size and a deviation that is not a number. In each test the target is built
 * on the proportion set that the fit changes, so a new proportion shows in the next deviation.
 */
#include "FitDoubles.h"
#include "model/CProportionFit.h"
#include "model/CProportions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using kivtest::BlendTarget;
using kivtest::ScriptedFitObserver;
using kivtest::VectorProportions;
using End = CProportionFit::End;

// Fractions passing of a coarse, a medium and a fine material at four sieves,
// and an envelope that none of them meets alone.
const std::vector<std::vector<double>> kMaterials{
    { 0.90, 0.40, 0.10, 0.02 },
    { 1.00, 0.80, 0.40, 0.10 },
    { 1.00, 1.00, 0.90, 0.50 },
};
const std::vector<BlendTarget::Row> kEnvelope{
    { 1.0, 0.9 }, { 0.8, 0.5 }, { 0.6, 0.3 }, { 0.3, 0.1 }
};

// The lowest deviation on a grid over every blend of the constituents that
// sums to 1, independently of the fit.
double GridMinimum(const BlendTarget& target, int constituents, int steps)
{
    // Starts at the largest double, so the first grid point replaces it.
    double best = std::numeric_limits<double>::max();
    // Counting in whole steps keeps rounding from piling up along the grid. With 200 steps, a = 50
    // and b = 30 give the blend 0.25, 0.15, 0.60.
    for (int a = 0; a <= steps; ++a) {
        // With two constituents the first fixes the second, so one loop covers every blend. Any
        // other count is treated as three.
        if (constituents == 2) {
            best = std::min(best, target.DeviationAt({ a / double(steps), 1.0 - a / double(steps) }));
            continue;
        }
        for (int b = 0; a + b <= steps; ++b)
            best = std::min(best, target.DeviationAt({ a / double(steps), b / double(steps),
                                                       (steps - a - b) / double(steps) }));
    }
    return best;
}

struct GridCase
{
    const char* name;
    std::vector<double> start;
};

class ProportionFitAgainstGrid : public testing::TestWithParam<GridCase>
{
};

TEST_P(ProportionFitAgainstGrid, ReachesTheGridMinimum)
{
    const std::vector<double>& start = GetParam().start;
    const int n = static_cast<int>(start.size());
    VectorProportions set(start);
    // The length of the start vector picks the materials: two values blend the first two rows of
    // kMaterials, three values blend all of them.
    BlendTarget target(set, std::vector<std::vector<double>>(kMaterials.begin(), kMaterials.begin() + n),
                       kEnvelope);
    const double before = target.DeviationAt(start);
    const double best = GridMinimum(target, n, n == 2 ? 1000 : 200);
    // A start that already matched the grid minimum would leave the fit nothing to improve, and
    // the checks below would prove nothing.
    ASSERT_LT(best, before);

    CProportionFit::Options options;
    options.maxPasses = 500;
    CProportionFit::Run(set, target, options, nullptr);

    const double after = target.DeviationAt(set.values);
    EXPECT_LT(after, before);
    // Bounded from above only: the fit is not tied to grid points, so it may end lower than the
    // best of them.
    EXPECT_LE(after, best + 1e-3) << "grid minimum " << best;
    EXPECT_NEAR(CProportions::Sum(set), 1.0, 1e-12);
    for (double p : set.values) {
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
    }
}

const GridCase kGridCases[] = {
    { "TwoFromCoarse", { 0.9, 0.1 } },
    { "TwoFromFine", { 0.1, 0.9 } },
    { "ThreeFromEqual", { 1.0 / 3, 1.0 / 3, 1.0 / 3 } },
    { "ThreeFromCoarse", { 0.8, 0.1, 0.1 } },
    { "ThreeFromFine", { 0.05, 0.05, 0.9 } },
};

// The generator turns the case name into part of the test name, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Blends, ProportionFitAgainstGrid, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             return std::string(info.param.name);
                         });

// The locked value is compared exactly, because even a rescale that restored it approximately
// would be a change. The two free constituents must share the remaining 0.5, and the last check
// shows that they did move.
TEST(ProportionFit, LockedConstituentsKeepTheirValues)
{
    VectorProportions set({ 0.2, 0.3, 0.5 }, { false, false, true });
    BlendTarget target(set, kMaterials, kEnvelope);
    CProportionFit::Options options;
    options.unlockedOnly = true;
    options.maxPasses = 50;
    const CProportionFit::Result result = CProportionFit::Run(set, target, options, nullptr);
    EXPECT_GT(result.passes, 1);
    EXPECT_EQ(set.values[2], 0.5);
    EXPECT_NEAR(set.values[0] + set.values[1], 0.5, 1e-12);
    EXPECT_NE(set.values[0], 0.2);
}

TEST(ProportionFit, LocksCountOnlyWhenAsked)
{
    VectorProportions set({ 0.2, 0.3, 0.5 }, { true, true, true });
    BlendTarget target(set, kMaterials, kEnvelope);
    // unlockedOnly keeps its default here, and the locks on all three constituents are then
    // ignored.
    CProportionFit::Options options;
    options.maxPasses = 50;
    CProportionFit::Run(set, target, options, nullptr);
    EXPECT_NE(set.values[2], 0.5);
}

// The values sum to 0.5, yet they are not scaled to 1: with nothing free to move, not a single
// store may happen.
TEST(ProportionFit, EveryConstituentLockedEndsAfterOnePassUntouched)
{
    VectorProportions set({ 0.2, 0.3 }, { true, true });
    BlendTarget target(set, kMaterials, kEnvelope);
    CProportionFit::Options options;
    options.unlockedOnly = true;
    const CProportionFit::Result result = CProportionFit::Run(set, target, options, nullptr);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.end, End::Settled);
    EXPECT_EQ(set.values, (std::vector<double>{ 0.2, 0.3 }));
    EXPECT_EQ(set.stores, 0);
}

// Without rows there is nothing to fit, but the pass still rescales: 0.2 / 0.8 = 0.25 and 0.6 /
// 0.8 = 0.75. The observer hears of that one pass with a deviation of 0.
TEST(ProportionFit, TargetWithoutRowsEndsAfterOnePassNormalised)
{
    VectorProportions set({ 0.2, 0.6 });
    BlendTarget target(set, kMaterials, {});
    ScriptedFitObserver observer;
    const CProportionFit::Result result = CProportionFit::Run(set, target, {}, &observer);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.end, End::Settled);
    EXPECT_NEAR(set.values[0], 0.25, 1e-15);
    EXPECT_NEAR(set.values[1], 0.75, 1e-15);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1 }));
    EXPECT_EQ(observer.deviations, (std::vector<double>{ 0.0 }));
}

TEST(ProportionFit, BlendInsideTheBandOnlyNormalises)
{
    // 0.5 coarse + 0.5 fine at a single row whose band holds it.
    VectorProportions set({ 0.25, 0.25 });
    // Normalised, the blend gives 0.5 * 0.5 + 0.5 * 0.7 = 0.6, midway between the bounds 0.3 and
    // 0.9.
    BlendTarget target(set, { { 0.5 }, { 0.7 } }, { { 0.9, 0.3 } });
    ASSERT_EQ(target.Deviation(), 0.0);
    const CProportionFit::Result result = CProportionFit::Run(set, target, {}, nullptr);
    EXPECT_EQ(result.passes, 1);
    // Exact comparison works because 0.25, 0.5 and the factor 2 between them have exact binary
    // forms.
    EXPECT_EQ(set.values, (std::vector<double>{ 0.5, 0.5 }));
}

// passes is the expected count. It differs from maxPasses for a limit of 0, where one pass still
// runs.
struct LimitCase
{
    const char* name;
    int maxPasses;
    int passes;
};

class ProportionFitPassLimit : public testing::TestWithParam<LimitCase>
{
};

TEST_P(ProportionFitPassLimit, StopsAtTheLimit)
{
    // A far-off target keeps every pass busy.
    VectorProportions set({ 0.5, 0.5 });
    // The blend can reach at most 0.1, far below the band from 0.9 to 1.0. At 0.01 a pass, forty
    // passes would take the second proportion from 0.5 to only 0.9, so the limit comes before the
    // fit runs out of room.
    BlendTarget target(set, { { 0.0 }, { 0.1 } }, { { 1.0, 0.9 } });
    CProportionFit::Options options;
    options.maxPasses = GetParam().maxPasses;
    ScriptedFitObserver observer;
    const CProportionFit::Result result = CProportionFit::Run(set, target, options, &observer);
    EXPECT_EQ(result.passes, GetParam().passes);
    EXPECT_EQ(result.end, End::PassLimit);
    EXPECT_EQ(static_cast<int>(observer.passes.size()), GetParam().passes);
    EXPECT_EQ(observer.refreshes, 0);
}

const LimitCase kLimitCases[] = {
    { "Zero", 0, 1 }, { "One", 1, 1 }, { "Seven", 7, 7 }, { "Forty", 40, 40 },
};

INSTANTIATE_TEST_SUITE_P(Limits, ProportionFitPassLimit, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ProportionFit, StopsAtTheEndOfThePassInWhichStopArrives)
{
    VectorProportions set({ 0.5, 0.5 });
    BlendTarget target(set, { { 0.0 }, { 0.1 } }, { { 1.0, 0.9 } });
    ScriptedFitObserver observer;
    // The request arrives during the third pass, which is still finished, reported and refreshed;
    // hence three of each below.
    observer.onInput = [&](int run) {
        if (run == 3)
            target.stopRequested = true;
    };
    CProportionFit::Options options;
    options.realTimeDisplay = true;
    const CProportionFit::Result result = CProportionFit::Run(set, target, options, &observer);
    EXPECT_EQ(result.passes, 3);
    EXPECT_EQ(result.end, End::Stopped);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1, 2, 3 }));
    EXPECT_EQ(observer.refreshes, 3);
    EXPECT_EQ(observer.inputRuns, 3);
}

TEST(ProportionFit, EndsWhenAPassChangesLittle)
{
    VectorProportions set({ 0.6, 0.3, 0.1 });
    BlendTarget target(set, kMaterials, kEnvelope);
    CProportionFit::Options options;
    // The limit is set far out of reach, so that the run has to end by settling.
    options.maxPasses = 32767;
    const CProportionFit::Result result = CProportionFit::Run(set, target, options, nullptr);
    EXPECT_EQ(result.end, End::Settled);
    EXPECT_LT(result.passes, 32767);
}

TEST(ProportionFit, FirstStepMovesAProportionByAtMostOneHundredth)
{
    VectorProportions set({ 0.5, 0.5 });
    BlendTarget target(set, { { 0.0 }, { 0.1 } }, { { 1.0, 0.9 } });
    CProportionFit::Options options;
    // A single pass leaves one step per constituent to look at.
    options.maxPasses = 1;
    CProportionFit::Run(set, target, options, nullptr);
    // Constituent 0 falls by 0.01 and 1 rises by 0.01; they still sum to 1.
    EXPECT_NEAR(set.values[0], 0.49, 1e-12);
    EXPECT_NEAR(set.values[1], 0.51, 1e-12);
}

TEST(ProportionFit, NewtonStepAboveOneIsCutToOneThenToTheStep)
{
    // One constituent alone: the rescale puts it back to 1.0 at the end of
    // the pass, so the stored step is looked at as it happens.
    struct Recorder final : public IProportionSet {
        int GetConstituentCount() const override { return 1; }
        double GetProportion(int) const override { return value; }
        void SetProportion(int, double p) override
        {
            value = p;
            stored.push_back(p);
        }
        bool GetLock(int) const override { return false; }
        double value = 0.0;
        std::vector<double> stored;
    } set;
    // The deviation |5 - p| has slope -1 below 5, so a Newton step from any p tried here lands on
    // 5 and is first cut to 1.0. From 0.995 that is only 0.005 away and is stored as it is; from
    // 0.5 it is too far, and 0.51 is stored.
    struct Steep final : public IFitTarget {
        explicit Steep(const Recorder& r) : r(r) {}
        // Zero at p = 5: the Newton step aims far above 1.
        double Deviation() override { return std::fabs(5.0 - r.value); }
        bool IsStopRequested() override { return false; }
        const Recorder& r;
    } target(set);
    CProportionFit::Options options;
    options.maxPasses = 1;
    // Probes at p +/- 0.001, back to p, then the step: 1.0, then at most
    // p + 0.01.
    for (const auto& [start, step] : { std::pair{ 0.995, 1.0 }, std::pair{ 0.5, 0.51 } }) {
        // Written directly rather than through SetProportion, so the start value is not recorded
        // and stored[0] is the first probe.
        set.value = start;
        set.stored.clear();
        CProportionFit::Run(set, target, options, nullptr);
        // Guards the index below: the three probe stores come first, and the step is the fourth.
        ASSERT_GE(set.stored.size(), 4u);
        EXPECT_NEAR(set.stored[3], step, 1e-15) << start;
    }
}

// Arithmetic on NaN gives NaN, so a step computed from this deviation would spoil the set for
// good. The start values already sum to exactly 1, so the rescale leaves them alone and they can
// be compared exactly.
TEST(ProportionFit, NotANumberNeverReachesTheProportions)
{
    VectorProportions set({ 0.5, 0.5 });
    struct Broken final : public IFitTarget {
        double Deviation() override { return std::numeric_limits<double>::quiet_NaN(); }
        bool IsStopRequested() override { return false; }
    } target;
    const CProportionFit::Result result = CProportionFit::Run(set, target, {}, nullptr);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(set.values, (std::vector<double>{ 0.5, 0.5 }));
}

} // namespace
