#include "model/COther.h"
#include "model/CSieve.h"
#include "model/CSpec.h"

#include <gtest/gtest.h>

namespace {

// A new specification of no data source, built in memory.
class SpecEditingTest : public testing::Test
{
protected:
    CSpec spec{ 0, 0, true };
};

TEST_F(SpecEditingTest, AddsEachSieveAndFluidOnce)
{
    spec.AddSieve(8, 0.1, 0.0);
    spec.AddSieve(8, 0.9, 0.5);
    spec.AddFluid(1, 0.06, 0.04, CSpec::PercentOfTotal);
    spec.AddFluid(1, 0.1, 0.0, CSpec::PercentOfSolids);
    ASSERT_EQ(spec.GetSieveCount(), 1);
    EXPECT_DOUBLE_EQ(spec.GetSieveMax(0), 0.1);
    ASSERT_EQ(spec.GetFluidCount(), 1);
    EXPECT_EQ(spec.GetFluidSpecType(0), CSpec::PercentOfTotal);
    EXPECT_EQ(spec.GetSieve(0)->GetKind(), KindSieve);
    EXPECT_EQ(spec.GetFluid(0)->GetKind(), KindFluid);
}

TEST_F(SpecEditingTest, AnEntryAlreadyHeldIsNoChange)
{
    CSpec loaded(0, 0, false);
    loaded.AddSieve(8, 0.1, 0.0);
    loaded.SetDetailsModified(false);
    loaded.AddSieve(8, 0.5, 0.2);
    EXPECT_FALSE(loaded.IsModified());
    loaded.AddSieve(9, 0.5, 0.2);
    EXPECT_TRUE(loaded.IsModified());
}

TEST_F(SpecEditingTest, NegativeFluidLimitsStayAsTheyAre)
{
    spec.AddFluid(2, -1.0, CSpec::UnsetLimit, CSpec::PercentOfSolids);
    EXPECT_DOUBLE_EQ(spec.GetFluidMax(0), -1.0);
    EXPECT_DOUBLE_EQ(spec.GetFluidMin(0), CSpec::UnsetLimit);
}

TEST_F(SpecEditingTest, SettersMarkOnlyRealChanges)
{
    CSpec loaded(0, 0, false);
    loaded.AddSieve(8, 0.5, 0.2);
    loaded.AddFluid(1, 0.06, 0.04, CSpec::PercentOfTotal);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool marks;
    };
    const Step steps[] = {
        { "sieve max within 1e-5", [&] { loaded.SetSieveMax(0, 0.500001); }, false },
        { "sieve min within 1e-5", [&] { loaded.SetSieveMin(0, 0.200001); }, false },
        { "fluid max within 1e-5", [&] { loaded.SetFluidMax(0, 0.060001); }, false },
        { "fluid min within 1e-5", [&] { loaded.SetFluidMin(0, 0.040001); }, false },
        { "same basis", [&] { loaded.SetFluidSpecType(0, CSpec::PercentOfTotal); }, false },
        { "sieve max", [&] { loaded.SetSieveMax(0, 0.6); }, true },
        { "sieve min", [&] { loaded.SetSieveMin(0, 0.1); }, true },
        { "fluid max", [&] { loaded.SetFluidMax(0, 0.07); }, true },
        { "fluid min", [&] { loaded.SetFluidMin(0, -1.0); }, true },
        { "basis", [&] { loaded.SetFluidSpecType(0, CSpec::PercentOfSolids); }, true },
    };
    for (const Step& step : steps) {
        loaded.SetDetailsModified(false);
        step.change();
        EXPECT_EQ(loaded.IsModified(), step.marks) << step.what;
    }
    // A change below the tolerance is stored all the same.
    loaded.SetSieveMax(0, 0.600001);
    EXPECT_DOUBLE_EQ(loaded.GetSieveMax(0), 0.600001);
}

TEST_F(SpecEditingTest, RemovesByIndexAndById)
{
    spec.AddSieve(8, 0.1, 0.0);
    spec.AddSieve(9, 0.2, 0.1);
    spec.AddFluid(1, 0.06, 0.04, CSpec::PercentOfTotal);
    spec.AddFluid(2, 0.02, 0.01, CSpec::PercentOfSolids);
    EXPECT_FALSE(spec.RemoveSieveAt(spec.GetSieveCount()));
    EXPECT_FALSE(spec.RemoveSieveAt(-1));
    EXPECT_FALSE(spec.RemoveSieve(77));
    EXPECT_EQ(spec.GetSieveCount(), 2);
    EXPECT_TRUE(spec.RemoveSieve(8));
    ASSERT_EQ(spec.GetSieveCount(), 1);
    EXPECT_EQ(spec.GetSieve(0)->GetId(), 9);
    EXPECT_DOUBLE_EQ(spec.GetSieveMax(0), 0.2);
    EXPECT_FALSE(spec.RemoveFluidAt(2));
    EXPECT_TRUE(spec.RemoveFluid(1));
    ASSERT_EQ(spec.GetFluidCount(), 1);
    EXPECT_EQ(spec.GetFluid(0)->GetId(), 2);
    EXPECT_DOUBLE_EQ(spec.GetFluidMax(0), 0.02);
    EXPECT_EQ(spec.GetFluidSpecType(0), CSpec::PercentOfSolids);
}

TEST_F(SpecEditingTest, IsValidWithANameAndOneLimit)
{
    spec.SetName(QStringLiteral("Wearing course"));
    EXPECT_FALSE(spec.IsValid());
    spec.AddFluid(1, 0.06, 0.04, CSpec::PercentOfTotal);
    EXPECT_TRUE(spec.IsValid());
    spec.SetName(QString());
    EXPECT_FALSE(spec.IsValid());
}

TEST_F(SpecEditingTest, DependenciesAreFluidsThenSieves)
{
    spec.AddSieve(8, 0.1, 0.0);
    spec.AddFluid(1, 0.06, 0.04, CSpec::PercentOfTotal);
    const CItemArray dependencies = spec.GetDependencies();
    ASSERT_EQ(dependencies.GetSize(), 2);
    EXPECT_EQ(dependencies.GetAt(0)->GetKind(), KindFluid);
    EXPECT_EQ(dependencies.GetAt(1)->GetKind(), KindSieve);
}

// A copy of a specification of no data source keeps what its sieves and
// fluids hold, and the unset markers.
TEST_F(SpecEditingTest, ACopyOfNoDataSourceKeepsItsEntries)
{
    spec.SetName(QStringLiteral("Base"));
    spec.AddSieve(8, CSpec::UnsetLimit, 0.3);
    spec.AddFluid(1, 0.06, -1.0, CSpec::PercentOfSolids);
    static_cast<CSieve*>(spec.GetSieve(0))->SetSize(0.075);
    static_cast<COther*>(spec.GetFluid(0))->SetCost(2.5);
    const std::unique_ptr<CItem> clone = spec.Clone();
    auto& copy = static_cast<CSpec&>(*clone);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Base"));
    ASSERT_EQ(copy.GetSieveCount(), 1);
    EXPECT_EQ(static_cast<CSieve*>(copy.GetSieve(0))->GetSize(), 0.075);
    EXPECT_DOUBLE_EQ(copy.GetFluid(0)->GetCost(), 2.5);
    EXPECT_DOUBLE_EQ(copy.GetSieveMax(0), 1.0);
    EXPECT_DOUBLE_EQ(copy.GetFluidMin(0), -1.0);
    EXPECT_EQ(copy.GetFluidSpecType(0), CSpec::PercentOfSolids);
    EXPECT_TRUE(copy.IsModified());
}

} // namespace
