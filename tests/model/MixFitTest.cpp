/*
 * Checks SpecDeviation(), which measures how far a mix lies from a linked specification, and
 * FitToSpec(), which moves the proportions in passes to lower that measure. Specifications with
 * known bands go into the store and are linked to small stored mixes, so that deviations can be
 * worked out by hand, compared with a search over a grid, or recomputed row by row from the mix's
 * own contents. A ScriptedFitObserver records the passes, and its onInput callback can change the
 * mix in the middle of a fit; stopping, removals and nested fits are tried that way.
 */
#include "tests/model/FitDoubles.h"
#include "tests/model/MixFixture.h"

#include "model/CSpec.h"
#include "model/ISieveSize.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

using kivtest::MixFixture;
using kivtest::ScriptedFitObserver;
using kivtest::StoredSpec;

enum : int32_t { kEnvelope = 301, kFluidLimits = 302, kNoRows = 303, kInherited = 304, kWide = 305 };

class MixFit : public MixFixture
{
protected:
    // A row gives the maximum, then the minimum. The band is the range between them drawn in by
    // 0.3 of its width at both ends: 0.2 to 0.6 is 0.4 wide, so 0.12 comes off each end and 0.32
    // .. 0.48 remains. A limit of -1.0 is absent; the other one is then drawn in as if the range
    // ended at 0 or 1, so a maximum of 0.1 gives 0.07 and a minimum of 0.9 gives 0.93. UnsetLimit
    // is different: it takes the value from the neighbouring sieve.
    MixFit()
    {
        // Bands: 5 mm 0.32 .. 0.48, 1 mm 0.32 .. 0.48, water at most 0.07.
        store.specs[kEnvelope] = { { { k5mm, 0.6, 0.2 }, { k1mm, 0.6, 0.2 } }, { { kWater, 0.1, -1.0 } } };
        // Water at least 0.335 and bitumen at most 0.35 of the solids; 5 mm
        // at least 0.93.
        store.specs[kFluidLimits] = { { { k5mm, -1.0, 0.9 } },
                                      { { kWater, -1.0, 0.05, CSpec::PercentOfSolids },
                                        { kBitumen, 0.5, -1.0, CSpec::PercentOfSolids } } };
        store.specs[kNoRows] = {};
        // Unset limits: 10 mm 1.0 and (from 5 mm) 0.4, 5 mm (from 10 mm) 1.0
        // and 0.4; both bands 0.58 .. 0.82.
        store.specs[kInherited] = { { { k10mm, 1.0, CSpec::UnsetLimit }, { k5mm, CSpec::UnsetLimit, 0.4 } }, {} };
        // A target that blends of the fixture's samples can reach inside:
        // 5 mm 0.61 .. 0.69, 1 mm 0.11 .. 0.19, water 0.015 .. 0.035.
        store.specs[kWide] = { { { k5mm, 0.75, 0.55 }, { k1mm, 0.25, 0.05 } }, { { kWater, 0.05, 0.0 } } };
    }

    // A loaded stored mix of the constituents given, linked to spec.
    std::unique_ptr<CMix> Mix(kivtest::StoredMix stored, int32_t spec)
    {
        // The specification becomes the only link, which is why the tests pass index 0 to
        // SpecDeviation and FitToSpec.
        stored.specs = { spec };
        // Id 80 is used again by the next call. A mix returned earlier is not disturbed, because
        // the IsEmpty() below has already made it read its contents.
        store.mixes[80] = stored;
        auto mix = StoredMix(80);
        EXPECT_FALSE(mix->IsEmpty());
        return mix;
    }
    // The arguments dry and wet are the proportions of kDrySample and kWetSample, not dry flags.
    // Loading scales them to sum to 1, so a test that needs another sum must set the proportions
    // afterwards.
    std::unique_ptr<CMix> Blend(int32_t spec, double dry = 0.5, double wet = 0.5)
    {
        return Mix({ {}, { { kDrySample, dry }, { kWetSample, wet } }, {}, {}, {} }, spec);
    }
};

