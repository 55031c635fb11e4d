#include "model/CSieve.h"
#include "platform/UserPreferences.h"

#include <gtest/gtest.h>

namespace {

TEST(SieveTest, ATinySizeIsKept)
{
    CSieve sieve(0, 0, true);
    sieve.SetName(QStringLiteral("10µm"));
    sieve.SetSize(1e-5);
    EXPECT_EQ(sieve.GetSize(), 1e-5);
    EXPECT_TRUE(sieve.IsValid());
}

TEST(SieveTest, SizeChangesBelowTheToleranceAreNone)
{
    CSieve sieve(0, 0, false);
    sieve.SetSize(2.0);
    sieve.SetModified(false);
    sieve.SetSize(2.000001);
    EXPECT_FALSE(sieve.IsModified());
    EXPECT_EQ(sieve.GetSize(), 2.0);
    sieve.SetSize(2.36);
    EXPECT_TRUE(sieve.IsModified());
}

// No data source keeps no mesh names of its own: the size gives it.
TEST(SieveTest, ASieveOfNoDataSourceTakesItsMeshNameFromTheSize)
{
    CSieve sieve(0, 0, true);
    sieve.SetMeshName(QStringLiteral("custom"));
    sieve.SetSize(2.36);
    EXPECT_EQ(sieve.GetMeshName(), QStringLiteral("#8"));
}

TEST(SieveTest, InvalidWithoutAPositiveSize)
{
    CSieve sieve(0, 0, true);
    sieve.SetName(QStringLiteral("2.00mm"));
    EXPECT_FALSE(sieve.IsValid());
    sieve.SetSize(-1.0);
    EXPECT_FALSE(sieve.IsValid());
    sieve.SetSize(2.0);
    EXPECT_TRUE(sieve.IsValid());
}

TEST(SieveTest, TheNameIsTheMetricName)
{
    CSieve sieve(0, 0, true);
    sieve.SetName(QStringLiteral("2.00mm"));
    EXPECT_EQ(sieve.GetMetricName(), QStringLiteral("2.00mm"));
    const std::unique_ptr<CItem> copy = sieve.Clone();
    EXPECT_EQ(static_cast<CSieve&>(*copy).GetMetricName(), QStringLiteral("2.00mm"));
}

// With the preference for mesh names the name shown, and so the validity,
// is the mesh name's.
TEST(SieveTest, MeshNamesWhenTheUserPrefersThem)
{
    SetUseMetricSieveNames(false);
    CSieve sieve(0, 0, true);
    sieve.SetSize(0.075);
    sieve.SetMeshName(QString());
    sieve.SetName(QStringLiteral("75µm"));
    EXPECT_EQ(sieve.GetName(), QString());
    EXPECT_FALSE(sieve.IsValid());
    sieve.SetMeshName(QStringLiteral("#200"));
    EXPECT_EQ(sieve.GetName(), QStringLiteral("#200"));
    EXPECT_TRUE(sieve.IsValid());
    SetUseMetricSieveNames(true);
    EXPECT_EQ(sieve.GetName(), QStringLiteral("75µm"));
}

} // namespace
