#include "FitDoubles.h"
#include "NearWholeProportions.h"
#include "model/CProportions.h"

#include <bit>
#include <iomanip>
#include <gtest/gtest.h>

namespace {

using kivtest::VectorProportions;

enum class Rule { Normalise, Equalise, ShareRemainder };

struct RescaleCase
{
    const char* name;
    Rule rule;
    std::vector<double> before;
    std::vector<bool> locks;
    std::vector<double> after;
};

class ProportionRescale : public testing::TestWithParam<RescaleCase>
{
};

TEST_P(ProportionRescale, HandComputed)
{
    const RescaleCase& c = GetParam();
    VectorProportions set(c.before, c.locks);
    switch (c.rule) {
    case Rule::Normalise: CProportions::Normalise(set); break;
    case Rule::Equalise: CProportions::Equalise(set); break;
    case Rule::ShareRemainder: CProportions::ShareRemainderAmongUnlocked(set); break;
    }
    ASSERT_EQ(set.values.size(), c.after.size());
    for (size_t i = 0; i < c.after.size(); ++i)
        EXPECT_NEAR(set.values[i], c.after[i], 1e-12) << i;
}

const RescaleCase kRescaleCases[] = {
    { "NormaliseScales", Rule::Normalise, { 0.2, 0.3 }, {}, { 0.4, 0.6 } },
    { "NormaliseZeroSumGivesFirstAll", Rule::Normalise, { 0.0, 0.0, 0.0 }, {}, { 1.0, 0.0, 0.0 } },
    { "NormaliseOppositeSignsSummingZero", Rule::Normalise, { 0.5, -0.5 }, {}, { 1.0, -0.5 } },
    { "NormaliseIgnoresLocks", Rule::Normalise, { 0.25, 0.25 }, { true, false }, { 0.5, 0.5 } },
    { "NormaliseEmpty", Rule::Normalise, {}, {}, {} },
    { "EqualiseThree", Rule::Equalise, { 0.9, 0.0, 0.1 }, {}, { 1.0 / 3, 1.0 / 3, 1.0 / 3 } },
    { "EqualiseIgnoresLocks", Rule::Equalise, { 0.7, 0.3 }, { true, true }, { 0.5, 0.5 } },
    { "EqualiseEmpty", Rule::Equalise, {}, {}, {} },
    // The unlocked pair shares the 0.5 left by the locked one: 0.2 : 0.6.
    { "ShareAmongUnlocked", Rule::ShareRemainder, { 0.5, 0.2, 0.6 }, { true, false, false },
      { 0.5, 0.125, 0.375 } },
    { "ShareAllLockedChangesNothing", Rule::ShareRemainder, { 0.2, 0.3 }, { true, true },
      { 0.2, 0.3 } },
    { "ShareUnlockedAtZeroChangesNothing", Rule::ShareRemainder, { 0.4, 0.0, 0.0 },
      { true, false, false }, { 0.4, 0.0, 0.0 } },
    { "ShareAllUnlockedNormalises", Rule::ShareRemainder, { 0.2, 0.3 }, {}, { 0.4, 0.6 } },
};

INSTANTIATE_TEST_SUITE_P(Rules, ProportionRescale, testing::ValuesIn(kRescaleCases),
                         [](const testing::TestParamInfo<RescaleCase>& info) {
                             return std::string(info.param.name);
                         });

// A sum a few units in the last place from 1 is 1: scaling it would only
// move the last bits, at every load of a stored mix.
class NearWholeSum : public testing::TestWithParam<kivtest::NearWholeCase>
{
};

TEST_P(NearWholeSum, IsKeptToTheBitOrScaled)
{
    const kivtest::NearWholeCase& c = GetParam();
    VectorProportions set(c.proportions);
    EXPECT_EQ(CProportions::IsWhole(CProportions::Sum(set)), c.kept);
    CProportions::Normalise(set);
    const std::vector<double> expected = kivtest::NormalisedProportions(c);
    ASSERT_EQ(set.values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(set.values[i]), std::bit_cast<uint64_t>(expected[i]))
            << i << ": " << std::setprecision(17) << set.values[i] << " for " << expected[i];
    if (!c.kept) {
        EXPECT_NE(set.values, c.proportions);
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, NearWholeSum, testing::ValuesIn(kivtest::kNearWholeCases),
                         [](const testing::TestParamInfo<kivtest::NearWholeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Proportions, SumOfAll)
{
    EXPECT_DOUBLE_EQ(CProportions::Sum(VectorProportions({ 0.25, 0.5, 0.125 })), 0.875);
    EXPECT_EQ(CProportions::Sum(VectorProportions({})), 0.0);
}

} // namespace
