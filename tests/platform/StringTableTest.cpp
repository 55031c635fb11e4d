#include "res/StringTable.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase
{
    const char* pattern;
    QStringList inserts;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.pattern;
}

class FormatTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, FillsNumberedInserts)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(CStringTable::FormatText(QString::fromUtf8(c.pattern), c.inserts),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextTest,
    testing::Values(
        FormatCase{ "Delete %1!s!?", { "Sand" }, "Delete Sand?" },
        FormatCase{ "%2!s! before %1!s!", { "a", "b" }, "b before a" },
        FormatCase{ "plain %1 insert", { "x" }, "plain x insert" },
        // An insert that itself looks like an insert is not expanded again.
        FormatCase{ "%1!s! and %2!s!", { "%2!s!", "two" }, "%2!s! and two" },
        FormatCase{ "100%% sure", {}, "100% sure" },
        FormatCase{ "line%nbreak", {}, "line\nbreak" },
        // A missing insert gives nothing rather than garbage.
        FormatCase{ "[%3!s!]", { "a" }, "[]" },
        FormatCase{ "trailing %", {}, "trailing %" },
        FormatCase{ "µ € %1!s!", { "ü" }, "µ € ü" }));

TEST(StringTableTest, UnknownNumberIsEmpty)
{
    EXPECT_TRUE(CStringTable::Load(4000000000u).isEmpty());
}

} // namespace
