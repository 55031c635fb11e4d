/*
 * Runs the update check against an HTTP server inside the test and looks at the request it sends
 * and the state it ends in. The fixture writes the server's address and a timeout to the profile
 * settings, which the check reads when it is started. Check then starts one and waits for its
 * Finished signal. A table of answers covers good, malformed and missing replies; the other tests
 * cover a second start during a run, a new start after a failure and addresses refused before
 * anything is sent.
 */
#include "platform/CProfile.h"
#include "shell/CUpdateCheck.h"
#include "shell/core/CUpdateAnswer.h"
#include "tests/shell/LocalHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");
// A complete answer has two marked lines, the version in hexadecimal digits and then the address
// of the updates page.
const QByteArray kGood = "KIVDATA:2000200\nKIVDATA:https://kiv.example.org/updates\n";

// Points the check at a server of the test's own, never at a real address.
class UpdateCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CProfile::WriteString(kSettings, QStringLiteral("UpdateServer"), server.Address());
        // Stays below the 10000 ms that Check waits, so a check without an answer ends by itself
        // before the wait gives up.
        CProfile::WriteInt(kSettings, QStringLiteral("UpdateTimeout"), 5000);
    }
    void TearDown() override
    {
        kivtest::KeepUpdateCheckLocal();
        // Some tests shorten the timeout to 300 or 500, which must not carry over to later ones.
        CProfile::RemoveValue(kSettings, QStringLiteral("UpdateTimeout"));
    }

    // Runs one check to its end.
    void Check()
    {
        // The spy is connected before the start, so it sees the signal however early it comes.
        QSignalSpy finished(&check, &CUpdateCheck::Finished);
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(check.StartUpdateCheck());
        // Nothing here has run the event loop since the start, so no answer can have been handled
        // yet.
        EXPECT_EQ(check.GetUpdateCheckState(), CUpdateCheck::Running);
        ASSERT_TRUE(finished.wait(10000));
    }

    // Declared before the check and so destroyed after it: the server outlives the object that
    // talks to it.
    LocalHttpServer server;
    CUpdateCheck check;
};

