/*
 * Tests what the user sees of an update check: the dialog that runs one, the dialog that offers a
 * newer version and the poll that opens that offer. The fixture holds a local server for the
 * replies, one check that dialogs and poll share, and a catcher that records addresses in place of
 * a browser. A test sets the reply first, then shows the dialog, which starts the check if needed,
 * or starts the check itself for a poll to notice. The waits run the event loop until the result
 * shows.
 */
#include "platform/CProfile.h"
#include "shell/dialogs/CUpdateAvailableDlg.h"
#include "shell/CUpdateCheck.h"
#include "shell/dialogs/CUpdateCheckDlg.h"
#include "shell/CUpdatePoll.h"
#include "platform/UserPreferences.h"
#include "tests/shell/LocalHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/shell/UrlCatcher.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");

// Builds a well-formed reply with the given hexadecimal version; its second line is the address
// that accepting an offer opens.
QByteArray Answer(const char* version)
{
    return "KIVDATA:" + QByteArray(version) + "\nKIVDATA:https://kiv.example.org/updates\n";
}

class UpdateDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CProfile::WriteString(kSettings, QStringLiteral("UpdateServer"), server.Address());
        // Tests write these settings and TearDown does not remove them, so each test clears them
        // first and starts from the defaults.
        for (const char* key : { "CheckForUpdates", "RunCount", "DontWarnAboutUpdates" })
            CProfile::RemoveValue(kSettings, QString::fromLatin1(key));
    }
    void TearDown() override { kivtest::KeepUpdateCheckLocal(); }

    // A missing child is reported and returned as null, and the helpers below use the result at
    // once, so the name must be one the dialog has.
    template <typename T>
    static T* Child(QWidget& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    static QPushButton* Button(QWidget& dialog, QDialogButtonBox::StandardButton which)
    {
        return Child<QDialogButtonBox>(dialog, "buttons")->button(which);
    }
    static QString Text(QWidget& dialog, const char* name)
    {
        return Child<QLabel>(dialog, name)->text();
    }
    // Waits until the dialog's poll has seen the end of the check.
    static bool WaitForResult(CUpdateCheckDlg& dialog)
    {
        // The label leaves "Checking..." for a version or for "Unknown", so a change to any other
        // text marks the end, success or failure.
        return QTest::qWaitFor([&] { return Text(dialog, "available") != "Checking..."; }, 10000);
    }

    // The server comes first so that it is destroyed last, after the check that may still be
    // connected to it.
    LocalHttpServer server;
    CUpdateCheck check;
    UrlCatcher urls;
};

TEST_F(UpdateDialogsTest, TheUpdateDialogOffersANewerVersion)
{
    server.SetAnswer(200, Answer("2000200"));
    // The test does not start the check; the dialog does so, as none is running or answered yet.
    CUpdateCheckDlg dialog(check);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Kiv"));
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("Checking..."));
    EXPECT_EQ(Text(dialog, "current"), QStringLiteral("2.0.1.0"));
    EXPECT_EQ(Text(dialog, "message"),
              QStringLiteral("Kiv is checking for a newer version on the internet, please wait a "
                             "moment..."));
    // While the result is open there is no page to go to, so OK stays disabled.
    EXPECT_FALSE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    ASSERT_TRUE(WaitForResult(dialog));
    // The digits 2000200 are the number 0x02000200, shown byte by byte: 02, 00, 02, 00 gives
    // 2.0.2.0.
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("2.0.2.0"));
    EXPECT_EQ(Text(dialog, "message"),
              QStringLiteral("There is a newer version of this program available at the KIV "
                             "website.  Click the OK button below to go to the updates page."));
    // A click on a disabled button does nothing, so the test stops here rather than fail later for
    // a less clear reason.
    ASSERT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(urls.opened, QStringList { QStringLiteral("https://kiv.example.org/updates") });
}

TEST_F(UpdateDialogsTest, TheUpdateDialogSaysWhenThereIsNothingNewer)
{
    server.SetAnswer(200, Answer("2000100"));
    CUpdateCheckDlg dialog(check);
    dialog.show();
    ASSERT_TRUE(WaitForResult(dialog));
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("2.0.1.0"));
    EXPECT_EQ(Text(dialog, "message"), QStringLiteral("No newer version available."));
    EXPECT_FALSE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(UpdateDialogsTest, AFailedCheckOffersTheHomePage)
{
    // The body names a newer version, but the status makes the check fail, so that version must
    // not appear and OK leads to the home page in place of the updates page.
    server.SetAnswer(404, Answer("2000200"));
    CUpdateCheckDlg dialog(check);
    dialog.show();
    ASSERT_TRUE(WaitForResult(dialog));
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("Unknown"));
    EXPECT_EQ(Text(dialog, "message"),
              QStringLiteral("Failed to retrieve the available version from the website.  Click "
                             "OK to visit the KIV site now, or click Cancel to close."));
    ASSERT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(urls.opened, QStringList { CUpdateCheck::GetHomePage() });
}

