/*
 * Checks how the main window's rectangle, state and splitter position are written to the profile
 * and come back at the next start. PlacementTest writes and reads CMainFramePlacement with no
 * window, ExplorerPlacementTest runs the whole application, and ScreenFitTest gives plain
 * rectangles to CScreenFit::Fit. In the application tests InitInstance restores the placement and
 * SaveStateAndClose writes it. The profile is the state they share, so it is cleared before a test
 * runs, and a test that needs a stored placement writes it before InitInstance.
 */
#include "platform/CProfile.h"
#include "shell/CKivApp.h"
#include "shell/CMainFrame.h"
#include "platform/ui/CScreenFit.h"
#include "shell/CMainFramePlacement.h"
#include "tests/shell/ShellTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");

// Reads the profile itself, not a placement object, so that the tests pin the stored text and not
// just that Write and Read agree.
QString Stored(const char* key)
{
    return CProfile::GetString(kSettings, QString::fromLatin1(key));
}

// The text holds left, top, right and bottom, where right is left plus width: 10 and 800 give
// 0810. QRect::right() would give 809, so it can't stand in for that value.
struct PlacementCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QRect normal;
    bool maximized;
    // Independent of maximized: both are set for a window minimised from its maximised state.
    bool iconic;
    const char* rectText;
};

class PlacementTest : public testing::TestWithParam<PlacementCase>
{
protected:
    void SetUp() override { kivtest::ClearShellProfile(); }
};

// What is written reads back as the same placement.
TEST_P(PlacementTest, WrittenPlacementReadsBack)
{
    const PlacementCase& c = GetParam();
    CMainFramePlacement placement;
    placement.normal = c.normal;
    placement.maximized = c.maximized;
    placement.iconic = c.iconic;
    placement.Write();
    EXPECT_EQ(Stored("rect"), QString::fromLatin1(c.rectText));
    const auto read = CMainFramePlacement::Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->normal, c.normal);
    EXPECT_EQ(read->maximized, c.maximized);
    EXPECT_EQ(read->iconic, c.iconic);
}

// Numbers are padded with zeros to four characters, the sign included, so -5 becomes -005. Longer
// ones are not cut: 12000 keeps its five digits, which means a reader can't rely on fixed columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    testing::Values(PlacementCase{ "Normal", QRect(10, 20, 800, 600), false, false, "0010 0020 0810 0620" },
                    PlacementCase{ "Maximised", QRect(100, 50, 640, 480), true, false, "0100 0050 0740 0530" },
                    PlacementCase{ "MinimisedFromMaximised", QRect(0, 0, 300, 200), true, true, "0000 0000 0300 0200" },
                    PlacementCase{ "Negative", QRect(-1200, -5, 700, 400), false, false, "-1200 -005 -500 0395" },
                    PlacementCase{ "Large", QRect(12000, 0, 900, 700), false, false, "12000 0000 12900 0700" }),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// Exactly four numbers make a rectangle; an empty text, three numbers, letters and five numbers
// are each refused. The padding is not required for reading, as "0 0 100 100" is accepted.
TEST(Placement, UnreadableRectIsNoPlacement)
{
    kivtest::ClearShellProfile();
    EXPECT_FALSE(CMainFramePlacement::Read().has_value());
    for (const char* text : { "", "0010 0020 0810", "a b c d", "1 2 3 4 5" }) {
        CProfile::WriteString(kSettings, QStringLiteral("rect"), QString::fromLatin1(text));
        EXPECT_FALSE(CMainFramePlacement::Read().has_value()) << text;
    }
    // "maximized" defaults to 1.
    CProfile::WriteString(kSettings, QStringLiteral("rect"), QStringLiteral("0 0 100 100"));
    EXPECT_TRUE(CMainFramePlacement::Read()->maximized);
}

class ExplorerPlacementTest : public testing::Test
{
protected:
    // A rectangle or maximized flag left by an earlier test would otherwise decide how the next
    // application opens.
    void SetUp() override { kivtest::ClearShellProfile(); }
};

