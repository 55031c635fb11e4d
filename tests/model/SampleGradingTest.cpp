#include "model/CSample.h"
#include "tests/model/SampleTestKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using kivtest::CSizedTestSieve;

constexpr uint8_t kSource = 1;
enum : int32_t {
    k10mm = 101, k5mm = 102, k2mm = 103, k1mm = 104,
    k475a = 105, k475b = 106, k3mmElsewhere = 107, kUnknown = 199,
    kWater = 1, kBitumen = 2, kOil = 3,
};

class SampleGrading : public testing::Test
{
protected:
    kivtest::SampleTestKinds kinds{ { { k10mm, 10.0f }, { k5mm, 5.0f }, { k2mm, 2.0f },
                                      { k1mm, 1.0f }, { k475a, 4.75f }, { k475b, 4.75f },
                                      { k3mmElsewhere, 3.0f } } };

    // Gross mass 1100, one fluid of 100 (dry mass 1000), sieves of 10, 5, 2
    // and 1 mm retaining 200, 300, 250 and 150, added out of order.
    static std::unique_ptr<CSample> Worked()
    {
        auto sample = std::make_unique<CSample>(kSource, 0, true);
        sample->SetGrossMass(1100.0);
        sample->AddFluid(kWater, 100.0, CSample::NoColour);
        sample->AddSieve(k1mm, 150.0);
        sample->AddSieve(k10mm, 200.0);
        sample->AddSieve(k2mm, 250.0);
        sample->AddSieve(k5mm, 300.0);
        return sample;
    }
};

TEST_F(SampleGrading, WorkedSamplePerSieve)
{
    auto sample = Worked();
    ASSERT_EQ(sample->GetSieveCount(), 4);
    EXPECT_EQ(sample->GetSieve(0)->GetId(), k10mm);
    EXPECT_EQ(sample->GetMassRetained(0), 200.0);
    EXPECT_EQ(sample->GetDryMass(), 1000.0);
    EXPECT_TRUE(sample->IsGradingComputable());
    const double retained[] = { 0.2, 0.3, 0.25, 0.15 };
    const double passing[] = { 0.8, 0.5, 0.25, 0.1 };
    const int32_t ids[] = { k10mm, k5mm, k2mm, k1mm };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sample->GetFractionRetained(i), retained[i], 1e-12) << i;
        EXPECT_NEAR(sample->GetFractionPassing(i), passing[i], 1e-12) << i;
        EXPECT_NEAR(sample->GetFractionPassingBySieveId(ids[i]), passing[i], 1e-12) << i;
        EXPECT_EQ(sample->IndexOfSieve(ids[i]), i);
    }
    EXPECT_EQ(sample->GetFractionPassing(-1), 1.0);
    EXPECT_EQ(sample->GetMassPassing(1), 500.0);
    EXPECT_EQ(sample->GetMassPassing(-1), 1000.0);
    EXPECT_NEAR(sample->GetFluidFractionOfTotal(kWater), 100.0 / 1100.0, 1e-12);
    EXPECT_NEAR(sample->GetFluidFractionOfSolids(kWater), 0.1, 1e-12);
    EXPECT_EQ(sample->GetFluidFractionOfTotal(kOil), 0.0);
    EXPECT_EQ(sample->GetFluidFractionOfSolids(kOil), 0.0);
    EXPECT_NEAR(sample->GetDryFraction(), 1000.0 / 1100.0, 1e-12);
    EXPECT_NEAR(sample->GetFluidFraction(), 100.0 / 1100.0, 1e-12);
}