// Opened while the start-up check still runs, the dialog sends nothing of
// its own and shows that check's result.
TEST_F(UpdateDialogsTest, TheDialogWaitsForARunningCheck)
{
    server.SetAnswer(200, Answer("2000200"));
    // Started before the dialog exists, so the dialog finds a check already running.
    ASSERT_TRUE(check.StartUpdateCheck());
    CUpdateCheckDlg dialog(check);
    dialog.show();
    ASSERT_TRUE(WaitForResult(dialog));
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("2.0.2.0"));
    EXPECT_EQ(server.requests.size(), 1);
    // An answered check is not asked again.
    CUpdateCheckDlg again(check);
    again.show();
    ASSERT_TRUE(WaitForResult(again));
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(UpdateDialogsTest, TheAvailableDialogShowsBothVersions)
{
    // The version is handed in directly, so this dialog needs no server and no check.
    CUpdateAvailableDlg dialog(0x02000200u);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Available"));
    EXPECT_EQ(Text(dialog, "available"), QStringLiteral("2.0.2.0"));
    EXPECT_EQ(Text(dialog, "current"), QStringLiteral("2.0.1.0"));
    EXPECT_EQ(Child<QCheckBox>(dialog, "dontTell")->text(),
              QStringLiteral("Don't tell me about a&vailable updates."));
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Yes), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The box was left unticked and SetUp removed the setting, so Yes leaves the check switched
    // on.
    EXPECT_EQ(GetCheckForUpdates(), 1);
}

TEST_F(UpdateDialogsTest, TheTickedBoxAnsweredNoTurnsTheCheckOff)
{
    CUpdateAvailableDlg dialog(0x02000200u);
    dialog.show();
    Child<QCheckBox>(dialog, "dontTell")->setChecked(true);
    QTest::mouseClick(Button(dialog, QDialogButtonBox::No), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The default of -1 tells a stored 0 from no stored value: the tick must be written even
    // though the dialog was rejected.
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("CheckForUpdates"), -1), 0);
}

// The main window's watch, with a short interval and a runner that
// answers the dialog at once.
class UpdatePollTest : public UpdateDialogsTest
{
protected:
    // The runner stands in for showing the dialog: it notes the version on its label and returns
    // the given answer at once. The dialog must therefore be filled in before the runner is
    // called. The last argument is the short polling interval.
    std::unique_ptr<CUpdatePoll> Poll(int answer)
    {
        return std::make_unique<CUpdatePoll>(
            check, &window,
            [this, answer](QDialog& dialog) {
                offered << dialog.findChild<QLabel*>(QStringLiteral("available"))->text();
                return answer;
            },
            20);
    }

    QWidget window;
    QStringList offered;
};

TEST_F(UpdatePollTest, OffersANewerVersionOnceAndStops)
{
    server.SetAnswer(200, Answer("2000200"));
    const auto poll = Poll(QDialog::Accepted);
    // The poll is active from its construction, before a check has been started.
    ASSERT_TRUE(poll->IsPolling());
    ASSERT_TRUE(check.StartUpdateCheck());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll->IsPolling(); }, 10000));
    // Waits several 20 ms intervals more, so that a second offer would show up in the list.
    QTest::qWait(100);
    EXPECT_EQ(offered, QStringList { QStringLiteral("2.0.2.0") });
    EXPECT_EQ(urls.opened, QStringList { QStringLiteral("https://kiv.example.org/updates") });
}

struct QuietCase
{
    const char* name;
    int status;
    const char* version;
    // Stored as DontWarnAboutUpdates; 1 suppresses the offer even for a newer version.
    int dontWarn;
};

class UpdatePollQuiet : public UpdatePollTest, public testing::WithParamInterface<QuietCase>
{
};

TEST_P(UpdatePollQuiet, StopsWithoutOffering)
{
    server.SetAnswer(GetParam().status, Answer(GetParam().version));
    CProfile::WriteInt(kSettings, QStringLiteral("DontWarnAboutUpdates"), GetParam().dontWarn);
    // The runner would accept, so an offer made by mistake would show twice, as a noted version
    // and as an opened address.
    const auto poll = Poll(QDialog::Accepted);
    ASSERT_TRUE(check.StartUpdateCheck());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll->IsPolling(); }, 10000));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(urls.opened.isEmpty());
}

// Each case has one reason to stay quiet: the version equals the running one, the reply is an
// error although its body names a newer version, or the user asked not to be warned.
INSTANTIATE_TEST_SUITE_P(Cases, UpdatePollQuiet,
                         testing::Values(QuietCase { "EqualVersion", 200, "2000100", 0 },
                                         QuietCase { "Failed", 404, "2000200", 0 },
                                         QuietCase { "DontWarn", 200, "2000200", 1 }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdatePollTest, DoesNotPollWhenTheRuleSaysNo)
{
    // With a run count of 7 the poll does not start, though the check is not switched off. The
    // second part switches it off and uses another count, 10.
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"), 7);
    EXPECT_FALSE(Poll(QDialog::Accepted)->IsPolling());
    SetCheckForUpdates(0);
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"), 10);
    EXPECT_FALSE(Poll(QDialog::Accepted)->IsPolling());
}

} // namespace
