#include "model/CSpecBand.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct BandCase
{
    const char* name;
    double max;
    double min;
    double value;
    double excess;
};

class SpecBandExcess : public testing::TestWithParam<BandCase>
{
};

TEST_P(SpecBandExcess, HandComputed)
{
    const BandCase& c = GetParam();
    EXPECT_NEAR(CSpecBand(c.max, c.min).Excess(c.value), c.excess, 1e-15);
}

// Limits 0.2 to 0.6 give the band 0.32 to 0.48; only a lower limit of 0.9
// gives at least 0.93; only an upper limit of 0.1 at most 0.07.
const BandCase kBandCases[] = {
    { "AboveBand", 0.6, 0.2, 0.5, 0.02 * 0.02 },
    { "BelowBand", 0.6, 0.2, 0.3, 0.02 * 0.02 },
    { "InsideBand", 0.6, 0.2, 0.4, 0.0 },
    { "OnUpperEdge", 0.6, 0.2, 0.48, 0.0 },
    { "OnLowerEdge", 0.6, 0.2, 0.32, 0.0 },
    { "CrossedLimits", 0.2, 0.6, 0.4, 0.32 * 0.32 }, // "band" 0.72 .. 0.08: above its top
    { "LowerOnlyShort", -1.0, 0.9, 0.92, 0.01 * 0.01 },
    { "LowerOnlyMet", -1.0, 0.9, 0.95, 0.0 },
    { "UpperOnlyOver", 0.1, -1.0, 0.08, 0.01 * 0.01 },
    { "UpperOnlyMet", 0.1, -11.0, 0.05, 0.0 },
    { "NoLimits", -1.0, -1.0, 5.0, 0.0 },
    // A fluid share that cannot be computed (-1.0) lies below every limit.
    { "UncomputableBelowLower", -1.0, 0.05, -1.0, 1.335 * 1.335 },
    { "UncomputableUnderUpper", 0.1, -1.0, -1.0, 0.0 },
    { "UncomputableBelowBand", 0.1, 0.0, -1.0, 1.03 * 1.03 },
    { "ZeroLowerLimitIsSet", -1.0, 0.0, 0.0, 0.3 * 0.3 },
};

INSTANTIATE_TEST_SUITE_P(Rows, SpecBandExcess, testing::ValuesIn(kBandCases),
                         [](const testing::TestParamInfo<BandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpecBand, NotANumberAddsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CSpecBand(0.6, 0.2).Excess(nan), 0.0);
    EXPECT_EQ(CSpecBand(-1.0, 0.2).Excess(nan), 0.0);
}

TEST(SpecBand, BandEdges)
{
    const CSpecBand band(0.6, 0.2);
    EXPECT_TRUE(band.HasLower());
    EXPECT_TRUE(band.HasUpper());
    EXPECT_NEAR(band.Lower(), 0.32, 1e-15);
    EXPECT_NEAR(band.Upper(), 0.48, 1e-15);
    EXPECT_NEAR(CSpecBand(-1.0, 0.9).Lower(), 0.93, 1e-15);
    EXPECT_NEAR(CSpecBand(0.1, -1.0).Upper(), 0.07, 1e-15);
    EXPECT_FALSE(CSpecBand(-1.0, -1.0).HasLower());
}

} // namespace
