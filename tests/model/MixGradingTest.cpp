#include "tests/model/MixFixture.h"

#include <functional>
#include <limits>

namespace {

using kivtest::MixFixture;

// Expected values are worked by hand from the fixture's samples: kDrySample
// passes 0.8 at 5 mm and 0.2 at 1 mm, kWetSample 0.5 and 0.05 with a dry
// fraction of 10/11. At 3 mm each sample interpolates on the logarithm of the
// size between its 5 mm and 2 mm values: 0.5 + 0.3 x log(1.5)/log(2.5) for
// kDrySample, 0.2 + the same for kWetSample.
const double kLogStep = 0.3 * std::log10(1.5) / std::log10(2.5);

struct GradingCase
{
    const char* name;
    std::function<void(MixFixture&, CMix&)> build;
    double dryFraction;
    double passing5mm;
    double passing1mm;
    double passing3mm;
    double water;
    double waterOfSolids;
    double bitumen;
    double cost;
    std::vector<int32_t> fluidsPresent;
};

class MixGrading : public MixFixture, public testing::WithParamInterface<GradingCase>
{
};

TEST_P(MixGrading, HandComputed)
{
    const GradingCase& c = GetParam();
    auto mix = NewMix();
    c.build(*this, *mix);
    EXPECT_NEAR(mix->GetDryFraction(), c.dryFraction, 1e-12);
    EXPECT_NEAR(mix->GetFluidFraction(), 1.0 - c.dryFraction, 1e-12);
    EXPECT_NEAR(mix->GetFractionPassingBySieveId(k5mm), c.passing5mm, 1e-12);
    EXPECT_NEAR(mix->GetFractionPassingBySieveId(k1mm), c.passing1mm, 1e-12);
    EXPECT_NEAR(mix->ComputePercPassing(5.0), c.passing5mm, 1e-7);
    EXPECT_NEAR(mix->ComputePercPassing(3.0), c.passing3mm, 1e-7);
    EXPECT_NEAR(mix->GetFluidContent(kWater), c.water, 1e-12);
    EXPECT_NEAR(mix->GetFluidContentDryBasis(kWater), c.waterOfSolids, 1e-12);
    EXPECT_NEAR(mix->GetFluidContent(kBitumen), c.bitumen, 1e-12);
    EXPECT_NEAR(mix->GetCost(), c.cost, 1e-12);
    std::vector<int32_t> present;
    for (int i = 0; i < mix->CollectFluids()->GetSize(); ++i)
        present.push_back(mix->CollectFluids()->GetAt(i)->GetId());
    EXPECT_EQ(present, c.fluidsPresent);
}

const GradingCase kGradingCases[] = {
    // D = 0.6 + 0.4 x 10/11 = 10.6/11; at 5 mm (0.48 + 0.4 x 10/11 x 0.5) / D
    // = 7.28/10.6; water 0.4 x 1/11, of the solids 0.4/10.6.
    { "TwoSamples",
      [](MixFixture&, CMix& m) {
          m.AddSample(MixFixture::kDrySample, 0.6, CMix::NoColour, false);
          m.AddSample(MixFixture::kWetSample, 0.4, CMix::NoColour, false);
      },
      10.6 / 11, 7.28 / 10.6, 1.52 / 10.6, (0.6 * (0.5 + kLogStep) * 11 + 4 * (0.2 + kLogStep)) / 10.6,
      0.4 / 11, 0.4 / 10.6, 0.0, 0.6 * 10 + 0.4 * 20, { MixFixture::kWater } },
    // The sample holds no water: its grading, water 0.1 of the total and
    // 0.1/0.9 of the solids; cost 0.9 x 10 + 0.1 x 0.5.
    { "SampleAndWater",
      [](MixFixture&, CMix& m) {
          m.AddSample(MixFixture::kDrySample, 0.9, CMix::NoColour, false);
          m.AddFluid(MixFixture::kWater, 0.1, CMix::NoColour);
      },
      0.9, 0.8, 0.2, 0.5 + kLogStep, 0.1, 0.1 / 0.9, 0.0, 9.05, { MixFixture::kWater } },
    // "Exclude Fluids" on the wet sample: its whole 0.4 counts as solids and
    // it brings no water.
    { "WetSampleExcluded",
      [](MixFixture&, CMix& m) {
          m.AddSample(MixFixture::kDrySample, 0.6, CMix::NoColour, false);
          m.AddSample(MixFixture::kWetSample, 0.4, CMix::NoColour, true);
      },
      1.0, 0.68, 0.14, 0.6 * (0.5 + kLogStep) + 0.4 * (0.2 + kLogStep), 0.0, 0.0, 0.0, 14.0, {} },
    // kInnerMix has D = 0.8 x 10/11 = 8/11, water 0.8/11, bitumen 0.2. Half
    // of it with half kDrySample: D = 4/11 + 0.5 = 9.5/11; at 5 mm
    // (4/11 x 0.5 + 0.4) / D = 6.4/9.5; cost 0.5 x (0.8 x 20 + 0.2 x 100) + 5.
    { "MixInsideAMix",
      [](MixFixture&, CMix& m) {
          m.AddMix(MixFixture::kInnerMix, 0.5, CMix::NoColour, false);
          m.AddSample(MixFixture::kDrySample, 0.5, CMix::NoColour, false);
      },
      9.5 / 11, 6.4 / 9.5, 1.3 / 9.5, (4 * (0.2 + kLogStep) + 5.5 * (0.5 + kLogStep)) / 9.5, 0.4 / 11,
      0.4 / 9.5, 0.1, 23.0, { MixFixture::kBitumen, MixFixture::kWater } },
    // The contained mix dry: all of its half counts as solids, no fluid.
    { "ContainedMixExcluded",
      [](MixFixture&, CMix& m) {
          m.AddMix(MixFixture::kInnerMix, 0.5, CMix::NoColour, true);
          m.AddSample(MixFixture::kDrySample, 0.5, CMix::NoColour, false);
      },
      1.0, 0.65, 0.125, 0.5 * (0.2 + kLogStep) + 0.5 * (0.5 + kLogStep), 0.0, 0.0, 0.0, 23.0, {} },
    // No solids: everything passes, a share of the solids cannot be told.
    { "FluidsOnly",
      [](MixFixture&, CMix& m) {
          m.AddFluid(MixFixture::kWater, 0.5, CMix::NoColour);
          m.AddFluid(MixFixture::kBitumen, 0.5, CMix::NoColour);
      },
      0.0, 1.0, 1.0, 1.0, 0.5, -1.0, 0.5, 50.25, { MixFixture::kWater, MixFixture::kBitumen } },
    // A sample without mass brings no solids and no NaN.
    { "SampleWithoutMass",
      [](MixFixture&, CMix& m) { m.AddSample(MixFixture::kNoMassSample, 1.0, CMix::NoColour, false); },
      0.0, 1.0, 1.0, 1.0, 0.0, -1.0, 0.0, 5.0, {} },
    // Weights do not need the proportions to sum to 1; the cost scales.
    { "ProportionsNotSummingToOne",
      [](MixFixture&, CMix& m) {
          m.AddSample(MixFixture::kDrySample, 0.4, CMix::NoColour, false);
          m.AddSample(MixFixture::kWetSample, 0.4, CMix::NoColour, true);
      },
      0.8, 0.65, 0.125, 0.4 * (0.5 + kLogStep) / 0.8 + 0.4 * (0.2 + kLogStep) / 0.8, 0.0, 0.0, 0.0,
      12.0, {} },
};

INSTANTIATE_TEST_SUITE_P(Mixes, MixGrading, testing::ValuesIn(kGradingCases),
                         [](const testing::TestParamInfo<GradingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MixFixture, OneSampleMixGradesAsTheSample)
{
    auto mix = NewMix();
    mix->AddSample(kWetSample, 1.0, CMix::NoColour, false);
    EXPECT_NEAR(mix->GetDryFraction(), 10.0 / 11, 1e-12);
    for (double size : { 10.0, 7.0, 5.0, 3.0, 1.0, 0.5 })
        EXPECT_NEAR(mix->ComputePercPassing(size),
                    static_cast<CSample*>(mix->GetSample(0))->GetFractionPassingAtSize(size), 1e-12)
            << size;
}

TEST_F(MixFixture, SettingExcludeFluidsDropsTheSamplesFluids)
{
    auto mix = NewMix();
    mix->AddSample(kWetSample, 1.0, CMix::NoColour, false);
    ASSERT_EQ(mix->CollectFluids()->GetSize(), 1);
    mix->SetIsDry(0, true);
    EXPECT_EQ(mix->CollectFluids()->GetSize(), 0);
    EXPECT_EQ(mix->GetFluidContent(kWater), 0.0);
    EXPECT_EQ(mix->GetDryFraction(), 1.0);
}

TEST_F(MixFixture, RemovingTheOnlyOwnFluidLeavesTheWetSamplesOne)
{
    auto mix = NewMix();
    mix->AddSample(kDrySample, 0.8, CMix::NoColour, false);
    mix->AddFluid(kWater, 0.2, CMix::NoColour);
    ASSERT_EQ(mix->CollectFluids()->GetSize(), 1);
    mix->RemoveFluid(kWater);
    EXPECT_EQ(mix->CollectFluids()->GetSize(), 0);
    mix->AddSample(kWetSample, 0.2, CMix::NoColour, false);
    EXPECT_EQ(mix->CollectFluids()->GetSize(), 1);
    EXPECT_EQ(mix->GetFluidContent(kBitumen), 0.0);
}

TEST_F(MixFixture, ConstituentUnitCosts)
{
    auto mix = NewMix();
    mix->AddMix(kInnerMix, 0.25, CMix::NoColour, false);
    mix->AddSample(kWetSample, 0.25, CMix::NoColour, false);
    mix->AddFluid(kBitumen, 0.5, CMix::NoColour);
    EXPECT_NEAR(mix->GetConstituentUnitCost(0), 36.0, 1e-12);
    EXPECT_EQ(mix->GetConstituentUnitCost(1), 20.0);
    EXPECT_EQ(mix->GetConstituentUnitCost(2), 100.0);
    EXPECT_NEAR(mix->GetCost(), 9.0 + 5.0 + 50.0, 1e-12);
}

TEST_F(MixFixture, AllSamplesHaveSieve)
{
    auto mix = NewMix();
    EXPECT_TRUE(mix->AllSamplesHaveSieve(k5mm));
    mix->AddMix(kInnerMix, 0.5, CMix::NoColour, false);
    mix->AddSample(kNoMassSample, 0.5, CMix::NoColour, false);
    EXPECT_TRUE(mix->AllSamplesHaveSieve(k5mm));
    EXPECT_FALSE(mix->AllSamplesHaveSieve(k2mm)); // kNoMassSample lacks it
    mix->RemoveSample(kNoMassSample);
    EXPECT_TRUE(mix->AllSamplesHaveSieve(k2mm)); // through the contained mix
    EXPECT_FALSE(mix->AllSamplesHaveSieve(kMissing));
}

TEST_F(MixFixture, AStoredWetContainedMixCountsItsSolids)
{
    // The outer mix is read from the store: its contained mix is loaded
    // before any of its values are asked.
    store.mixes[30] = { { { kInnerMix, 1.0 } }, {}, {}, {}, {} };
    auto mix = StoredMix(30);
    EXPECT_NEAR(mix->GetDryFraction(), 8.0 / 11, 1e-12);
    EXPECT_NEAR(mix->GetFluidContent(kBitumen), 0.2, 1e-12);
    EXPECT_NEAR(mix->GetFractionPassingBySieveId(k5mm), 0.5, 1e-12);
}

} // namespace