// A stored mix, the specification to link it to, and the deviation worked out by hand.
struct DeviationCase
{
    const char* name;
    kivtest::StoredMix mix;
    int32_t spec;
    double deviation;
};

class MixSpecDeviation : public MixFit, public testing::WithParamInterface<DeviationCase>
{
};

TEST_P(MixSpecDeviation, HandComputed)
{
    auto mix = Mix(GetParam().mix, GetParam().spec);
    EXPECT_NEAR(mix->SpecDeviation(0), GetParam().deviation, 1e-12);
}

// The deviation is the root of the mean squared distance from the bands, and a row that is met
// still counts in the mean. In the first case the distances 0.32, 0.12 and 0 give the root of
// 0.1168 / 3, about 0.197.
const DeviationCase kDeviationCases[] = {
    // kDrySample passes 0.8 at 5 mm (0.32 above the band), 0.2 at 1 mm (0.12
    // below it) and holds no water: three rows.
    { "SieveBandsAndAFluid", { {}, { { MixFixture::kDrySample, 1.0 } }, {}, {}, {} }, kEnvelope,
      std::sqrt((0.32 * 0.32 + 0.12 * 0.12) / 3) },
    // No solids: every fraction passes (1.0 meets at least 0.93), a share of
    // the solids is -1.0: below the water's 0.335, under the bitumen's 0.35.
    { "FluidsWithoutSolids", { {}, {}, { { MixFixture::kWater, 0.5 }, { MixFixture::kBitumen, 0.5 } }, {}, {} },
      kFluidLimits, std::sqrt(1.335 * 1.335 / 3) },
    { "NoRows", { {}, { { MixFixture::kDrySample, 1.0 } }, {}, {}, {} }, kNoRows, 0.0 },
    // 10 mm passes 1.0 (0.18 above its band), 5 mm 0.8 (inside).
    { "InheritedLimits", { {}, { { MixFixture::kDrySample, 1.0 } }, {}, {}, {} }, kInherited,
      std::sqrt(0.18 * 0.18 / 2) },
};

INSTANTIATE_TEST_SUITE_P(Rows, MixSpecDeviation, testing::ValuesIn(kDeviationCases),
                         [](const testing::TestParamInfo<DeviationCase>& info) {
                             return std::string(info.param.name);
                         });

// A pair of limits that crosses only through an inherited value is
// exchanged, so the target band is never upside down: 10 mm resolves to
// 0.5 .. 0.3 (exchanged, band 0.36 .. 0.44), 5 mm to 0.5 .. 0.5; a sample
// passing 0.4 and 0.2 lies 0.3 below the second band only.
TEST_F(MixFit, LimitsCrossedThroughInheritanceGiveAnUprightBand)
{
    constexpr int32_t kCrossing = 306, kSample = 14;
    store.specs[kCrossing] = { { { k10mm, 0.3, CSpec::UnsetLimit }, { k5mm, CSpec::UnsetLimit, 0.5 } }, {} };
    // The masses are those held back on the sieves: of 1000, 600 stay on 10 mm, so 0.4 passes, and
    // 200 more on 5 mm, so 0.2 passes.
    store.samples[kSample] = { 1000.0, 0.0, { { k10mm, 600.0 }, { k5mm, 200.0 } }, {} };
    // The specification is also read directly, so that wrong limits can be told from a wrong
    // deviation.
    kivtest::CStoredSpec spec(kivtest::MixTestStore::Source, kCrossing, false);
    EXPECT_DOUBLE_EQ(spec.GetSieveMax(0), 0.5);
    EXPECT_DOUBLE_EQ(spec.GetSieveMin(0), 0.3);
    // The unset maximum of 5 mm matches the 10 mm maximum after the exchange, 0.5, and not the
    // stored 0.3, which would have given a range of 0.3 to 0.5 here.
    EXPECT_DOUBLE_EQ(spec.GetSieveMax(1), 0.5);
    EXPECT_DOUBLE_EQ(spec.GetSieveMin(1), 0.5);
    auto mix = Mix({ {}, { { kSample, 1.0 } }, {}, {}, {} }, kCrossing);
    EXPECT_NEAR(mix->SpecDeviation(0), 0.212132, 1e-6);
    EXPECT_NEAR(mix->SpecDeviation(0), std::sqrt(0.3 * 0.3 / 2), 1e-12);
}