TEST_F(SampleGrading, WorkedSampleAtSizes)
{
    auto sample = Worked();
    const struct { double size, expected; } cases[] = {
        { 3.0, 0.36062676 }, { 7.0, 0.64562805 }, { 1.5, 0.18774438 }, { 0.75, 0.03774438 },
        { 0.5, 0.0 },        { 20.0, 1.0 },       { 5.0, 0.5 },        { -1.0, 0.0 },
        { 0.0, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(sample->GetFractionPassingAtSize(c.size), c.expected, 1e-8) << c.size;
    EXPECT_EQ(sample->GetFractionPassingAtSize(5.0), 0.5);
    // A sieve the sample does not have is answered at its size.
    EXPECT_NEAR(sample->GetFractionPassingBySieveId(k3mmElsewhere), 0.36062676, 1e-8);
    EXPECT_EQ(sample->GetFractionPassingBySieveId(kUnknown), 0.0);
}

// Gross 2000 with water 100 and bitumen 150: dry 1750; retained 350, 700,
// 437.5 and 175 on 10, 5, 2 and 1 mm, so 0.2, 0.4, 0.25 and 0.1.
TEST_F(SampleGrading, WaterAndBitumen)
{
    CSample sample(kSource, 0, true);
    sample.SetGrossMass(2000.0);
    sample.AddFluid(kWater, 100.0, CSample::NoColour);
    sample.AddFluid(kBitumen, 150.0, CSample::NoColour);
    sample.AddSieve(k10mm, 350.0);
    sample.AddSieve(k5mm, 700.0);
    sample.AddSieve(k2mm, 437.5);
    sample.AddSieve(k1mm, 175.0);
    EXPECT_EQ(sample.GetTotalFluidMass(), 250.0);
    EXPECT_EQ(sample.GetDryMass(), 1750.0);
    EXPECT_NEAR(sample.GetDryFraction(), 0.875, 1e-12);
    EXPECT_NEAR(sample.GetFluidFraction(), 0.125, 1e-12);
    EXPECT_NEAR(sample.GetFluidFractionOfTotal(kWater), 0.05, 1e-12);
    EXPECT_NEAR(sample.GetFluidFractionOfSolids(kWater), 100.0 / 1750.0, 1e-12);
    EXPECT_NEAR(sample.GetFluidFractionOfTotal(kBitumen), 0.075, 1e-12);
    EXPECT_NEAR(sample.GetFluidFractionOfSolids(kBitumen), 150.0 / 1750.0, 1e-12);
    const double passing[] = { 0.8, 0.4, 0.15, 0.05 };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sample.GetFractionPassing(i), passing[i], 1e-12) << i;
    // Between 5 and 2 mm, and beyond both ends.
    const double perDecade52 = 0.25 / std::log10(2.5);
    EXPECT_NEAR(sample.GetFractionPassingAtSize(3.0), 0.15 + perDecade52 * std::log10(1.5), 1e-12);
    EXPECT_NEAR(sample.GetFractionPassingAtSize(12.0), 0.8 + 0.4 * std::log10(1.2) / std::log10(2.0), 1e-12);
    EXPECT_NEAR(sample.GetFractionPassingAtSize(0.8), 0.05 + 0.1 * std::log10(0.8) / std::log10(2.0), 1e-12);
    EXPECT_EQ(sample.GetFractionPassingAtSize(0.3), 0.0);
}

// Entered as percentages: the wizard derived masses out of 100 and set the
// flag; no computation reads it.
TEST_F(SampleGrading, PresievedSample)
{
    CSample sample(kSource, 0, true);
    sample.SetPresieved(true);
    sample.SetGrossMass(100.0);
    sample.AddSieve(k5mm, 30.0);
    sample.AddSieve(k10mm, 10.0);
    sample.AddSieve(k1mm, 20.0);
    sample.AddSieve(k2mm, 40.0);
    EXPECT_TRUE(sample.IsPresieved());
    const double passing[] = { 0.9, 0.6, 0.2, 0.0 };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sample.GetFractionPassing(i), passing[i], 1e-12) << i;
    EXPECT_NEAR(sample.GetFractionPassingAtSize(1.5), 0.2 * std::log10(1.5) / std::log10(2.0), 1e-12);
    auto copy = sample.Clone();
    EXPECT_TRUE(static_cast<CSample&>(*copy).IsPresieved());
}

TEST_F(SampleGrading, OneSieveAndNoSieve)
{
    CSample one(kSource, 0, true);
    one.SetGrossMass(1000.0);
    one.AddSieve(k475a, 400.0);
    EXPECT_NEAR(one.GetFractionPassingAtSize(4.75), 0.6, 1e-12);
    EXPECT_NEAR(one.GetFractionPassingAtSize(4.75 + 5e-6), 0.6, 1e-12);
    EXPECT_EQ(one.GetFractionPassingAtSize(4.0), 0.0);

    CSample none(kSource, 0, true);
    none.SetGrossMass(1000.0);
    for (double size : { 0.075, 4.75, 100.0 })
        EXPECT_EQ(none.GetFractionPassingAtSize(size), 0.0);
}

