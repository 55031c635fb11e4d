#include "model/CGradingCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Sieves of 10, 5, 2 and 1 mm retaining 200, 300, 250 and 150 of a dry mass
// of 1000.
const std::vector<double> kSizes{ 10.0, 5.0, 2.0, 1.0 };
const std::vector<double> kMasses{ 200.0, 300.0, 250.0, 150.0 };

CGradingCurve WorkedCurve(double dryMass = 1000.0)
{
    return CGradingCurve(kSizes, kMasses, dryMass);
}

TEST(GradingCurve, FractionsRetainedAndPassingPerSieve)
{
    const CGradingCurve curve = WorkedCurve();
    const double retained[] = { 0.2, 0.3, 0.25, 0.15 };
    const double passing[] = { 0.8, 0.5, 0.25, 0.1 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(*curve.FractionRetained(i), retained[i], 1e-12) << i;
        EXPECT_NEAR(*curve.FractionPassing(i), passing[i], 1e-12) << i;
    }
    EXPECT_EQ(*curve.FractionPassing(-1), 1.0);
    EXPECT_EQ(curve.MassPassing(1), 500.0);
    EXPECT_EQ(curve.MassPassing(-1), 1000.0);
}

TEST(GradingCurve, FractionsAreNotClamped)
{
    const std::vector<double> masses{ 700.0, 600.0 };
    const std::vector<double> sizes{ 5.0, 2.0 };
    const CGradingCurve curve(sizes, masses, 1000.0);
    EXPECT_NEAR(*curve.FractionPassing(1), -0.3, 1e-12);
    // Only the value at a size is clamped.
    EXPECT_EQ(curve.FractionPassingAtSize(2.0), 0.0);
}

struct AtSizeCase
{
    const char* name;
    double size;
    double expected;
};

class GradingCurveAtSize : public testing::TestWithParam<AtSizeCase>
{
};