TEST_F(MixFit, DeviationReadsTheProportionsAsTheyStand)
{
    // The grading weighs the solids whatever the proportions sum to; the
    // fluid contents are shares of the total and follow the proportions.
    auto sieves = Blend(kInherited, 0.5, 0.5);
    const double even = sieves->SpecDeviation(0);
    // With a deviation of 0 the comparison below would hold for almost any calculation.
    ASSERT_GT(even, 0.0);
    sieves->SetProportion(0, 2.0);
    sieves->SetProportion(1, 2.0);
    EXPECT_NEAR(sieves->SpecDeviation(0), even, 1e-15);
    // kEnvelope has a water row. Proportions of 2.0 in place of 0.5 raise the water content
    // fourfold and so further above 0.07.
    auto water = Blend(kEnvelope, 0.5, 0.5);
    const double wet = water->SpecDeviation(0);
    water->SetProportion(0, 2.0);
    water->SetProportion(1, 2.0);
    EXPECT_GT(water->SpecDeviation(0), wet);
}

// The lowest deviation over every blend of a mix's constituents on a grid,
// found by setting the proportions one blend at a time.
double GridMinimum(CMix& mix, int steps)
{
    // Works for two or three constituents only. The mix is left at the last blend tried, so
    // callers fit a second mix and not this one.
    const int n = mix.GetConstituentCount();
    double best = std::numeric_limits<double>::max();
    for (int a = 0; a <= steps; ++a) {
        // With three constituents b stops at steps - a, which keeps the third share from going
        // below 0. With two, the loop runs once and the second share is what a leaves. Proportions
        // thus sum to 1 up to rounding.
        for (int b = 0; b <= (n == 3 ? steps - a : 0); ++b) {
            mix.SetProportion(0, a / double(steps));
            if (n == 2) {
                mix.SetProportion(1, 1.0 - a / double(steps));
            } else {
                mix.SetProportion(1, b / double(steps));
                mix.SetProportion(2, (steps - a - b) / double(steps));
            }
            best = std::min(best, mix.SpecDeviation(0));
        }
    }
    return best;
}

TEST_F(MixFit, TwoSamplesReachTheGridMinimum)
{
    auto grid = Blend(kWide);
    const double best = GridMinimum(*grid, 1000);
    auto mix = Blend(kWide, 0.95, 0.05);
    const double before = mix->SpecDeviation(0);
    // The start must be worse than the grid's best, or a fit that did nothing could pass.
    ASSERT_GT(before, best);
    mix->FitToSpec(0, 500, false, false, nullptr);
    // The fit is not bound to the grid and may end below its minimum, so only the upper side is
    // checked.
    EXPECT_LE(mix->SpecDeviation(0), best + 1e-3) << "grid minimum " << best;
    EXPECT_NEAR(mix->GetProportion(0) + mix->GetProportion(1), 1.0, 1e-12);
    EXPECT_TRUE(mix->IsModified());
}

TEST_F(MixFit, ANestedMixReachesTheGridMinimum)
{
    const kivtest::StoredMix three{ { { kInnerMix, 0.1 } }, { { kDrySample, 0.1 }, { kWetSample, 0.8 } }, {}, {}, {} };
    auto grid = Mix(three, kEnvelope);
    // 100 steps with three constituents are 5151 blends.
    const double best = GridMinimum(*grid, 100);
    auto mix = Mix(three, kEnvelope);
    ASSERT_GT(mix->SpecDeviation(0), best);
    mix->FitToSpec(0, 1000, false, false, nullptr);
    EXPECT_LE(mix->SpecDeviation(0), best + 1e-3) << "grid minimum " << best;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(mix->GetProportion(i), 0.0);
        EXPECT_LE(mix->GetProportion(i), 1.0);
    }
}

