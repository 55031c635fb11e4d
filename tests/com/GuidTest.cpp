#include "platform/com/Guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID kGradingPlot{0xD3322237, 0xACD6, 0x49F8,
                            {0x83, 0x63, 0x7F, 0xF0, 0x92, 0xD3, 0x5E, 0x53}};

TEST(GuidTest, FormatsBracedUpperCase)
{
    EXPECT_EQ(kGradingPlot.ToString(), "{D3322237-ACD6-49F8-8363-7FF092D35E53}");
    EXPECT_EQ(GUID{}.ToString(), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ((GUID{0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 0x4}}).ToString(),
              "{00000001-0002-0003-0000-000000000004}");
}

TEST(GuidTest, ParsesEitherCaseAndComparesByValue)
{
    EXPECT_EQ(GUID::FromString(u"{D3322237-ACD6-49F8-8363-7FF092D35E53}"), kGradingPlot);
    EXPECT_EQ(GUID::FromString(u"{d3322237-acd6-49f8-8363-7ff092d35e53}"), kGradingPlot);
    GUID other = kGradingPlot;
    other.Data4[7] ^= 1;
    EXPECT_NE(other, kGradingPlot);
}

class GuidRejectTest : public testing::TestWithParam<const char16_t*>
{
};

TEST_P(GuidRejectTest, RejectsMalformedText)
{
    EXPECT_FALSE(GUID::FromString(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, GuidRejectTest,
    testing::Values(u"", u"D3322237-ACD6-49F8-8363-7FF092D35E53",
                    u"{D3322237-ACD6-49F8-8363-7FF092D35E5}",
                    u"{D3322237-ACD6-49F8-8363-7FF092D35E533}",
                    u"{D3322237+ACD6-49F8-8363-7FF092D35E53}",
                    u"{D3322237-ACD6-49F8-83637-FF092D35E53}",
                    u"{G3322237-ACD6-49F8-8363-7FF092D35E53}",
                    u"(D3322237-ACD6-49F8-8363-7FF092D35E53)"));

} // namespace