TEST_F(SampleGrading, SieveOfTheSameSizeIsNotAddedTwice)
{
    CSample sample(kSource, 0, true);
    sample.SetGrossMass(1000.0);
    sample.AddSieve(k475a, 100.0);
    sample.AddSieve(k475b, 200.0);
    sample.AddSieve(k475a, 300.0);
    ASSERT_EQ(sample.GetSieveCount(), 1);
    EXPECT_EQ(sample.GetSieve(0)->GetId(), k475a);
    EXPECT_EQ(sample.GetMassRetained(0), 100.0);
}

// A sieve whose size cannot be read is kept with its mass (it sorts last),
// and two such sieves are not taken for one another.
TEST_F(SampleGrading, SievesOfUnknownSizeAreKept)
{
    CSample sample(kSource, 0, true);
    sample.SetGrossMass(1000.0);
    sample.AddSieve(198, 50.0);
    sample.AddSieve(k5mm, 300.0);
    sample.AddSieve(kUnknown, 60.0);
    sample.AddSieve(k2mm, 250.0);
    ASSERT_EQ(sample.GetSieveCount(), 4);
    EXPECT_EQ(sample.GetSieve(0)->GetId(), k5mm);
    EXPECT_EQ(sample.GetSieve(1)->GetId(), k2mm);
    EXPECT_EQ(sample.GetMassRetained(2) + sample.GetMassRetained(3), 110.0);
    EXPECT_NEAR(sample.GetFractionPassing(3), 0.34, 1e-12);
    EXPECT_NEAR(sample.GetFractionPassingAtSize(2.0), 0.45, 1e-12);
    EXPECT_EQ(sample.GetSieveSize(kUnknown), -1.0);
}

// No mass yet, or fluids as heavy as the whole sample: nothing is
// computable, and no reader gives a NaN or an infinity.
TEST_F(SampleGrading, DryMassNotAboveZero)
{
    const struct { const char* name; double gross, water; } cases[] = {
        { "no mass yet", 0.0, 0.0 },
        { "all fluid", 1000.0, 1000.0 },
        { "more fluid than mass", 1000.0, 1200.0 },
    };
    for (const auto& c : cases) {
        CSample sample(kSource, 0, true);
        sample.SetGrossMass(c.gross);
        sample.AddFluid(kWater, c.water, CSample::NoColour);
        sample.AddSieve(k10mm, 200.0);
        sample.AddSieve(k5mm, 300.0);
        EXPECT_FALSE(sample.IsGradingComputable()) << c.name;
        std::vector<double> values = {
            sample.GetFractionRetained(0),        sample.GetFractionPassing(1),
            sample.GetFractionPassingBySieveId(k5mm),
            sample.GetFractionPassingBySieveId(k3mmElsewhere),
            sample.GetFractionPassingAtSize(7.0), sample.GetFractionPassingAtSize(20.0),
            sample.GetFluidFractionOfSolids(kWater), sample.GetFluidFractionOfTotal(kWater),
            sample.GetDryFraction(),              sample.GetFluidFraction(),
        };
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(std::isfinite(values[i])) << c.name << " value " << i;
        EXPECT_EQ(sample.GetFractionRetained(0), 0.0) << c.name;
        EXPECT_EQ(sample.GetFractionPassing(1), 0.0) << c.name;
        EXPECT_EQ(sample.GetFractionPassing(-1), 1.0) << c.name;
        EXPECT_EQ(sample.GetFractionPassingAtSize(7.0), 0.0) << c.name;
        EXPECT_EQ(sample.GetFluidFractionOfSolids(kWater), 0.0) << c.name;
        EXPECT_EQ(sample.GetDryFraction(), 0.0) << c.name;
        EXPECT_EQ(sample.GetFluidFraction(), c.gross > 0.0 ? 1.0 : 0.0) << c.name;
    }
}

// Each operation that changes what the grading depends on empties the
// caches; nothing else does. The by-id cache is seen through the header
// reads of a sieve the sample does not have, the by-size cache and the
// answer kept for the sizes last asked through a sieve size changed behind
// the sample's back (5 mm becomes 6 mm).
struct CacheCase
{
    const char* name;
    std::function<void(CSample&)> operation;
    bool empties;
};

class SampleCacheInvalidation : public SampleGrading, public testing::WithParamInterface<CacheCase>
{
};