TEST_F(MixFit, OnlyUnlockedConstituentsMoveWhenAsked)
{
    auto mix = Mix({ { { kInnerMix, 0.5 } }, { { kDrySample, 0.25 }, { kWetSample, 0.25 } }, {}, {}, {} }, kWide);
    // Loading locks all constituents, so opening these two leaves only the contained mix fixed.
    mix->SetLock(1, false);
    mix->SetLock(2, false);
    mix->FitToSpec(0, 50, true, false, nullptr);
    // The comparison is exact because a locked proportion must not be touched, not even by
    // normalising. The two unlocked ones share the remaining 0.5.
    EXPECT_EQ(mix->GetProportion(0), 0.5);
    EXPECT_NEAR(mix->GetProportion(1) + mix->GetProportion(2), 0.5, 1e-12);
    EXPECT_NE(mix->GetProportion(1), 0.25);
}

TEST_F(MixFit, EverythingLockedMovesNothingAndMarksNothing)
{
    auto mix = Blend(kWide, 0.9, 0.1);
    ScriptedFitObserver observer;
    mix->FitToSpec(0, 100, true, false, &observer);
    // The first pass is still reported although nothing can move; after it the fit ends.
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1 }));
    EXPECT_EQ(mix->GetProportion(0), 0.9);
    EXPECT_FALSE(mix->IsModified());
}

TEST_F(MixFit, ProbesAloneMarkNothing)
{
    // Already inside the band and summing to 1: the probes move proportions
    // and put them back.
    auto mix = Blend(kNoRows, 0.5, 0.5);
    ScriptedFitObserver observer;
    mix->FitToSpec(0, 100, false, true, &observer);
    // Without rows the deviation is 0 for any blend, so no probe can improve it and the first pass
    // is the last.
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1 }));
    EXPECT_EQ(observer.refreshes, 1);
    EXPECT_FALSE(mix->IsModified());
}

TEST_F(MixFit, ASpecificationWithoutRowsEndsAfterOnePassNormalised)
{
    auto mix = Blend(kNoRows, 0.5, 0.5);
    // Set after loading, which would have normalised them. The sum is 0.8, so 0.2 becomes 0.25 and
    // 0.6 becomes 0.75.
    mix->SetProportion(0, 0.2);
    mix->SetProportion(1, 0.6);
    ScriptedFitObserver observer;
    mix->FitToSpec(0, 100, false, false, &observer);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1 }));
    EXPECT_EQ(observer.deviations, (std::vector<double>{ 0.0 }));
    EXPECT_NEAR(mix->GetProportion(0), 0.25, 1e-15);
    EXPECT_NEAR(mix->GetProportion(1), 0.75, 1e-15);
}

TEST_F(MixFit, StopsOnStopAtTheEndOfThePass)
{
    auto mix = Blend(kEnvelope, 0.9, 0.1);
    ScriptedFitObserver observer;
    bool runningDuringInput = false;
    observer.onInput = [&](int run) {
        // Noted inside the callback because the fit is over, and no longer running, once FitToSpec
        // returns.
        runningDuringInput = mix->IsFitRunning();
        if (run == 2)
            mix->CancelFit();
    };
    mix->FitToSpec(0, 100, false, false, &observer);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1, 2 }));
    EXPECT_TRUE(runningDuringInput);
    EXPECT_FALSE(mix->IsFitRunning());
    // A new fit clears the stop request.
    observer.onInput = nullptr;
    observer.passes.clear();
    // A stop request left over from the first fit would end this one before its third pass.
    mix->FitToSpec(0, 3, false, false, &observer);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1, 2, 3 }));
}

TEST_F(MixFit, EndsWhenAPassChangesLittle)
{
    auto mix = Blend(kWide, 0.9, 0.1);
    ScriptedFitObserver observer;
    // The pass limit is far above what the fit needs, so ending below it shows that the fit
    // stopped by itself.
    mix->FitToSpec(0, 32767, false, false, &observer);
    ASSERT_FALSE(observer.passes.empty());
    EXPECT_LT(observer.passes.back(), 32767);
}

