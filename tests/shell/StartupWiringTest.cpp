#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "shell/CKivApp.h"
#include "shell/CMainFrame.h"
#include "shell/CSingleInstance.h"
#include "shell/CSplash.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/LocalHttpServer.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");

// The program's start-up with its single-instance channel, splash and
// update check, as one process sees it.
class StartupWiringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kivtest::ClearShellProfile();
        CProfile::WriteString(kSettings, QStringLiteral("UpdateServer"), server.Address());
        server.SetAnswer(200, "KIVDATA:2000200\nKIVDATA:https://kiv.example.org/updates\n");
        previous = CDialogRunner::SetHandler([this](QDialog& dialog) {
            dialogs << dialog.objectName();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        CDialogRunner::SetHandler(previous);
        kivtest::ClearShellProfile();
    }

    LocalHttpServer server;
    CDialogRunner::Handler previous;
    QStringList dialogs;
};

// The first start checks, and the explorer's poll offers what it found.
TEST_F(StartupWiringTest, TheStartUpCheckIsOfferedByTheExplorer)
{
    CKivApp app({ QStringLiteral("-nologo") });
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pSplash, nullptr);
    EXPECT_EQ(app.GetUpdateCheck().GetUpdateCheckState(), CUpdateCheck::Running);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app.GetUpdateCheck().GetUpdateCheckState() == CUpdateCheck::Answered; }, 10000));
    EXPECT_EQ(server.requests.size(), 1);
    // The poll looks every 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.isEmpty(); }, 7000));
    EXPECT_EQ(dialogs, QStringList { QStringLiteral("kivUpdateAvailableDlg") });
}

TEST_F(StartupWiringTest, HelpUpdateKivRunsTheCheckDialog)
{
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"), 3);
    CKivApp app({ QStringLiteral("-nologo") });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetUpdateCheck().GetUpdateCheckState(), CUpdateCheck::NotStarted);
    QAction* update = app.GetMainFrame()->Commands().Action(ID_HELP_UPDATE);
    ASSERT_TRUE(update->isEnabled());
    EXPECT_EQ(update->text(), QStringLiteral("&Update Kiv..."));
    update->trigger();
    EXPECT_EQ(dialogs, QStringList { QStringLiteral("kivUpdateCheckDlg") });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 10000));
}

// A start without "nologo" shows the splash until the explorer is there
// and its time is up.
TEST_F(StartupWiringTest, TheSplashGivesWayToTheExplorer)
{
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.m_pSplash);
    EXPECT_TRUE(app.m_pSplash->isVisible());
    // The last step empties the status line.
    EXPECT_EQ(app.m_pSplash->GetStatusText(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.m_pSplash; },
                                CSplash::kStartupDurationMs + 1000));
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
}

// A second start while this one runs: its request reaches the explorer.
TEST_F(StartupWiringTest, ASecondStartBringsTheHiddenExplorerForward)
{
    CKivApp app({ QStringLiteral("-nologo") });
    ASSERT_TRUE(app.InitInstance());
    app.GetMainFrame()->hide();
    CSingleInstance second(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    EXPECT_FALSE(second.Check(CInstanceRequest::MakeActivate()));
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
}

// A file handed over is opened as File > Open File opens it: a damaged one
// is reported with its full name.
TEST_F(StartupWiringTest, AHandedOverFileIsOpened)
{
    CKivApp app({ QStringLiteral("-nologo") });
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.orx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01not an item");
    file.close();
    CSingleInstance second(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    EXPECT_FALSE(second.Check(CInstanceRequest::MakeOpen(path)));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Failed to open document."));
    EXPECT_TRUE(prompter.messages[0].contains(path));
}

} // namespace
