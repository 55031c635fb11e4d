/*
 * Checks when a CSplash is shown, what it draws and what closes it. A table of argument lists
 * drives the decision, and the other tests start real splashes with short timings. They hold each
 * splash in a QPointer, which turns null once the widget is deleted, so closing shows as a null
 * pointer after the event loop has run. The main window is simulated by assigning a widget to the
 * fixture's frame, which the splash reads through a callback.
 */
#include "platform/ui/CQtPrompter.h"
#include "shell/CSplash.h"
#include "shell/core/CCommandLineInfoEx.h"
#include "platform/StatusText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

CCommandLineInfoEx CommandLine(const QStringList& arguments)
{
    CCommandLineInfoEx commandLine;
    commandLine.ParseCommandLine(arguments);
    return commandLine;
}

// One row of the table: the arguments, the CSplash option bits and the expected answer.
struct ArgumentsCase
{
    QStringList arguments;
    quint16 flags;
    bool wanted;
};

class SplashArguments : public testing::TestWithParam<ArgumentsCase>
{
};

TEST_P(SplashArguments, DecideWhetherASplashIsShown)
{
    EXPECT_EQ(CSplash::IsWanted(CommandLine(GetParam().arguments), GetParam().flags),
              GetParam().wanted)
        << GetParam().arguments.join(u' ').toStdString();
}

// The rows fix the matching rules: nologo needs exactly one leading dash or slash and exact case,
// so -NoLogo still shows the splash, while embedding is also accepted in lower case. The position
// does not matter, and IgnoreCommandLine overrides both switches.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashArguments,
    testing::Values(ArgumentsCase { {}, 0, true },
                    ArgumentsCase { { QStringLiteral("-nologo") }, 0, false },
                    ArgumentsCase { { QStringLiteral("/nologo") }, 0, false },
                    ArgumentsCase { { QStringLiteral("-NoLogo") }, 0, true },
                    ArgumentsCase { { QStringLiteral("/NoLogo") }, 0, true },
                    ArgumentsCase { { QStringLiteral("nologo") }, 0, true },
                    ArgumentsCase { { QStringLiteral("--nologo") }, 0, true },
                    ArgumentsCase { { QStringLiteral("a.orx"), QStringLiteral("-nologo") }, 0, false },
                    ArgumentsCase { { QStringLiteral("-Embedding") }, 0, false },
                    ArgumentsCase { { QStringLiteral("/embedding") }, 0, false },
                    ArgumentsCase { { QStringLiteral("-Automation") }, 0, false },
                    ArgumentsCase { { QStringLiteral("-nologo") }, CSplash::IgnoreCommandLine, true },
                    ArgumentsCase { { QStringLiteral("-Embedding") }, CSplash::IgnoreCommandLine,
                                    true }));

// Shortened timings: 150 ms at least, then a look every 20 ms.
constexpr int kDurationMs = 150;
constexpr int kPollMs = 20;

class SplashTest : public testing::Test
{
protected:
    // The callback reads frame anew at every call, so a test can let the main window appear after
    // the splash has started.
    QPointer<CSplash> Start(quint16 flags = 0, unsigned durationMs = kDurationMs)
    {
        return CSplash::Start(CommandLine({}), durationMs, flags,
                              [this] { return frame; }, kPollMs);
    }
    void TearDown() override
    {
        // A splash without a timer would outlive its test. topLevelWidgets() returns a list of its
        // own, so deleting during the loop is fine.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CSplash*>(widget))
                delete widget;
        }
    }

    // Not owned. Null means that there is no main window yet.
    QWidget* frame = nullptr;
};

