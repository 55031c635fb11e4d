#include "tests/editors/PaneRoomTest.h"
#include "tests/editors/PaneRows.h"
#include "tests/editors/PaneTexts.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"

#include "panes/CSizeDockCosts.h"
#include "platform/CProfile.h"

#include <QGuiApplication>
#include <QScreen>

namespace editortest {
namespace {

// A screen as the user has it: its device pixels and the desktop's scale
// (a larger font is a device pixel ratio).
struct Screen
{
    QSize pixels;
    double scale;
};

using ScreenCase = std::tuple<uint8_t, Screen>;

// The editors with the lab's items on real screens, opened as a user
// opens them (maximised, as they start) or made full-size from a small
// window: the room is shared down as well as across.
class ScreenPaneRoomTest : public PaneRoomTest, public testing::WithParamInterface<ScreenCase>
{
protected:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // What the user sees of the full-size editor's rows, and its least size.
    void ExpectRowsShared(CEditItemFrame& frame)
    {
        // Maximised: the frame over the screen, to the rounding of a scale.
        EXPECT_TRUE(Available().contains(frame.frameGeometry()));
        EXPECT_LE(Available().width() - frame.frameGeometry().width(), 1);
        EXPECT_LE(Available().height() - frame.frameGeometry().height(), 1);
        const QSize least = frame.minimumSizeHint().expandedTo(frame.minimumSize());
        EXPECT_LE(least.width(), Available().width());
        EXPECT_LE(least.height(), Available().height());
        EXPECT_EQ(RoomBesideHiddenRows(frame), QStringList());
        if (auto* mix = qobject_cast<CEditMixFrame*>(&frame)) {
            // The Total row, the last.
            const QString total = QStringLiteral("%1 row %2")
                                      .arg(mix->GetCostsBar()->windowTitle())
                                      .arg(mix->GetMix()->GetConstituentCount());
            EXPECT_FALSE(HiddenRows(frame).contains(total)) << total.toStdString();
        }
        const QWidget* graph = frame.centralWidget();
        EXPECT_GE(graph->height(), graph->minimumSizeHint().height());
    }

