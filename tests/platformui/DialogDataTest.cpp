#include "platform/ui/CDialogData.h"
#include "platform/CNumberText.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

using kivtest::LocaleScope;

struct LeadingCase
{
    const char* locale;
    const char* text;
    double value;
    bool ok;
};

class ParseLeadingTest : public testing::TestWithParam<LeadingCase>
{
};

TEST_P(ParseLeadingTest, ReadsTheLeadingNumberOnly)
{
    const LeadingCase c = GetParam();
    LocaleScope scope(QLocale(QLatin1String(c.locale)));
    bool ok = !c.ok;
    EXPECT_EQ(CDialogData::ParseLeading(QString::fromUtf8(c.text), &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLeadingTest,
    testing::Values(LeadingCase{ "en_US", "12abc", 12.0, true },
                    LeadingCase{ "en_US", "  -1.5e3x", -1500.0, true },
                    LeadingCase{ "en_US", "+.5", 0.5, true },
                    LeadingCase{ "en_US", "1e", 1.0, true },
                    LeadingCase{ "en_US", "1.2.3", 1.2, true },
                    LeadingCase{ "en_US", "7e-", 7.0, true },
                    LeadingCase{ "en_US", "abc", 0.0, false },
                    LeadingCase{ "en_US", ".", 0.0, false },
                    LeadingCase{ "en_US", "", 0.0, false },
                    LeadingCase{ "en_US", "1e999", 0.0, false },
                    LeadingCase{ "de_DE", "12,5", 12.5, true },
                    LeadingCase{ "de_DE", "12.5", 12.0, true }));

struct CostCase
{
    const char* locale;
    const char* symbol;
    const char* text;
    double cost;
};

class ParseCostTest : public testing::TestWithParam<CostCase>
{
};

TEST_P(ParseCostTest, DropsTheSymbolThenAllButDigitsAndTheDecimalSeparator)
{
    const CostCase c = GetParam();
    LocaleScope scope(QLocale(QLatin1String(c.locale)));
    EXPECT_EQ(CDialogData::ParseCost(QString::fromUtf8(c.text), QString::fromUtf8(c.symbol)), c.cost)
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCostTest,
    testing::Values(CostCase{ "en_US", "$", "$1,234.5", 1234.5 },
                    CostCase{ "en_US", "$", "-3", 3.0 },
                    CostCase{ "en_US", "$", "", 0.0 },
                    CostCase{ "en_US", "$", "$", 0.0 },
                    CostCase{ "en_US", "Fr.", "Fr.12.50", 12.5 },
                    CostCase{ "en_US", "Fr.", " Fr. 12.50 ", 12.5 },
                    // Without its symbol in front, the symbol's dot counts.
                    CostCase{ "en_US", "Fr.", "12.50 Fr.", 12.5 },
                    CostCase{ "en_US", "$", "€7.25", 7.25 },
                    CostCase{ "de_DE", "€", "12,50", 12.5 },
                    CostCase{ "de_DE", "€", "€1.234,5", 1234.5 },
                    CostCase{ "de_DE", "€", "12.50", 1250.0 }));

// A percentage held as a float shows the digits a float holds, not those of
// the float's double.
TEST(DialogDataFormat, SinglesShowTheirShortestDecimal)
{
    LocaleScope scope(kEnglish);
    EXPECT_EQ(CDialogData::FormatSingle(33.3f), QStringLiteral("33.3"));
    EXPECT_EQ(CDialogData::FormatSingle(100.0f), QStringLiteral("100"));
    EXPECT_EQ(CDialogData::FormatSingle(0.0f), QStringLiteral("0"));
    EXPECT_EQ(CDialogData::FormatSingle(-1.0f), QStringLiteral("-1"));
    EXPECT_EQ(CDialogData::FormatSingle(0.3f * 100.0f), QStringLiteral("30"));
    EXPECT_EQ(CDialogData::FormatSingle(1.0f / 3.0f), QStringLiteral("0.333333"));
    QLocale::setDefault(kGerman);
    EXPECT_EQ(CDialogData::FormatSingle(12.5f), QStringLiteral("12,5"));
}

class DialogDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(kEnglish);
        window.resize(200, 80);
        first->move(0, 0);
        second->move(0, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        second->setFocus();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    kivtest::ScriptedPrompter prompter;
    CDialogData data{ prompter };
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
};

// An untouched field gives back what it was filled with, exactly, however
// the text rounds it; a field the user typed into reads what was typed.
TEST_F(DialogDataTest, UntouchedNumbersKeepTheirValue)
{
    data.SetNumber(first, 0.125, CNumberText::Cost(QStringLiteral("$"), 0.125));
    EXPECT_EQ(first->text(), QStringLiteral("$0.13"));
    double value = 0.0;
    ASSERT_TRUE(data.GetNumber(first, value));
    EXPECT_EQ(value, 0.125);

    data.SetNumber(first, 2.5);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("1e-5"));
    ASSERT_TRUE(data.GetNumber(first, value));
    EXPECT_EQ(value, 1e-5);
    EXPECT_FALSE(data.GetShownNumber(first, value));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(DialogDataTest, ATextThatIsNoNumberIsRefusedOnTheField)
{
    for (const char* text : { "abc", "12abc", "inf", "nan", "1,5", "" }) {
        first->setText(QString::fromLatin1(text));
        second->setFocus();
        double value = 7.0;
        EXPECT_FALSE(data.GetNumber(first, value)) << text;
        EXPECT_EQ(value, 7.0);
        EXPECT_TRUE(first->hasFocus()) << text;
        EXPECT_EQ(first->selectedText(), first->text());
    }
    EXPECT_EQ(prompter.messages.size(), 6);
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("Please enter a number."));
}

// A field held as a float takes what a float holds: a number beyond that
// is told the float's range, not that it is no number; text that is no
// number still is; the largest float is taken.
TEST_F(DialogDataTest, ANumberTooLargeForAFloatIsToldItsRange)
{
    const struct
    {
        const char* text;
        const char* message; // null: taken
    } cases[] = {
        { "1e308", "Please enter a number between -3.40282E+38 and 3.40282E+38." },
        { "-3.5e38", "Please enter a number between -3.40282E+38 and 3.40282E+38." },
        { "abc", "Please enter a number." },
        { "inf", "Please enter a number." },
        { "3.4e38", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prompter.messages.clear();
        first->setText(QString::fromLatin1(c.text));
        second->setFocus();
        float value = 7.0f;
        EXPECT_EQ(data.GetNumber(first, value), !c.message);
        if (c.message) {
            EXPECT_EQ(prompter.messages, QStringList{ QString::fromLatin1(c.message) });
            EXPECT_EQ(value, 7.0f);
            EXPECT_TRUE(first->hasFocus());
        } else {
            EXPECT_TRUE(prompter.messages.isEmpty());
            EXPECT_EQ(value, 3.4e38f);
        }
    }
    prompter.messages.clear();
    EXPECT_TRUE(data.CheckSingleRange(first, -3.4e38));
    EXPECT_FALSE(data.CheckSingleRange(first, 1e39));
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please enter a number between -3.40282E+38 and 3.40282E+38.") });
}

TEST_F(DialogDataTest, ChecksRangesLengthsAndRequiredFields)
{
    EXPECT_TRUE(data.CheckRange(first, 100.0, 0.0, 100.0));
    EXPECT_FALSE(data.CheckRange(first, 100.5, 0.0, 100.0));
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("Please enter a number between 0 and 100."));
    EXPECT_TRUE(first->hasFocus());

    second->setText(QStringLiteral("1234567"));
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(data.GetText(second, 6, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(prompter.messages.value(1), QStringLiteral("Please enter no more than 6 characters."));
    EXPECT_TRUE(second->hasFocus());

    CDialogData::LimitText(first, 6);
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("1234567"));
    EXPECT_TRUE(data.GetText(first, 6, text));
    EXPECT_EQ(text, QStringLiteral("123456"));

    EXPECT_TRUE(data.Require(true, second, 35570));
    EXPECT_FALSE(data.Require(false, second, 35570));
    EXPECT_EQ(prompter.messages.value(2), QStringLiteral("You must specify a value for this field."));
    EXPECT_EQ(prompter.messages.size(), 3);
}

// One undo takes back the insert alone, not what was typed before it, for
// a selection made either way and for a bare caret.
TEST_F(DialogDataTest, InsertsAsAnUndoStepOfItsOwn)
{
    struct Case
    {
        int from;
        int length; // negative: selected backwards
        const char* after;
    } cases[] = { { 0, 4, "µ" }, { 4, -4, "µ" }, { 1, 2, "0µ8" }, { 2, 0, "07µ08" }, { 0, 0, "µ0708" },
                  { 4, 0, "0708µ" } };
    for (const Case& c : cases) {
        first->clear();
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("0708"));
        if (c.length != 0)
            first->setSelection(c.from, c.length);
        else
            first->setCursorPosition(c.from);
        CDialogData::InsertText(first, QStringLiteral("µ"));
        EXPECT_EQ(first->text(), QString::fromUtf8(c.after)) << c.from << " " << c.length;
        first->undo();
        EXPECT_EQ(first->text(), QStringLiteral("0708")) << c.from << " " << c.length;
    }
}

} // namespace
