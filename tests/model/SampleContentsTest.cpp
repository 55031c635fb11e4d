#include "model/CColourFactory.h"
#include "model/CSample.h"
#include "tests/model/SampleTestKinds.h"

#include <gtest/gtest.h>

namespace {

using kivtest::Ids;

constexpr uint8_t kSource = 1;
enum : int32_t { k10mm = 101, k5mm = 102, k2mm = 103, kWater = 1, kBitumen = 2, kOil = 3 };

class SampleContents : public testing::Test
{
protected:
    kivtest::SampleTestKinds kinds{ { { k10mm, 10.0f }, { k5mm, 5.0f }, { k2mm, 2.0f } } };

    static std::unique_ptr<CSample> Filled()
    {
        auto sample = std::make_unique<CSample>(kSource, 0, true);
        sample->SetName(QStringLiteral("Pit run"));
        sample->SetGrossMass(1200.0);
        sample->SetCost(3.25);
        sample->SetGroupId(4);
        sample->SetPresieved(true);
        sample->AddFluid(kWater, 100.0, CSample::NoColour);
        sample->AddFluid(kBitumen, 50.0, 0x00123456);
        sample->AddSieve(k2mm, 250.0);
        sample->AddSieve(k10mm, 200.0);
        sample->AddSieve(k5mm, 300.0);
        sample->AddSpec(700);
        sample->AddSpec(701);
        return sample;
    }
};

// A fluid without a colour is given the next colour of the sample's table
// once and keeps it, so the colour shown is the one saved and copied.
TEST_F(SampleContents, AFluidWithoutColourGetsOneOnceAndKeepsIt)
{
    CSample sample(0, 0, true); // complete in memory: nothing to read
    sample.AddFluid(kWater, 10.0, CSample::NoColour);
    sample.AddFluid(kBitumen, 10.0, 0x01000000); // above 0xFFFFFF: no colour either
    sample.AddFluid(kOil, 10.0, 0x00ABCDEF);
    sample.SetDetailsModified(false);
    sample.SetNew(false);
    EXPECT_EQ(sample.GetFluidColour(0), CColourFactory::TableEntry(0));
    EXPECT_EQ(sample.GetFluidColour(0), CColourFactory::TableEntry(0));
    EXPECT_EQ(sample.GetFluidColour(1), CColourFactory::TableEntry(1));
    EXPECT_EQ(sample.GetFluidColour(2), 0x00ABCDEFu);
    EXPECT_FALSE(sample.IsModified()) << "choosing a colour is no change";

    auto copy = sample.Clone();
    EXPECT_EQ(static_cast<CSample&>(*copy).GetFluidColour(0), CColourFactory::TableEntry(0));
    EXPECT_EQ(static_cast<CSample&>(*copy).GetFluidColour(1), CColourFactory::TableEntry(1));
}

TEST_F(SampleContents, ACopyGivesTheSourcesFluidsTheirColoursFirst)
{
    CSample sample(kSource, 0, true);
    sample.AddFluid(kWater, 10.0, CSample::NoColour);
    auto copy = sample.Clone();
    EXPECT_EQ(static_cast<CSample&>(*copy).GetFluidColour(0), CColourFactory::TableEntry(0));
    EXPECT_EQ(sample.GetFluidColour(0), CColourFactory::TableEntry(0));
}

TEST_F(SampleContents, CopyTakesEverythingInTheSameState)
{
    auto sample = Filled();
    const COLORREF waterColour = sample->GetFluidColour(0);
    auto clone = sample->Clone();
    auto& copy = static_cast<CSample&>(*clone);
    EXPECT_EQ(copy.GetDataSource(), kSource);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Pit run"));
    EXPECT_EQ(copy.GetGrossMass(), 1200.0);
    EXPECT_EQ(copy.GetCost(), 3.25);
    EXPECT_EQ(copy.GetGroupId(), 4);
    EXPECT_TRUE(copy.IsPresieved());
    EXPECT_TRUE(copy.IsModified());
    EXPECT_EQ(Ids(copy.GetSieves()), (std::vector<int32_t>{ k10mm, k5mm, k2mm }));
    EXPECT_EQ(copy.GetMassRetained(0), 200.0);
    EXPECT_EQ(copy.GetMassRetained(1), 300.0);
    EXPECT_EQ(copy.GetMassRetained(2), 250.0);
    EXPECT_EQ(Ids(copy.GetFluids()), (std::vector<int32_t>{ kWater, kBitumen }));
    EXPECT_EQ(copy.GetFluidMass(1), 50.0);
    EXPECT_EQ(copy.GetFluidColour(0), waterColour);
    EXPECT_EQ(copy.GetFluidColour(1), 0x00123456u);
    EXPECT_EQ(Ids(copy.GetSpecs()), (std::vector<int32_t>{ 700, 701 }));
    EXPECT_NE(copy.GetSieve(0), sample->GetSieve(0)) << "entries are the copy's own";
    EXPECT_NEAR(copy.GetFractionPassing(1), sample->GetFractionPassing(1), 1e-15);
}

// A sample that still waits for its contents is copied without reading:
// the copy reads them itself on first use.
TEST_F(SampleContents, CopyOfAnUnloadedSampleReadsNothing)
{
    CSample unloaded(kSource, 77, false);
    CSample copy(unloaded);
    EXPECT_TRUE(copy.NeedsDetailsLoad());
    EXPECT_TRUE(copy.NeedsHeaderLoad());
    EXPECT_EQ(copy.GetId(), 77);
    EXPECT_EQ(kivtest::CSizedTestSieve::HeaderLoads(), 0);
}

TEST_F(SampleContents, EditingOperationsKeepTheParallelValues)
{
    auto sample = Filled();
    sample->SwapFluids(0, 1);
    EXPECT_EQ(Ids(sample->GetFluids()), (std::vector<int32_t>{ kBitumen, kWater }));
    EXPECT_EQ(sample->GetFluidMass(0), 50.0);
    EXPECT_EQ(sample->GetFluidColour(0), 0x00123456u);

    EXPECT_TRUE(sample->RemoveFluid(kBitumen));
    EXPECT_FALSE(sample->RemoveFluid(kBitumen));
    EXPECT_EQ(sample->GetFluidCount(), 1);
    EXPECT_EQ(sample->GetFluidMass(0), 100.0);
    EXPECT_FALSE(sample->RemoveFluidAt(1));

    EXPECT_TRUE(sample->RemoveSieve(k5mm));
    EXPECT_EQ(Ids(sample->GetSieves()), (std::vector<int32_t>{ k10mm, k2mm }));
    EXPECT_EQ(sample->GetMassRetained(1), 250.0);
    EXPECT_FALSE(sample->RemoveSieveAt(2));
    EXPECT_FALSE(sample->RemoveSieveAt(-1));
    EXPECT_TRUE(sample->HasSieve(k2mm));
    EXPECT_FALSE(sample->HasSieve(k5mm));
    EXPECT_EQ(sample->IndexOfSieve(k5mm), -1);

    EXPECT_FALSE(sample->AddSpec(700));
    EXPECT_TRUE(sample->RemoveSpecAt(0));
    EXPECT_FALSE(sample->RemoveSpecAt(1));
    EXPECT_FALSE(sample->RemoveSpec(700));
    EXPECT_EQ(Ids(sample->GetSpecs()), (std::vector<int32_t>{ 701 }));

    sample->AddFluid(kWater, 999.0, CSample::NoColour);
    EXPECT_EQ(sample->GetFluidCount(), 1) << "a fluid occurs once";
    EXPECT_EQ(sample->GetFluidMass(0), 100.0);
}

TEST_F(SampleContents, DependenciesAreSievesThenSpecificationsThenFluids)
{
    auto sample = Filled();
    const CItemArray dependencies = sample->GetDependencies();
    EXPECT_EQ(Ids(dependencies), (std::vector<int32_t>{ k2mm, k10mm, k5mm, 700, 701, kWater, kBitumen }));
}

TEST_F(SampleContents, HeaderSettersFollowTheChangeRule)
{
    CSample sample(0, 0, true);
    sample.SetCost(2.0);
    sample.SetGrossMass(1000.0);
    sample.SetNew(false);
    sample.SetModified(false);
    sample.SetCost(2.000001);
    EXPECT_EQ(sample.GetCost(), 2.0) << "a change below 1e-5 keeps the cost";
    sample.SetGrossMass(1000.000001);
    EXPECT_EQ(sample.GetGrossMass(), 1000.000001) << "the gross mass is stored in every case";
    sample.SetPresieved(false);
    EXPECT_FALSE(sample.IsModified());
    sample.SetCost(2.5);
    EXPECT_TRUE(sample.IsModified());
}

TEST_F(SampleContents, Validity)
{
    auto sample = Filled();
    EXPECT_TRUE(sample->IsValid());
    sample->SetGrossMass(0.0);
    EXPECT_FALSE(sample->IsValid());
    sample->SetGrossMass(1000.0);
    sample->RemoveSieveAt(0);
    sample->RemoveSieveAt(0);
    EXPECT_FALSE(sample->IsValid()) << "one sieve";
    sample->AddSieve(k10mm, 1.0);
    sample->SetName(QString());
    EXPECT_FALSE(sample->IsValid()) << "no name";
}

} // namespace