    static QString ShotName(uint8_t kind, const Screen& screen)
    {
        return QStringLiteral("screen-%1-%2x%3-at-%4")
            .arg(QLatin1String(Name(kind)))
            .arg(screen.pixels.width())
            .arg(screen.pixels.height())
            .arg(screen.scale);
    }
};

TEST_P(ScreenPaneRoomTest, AMaximisedEditorSharesItsRoomDownAsWellAsAcross)
{
    const auto [kind, screen] = GetParam();
    if (kivtest::RanOnScreen(screen.pixels, screen.scale))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenLabEditorAsStarted(kind);
    ASSERT_FALSE(HasFailure());
    ExpectRowsShared(*frame);
    // The lab's sample whole on the larger font's largest screen.
    if (kind == KindSample && screen.pixels.height() >= 1080) {
        EXPECT_EQ(CutPaneTexts(*frame), QStringList());
    }
    SaveShot(*frame, ShotName(kind, screen));
}

TEST_P(ScreenPaneRoomTest, ASmallWindowMadeFullSizeSharesItsRoomAgain)
{
    const auto [kind, screen] = GetParam();
    if (kivtest::RanOnScreen(screen.pixels, screen.scale))
        return;
    // Smaller than the screen, yet not below the editor's least size, which
    // on the smallest screen at the larger font is most of its height.
    std::unique_ptr<CEditItemFrame> frame =
        OpenLabEditor(kind, QSize(700, 520).boundedTo(Available().size() - QSize(48, 40)), true);
    ASSERT_FALSE(HasFailure());
    // Its frame over the whole screen, as the user drags it.
    const QRect inside = frame->geometry();
    const QRect outside = frame->frameGeometry();
    frame->setGeometry(Available() - QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                                              outside.right() - inside.right(),
                                              outside.bottom() - inside.bottom()));
    QCoreApplication::processEvents();
    ExpectRowsShared(*frame);
}

// On the smallest screen at the larger font the editor can be made small
// enough for its frame to fit: its panes scroll instead.
TEST_P(ScreenPaneRoomTest, TheEditorsLeastSizeFitsItsScreenWithItsFrame)
{
    const auto [kind, screen] = GetParam();
    if (kivtest::RanOnScreen(screen.pixels, screen.scale))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenLabEditorAsStarted(kind);
    ASSERT_FALSE(HasFailure());
    frame->showNormal();
    frame->resize(1, 1);
    QCoreApplication::processEvents();
    const QSize frameMargins = frame->frameGeometry().size() - frame->geometry().size();
    // Room for a window manager's title bar of two lines of the font.
    const int titleBar = 2 * frame->fontMetrics().height();
    const QSize least = frame->size() + frameMargins + QSize(0, titleBar);
    EXPECT_LE(least.width(), Available().width());
    EXPECT_LE(least.height(), Available().height());
}

// A blend of ten constituents, more than the column beside the graph can
// show whole on these screens: the cost pane's Total row stays in view.
class ManyConstituentsTest : public ScreenPaneRoomTest
{
protected:
    std::unique_ptr<CEditItemFrame> OpenTenConstituentMix()
    {
        int32_t spec = 0;
        const int32_t sample = StoreLabSample(spec, true);
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Ten-part blend"));
        mix.AddSample(sample, 0.19, CMix::NoColour, false);
        for (int k = 1; k < 10; ++k) {
            CSample sand(1, 0, true);
            sand.SetName(QStringLiteral("Sand %1").arg(k));
            sand.SetGrossMass(1000.0);
            sand.SetCost(10.0 + k);
            sand.AddSieve(kSieve4, 60.0 * k);
            sand.AddSieve(kSieve75u, 700.0 - 50.0 * k);
            EXPECT_TRUE(sand.Save());
            mix.AddSample(sand.GetId(), 0.09, CMix::NoColour, false);
        }
        for (int32_t sieve : { kSieve38, kSieve19, kSieve4, kSieve75u })
            mix.AddSieve(sieve);
        mix.AddSpec(spec);
        EXPECT_TRUE(mix.Save());
        return OpenAsStarted(KindMix, mix.GetId(), QStringLiteral("Combined 20mm concrete"));
    }
};

TEST_P(ManyConstituentsTest, TheCostTotalStaysInView)
{
    const Screen screen = std::get<1>(GetParam());
    if (kivtest::RanOnScreen(screen.pixels, screen.scale))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenTenConstituentMix();
    ASSERT_FALSE(HasFailure());
    auto* mix = qobject_cast<CEditMixFrame*>(frame.get());
    ASSERT_NE(mix, nullptr);
    const QString total = QStringLiteral("%1 row %2").arg(mix->GetCostsBar()->windowTitle()).arg(10);
    EXPECT_FALSE(HiddenRows(*frame).contains(total)) << HiddenRows(*frame).join(u' ').toStdString();
    EXPECT_EQ(RoomBesideHiddenRows(*frame), QStringList());
    SaveShot(*frame, QStringLiteral("ten-constituents-%1x%2-at-%3")
                         .arg(screen.pixels.width())
                         .arg(screen.pixels.height())
                         .arg(screen.scale));
}

INSTANTIATE_TEST_SUITE_P(
    MixOnScreens, ManyConstituentsTest,
    testing::Combine(testing::Values(KindMix),
                     testing::Values(Screen{ { 1024, 768 }, 1.0 }, Screen{ { 1400, 900 }, 1.0 },
                                     Screen{ { 1400, 900 }, 1.5 }, Screen{ { 1920, 1080 }, 1.5 },
                                     Screen{ { 1024, 768 }, 1.5 })),
    [](const testing::TestParamInfo<ScreenCase>& info) {
        const Screen screen = std::get<1>(info.param);
        return QStringLiteral("On%1x%2At%3")
            .arg(screen.pixels.width())
            .arg(screen.pixels.height())
            .arg(screen.scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5"))
            .toStdString();
    });

INSTANTIATE_TEST_SUITE_P(
    EditorsOnScreens, ScreenPaneRoomTest,
    testing::Combine(testing::Values(KindSample, KindMix, KindSpec),
                     testing::Values(Screen{ { 1024, 768 }, 1.0 }, Screen{ { 1400, 900 }, 1.0 },
                                     Screen{ { 1920, 1080 }, 1.0 }, Screen{ { 1400, 900 }, 1.5 },
                                     Screen{ { 1920, 1080 }, 1.5 }, Screen{ { 1024, 768 }, 1.5 })),
    [](const testing::TestParamInfo<ScreenCase>& info) {
        const uint8_t kind = std::get<0>(info.param);
        const Screen screen = std::get<1>(info.param);
        return QStringLiteral("%1On%2x%3At%4")
            .arg(QLatin1String(kind == KindSample ? "Sample" : kind == KindMix ? "Mix" : "Spec"))
            .arg(screen.pixels.width())
            .arg(screen.pixels.height())
            .arg(screen.scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5"))
            .toStdString();
    });

} // namespace
} // namespace editortest