TEST_F(UpdateCheckTest, SendsTheAgentAndTheReferrer)
{
    server.SetAnswer(200, kGood);
    Check();
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests.first();
    EXPECT_TRUE(request.startsWith("GET /curvers.php HTTP/1.1\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("\r\nUser-Agent: KIV\r\n")) << request.constData();
    // The referrer ends in the running version as hexadecimal digits, 2000100 for 2.0.1.0.
    EXPECT_TRUE(request.contains("\r\nReferer: http://kiv.example.org/KIV/2000100\r\n"))
        << request.constData();
}

// One reply of the server and how the check must end. Version and url are compared for an answered
// check only; the failing cases fill them with 0 and an empty text.
struct AnswerCase
{
    const char* name;
    int status;
    QByteArray body;
    LocalHttpServer::Behaviour behaviour;
    uint32_t state;
    uint32_t version;
    const char* url;
};

class UpdateCheckAnswer : public UpdateCheckTest, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(UpdateCheckAnswer, EndsInTheRightState)
{
    const AnswerCase& c = GetParam();
    server.SetAnswer(c.status, c.body, c.behaviour);
    // The silent server is left by timeout, so a short one keeps the case quick. It must be set
    // before Check, as the running check has already read it.
    if (c.behaviour == LocalHttpServer::StaySilent)
        CProfile::WriteInt(kSettings, QStringLiteral("UpdateTimeout"), 300);
    Check();
    EXPECT_EQ(check.GetUpdateCheckState(), c.state);
    if (c.state != CUpdateCheck::Answered)
        return;
    EXPECT_EQ(check.GetAvailableVersion(), c.version);
    EXPECT_EQ(check.GetUpdatesPageURL(), QString::fromLatin1(c.url));
}

constexpr auto kAnswer = LocalHttpServer::Answer;
constexpr uint32_t kAnswered = CUpdateCheck::Answered;
constexpr uint32_t kFailed = CUpdateCheck::Failed;

// The version is read as hexadecimal: "zz" gives 0 and still counts as an answer, "-1" gives
// 0xFFFFFFFF, and 100000000, which needs 33 bits, is held at 0xFFFFFFFF. The address must be http
// or https. OverTheCap passes the limit by the length of kGood, so it fails although both its
// lines are good, as do the 404 and 500 replies.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateCheckAnswer,
    testing::Values(
        AnswerCase { "TwoGoodLines", 200, kGood, kAnswer, kAnswered, 0x2000200u,
                     "https://kiv.example.org/updates" },
        AnswerCase { "OneDataLine", 200, "KIVDATA:2000200\n", kAnswer, kFailed, 0, "" },
        AnswerCase { "LowerCaseMarker", 200, "kivdata:2000200\nKIVDATA:http://kiv.example.org/\n",
                     kAnswer, kFailed, 0, "" },
        AnswerCase { "FileAddress", 200, "KIVDATA:2000200\nKIVDATA:file:///etc/passwd\n", kAnswer,
                     kFailed, 0, "" },
        AnswerCase { "JavascriptAddress", 200, "KIVDATA:2000200\nKIVDATA:javascript:alert(1)\n",
                     kAnswer, kFailed, 0, "" },
        AnswerCase { "CrLf", 200, "KIVDATA:2000200\r\nKIVDATA:http://kiv.example.org/u\r\n",
                     kAnswer, kAnswered, 0x2000200u, "http://kiv.example.org/u" },
        AnswerCase { "BlanksAndHexPrefix", 200,
                     "KIVDATA:  0x2000200\nKIVDATA:http://kiv.example.org/u\n", kAnswer,
                     kAnswered, 0x2000200u, "http://kiv.example.org/u" },
        AnswerCase { "NotHex", 200, "KIVDATA:zz\nKIVDATA:http://kiv.example.org/u\n", kAnswer,
                     kAnswered, 0u, "http://kiv.example.org/u" },
        AnswerCase { "MinusOne", 200, "KIVDATA:-1\nKIVDATA:http://kiv.example.org/u\n", kAnswer,
                     kAnswered, 0xFFFFFFFFu, "http://kiv.example.org/u" },
        AnswerCase { "MoreThan32Bits", 200, "KIVDATA:100000000\nKIVDATA:http://kiv.example.org/u\n",
                     kAnswer, kAnswered, 0xFFFFFFFFu, "http://kiv.example.org/u" },
        AnswerCase { "OverTheCap", 200, kGood + QByteArray(CUpdateAnswer::kMaxBodyBytes, ' '),
                     kAnswer, kFailed, 0, "" },
        AnswerCase { "NotFound", 404, kGood, kAnswer, kFailed, 0, "" },
        AnswerCase { "ServerError", 500, kGood, kAnswer, kFailed, 0, "" },
        AnswerCase { "ClosedConnection", 200, kGood, LocalHttpServer::CloseWithoutAnswer, kFailed,
                     0, "" },
        AnswerCase { "SilentServer", 200, kGood, LocalHttpServer::StaySilent, kFailed, 0, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, SendsOneRequestWhileOneRuns)
{
    server.SetAnswer(200, kGood, LocalHttpServer::StaySilent);
    CProfile::WriteInt(kSettings, QStringLiteral("UpdateTimeout"), 500);
    QSignalSpy finished(&check, &CUpdateCheck::Finished);
    ASSERT_TRUE(check.StartUpdateCheck());
    // A start during a run reports success but joins the running check, which is why one request
    // and one signal are expected below.
    ASSERT_TRUE(check.StartUpdateCheck());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(UpdateCheckTest, AFailedCheckMayRunAgain)
{
    server.SetAnswer(404, kGood);
    Check();
    EXPECT_EQ(check.GetUpdateCheckState(), kFailed);
    // The same object is used again: a failure does not keep the check from sending a second
    // request.
    server.SetAnswer(200, kGood);
    Check();
    EXPECT_EQ(check.GetUpdateCheckState(), kAnswered);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(UpdateCheckTest, AnAddressThatIsNoWebAddressFailsAtOnce)
{
    for (const char* address : { "file:///tmp", "ftp://127.0.0.1", "127.0.0.1", "" }) {
        CProfile::WriteString(kSettings, QStringLiteral("UpdateServer"), QString::fromLatin1(address));
        // The refusal comes from the start itself, without waiting for a signal. The third address
        // has no scheme and the last is empty.
        EXPECT_FALSE(check.StartUpdateCheck()) << address;
        EXPECT_EQ(check.GetUpdateCheckState(), kFailed) << address;
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
