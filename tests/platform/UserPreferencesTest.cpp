#include "platform/CProfile.h"
#include "platform/UserPreferences.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");

struct UpdateRule
{
    int check;
    int runCount;
    bool expected;
};

class UpdateRuleTest : public testing::TestWithParam<UpdateRule>
{
};

TEST_P(UpdateRuleTest, FollowsTheSetting)
{
    const UpdateRule rule = GetParam();
    SetCheckForUpdates(rule.check);
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"), rule.runCount);
    EXPECT_EQ(GetCheckForUpdates(), rule.check);
    EXPECT_EQ(ShouldCheckForUpdates(), rule.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, UpdateRuleTest,
                         testing::Values(UpdateRule{ 1, 0, true }, UpdateRule{ 1, 10, true },
                                         UpdateRule{ 1, 20, true }, UpdateRule{ 1, 7, false },
                                         UpdateRule{ 1, -10, true }, UpdateRule{ 1, -3, false },
                                         UpdateRule{ 0, 0, false }, UpdateRule{ 0, 10, false },
                                         UpdateRule{ 2, 7, true }, UpdateRule{ -1, 3, true }));

TEST(UserPreferences, UpdateRuleDefaultsToEveryTenthStart)
{
    CProfile::RemoveValue(kSettings, QStringLiteral("CheckForUpdates"));
    CProfile::RemoveValue(kSettings, QStringLiteral("RunCount"));
    EXPECT_EQ(GetCheckForUpdates(), 1);
    EXPECT_TRUE(ShouldCheckForUpdates());
}

TEST(UserPreferences, CurrencySymbolFallsBackOnTheLocaleThenTheEuro)
{
    SetCurrencySymbol(QStringLiteral("CHF"));
    EXPECT_EQ(GetCurrencySymbol(), QStringLiteral("CHF"));
    EXPECT_EQ(HasCustomCurrencySymbol(), 3);

    SetCurrencySymbol(QString());
    EXPECT_EQ(HasCustomCurrencySymbol(), 0);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(GetCurrencySymbol(), QStringLiteral("£"));
    QLocale::setDefault(QLocale::c()); // a locale without a currency
    EXPECT_EQ(GetCurrencySymbol(), QStringLiteral("€"));
    QLocale::setDefault(QLocale::system());
}

TEST(UserPreferences, MetricNamesAreReadOnceThenCached)
{
    CProfile::WriteInt(kSettings, QStringLiteral("Metric"), 0);
    EXPECT_FALSE(UseMetricSieveNames());
    CProfile::WriteInt(kSettings, QStringLiteral("Metric"), 1);
    EXPECT_FALSE(UseMetricSieveNames()); // still the cached value
    SetUseMetricSieveNames(true);
    EXPECT_TRUE(UseMetricSieveNames());
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("Metric"), -1), 1);
    SetUseMetricSieveNames(false);
    EXPECT_FALSE(UseMetricSieveNames());
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("Metric"), -1), 0);
}

} // namespace
