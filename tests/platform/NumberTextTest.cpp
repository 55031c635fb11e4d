/*
 * Checks the text made from numbers under two locales, American English with a decimal point and
 * German with a decimal comma. Each row of the table holds a formatting call and the text expected
 * in either locale, and the one test makes the call twice, each time with the locale set for a
 * scope.
 */
#include "platform/CNumberText.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using kivtest::LocaleScope;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

struct NumberCase
{
    const char* name;
    // A function and not a finished text, so the number is formatted while the test's locale is in
    // force and not when the table is built.
    QString (*format)();
    const char* english;
    const char* german;
};

// Every kind of number the program shows, in the user's locale and
// without group separators.
class NumberTextTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberTextTest, FollowsTheUsersLocale)
{
    const NumberCase& c = GetParam();
    {
        // The inner block ends the English scope before the German one begins, so the two do not
        // nest.
        LocaleScope scope(kEnglish);
        EXPECT_EQ(c.format(), QString::fromUtf8(c.english));
    }
    LocaleScope scope(kGerman);
    EXPECT_EQ(c.format(), QString::fromUtf8(c.german));
}

// The rows cover the edges: -2e-16 rounds to zero at one decimal and must lose its sign, ten whole
// digits stay in plain form, and 1.5e12 with its thirteen goes to exponent form. Percent
// multiplies by 100, so -1e305 shows as -1.0E+307%.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberTextTest,
    ::testing::Values(
        NumberCase{ "ShortestReadsBack", [] { return CNumberText::Shortest(0.075); }, "0.075", "0,075" },
        NumberCase{ "ShortestLarge", [] { return CNumberText::Shortest(123456.78); }, "123456.78", "123456,78" },
        NumberCase{ "ShortestTiny", [] { return CNumberText::Shortest(1e-5); }, "1E-05", "1E-05" },
        NumberCase{ "SignificantSix", [] { return CNumberText::Significant(9508.2); }, "9508.2", "9508,2" },
        NumberCase{ "SignificantRounds", [] { return CNumberText::Significant(100.0 / 3.0); }, "33.3333", "33,3333" },
        NumberCase{ "FixedNoNegativeZero", [] { return CNumberText::Fixed(-2e-16, 1); }, "0.0", "0,0" },
        NumberCase{ "Percent", [] { return CNumberText::Percent(0.6); }, "60.0%", "60,0%" },
        NumberCase{ "FixedTenWholeDigits", [] { return CNumberText::Fixed(-9999999999.5, 1); }, "-9999999999.5",
                    "-9999999999,5" },
        NumberCase{ "FixedBeyondInExponentForm", [] { return CNumberText::Fixed(1.5e12, 2); }, "1.50E+12",
                    "1,50E+12" },
        NumberCase{ "PercentOfThreeHundredDigits", [] { return CNumberText::Percent(-1e305); }, "-1.0E+307%",
                    "-1,0E+307%" },
        NumberCase{ "CostBeyondInExponentForm", [] { return CNumberText::Cost(QStringLiteral("Rs."), 1e300); },
                    "Rs.1.00E+300", "Rs.1,00E+300" },
        NumberCase{ "Cost", [] { return CNumberText::Cost(QStringLiteral("Rs."), 1234.5); }, "Rs.1234.50",
                    "Rs.1234,50" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