TEST_P(SampleCacheInvalidation, EmptiesBothCachesOrNeither)
{
    auto sample = Worked();
    sample->AddSpec(500);
    sample->AddFluid(kOil, 0.0, CSample::NoColour);
    const double byIdBefore = sample->GetFractionPassingBySieveId(k3mmElsewhere);
    const double atSizeBefore = sample->GetFractionPassingAtSize(7.0);
    const std::vector<double> sizes{ 7.0, 3.0 };
    const std::vector<double> atSizesBefore = sample->GetFractionsPassingAtSizes(sizes);
    int reads = CSizedTestSieve::HeaderLoads();
    EXPECT_EQ(sample->GetFractionPassingBySieveId(k3mmElsewhere), byIdBefore);
    EXPECT_EQ(CSizedTestSieve::HeaderLoads(), reads) << "answered from the cache";

    CSizedTestSieve::Sizes()[k5mm] = 6.0f;
    GetParam().operation(*sample);
    reads = CSizedTestSieve::HeaderLoads();
    sample->GetFractionPassingBySieveId(k3mmElsewhere);
    EXPECT_EQ(CSizedTestSieve::HeaderLoads() > reads, GetParam().empties);
    const double atSizeAfter = sample->GetFractionPassingAtSize(7.0);
    EXPECT_EQ(atSizeAfter != atSizeBefore, GetParam().empties) << atSizeBefore << " " << atSizeAfter;
    EXPECT_EQ(sample->GetFractionsPassingAtSizes(sizes) != atSizesBefore, GetParam().empties);
    EXPECT_EQ(sample->GetFractionsPassingAtSizes(sizes).front(), atSizeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SampleCacheInvalidation,
    testing::Values(
        CacheCase{ "SortSieves", [](CSample& s) { s.SortSieves(); }, true },
        CacheCase{ "SetMassRetained", [](CSample& s) { s.SetMassRetained(3, 150.5); }, true },
        CacheCase{ "SetMassRetainedWithin1e5", [](CSample& s) { s.SetMassRetained(3, 150.000001); }, false },
        CacheCase{ "SetFluidMass", [](CSample& s) { s.SetFluidMass(0, 99.0); }, true },
        CacheCase{ "SetFluidMassWithin1e5", [](CSample& s) { s.SetFluidMass(0, 100.000001); }, false },
        CacheCase{ "SetGrossMass", [](CSample& s) { s.SetGrossMass(1101.0); }, true },
        CacheCase{ "SetGrossMassWithin1e5", [](CSample& s) { s.SetGrossMass(1100.000001); }, false },
        CacheCase{ "AddSieve", [](CSample& s) { s.AddSieve(k475a, 0.0); }, true },
        CacheCase{ "AddSieveAlreadyHeld", [](CSample& s) { s.AddSieve(k10mm, 5.0); }, false },
        CacheCase{ "RemoveSieve", [](CSample& s) { s.RemoveSieve(k1mm); }, true },
        CacheCase{ "RemoveSieveAt", [](CSample& s) { s.RemoveSieveAt(3); }, true },
        CacheCase{ "RemoveAbsentSieve", [](CSample& s) { s.RemoveSieve(kUnknown); }, false },
        CacheCase{ "AddSpec", [](CSample& s) { s.AddSpec(501); }, true },
        CacheCase{ "AddSpecAlreadyHeld", [](CSample& s) { s.AddSpec(500); }, false },
        CacheCase{ "RemoveSpec", [](CSample& s) { s.RemoveSpec(500); }, true },
        CacheCase{ "RemoveSpecAt", [](CSample& s) { s.RemoveSpecAt(0); }, true },
        CacheCase{ "AddFluid", [](CSample& s) { s.AddFluid(9, 0.0, CSample::NoColour); }, true },
        CacheCase{ "RemoveFluid", [](CSample& s) { s.RemoveFluid(kOil); }, true },
        CacheCase{ "RemoveFluidAt", [](CSample& s) { s.RemoveFluidAt(1); }, true },
        CacheCase{ "SwapFluids", [](CSample& s) { s.SwapFluids(0, 1); }, true },
        CacheCase{ "SetDetailsModified", [](CSample& s) { s.SetDetailsModified(true); }, true },
        CacheCase{ "SetDetailsModifiedFalse", [](CSample& s) { s.SetDetailsModified(false); }, false },
        CacheCase{ "SetCost", [](CSample& s) { s.SetCost(12.5); }, false },
        CacheCase{ "SetPresieved", [](CSample& s) { s.SetPresieved(true); }, false },
        CacheCase{ "SetName", [](CSample& s) { s.SetName(QStringLiteral("other")); }, false },
        CacheCase{ "GetFluidColour", [](CSample& s) { s.GetFluidColour(0); }, false }),
    [](const testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

} // namespace
