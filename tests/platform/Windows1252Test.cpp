#include "platform/CWindows1252.h"

#include <gtest/gtest.h>

namespace {

struct CodePageCase
{
    unsigned char byte;
    char16_t character;
};

class Windows1252Test : public testing::TestWithParam<CodePageCase> {};

TEST_P(Windows1252Test, MapsByteAndCharacter)
{
    const char byte = static_cast<char>(GetParam().byte);
    EXPECT_EQ(CWindows1252::Decode(QByteArrayView(&byte, 1)), QString(QChar(GetParam().character)));
    QByteArray encoded;
    ASSERT_TRUE(CWindows1252::Encode(QString(QChar(GetParam().character)), encoded));
    EXPECT_EQ(encoded, QByteArray(1, byte));
}

INSTANTIATE_TEST_SUITE_P(Bytes, Windows1252Test,
                         testing::Values(CodePageCase{0x41, u'A'}, CodePageCase{0x80, 0x20AC},
                                         CodePageCase{0x81, 0x0081}, CodePageCase{0x8A, 0x0160},
                                         CodePageCase{0x96, 0x2013}, CodePageCase{0x9F, 0x0178},
                                         CodePageCase{0xA0, 0x00A0}, CodePageCase{0xB5, 0x00B5},
                                         CodePageCase{0xFF, 0x00FF}));

TEST(Windows1252RoundTripTest, EveryByteSurvives)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QByteArray encoded;
    ASSERT_TRUE(CWindows1252::Encode(CWindows1252::Decode(all), encoded));
    EXPECT_EQ(encoded, all);
}

TEST(Windows1252EncodeTest, RefusesCharactersOutsideTheCodePage)
{
    QByteArray encoded;
    for (char16_t c : {char16_t(0x0080), char16_t(0x009F), char16_t(0x0100), char16_t(0x03A9),
                       char16_t(0xD83D)})
        EXPECT_FALSE(CWindows1252::Encode(QStringLiteral("ab") + QChar(c), encoded)) << int(c);
}

} // namespace