TEST_F(SplashTest, ShowsTheVersionAndEachStartUpStep)
{
    // Without a timer the splash cannot close between the grabs.
    QPointer<CSplash> splash = Start(0, CSplash::kNoTimer);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 260));
    EXPECT_EQ(splash->GetStatusText(), QStringLiteral("Starting..."));
    const QImage starting = splash->grab().toImage();
    SetSplashStatusText(QStringLiteral("Creating schema definition"));
    EXPECT_EQ(splash->GetStatusText(), QStringLiteral("Creating schema definition"));
    const QImage creating = splash->grab().toImage();
    // Comparing only the two rectangles shows that a new status text repaints its own line and
    // leaves the version alone.
    EXPECT_NE(starting.copy(CSplash::kStatusRect), creating.copy(CSplash::kStatusRect));
    EXPECT_EQ(starting.copy(CSplash::kVersionRect), creating.copy(CSplash::kVersionRect));
    // A long text is cut to its line: nothing is drawn beside it.
    SetSplashStatusText(QStringLiteral("Registering clipboard formats and a great deal more"));
    const QImage longText = splash->grab().toImage();
    // QRect::right() is the last column inside, so one more starts the 20 pixel strip just outside
    // the status line.
    const QRect beside(CSplash::kStatusRect.right() + 1, CSplash::kStatusRect.top(), 20,
                       CSplash::kStatusRect.height());
    EXPECT_EQ(longText.copy(beside), CSplash::DrawPicture().toImage().copy(beside));
}

TEST_F(SplashTest, StaysItsTimeThenGivesWayToTheFrame)
{
    QWidget window;
    QPointer<CSplash> splash = Start();
    // 150 + 5 * 20 = 250 ms, so several looks have already found no frame.
    QTest::qWait(kDurationMs + 5 * kPollMs);
    // Its time is up, but there is no frame yet.
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    frame = &window;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash; }, 5 * kPollMs + 100));
    // Closing brought the frame forward.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SplashTest, NeverClosesBeforeItsTime)
{
    QWidget window;
    window.show();
    frame = &window;
    QPointer<CSplash> splash = Start();
    // After 75 of 150 ms the frame is already visible, so only the minimum time can be keeping the
    // splash open.
    QTest::qWait(kDurationMs / 2);
    EXPECT_TRUE(splash);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash; }, kDurationMs + 200));
}

TEST_F(SplashTest, WithTheOptionItClosesWhenItsTimeIsUp)
{
    // frame stays null here, so the option alone must close the splash.
    QPointer<CSplash> splash = Start(CSplash::CloseWhenTimeIsUp);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash; }, kDurationMs + 200));
}

TEST_F(SplashTest, AClickClosesItOnlyWithTheOption)
{
    QPointer<CSplash> plain = Start(0, CSplash::kNoTimer);
    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::keyClick(plain, Qt::Key_Escape);
    // Runs the event loop, so that a close or deletion posted by the input would show.
    QTest::qWait(20);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->isVisible());
    delete plain;

    QPointer<CSplash> closing = Start(CSplash::CloseOnInput, CSplash::kNoTimer);
    QTest::mouseClick(closing, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closing; }, 500));
    closing = Start(CSplash::CloseOnInput, CSplash::kNoTimer);
    QTest::keyClick(closing, Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closing; }, 500));
}

TEST_F(SplashTest, NoSplashForNologo)
{
    EXPECT_EQ(CSplash::Start(CommandLine({ QStringLiteral("-nologo") }), kDurationMs, 0, {},
                             kPollMs),
              nullptr);
    // Status texts then go nowhere.
    SetSplashStatusText(QStringLiteral("Verifying local datasource"));
}

// On top of a question the splash would hide it: a message box of the
// start-up closes it first.
TEST_F(SplashTest, AStartUpMessageBoxClosesIt)
{
    CQtPrompter prompter;
    QPointer<CSplash> splash = Start(0, CSplash::kNoTimer);
    // Starts as true, so the test also fails if the timer never fires.
    bool splashShownWithBox = true;
    // MessageBox() blocks in its own event loop, so the check is armed beforehand and runs inside
    // that loop. Accepting the box is what lets the call return.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        splashShownWithBox = splash && splash->isVisible();
        if (box)
            box->accept();
    });
    CPrompter::Get().MessageBox(QStringLiteral("The local data source cannot be created."));
    EXPECT_FALSE(splashShownWithBox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash; }, 500));
}

} // namespace
