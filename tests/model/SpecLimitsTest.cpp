#include "model/CSpec.h"

#include <gtest/gtest.h>

namespace {

constexpr double U = CSpec::UnsetLimit;

// Stored limits of sieves in size order, largest first, and the effective
// limits they give.
struct LimitCase
{
    const char* name;
    QList<double> max;
    QList<double> min;
    QList<double> effectiveMax;
    QList<double> effectiveMin;
};

class SpecLimitResolution : public testing::TestWithParam<LimitCase>
{
};

TEST_P(SpecLimitResolution, ResolvesFromTheNeighbours)
{
    const LimitCase& c = GetParam();
    const QList<double> storedMax = c.max;
    const QList<double> storedMin = c.min;
    QList<double> effectiveMax, effectiveMin;
    CSpec::ResolveSieveLimits(c.max, c.min, effectiveMax, effectiveMin);
    EXPECT_EQ(effectiveMax, c.effectiveMax);
    EXPECT_EQ(effectiveMin, c.effectiveMin);
    EXPECT_EQ(c.max, storedMax);
    EXPECT_EQ(c.min, storedMin);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecLimitResolution,
    testing::Values(
        LimitCase{ "FirstUnset", { U, 0.9, 0.6 }, { U, 0.7, 0.2 }, { 1.0, 0.9, 0.6 }, { 0.7, 0.7, 0.2 } },
        LimitCase{ "LastUnset", { 1.0, 0.9, U }, { 0.8, 0.5, U }, { 1.0, 0.9, 0.9 }, { 0.8, 0.5, 0.0 } },
        LimitCase{ "MiddleUnset", { 1.0, U, U, 0.6 }, { U, U, 0.4, U },
                   { 1.0, 1.0, 1.0, 0.6 }, { 0.4, 0.4, 0.4, 0.0 } },
        LimitCase{ "AllUnset", { U, U, U }, { U, U, U }, { 1.0, 1.0, 1.0 }, { 0.0, 0.0, 0.0 } },
        LimitCase{ "NearlyUnset", { -11.000001, 0.5 }, { 0.1, -10.999999 }, { 1.0, 0.5 }, { 0.1, 0.0 } },
        LimitCase{ "Crossed", { 0.3 }, { 0.5 }, { 0.5 }, { 0.3 } },
        // An unset side is never exchanged.
        LimitCase{ "HalfSetNotCrossed", { 0.3, 0.2 }, { U, 0.1 }, { 0.3, 0.2 }, { 0.1, 0.1 } },
        // A crossed pair gives its larger value to the unset sieve below it.
        LimitCase{ "InheritsFromCrossed", { 0.3, U }, { 0.5, U }, { 0.5, 0.5 }, { 0.3, 0.0 } },
        // Crossed only through inherited values: 8 mm's lower limit comes
        // from 4 mm (0.5 above its upper 0.3), and 4 mm's upper from 8 mm.
        LimitCase{ "CrossedThroughInheritance", { 0.3, U }, { U, 0.5 }, { 0.5, 0.5 }, { 0.3, 0.5 } },
        LimitCase{ "LeftCrossedByWhatItInherits", { 0.3, 0.6 }, { U, 0.5 }, { 0.5, 0.6 }, { 0.3, 0.5 } },
        LimitCase{ "NoSieves", {}, {}, {}, {} }),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

} // namespace
