/*
 * Starts the real program several times and checks that one instance keeps running while later
 * starts pass their request to it and end. Nothing is inspected from inside: the tests follow the
 * standard error log, the exit codes and the process states. All processes of a test share one
 * temporary runtime folder, which lets them find each other and keeps them apart from a program
 * the user has open. A test waits for the ready line before it hands anything over, except where
 * two starts are meant to race.
 */
#include "shell/CSingleInstance.h"
#include "tests/editors/ItemFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Real `kiv` programs on a runtime folder of the test's own, headless, each
// logging the requests it handles.
class KivProcessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && senderFolder.isValid());
        // A runtime folder is expected to be open to its owner alone, so group and others get no
        // rights.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The tests read info lines of this category, so the rule has to switch them on in every
        // process started.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("kiv.instance.info=true"));
    }
    void TearDown() override
    {
        // Ends what a test left running, even after a failed assertion, so that no program
        // outlives its runtime folder.
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // The processes are held by pointer, so a returned reference stays valid when the vector grows
    // with later starts.
    QProcess& Start(const QStringList& arguments, const QString& folder = {})
    {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder.isEmpty() ? QDir::tempPath() : folder);
        process->start(QStringLiteral(KIV_PROGRAM), QStringList { QStringLiteral("-nologo") } + arguments);
        return *process;
    }
    // Waits until the program's log holds the line; the log read so far.
    bool WaitForLog(QProcess& process, const QByteArray& line, int milliseconds = 15000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            process.waitForReadyRead(50);
            // Output is added to what was read before, so a line that arrives in two pieces is
            // still found. A line already logged earlier also counts as found.
            logs[&process] += process.readAllStandardError();
            if (logs[&process].contains(line))
                return true;
        }
        return false;
    }
    // A second start that hands over and ends without a window of its own.
    void HandOver(const QStringList& arguments, const QString& folder = {})
    {
        QProcess& second = Start(arguments, folder);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_FALSE(second.readAllStandardError().contains("kiv.instance: ready"));
    }

    QTemporaryDir runtime;
    QTemporaryDir senderFolder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> processes;
    std::map<QProcess*, QByteArray> logs;
};

TEST_F(KivProcessTest, ASecondStartHandsItsFileOverAndEnds)
{
    QProcess& first = Start({});
    ASSERT_TRUE(WaitForLog(first, "kiv.instance: ready"));

    // A relative name is the sender's: it resolves in the sender's folder.
    const QString longer = QStringLiteral("a rather long name of a sample.orx");
    const QString shorter = QStringLiteral("b.orx");
    kivtest::WriteItemFile(senderFolder.filePath(longer), 1);
    kivtest::WriteItemFile(senderFolder.filePath(shorter), 1);
    HandOver({ longer }, senderFolder.path());
    ASSERT_TRUE(WaitForLog(first, "kiv.instance: open " + senderFolder.filePath(longer).toUtf8() + "\n"));
    HandOver({ shorter }, senderFolder.path());
    ASSERT_TRUE(WaitForLog(first, "kiv.instance: open " + senderFolder.filePath(shorter).toUtf8() + "\n"));

    // Without a file the running program comes forward.
    HandOver({});
    EXPECT_TRUE(WaitForLog(first, "kiv.instance: activate"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(KivProcessTest, AProgramKilledWithSigkillNeverBlocksTheNextStart)
{
    QProcess& first = Start({});
    ASSERT_TRUE(WaitForLog(first, "kiv.instance: ready"));
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    // SIGKILL gives the program no chance to clean up, so its lock file is still there. The next
    // start has to get past that leftover file.
    EXPECT_TRUE(QFile::exists(CSingleInstance(runtime.path()).GetLockFileName()));

    QProcess& next = Start({});
    ASSERT_TRUE(WaitForLog(next, "kiv.instance: ready"));
    HandOver({});
    EXPECT_TRUE(WaitForLog(next, "kiv.instance: activate"));
}

TEST_F(KivProcessTest, TwoSimultaneousStartsLeaveOneProgram)
{
    QProcess& a = Start({});
    QProcess& b = Start({});
    // Either process may win the race, so the test finds out which one ended and treats the other
    // as the running one.
    QProcess* ended = nullptr;
    // qWaitFor runs the event loop while it waits, which lets both QProcess objects notice that
    // their program has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (a.state() == QProcess::NotRunning)
            ended = &a;
        else if (b.state() == QProcess::NotRunning)
            ended = &b;
        return ended != nullptr;
    }, 15000));
    QProcess& running = ended == &a ? b : a;
    EXPECT_EQ(ended->exitCode(), 0);
    // The one that ended had no file to pass on, so the survivor logs an activation.
    EXPECT_TRUE(WaitForLog(running, "kiv.instance: activate"));
    EXPECT_EQ(running.state(), QProcess::Running);
}

} // namespace