TEST_P(GradingCurveAtSize, WorkedValue)
{
    EXPECT_NEAR(WorkedCurve().FractionPassingAtSize(GetParam().size), GetParam().expected, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedSample, GradingCurveAtSize,
    testing::Values(AtSizeCase{ "Between5And2", 3.0, 0.36062676 },
                    AtSizeCase{ "Between10And5", 7.0, 0.64562805 },
                    AtSizeCase{ "Between2And1", 1.5, 0.18774438 },
                    AtSizeCase{ "BelowSmallestExtrapolated", 0.75, 0.03774438 },
                    AtSizeCase{ "BelowSmallestClampedToZero", 0.5, 0.0 },
                    AtSizeCase{ "AboveLargestClampedToOne", 20.0, 1.0 },
                    AtSizeCase{ "AboveLargestExtrapolated", 12.0, 0.8 + 0.3 * std::log10(1.2) / std::log10(2.0) },
                    AtSizeCase{ "OnASieve", 5.0, 0.5 },
                    AtSizeCase{ "OnTheLargestSieve", 10.0, 0.8 },
                    AtSizeCase{ "OnTheSmallestSieve", 1.0, 0.1 },
                    AtSizeCase{ "UnknownSieveSize", -1.0, 0.0 },
                    AtSizeCase{ "Zero", 0.0, 0.0 }),
    [](const testing::TestParamInfo<AtSizeCase>& info) { return std::string(info.param.name); });

TEST(GradingCurve, OnASieveIsExact)
{
    EXPECT_EQ(WorkedCurve().FractionPassingAtSize(5.0), 0.5);
}

TEST(GradingCurve, ChoosesTheSievesAroundASize)
{
    const CGradingCurve curve = WorkedCurve();
    struct { double size; int upper; int lower; } cases[] = {
        { 3.0, 1, 2 },   // between 5 and 2
        { 5.0, 1, 2 },   // on a sieve: it is the upper one
        { 0.75, 2, 3 },  // below the smallest: the two smallest
        { 1.0, 2, 3 },
        { 20.0, 0, 1 },  // above the largest: the two largest
        { 10.0, 0, 1 },
    };
    for (const auto& c : cases) {
        const CGradingCurve::Bracket b = curve.ChooseBracket(c.size);
        EXPECT_EQ(b.upper, c.upper) << c.size;
        EXPECT_EQ(b.lower, c.lower) << c.size;
    }
}

TEST(GradingCurve, OneSieveAnswersOnlyAtItsOwnSize)
{
    const std::vector<double> sizes{ static_cast<double>(4.75f) };
    const std::vector<double> masses{ 400.0 };
    const CGradingCurve curve(sizes, masses, 1000.0);
    EXPECT_NEAR(curve.FractionPassingAtSize(4.75), 0.6, 1e-12);
    EXPECT_NEAR(curve.FractionPassingAtSize(4.75 + 5e-6), 0.6, 1e-12);
    EXPECT_EQ(curve.FractionPassingAtSize(4.76), 0.0);
    EXPECT_EQ(curve.FractionPassingAtSize(1.0), 0.0);
}

TEST(GradingCurve, NoSieveGivesZeroEverywhere)
{
    const CGradingCurve curve({}, {}, 1000.0);
    EXPECT_EQ(curve.FractionPassingAtSize(1.0), 0.0);
    EXPECT_EQ(curve.FractionPassingAtSize(100.0), 0.0);
}

TEST(GradingCurve, EqualSizesGiveTheLowerValue)
{
    EXPECT_EQ(CGradingCurve::InterpolateOnLogSize(3.0, 2.0, 0.9, 2.0, 0.4), 0.4);
}

// A dry mass of zero or below (no masses entered yet, or fluids as heavy as
// the whole sample) leaves the fractions not computable; nothing NaN or
// infinite comes out of any reader.
TEST(GradingCurve, DryMassNotAboveZeroIsNotComputable)
{
    for (double dry : { 0.0, -50.0, std::numeric_limits<double>::quiet_NaN() }) {
        const CGradingCurve curve = WorkedCurve(dry);
        EXPECT_FALSE(curve.IsComputable()) << dry;
        EXPECT_FALSE(curve.FractionRetained(0).has_value()) << dry;
        EXPECT_FALSE(curve.FractionPassing(2).has_value()) << dry;
        EXPECT_EQ(*curve.FractionPassing(-1), 1.0);
        for (double size : { 0.5, 3.0, 5.0, 20.0 })
            EXPECT_EQ(curve.FractionPassingAtSize(size), 0.0) << dry << " at " << size;
    }
}

TEST(GradingCurve, ClampTurnsEverythingIntoAFraction)
{
    EXPECT_EQ(CGradingCurve::Clamp(1.1), 1.0);
    EXPECT_EQ(CGradingCurve::Clamp(-0.1), 0.0);
    EXPECT_EQ(CGradingCurve::Clamp(0.25), 0.25);
    EXPECT_EQ(CGradingCurve::Clamp(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(CGradingCurve::Clamp(std::numeric_limits<double>::infinity()), 1.0);
}

// A sieve whose size could not be read sorts last with size -1: its mass
// still counts, but the interpolation runs through the known sieves only.
TEST(GradingCurve, UnknownSieveSizeTakesNoPartInTheInterpolation)
{
    const std::vector<double> sizes{ 5.0, 2.0, -1.0 };
    const std::vector<double> masses{ 300.0, 250.0, 100.0 };
    const CGradingCurve curve(sizes, masses, 1000.0);
    EXPECT_EQ(curve.GetKnownSieveCount(), 2);
    EXPECT_NEAR(*curve.FractionPassing(2), 0.35, 1e-12);
    EXPECT_NEAR(curve.FractionPassingAtSize(2.0), 0.45, 1e-12);
    EXPECT_NEAR(curve.FractionPassingAtSize(3.0), 0.45 + 0.25 * std::log10(1.5) / std::log10(2.5), 1e-12);
    const double below = 0.45 + 0.25 * std::log10(1.0 / 2.0) / std::log10(2.5);
    EXPECT_NEAR(curve.FractionPassingAtSize(1.0), below, 1e-12);

    const std::vector<double> one{ 5.0, -1.0 };
    EXPECT_NEAR(CGradingCurve(one, masses, 1000.0).FractionPassingAtSize(5.0), 0.7, 1e-12);
    EXPECT_EQ(CGradingCurve(one, masses, 1000.0).FractionPassingAtSize(-1.0), 0.0);
}

} // namespace
