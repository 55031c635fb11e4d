#include "shell/core/CInstanceRequest.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using Result = CInstanceRequest::ReadResult;

QByteArray Frame(const QByteArray& payload)
{
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

TEST(InstanceRequest, OpenAndActivateTravelWhole)
{
    const QString path = QStringLiteral("/home/lab/Prüfung März/sample.orx");
    CInstanceRequest read;
    ASSERT_EQ(CInstanceRequest::Read(CInstanceRequest::MakeOpen(path).Encode(), read),
              Result::Complete);
    EXPECT_EQ(read.GetKind(), CInstanceRequest::Open);
    EXPECT_EQ(read.GetPath(), path);

    ASSERT_EQ(CInstanceRequest::Read(CInstanceRequest::MakeActivate().Encode(), read),
              Result::Complete);
    EXPECT_EQ(read.GetKind(), CInstanceRequest::Activate);
    EXPECT_EQ(Frame("activate"), CInstanceRequest::MakeActivate().Encode());
}

// Every prefix of a request is incomplete, never malformed or complete.
TEST(InstanceRequest, PrefixesAreIncomplete)
{
    const QByteArray whole = CInstanceRequest::MakeOpen(QStringLiteral("/tmp/a.orx")).Encode();
    CInstanceRequest read;
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(CInstanceRequest::Read(whole.left(n), read), Result::Incomplete) << n;
}

struct MalformedCase
{
    const char* name;
    QByteArray received;
};

class InstanceRequestMalformed : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(InstanceRequestMalformed, IsRefused)
{
    CInstanceRequest read;
    EXPECT_EQ(CInstanceRequest::Read(GetParam().received, read), Result::Malformed);
}

const QByteArray kLongest = QByteArray(CInstanceRequest::kMaxPathBytes - 1, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceRequestMalformed,
    testing::Values(
        MalformedCase { "UnknownWord", Frame("quit") },
        MalformedCase { "WordInOtherCase", Frame("Activate") },
        MalformedCase { "OpenWithoutPath", Frame("open\n") },
        MalformedCase { "RelativePath", Frame("open\nsample.orx") },
        MalformedCase { "PathWithNul", Frame(QByteArray("open\n/tmp/a\0b", 13)) },
        MalformedCase { "BadUtf8", Frame("open\n/tmp/\xC3(.orx") },
        MalformedCase { "TrailingBytes", Frame("activate") + "x" },
        MalformedCase { "TwoRequests", Frame("activate") + Frame("activate") },
        MalformedCase { "PathTooLong", Frame("open\n/" + kLongest + "a") },
        MalformedCase { "HugeLength", QByteArray("\xFF\xFF\xFF\xFF", 4) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceRequest, LongestPathIsRead)
{
    CInstanceRequest read;
    EXPECT_EQ(CInstanceRequest::Read(Frame("open\n/" + kLongest), read), Result::Complete);
    EXPECT_EQ(read.GetPath().size(), CInstanceRequest::kMaxPathBytes);
}

} // namespace