TEST_F(MixFit, UnlinkingTheSpecificationDuringInputEndsTheFit)
{
    auto mix = Blend(kEnvelope, 0.9, 0.1);
    ScriptedFitObserver observer;
    // The callback removes the specification being fitted to, so the fit has to look the link up
    // again after input and end when it is gone.
    observer.onInput = [&](int run) {
        if (run == 1)
            mix->RemoveSpecAt(0);
    };
    mix->FitToSpec(0, 100, false, true, &observer);
    EXPECT_EQ(observer.passes, (std::vector<int>{ 1 }));
    EXPECT_EQ(mix->GetSpecList()->GetSize(), 0);
}

TEST_F(MixFit, RemovingAConstituentDuringInputIsSafe)
{
    auto mix = Mix({ { { kInnerMix, 0.4 } }, { { kDrySample, 0.3 }, { kWetSample, 0.3 } }, {}, {}, {} }, kEnvelope);
    ScriptedFitObserver observer;
    // kWetSample goes after the first pass, when the fit has already worked with three
    // constituents. The later passes must go by the new count and bring the remaining two back to
    // a sum of 1.
    observer.onInput = [&](int run) {
        if (run == 1)
            mix->RemoveConstituentAt(2);
    };
    mix->FitToSpec(0, 5, false, false, &observer);
    ASSERT_EQ(mix->GetConstituentCount(), 2);
    EXPECT_NEAR(mix->GetProportion(0) + mix->GetProportion(1), 1.0, 1e-12);
}

TEST_F(MixFit, AFitThatIsRunningIsNotStartedAgain)
{
    auto mix = Blend(kEnvelope, 0.9, 0.1);
    ScriptedFitObserver inner;
    ScriptedFitObserver observer;
    // The inner call is made in the callback of all three outer passes. It must return without a
    // pass of its own and leave the outer fit to run its full length.
    observer.onInput = [&](int) { mix->FitToSpec(0, 10, false, false, &inner); };
    mix->FitToSpec(0, 3, false, false, &observer);
    EXPECT_EQ(observer.passes.size(), 3u);
    EXPECT_TRUE(inner.passes.empty());
}

TEST_F(MixFit, NothingHappensForAnIndexThatIsNoLinkedSpecification)
{
    auto mix = Blend(kEnvelope, 0.2, 0.2);
    ScriptedFitObserver observer;
    mix->FitToSpec(1, 10, false, false, &observer);
    mix->FitToSpec(-1, 10, false, false, &observer);
    EXPECT_TRUE(observer.passes.empty());
    // The 0.5 comes from loading, which scaled 0.2 and 0.2; the two fits added nothing. Index 1 is
    // one past the only link.
    EXPECT_EQ(mix->GetProportion(0), 0.5);
}

TEST_F(MixFit, AConstituentWithoutSolidsBringsNoNotANumber)
{
    // A blend of kNoMassSample alone has no solids to divide by, while kFluidLimits asks for
    // shares of the solids. One quotient that is not a number would spread to the proportions
    // through normalising.
    auto mix = Mix({ {}, { { kNoMassSample, 0.5 }, { kDrySample, 0.5 } }, { { kWater, 0.0 } }, {}, {} }, kFluidLimits);
    mix->FitToSpec(0, 50, false, false, nullptr);
    for (int i = 0; i < mix->GetConstituentCount(); ++i)
        EXPECT_TRUE(std::isfinite(mix->GetProportion(i))) << i;
    EXPECT_TRUE(std::isfinite(mix->SpecDeviation(0)));
}


