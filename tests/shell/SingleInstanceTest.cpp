#include "shell/CSingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const char* const kFolderVariable = "KIV_TEST_INSTANCE_FOLDER";

// Two instances of the program in one process, on a folder of the test's
// own in place of the user's runtime folder.
class SingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(first.Check(CInstanceRequest::MakeActivate()));
        QObject::connect(&first, &CSingleInstance::OpenRequested,
                         [this](const QString& path) { opened << path; });
        QObject::connect(&first, &CSingleInstance::ActivateRequested, [this] { ++activated; });
    }

    // A second start with this request; true when it handed it over.
    bool SecondStart(const CInstanceRequest& request, int replyTimeoutMs = 5000)
    {
        CSingleInstance second(folder.path());
        second.SetReplyTimeout(replyTimeoutMs);
        return !second.Check(request);
    }

    QTemporaryDir folder;
    CSingleInstance first { folder.path() };
    QStringList opened;
    int activated = 0;
};

TEST_F(SingleInstanceTest, HandsAFileToTheRunningInstance)
{
    first.SetStartupFinished();
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeOpen(QStringLiteral("/tmp/lab/sample.orx"))));
    EXPECT_EQ(opened, QStringList { QStringLiteral("/tmp/lab/sample.orx") });
    EXPECT_EQ(activated, 0);
}

TEST_F(SingleInstanceTest, WithoutAFileTheRunningInstanceComesForward)
{
    first.SetStartupFinished();
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeActivate()));
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SingleInstanceTest, TwoHandOversGiveExactlyEachName)
{
    first.SetStartupFinished();
    const QString longer = QStringLiteral("/tmp/a rather long folder name/first sample.orx");
    const QString shorter = QStringLiteral("/tmp/b.orx");
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeOpen(longer)));
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeOpen(shorter)));
    EXPECT_EQ(opened, (QStringList { longer, shorter }));
}

// The running instance may still be starting (with a question on screen):
// the request waits for it, even when the sender has stopped waiting.
TEST_F(SingleInstanceTest, RequestsDuringStartUpWaitUntilItHasFinished)
{
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeOpen(QStringLiteral("/tmp/one.orx")), 200));
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeActivate(), 200));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(activated, 0);
    first.SetStartupFinished();
    EXPECT_EQ(opened, QStringList { QStringLiteral("/tmp/one.orx") });
    EXPECT_EQ(activated, 1);
}

QByteArray Frame(const QByteArray& payload)
{
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

TEST_F(SingleInstanceTest, AMalformedRequestIsIgnored)
{
    first.SetStartupFinished();
    for (const QByteArray& bytes : { Frame("quit"), Frame("open\nrelative.orx"),
                                     QByteArray("\x7F\xFF\xFF\xFFopen\n/tmp/x", 14) }) {
        QLocalSocket peer;
        peer.connectToServer(first.GetServerName());
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(bytes);
        // The receiver hangs up without a reply.
        QSignalSpy disconnected(&peer, &QLocalSocket::disconnected);
        ASSERT_TRUE(disconnected.wait(2000));
        EXPECT_EQ(peer.bytesAvailable(), 0);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(activated, 0);
    // And the channel still works.
    EXPECT_TRUE(SecondStart(CInstanceRequest::MakeActivate()));
    EXPECT_EQ(activated, 1);
}

TEST_F(SingleInstanceTest, APeerThatSaysNothingIsDropped)
{
    first.SetReplyTimeout(200);
    first.SetStartupFinished();
    QLocalSocket peer;
    peer.connectToServer(first.GetServerName());
    ASSERT_TRUE(peer.waitForConnected(2000));
    peer.write(Frame("activate").left(6));
    QSignalSpy disconnected(&peer, &QLocalSocket::disconnected);
    EXPECT_TRUE(disconnected.wait(3000));
    EXPECT_EQ(activated, 0);
}

// Runs this test program again as another process, in one of the roles
// below (disabled tests, so that a normal run skips them).
QProcess* StartChild(const QString& folder, const char* role)
{
    auto* child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder);
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 { QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=SingleInstanceChild.DISABLED_") + QLatin1String(role) });
    return child;
}

bool WaitForLine(QProcess& child, const QByteArray& line, int milliseconds = 10000)
{
    QByteArray output;
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
        if (output.contains(line))
            return true;
    }
    return false;
}

// A start that takes the lock and listens, then is killed with SIGKILL:
// its lock file and its socket file stay behind.
TEST(SingleInstanceProcess, AKilledInstanceNeverBlocksTheNextStart)
{
    QTemporaryDir folder;
    std::unique_ptr<QProcess> child(StartChild(folder.path(), "ListenUntilKilled"));
    ASSERT_TRUE(WaitForLine(*child, "listening"));
    ::kill(pid_t(child->processId()), SIGKILL);
    ASSERT_TRUE(child->waitForFinished(5000));

    CSingleInstance next(folder.path());
    EXPECT_TRUE(QFile::exists(next.GetLockFileName()));
    EXPECT_TRUE(QFile::exists(next.GetServerName()));
    EXPECT_TRUE(next.Check(CInstanceRequest::MakeActivate()));
    next.SetStartupFinished();
    QSignalSpy activated(&next, &CSingleInstance::ActivateRequested);
    CSingleInstance another(folder.path());
    EXPECT_FALSE(another.Check(CInstanceRequest::MakeActivate()));
    EXPECT_EQ(activated.size(), 1);
}

// Two starts at the same moment: one listens, the other hands over to it.
TEST(SingleInstanceProcess, TwoSimultaneousStartsLeaveOneInstance)
{
    QTemporaryDir folder;
    std::unique_ptr<QProcess> a(StartChild(folder.path(), "StartOnce"));
    std::unique_ptr<QProcess> b(StartChild(folder.path(), "StartOnce"));
    ASSERT_TRUE(a->waitForFinished(20000));
    ASSERT_TRUE(b->waitForFinished(20000));
    const QByteArray output = a->readAllStandardOutput() + b->readAllStandardOutput();
    EXPECT_EQ(output.count("role: first"), 1) << output.constData();
    EXPECT_EQ(output.count("role: second"), 1) << output.constData();
    EXPECT_EQ(output.count("activated: 1"), 1) << output.constData();
}

TEST(SingleInstanceChild, DISABLED_ListenUntilKilled)
{
    CSingleInstance instance(qEnvironmentVariable(kFolderVariable));
    ASSERT_TRUE(instance.Check(CInstanceRequest::MakeActivate()));
    std::puts("listening");
    std::fflush(stdout);
    QTest::qWait(60000);
}

TEST(SingleInstanceChild, DISABLED_StartOnce)
{
    CSingleInstance instance(qEnvironmentVariable(kFolderVariable));
    if (!instance.Check(CInstanceRequest::MakeActivate())) {
        std::puts("role: second");
        return;
    }
    std::puts("role: first");
    int activated = 0;
    QObject::connect(&instance, &CSingleInstance::ActivateRequested, [&] { ++activated; });
    instance.SetStartupFinished();
    // Long enough for the other start to find this one.
    const bool found = QTest::qWaitFor([&] { return activated > 0; }, 8000);
    std::printf("activated: %d\n", found ? activated : 0);
}

} // namespace