TEST_F(ExplorerPlacementTest, ClosingWritesPlacementAndSplitterAndTheNextStartRestoresThem)
{
    {
        // The inner scope destroys the first application before the second is constructed, so the
        // placement can reach the second only through what was stored.
        CKivApp app({});
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.GetMainFrame();
        // A placement that fits the screen comes back as it was.
        frame->setGeometry(QRect(30, 40, 720, 560));
        // The sizes add up to 800 in a window 720 wide, and QSplitter shares out the missing space
        // in proportion. The left pane thus gets about 270 at most, which is why the stored width
        // is checked against a lower bound and then compared with the second start.
        frame->GetSplitter()->setSizes({ 300, 500 });
        ASSERT_TRUE(frame->SaveStateAndClose());
        EXPECT_FALSE(frame->isVisible());
    }
    EXPECT_EQ(Stored("rect"), "0030 0040 0750 0600");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("maximized"), -1), 0);
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("iconic"), -1), 0);
    const int left = CProfile::GetInt(kSettings, QStringLiteral("LeftViewcxCur"), -1);
    EXPECT_GE(left, 250);
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("LeftViewcxMin"), -1), 100);

    CKivApp again({});
    ASSERT_TRUE(again.InitInstance());
    EXPECT_EQ(again.GetMainFrame()->geometry(), QRect(30, 40, 720, 560));
    EXPECT_FALSE(again.GetMainFrame()->isMaximized());
    EXPECT_EQ(again.GetMainFrame()->GetSplitter()->sizes().value(0), left);
}

// Minimised from a maximised state: iconic, and restored maximised.
TEST_F(ExplorerPlacementTest, MinimisedWindowWritesIconicAndMaximised)
{
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    // Set before the window is maximised and minimised, so that this stays its normal rectangle.
    // That is the one stored: 20 + 640 gives 0660 and 30 + 480 gives 0510.
    frame->setGeometry(QRect(20, 30, 640, 480));
    frame->showMaximized();
    frame->showMinimized();
    ASSERT_TRUE(frame->SaveStateAndClose());
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("iconic"), -1), 1);
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("maximized"), -1), 1);
    EXPECT_EQ(Stored("rect"), "0020 0030 0660 0510");
}

// A window the user left partly off the screen is stored with its whole
// frame on it, so that no later start opens with the title bar out of reach.
TEST_F(ExplorerPlacementTest, APlacePartlyOffTheScreenIsStoredOnIt)
{
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The top lies 40 pixels above the usable area while the left edge is inside it, so only the
    // vertical place should change.
    frame->setGeometry(QRect(area.left() + 20, area.top() - 40, 400, 300));
    // Taken while the window is still shown. The stored rectangle excludes the frame, so the
    // margins are added back below before its top is compared with the area's.
    const QMargins margins = CScreenFit::FrameOf(*frame);
    ASSERT_TRUE(frame->SaveStateAndClose());
    const QRect stored = CMainFramePlacement::Read()->normal;
    EXPECT_EQ(stored.marginsAdded(margins).top(), area.top());
    EXPECT_EQ(stored.left(), area.left() + 20);
    EXPECT_EQ(stored.size(), QSize(400, 300));
}

// A hidden window still closes successfully, but leaves neither a rectangle nor a splitter width
// in the profile.
TEST_F(ExplorerPlacementTest, HiddenWindowWritesNothing)
{
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    app.GetMainFrame()->hide();
    ASSERT_TRUE(app.GetMainFrame()->SaveStateAndClose());
    EXPECT_FALSE(CProfile::Contains(kSettings, QStringLiteral("rect")));
    EXPECT_FALSE(CProfile::Contains(kSettings, QStringLiteral("LeftViewcxCur")));
}

TEST_F(ExplorerPlacementTest, RectangleOffEveryScreenComesOntoThePrimary)
{
    // From -9000 to -8200 is 800 wide and from -9000 to -8400 is 600 high. The size survives the
    // move to the primary screen unless that screen is smaller.
    CProfile::WriteString(kSettings, QStringLiteral("rect"), QStringLiteral("-9000 -9000 -8200 -8400"));
    // Needed because a missing value counts as maximised, and the window's own size could then not
    // be checked.
    CProfile::WriteInt(kSettings, QStringLiteral("maximized"), 0);
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.intersects(app.GetMainFrame()->geometry()));
    EXPECT_EQ(app.GetMainFrame()->size(), QSize(800, 600).boundedTo(area.size()));
}

