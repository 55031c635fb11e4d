#include "panes/SpreadProportion.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

// Proportions and locks as a table.
struct Blend
{
    std::vector<double> p;
    std::vector<bool> locked;

    int GetConstituentCount() const { return int(p.size()); }
    double GetProportion(int i) const { return p[size_t(i)]; }
    void SetProportion(int i, double value) { p[size_t(i)] = value; }
    bool GetLock(int i) const { return locked[size_t(i)]; }
};

struct SpreadCase
{
    const char* name;
    std::vector<double> before;
    std::vector<bool> locked;
    int row;
    double target;
    std::vector<double> after;
    double given;
};

class SpreadProportionCase : public testing::TestWithParam<SpreadCase>
{
};

TEST_P(SpreadProportionCase, GivesTheDifferenceToTheUnlockedOthers)
{
    const SpreadCase& c = GetParam();
    Blend blend{ c.before, c.locked };
    const double given = SpreadProportion(blend, c.row, c.target);
    EXPECT_NEAR(given, c.given, 1e-12);
    ASSERT_EQ(blend.p.size(), c.after.size());
    for (size_t i = 0; i < c.after.size(); ++i)
        EXPECT_NEAR(blend.p[i], c.after[i], 1e-12) << "constituent " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpreadProportionCase,
    testing::Values(
        SpreadCase{ "TwoHalvesOneTo80", { 0.5, 0.5 }, { false, false }, 0, 0.8, { 0.8, 0.2 }, 0.8 },
        SpreadCase{ "ThirdLockedFirstTo90", { 0.5, 0.3, 0.2 }, { false, false, true }, 0, 0.9,
                    { 0.8, 0.0, 0.2 }, 0.8 },
        SpreadCase{ "AllOthersLocked", { 0.5, 0.3, 0.2 }, { false, true, true }, 0, 0.9,
                    { 0.5, 0.3, 0.2 }, 0.5 },
        SpreadCase{ "ShrinkingInEqualShares", { 0.6, 0.2, 0.2 }, { false, false, false }, 0, 0.3,
                    { 0.3, 0.35, 0.35 }, 0.3 },
        SpreadCase{ "ShrinkingCappedAtOne", { 0.1, 0.95, 0.0 }, { false, false, true }, 0, 0.0,
                    { 0.05, 1.0, 0.0 }, 0.05 },
        SpreadCase{ "OthersAtTinyProportions", { 0.5, 1e-6, 1e-300 }, { false, false, false }, 0,
                    0.9, { 0.5 + 1e-6 + 1e-300, 0.0, 0.0 }, 0.5 + 1e-6 },
        SpreadCase{ "TargetClampedToOne", { 0.5, 0.5 }, { false, false }, 1, 7.0, { 0.0, 1.0 }, 1.0 },
        SpreadCase{ "TargetClampedToZero", { 0.5, 0.5 }, { false, false }, 1, -3.0, { 1.0, 0.0 }, 0.0 },
        SpreadCase{ "ACutShareStaysCutForTheRound", { 0.2, 0.05, 0.75 }, { false, false, false }, 0,
                    0.5, { 0.5, 0.0, 0.5 }, 0.5 }),
    [](const testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

// Over random blends: the sum kept, the locks kept, every proportion in
// 0..1, and at most one round more than there are constituents.
TEST(SpreadProportionRandom, KeepsTheSumAndTheLocks)
{
    std::mt19937 random(20261224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 5000; ++trial) {
        const int n = std::uniform_int_distribution<int>(2, 12)(random);
        Blend blend;
        for (int i = 0; i < n; ++i) {
            blend.p.push_back(unit(random));
            blend.locked.push_back(unit(random) < 0.3);
        }
        const double total = std::accumulate(blend.p.begin(), blend.p.end(), 0.0);
        for (double& p : blend.p)
            p /= total;
        const int row = std::uniform_int_distribution<int>(0, n - 1)(random);
        const Blend before = blend;
        int rounds = 0;
        SpreadProportion(blend, row, unit(random), &rounds);
        const double sum = std::accumulate(blend.p.begin(), blend.p.end(), 0.0);
        EXPECT_NEAR(sum, 1.0, 1e-9) << "trial " << trial;
        EXPECT_LE(rounds, n + 1) << "trial " << trial;
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(blend.p[size_t(i)], 0.0);
            EXPECT_LE(blend.p[size_t(i)], 1.0);
            if (i != row && before.locked[size_t(i)]) {
                EXPECT_EQ(blend.p[size_t(i)], before.p[size_t(i)]) << "a locked one moved";
            }
        }
        if (HasFailure())
            return;
    }
}

} // namespace
