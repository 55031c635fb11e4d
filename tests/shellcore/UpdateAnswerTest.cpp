#include "shell/core/CUpdateAnswer.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase
{
    const char* text;
    uint32_t version;
};

class UpdateAnswerVersion : public testing::TestWithParam<VersionCase>
{
};

// The rule of strtoul with base 16 on a system whose unsigned long has 32 bits.
TEST_P(UpdateAnswerVersion, ReadsLikeStrtoulIn32Bits)
{
    EXPECT_EQ(CUpdateAnswer::ParseVersion(GetParam().text), GetParam().version)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAnswerVersion,
    testing::Values(VersionCase { "2000200", 0x2000200u }, VersionCase { "2000100", 0x2000100u },
                    VersionCase { " \t0x2000200", 0x2000200u }, VersionCase { "0X2abcDEF", 0x2ABCDEFu },
                    VersionCase { "+10", 0x10u }, VersionCase { "2000200 trailing", 0x2000200u },
                    VersionCase { "12zz", 0x12u }, VersionCase { "zz", 0u }, VersionCase { "", 0u },
                    VersionCase { "0x", 0u }, VersionCase { "0xzz", 0u }, VersionCase { "-", 0u },
                    VersionCase { "-1", 0xFFFFFFFFu }, VersionCase { "-2000200", 0xFDFFFE00u },
                    VersionCase { "FFFFFFFF", 0xFFFFFFFFu }, VersionCase { "100000000", 0xFFFFFFFFu },
                    VersionCase { "-100000000", 0xFFFFFFFFu },
                    VersionCase { "0000000000002000200", 0x2000200u }));

struct AnswerCase
{
    const char* name;
    QByteArray body;
    bool answered;
    uint32_t version;
    const char* url;
};

class UpdateAnswerBody : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(UpdateAnswerBody, IsReadStrictly)
{
    const AnswerCase& c = GetParam();
    const std::optional<CUpdateAnswer> answer = CUpdateAnswer::Parse(c.body);
    ASSERT_EQ(answer.has_value(), c.answered);
    if (!answer)
        return;
    EXPECT_EQ(answer->version, c.version);
    EXPECT_EQ(answer->pageUrl, QString::fromUtf8(c.url));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAnswerBody,
    testing::Values(
        AnswerCase { "TwoGoodLines", "KIVDATA:2000200\nKIVDATA:https://kiv.example.org/new\n",
                     true, 0x2000200u, "https://kiv.example.org/new" },
        AnswerCase { "AmongOtherLines",
                     "<html>\nKIVDATA:2000200\n<p>x</p>\nKIVDATA:http://kiv.example.org/u?a=1\n"
                     "KIVDATA:ignored\n",
                     true, 0x2000200u, "http://kiv.example.org/u?a=1" },
        AnswerCase { "CrLfAndNoLastLf", "KIVDATA:2000100\r\nKIVDATA:http://kiv.example.org/\r\n",
                     true, 0x2000100u, "http://kiv.example.org/" },
        AnswerCase { "LastLineWithoutLf", "KIVDATA:2000100\nKIVDATA:http://kiv.example.org/x",
                     true, 0x2000100u, "http://kiv.example.org/x" },
        AnswerCase { "VersionNotHex", "KIVDATA:zz\nKIVDATA:http://kiv.example.org/\n", true, 0u,
                     "http://kiv.example.org/" },
        AnswerCase { "SchemeInUpperCase", "KIVDATA:1\nKIVDATA:HTTPS://kiv.example.org/\n", true,
                     1u, "HTTPS://kiv.example.org/" },
        AnswerCase { "OneDataLine", "KIVDATA:2000200\n", false, 0, "" },
        AnswerCase { "Empty", "", false, 0, "" },
        AnswerCase { "MarkerInLowerCase", "kivdata:2000200\nKIVDATA:http://kiv.example.org/\n",
                     false, 0, "" },
        AnswerCase { "MarkerNotAtStart", " KIVDATA:2000200\nKIVDATA:http://kiv.example.org/\n",
                     false, 0, "" },
        AnswerCase { "FileAddress", "KIVDATA:2000200\nKIVDATA:file:///etc/passwd\n", false, 0, "" },
        AnswerCase { "JavascriptAddress", "KIVDATA:2000200\nKIVDATA:javascript:alert(1)\n", false,
                     0, "" },
        AnswerCase { "NoHost", "KIVDATA:2000200\nKIVDATA:http:///path\n", false, 0, "" },
        AnswerCase { "BlankBeforeAddress", "KIVDATA:2000200\nKIVDATA: http://kiv.example.org/\n",
                     false, 0, "" },
        AnswerCase { "CrInsideAddress", "KIVDATA:2000200\nKIVDATA:http://kiv.example.org/\ra\n",
                     false, 0, "" },
        AnswerCase { "BadUtf8", "KIVDATA:2000200\nKIVDATA:http://kiv.example.org/\xC3(\n", false,
                     0, "" },
        AnswerCase { "OverTheCap",
                     "KIVDATA:2000200\nKIVDATA:http://kiv.example.org/\n"
                         + QByteArray(CUpdateAnswer::kMaxBodyBytes, ' '),
                     false, 0, "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