// No maximized value is written here, so the window opens maximised by the default of 1.
TEST_F(ExplorerPlacementTest, MaximisedIsRestoredMaximised)
{
    CProfile::WriteString(kSettings, QStringLiteral("rect"), QStringLiteral("0010 0010 0410 0310"));
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.GetMainFrame()->windowState().testFlag(Qt::WindowMaximized));
    // A maximised window writes its normal rectangle.
    EXPECT_EQ(CMainFramePlacement::Of(*app.GetMainFrame()).RectText(), "0010 0010 0410 0310");
}

// Both client and fitted exclude the window frame; its margins come on top when the result is held
// against the area.
struct FitCase
{
    const char* name;
    QRect client;
    QMargins frame;
    QRect area;
    QRect fitted;
};

class ScreenFitTest : public testing::TestWithParam<FitCase>
{
};

// The whole frame lies in the area; a window keeps its size where it fits
// and its place where it can.
TEST_P(ScreenFitTest, TheWholeFrameLiesInTheArea)
{
    const FitCase& c = GetParam();
    const QRect fitted = CScreenFit::Fit(c.client, c.frame, c.area);
    EXPECT_EQ(fitted, c.fitted);
    // Checks the rule itself besides the expected rectangle, so a wrong expectation in the table
    // can't hide a window that sticks out.
    EXPECT_TRUE(c.area.contains(fitted.marginsAdded(c.frame)));
}

// In the first case the 900 px height less margins of 28 and 4 leaves 868, and the top moves from
// 30 to 28. In the third the right edge at 1800 is 200 past 1600, so left goes from 1000 to 800.
// On the second screen the area starts at 1440, so left becomes 1442 and the width 1920 - 4 =
// 1916.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFitTest,
    testing::Values(
        // Saved at the desktop's font, restored at a larger one on a screen
        // of 900 px: only the height gives way.
        FitCase{ "SavedAt1350x900OnA900PxArea", QRect(40, 30, 1350, 900), QMargins(4, 28, 4, 4),
                 QRect(0, 0, 1600, 900), QRect(40, 28, 1350, 868) },
        FitCase{ "ThatFitsKeepsSizeAndPlace", QRect(100, 80, 900, 600), QMargins(4, 28, 4, 4),
                 QRect(0, 0, 1600, 900), QRect(100, 80, 900, 600) },
        FitCase{ "PastTheRightAndBottomEdgesMovesBack", QRect(1000, 500, 800, 600), QMargins(),
                 QRect(0, 0, 1600, 900), QRect(800, 300, 800, 600) },
        FitCase{ "BelowATopPanel", QRect(0, 0, 1350, 900), QMargins(), QRect(0, 32, 1440, 868),
                 QRect(0, 32, 1350, 868) },
        FitCase{ "OnASecondScreen", QRect(1500, 100, 2000, 700), QMargins(2, 20, 2, 2),
                 QRect(1440, 0, 1920, 1080), QRect(1442, 100, 1916, 700) }),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A placement larger than the screen as it stands now: the whole window,
// its status bar included, comes back on the screen.
TEST_F(ExplorerPlacementTest, APlacementLargerThanTheScreenIsFittedToIt)
{
    // Describes a window of 1350 x 900 at 40, 30.
    CProfile::WriteString(kSettings, QStringLiteral("rect"), QStringLiteral("0040 0030 1390 0930"));
    CProfile::WriteInt(kSettings, QStringLiteral("maximized"), 0);
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.height(), 900) << "the test needs a screen smaller than the placement";
    // Lets pending events run, so that the window's frame and layout have settled before they are
    // measured.
    QTest::qWait(1);
    EXPECT_TRUE(area.contains(frame->frameGeometry())) << frame->frameGeometry().height();
    QStatusBar* status = frame->statusBar();
    EXPECT_TRUE(area.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    // Made smaller only as far as the screen needs.
    EXPECT_EQ(frame->frameGeometry().size(), QSize(1350, 900).boundedTo(area.size()));
}

} // namespace
