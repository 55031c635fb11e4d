/*
 * Checks how CField turns its value text into numbers, dates and shown texts, and how it writes
 * and reads its bytes, all without a database. Four of the checks are parameter tables: a small
 * struct holds a case's name, input and expected result, and the lambda at the end of each table
 * makes the name part of the test's name. The two file-form tests share FieldBytes, so writing and
 * reading are held to the same layout.
 */
#include "model/CField.h"
#include "platform/CArchive.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

namespace {

// --- numbers as text ------------------------------------------------------

struct NumberText
{
    const char* name;
    double value;
    const char* text;
};

class FieldNumberTextTest : public testing::TestWithParam<NumberText> {};

TEST_P(FieldNumberTextTest, StoresGFormat)
{
    CField field(1, CField::Number, QStringLiteral("Mass"), {}, false);
    // The text keeps six significant digits, so storing can lose precision: 1234567 becomes
    // "1.23457e+06", which reads back as 1234570. The exponent form starts at a million and also
    // serves small values such as 0.00001.
    field.SetNumberValue(GetParam().value);
    EXPECT_EQ(field.GetValue(), QString::fromLatin1(GetParam().text));
    // The shown text of a number is the stored one, unchanged.
    EXPECT_EQ(field.GetDisplayValue(), field.GetValue());
}

INSTANTIATE_TEST_SUITE_P(Values, FieldNumberTextTest,
                         testing::Values(NumberText{ "Tenth", 0.1, "0.1" },
                                         NumberText{ "SixDigitsRound", 1234567.0, "1.23457e+06" },
                                         NumberText{ "Million", 1e6, "1e+06" },
                                         NumberText{ "Small", 0.00001, "1e-05" },
                                         NumberText{ "Negative", -2.5, "-2.5" },
                                         NumberText{ "Zero", 0.0, "0" }),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextNumber
{
    const char* name;
    const char* text;
    double value;
};

class FieldTextNumberTest : public testing::TestWithParam<TextNumber> {};

// Leading blanks are skipped and reading stops at the first character that does not fit: "
// 12.5kg" gives 12.5 and "1,5" gives 1, as the comma is no decimal point. Text without a number
// gives 0, so a caller cannot tell it from a stored zero.
TEST_P(FieldTextNumberTest, ReadsTheLeadingNumber)
{
    CField field(1, CField::Number, {}, QString::fromLatin1(GetParam().text), false);
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so the parser need
    // not match the compiler's literal bit for bit.
    EXPECT_DOUBLE_EQ(field.GetNumberValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldTextNumberTest,
                         testing::Values(TextNumber{ "Plain", "0.1", 0.1 },
                                         TextNumber{ "Exponent", "1.23457e+06", 1234570.0 },
                                         TextNumber{ "Empty", "", 0.0 },
                                         TextNumber{ "NoNumber", "abc", 0.0 },
                                         TextNumber{ "BlanksAndTail", "  12.5kg", 12.5 },
                                         TextNumber{ "Minus", "-3.25", -3.25 },
                                         TextNumber{ "Plus", "+2", 2.0 },
                                         TextNumber{ "DoubleSign", "+-2", 0.0 },
                                         TextNumber{ "CommaEndsIt", "1,5", 1.0 }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- dates as text --------------------------------------------------------

struct DateText
{
    const char* name;
    const char* text;
    QDateTime value; // local time
};

class FieldDateTextTest : public testing::TestWithParam<DateText> {};

// The text runs from year to second, and parts missing at the end take their lowest value:
// "199912" is the first of December 1999 at midnight. An empty text gives the start of 1970,
// whereas letters among the digits give an invalid QDateTime.
TEST_P(FieldDateTextTest, ReadsDigitByDigit)
{
    CField field(2, CField::Date, {}, QString::fromLatin1(GetParam().text), true);
    EXPECT_EQ(field.GetDateValue(), GetParam().value);
}

// Builds the expected values in local time, because the stored text names no time zone.
QDateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldDateTextTest,
    testing::Values(DateText{ "Full", "20010203040506", Local(2001, 2, 3, 4, 5, 6) },
                    DateText{ "DateOnly", "20010203", Local(2001, 2, 3) },
                    DateText{ "YearAndMonth", "199912", Local(1999, 12, 1) },
                    DateText{ "Empty", "", Local(1970, 1, 1) },
                    DateText{ "NoDate", "2001xx03", QDateTime() }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTest, DateRoundTripsToTheSecond)
{
    CField field(2, CField::Date, {}, {}, true);
    // The 700 milliseconds are cut off, not rounded up: the text ends in 58, and reading it back
    // gives the whole second.
    field.SetDateValue(Local(2023, 11, 30, 23, 59, 58).addMSecs(700));
    EXPECT_EQ(field.GetValue(), QStringLiteral("20231130235958"));
    EXPECT_EQ(field.GetDateValue(), Local(2023, 11, 30, 23, 59, 58));
}

// --- type names and shown texts ---------------------------------------------

struct Shown
{
    const char* name;
    uint16_t type;
    const char* value;
    const char* typeName;
    const char* display;
};

class FieldShownTest : public testing::TestWithParam<Shown> {};

TEST_P(FieldShownTest, NamesTypeAndShowsValue)
{
    // A date shows only its day, without the time that is stored with it. Type 7 is none of the
    // three known types, so both its name and its shown text are empty although the value is "x".
    const CField field(3, GetParam().type, QStringLiteral("F"), QString::fromUtf8(GetParam().value),
                       false);
    EXPECT_EQ(field.GetTypeName(), QString::fromLatin1(GetParam().typeName));
    EXPECT_EQ(field.GetDisplayValue(), QString::fromUtf8(GetParam().display));
}

INSTANTIATE_TEST_SUITE_P(
    Types, FieldShownTest,
    testing::Values(Shown{ "Text", 1, "O'Brien", "Text", "O'Brien" },
                    Shown{ "Number", 2, "1e+06", "Number", "1e+06" },
                    Shown{ "Date", 3, "20010203040506", "Date", "2001-02-03" },
                    Shown{ "OtherType", 7, "x", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// --- file form ----------------------------------------------------------------

QByteArray FieldBytes()
{
    // A length byte precedes each string, 8 for "Customer" and 7 for "O'Brien". The type comes
    // after the value, not beside the id, and the system flag takes a full U32.
    return ByteBuilder()
        .U32(42)                  // field type id
        .U8(8).Raw("Customer")    // name
        .U8(7).Raw("O'Brien")     // value
        .U16(1)                   // type
        .U32(1);                  // system flag
}

TEST(FieldTest, WritesItsFileForm)
{
    // The system flag is set so that a writer that skipped it or wrote zero would be noticed.
    CField field(42, CField::Text, QStringLiteral("Customer"), QStringLiteral("O'Brien"), true);
    CArchive ar;
    field.Serialize(ar);
    EXPECT_EQ(ar.GetData().toHex(), FieldBytes().toHex());
}

TEST(FieldTest, ReadsItsFileForm)
{
    CArchive ar(FieldBytes());
    CField field;
    field.Serialize(ar);
    // Nothing may be left over: in an array the next object's bytes follow directly, and a field
    // that read too little would shift them.
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(field.GetFieldTypeId(), 42);
    EXPECT_EQ(field.GetName(), QStringLiteral("Customer"));
    EXPECT_EQ(field.GetValue(), QStringLiteral("O'Brien"));
    EXPECT_EQ(field.GetType(), CField::Text);
    EXPECT_TRUE(field.IsSystem());
}

} // namespace