// The deviation straight from the mix's grading and fluid computations, row
// by row, as the fit's tables must reproduce it.
double DirectDeviation(CMix& mix, int nSpec)
{
    auto* spec = dynamic_cast<CSpec*>(mix.GetSpec(nSpec));
    double sum = 0.0;
    int rows = 0;
    // The row count runs on through both loops, because sieves and fluids share one mean.
    for (int k = 0; k < spec->GetSieveCount(); ++k, ++rows) {
        auto* sieve = dynamic_cast<ISieveSize*>(spec->GetSieve(k));
        // Excess() gives the squared distance from the band, 0 inside it, so the sum goes straight
        // under the root. An item that is no sieve size is looked up as -1.0.
        sum += CSpecBand(spec->GetSieveMax(k), spec->GetSieveMin(k))
                   .Excess(mix.ComputePercPassing(sieve ? sieve->GetSize() : -1.0));
    }
    for (int j = 0; j < spec->GetFluidCount(); ++j, ++rows) {
        const int32_t id = spec->GetFluid(j)->GetId();
        const double value = spec->GetFluidSpecType(j) == CSpec::PercentOfSolids
            ? mix.GetFluidContentDryBasis(id)
            : mix.GetFluidContent(id);
        sum += CSpecBand(spec->GetFluidMax(j), spec->GetFluidMin(j)).Excess(value);
    }
    // Without rows this would be 0 / 0; such a specification counts as met.
    return rows > 0 ? std::sqrt(sum / rows) : 0.0;
}

TEST_F(MixFit, TabledDeviationEqualsTheDirectOneOverRandomMixes)
{
    // The fixed seed gives the generator the same sequence on each run, so a failing trial can be
    // repeated.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> share(0.0, 1.2);
    std::bernoulli_distribution coin(0.5);
    const int32_t specs[] = { kEnvelope, kFluidLimits, kWide, kInherited };
    const int32_t samples[] = { kDrySample, kWetSample, kNoMassSample };
    const int32_t fluids[] = { kWater, kBitumen };
    int compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        kivtest::StoredMix stored;
        if (coin(random))
            stored.mixes.push_back({ kInnerMix, share(random), coin(random) });
        for (int32_t id : samples)
            if (coin(random))
                stored.samples.push_back({ id, share(random), coin(random) });
        for (int32_t id : fluids)
            if (coin(random))
                stored.fluids.push_back({ id, share(random) });
        // Mix() expects a mix that is not empty, so a draw that chose nothing is skipped.
        if (stored.mixes.empty() && stored.samples.empty() && stored.fluids.empty())
            continue;
        auto mix = Mix(stored, specs[trial % 4]);
        for (int probe = 0; probe < 3; ++probe) {
            // Set after loading, so the proportions keep their random sum and the comparison also
            // covers mixes that are not normalised.
            for (int i = 0; i < mix->GetConstituentCount(); ++i)
                mix->SetProportion(i, share(random));
            const double direct = DirectDeviation(*mix, 0);
            EXPECT_NEAR(mix->SpecDeviation(0), direct, 1e-15) << "trial " << trial;
            ++compared;
        }
        // A fit of the unlocked ones moves them by the same deviation.
        mix->SetLock(0, false);
        // Only constituent 0 is unlocked, so the fit may move that one alone. The check after it
        // shows that the deviation still agrees with the direct one once a fit has run.
        mix->FitToSpec(0, 3, true, false, nullptr);
        EXPECT_NEAR(mix->SpecDeviation(0), DirectDeviation(*mix, 0), 1e-15) << "trial " << trial;
    }
    // A trial that is not skipped adds 3, so at least 201 of the 300 must have been compared. This
    // keeps the test from passing on skipped trials.
    EXPECT_GT(compared, 600);
}

TEST_F(MixFit, AFlagChangedBetweenPassesIsSeenByTheNextPass)
{
    auto mix = Blend(kEnvelope, 0.5, 0.5);
    ScriptedFitObserver observer;
    std::vector<double> direct;
    observer.onInput = [&](int run) {
        // Recorded before the flag changes, so the first value belongs to the mix as the first
        // pass saw it and the later ones to the changed mix.
        direct.push_back(mix->SpecDeviation(0));
        if (run == 1)
            mix->SetIsDry(1, true); // the wet sample's water no longer counts
    };
    mix->FitToSpec(0, 3, false, false, &observer);
    // The size is asserted first because the first element is read below.
    ASSERT_EQ(observer.deviations.size(), 3u);
    // Each pass shows the deviation of the mix as it then stands.
    EXPECT_EQ(observer.deviations, direct);
    // Equal lists of zeros would prove nothing.
    EXPECT_GT(observer.deviations[0], 0.0);
}

} // namespace
