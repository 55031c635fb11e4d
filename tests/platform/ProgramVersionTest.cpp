#include "platform/ProgramVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramVersion, PacksTwoZeroOneZero)
{
    EXPECT_EQ(GetProgramVersion(), 33554688u);
    EXPECT_EQ(GetProgramVersion(), 0x02000100u);
}

TEST(ProgramVersion, FormatsTheAskedNumberOfParts)
{
    const struct
    {
        int parts;
        const char* text;
    } cases[] = { { 1, "2" }, { 2, "2.0" }, { 3, "2.0.1" }, { 4, "2.0.1.0" },
                  { 0, "unchanged" }, { 5, "unchanged" }, { -1, "unchanged" } };
    for (const auto& c : cases) {
        QString out = QStringLiteral("unchanged");
        FormatProgramVersion(out, c.parts);
        EXPECT_EQ(out, QString::fromLatin1(c.text)) << c.parts;
    }
}

TEST(ProgramVersion, FormatsAnyPackedVersion)
{
    EXPECT_EQ(FormatVersion(0x02000200u), QStringLiteral("2.0.2.0"));
    EXPECT_EQ(FormatVersion(0xFFFFFFFFu), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(FormatVersion(0u), QStringLiteral("0.0.0.0"));
}

} // namespace
