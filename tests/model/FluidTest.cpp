#include "model/COther.h"

#include <gtest/gtest.h>

namespace {

TEST(FluidTest, CostChangesBelowTheToleranceAreNone)
{
    COther fluid(0, 0, false);
    fluid.SetCost(2.0);
    fluid.SetModified(false);
    fluid.SetCost(2.000001);
    EXPECT_FALSE(fluid.IsModified());
    EXPECT_EQ(fluid.GetCost(), 2.0);
    fluid.SetCost(2.01);
    EXPECT_TRUE(fluid.IsModified());
    EXPECT_EQ(fluid.GetCost(), 2.01);
}

TEST(FluidTest, IsAllFluidAndKeepsItsCostInACopy)
{
    COther fluid(3, 77, false);
    EXPECT_EQ(fluid.GetFluidFraction(), 1.0);
    EXPECT_EQ(fluid.GetDryFraction(), 0.0);
    EXPECT_EQ(fluid.GetKind(), KindFluid);
    EXPECT_TRUE(fluid.GetDependencies().IsEmpty());
    COther held(0, 0, true);
    held.SetCost(4.5);
    const std::unique_ptr<CItem> copy = held.Clone();
    EXPECT_EQ(copy->GetCost(), 4.5);
    EXPECT_TRUE(copy->IsModified());
}

} // namespace
