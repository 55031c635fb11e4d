#include "tests/editors/DockedPanesTest.h"
#include "tests/editors/PaneTexts.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CMegaListCtrl.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"


#include <QMouseEvent>
#include <QTest>

#include <tuple>

namespace editortest {
namespace {

// The editors' panes in a full-size window, as a laboratory's items fill
// them: every pane shows its titles, columns and rows whole, at the
// desktop's font and at a larger one.
class PaneRoomTest : public DockedPanesTest
{
protected:
    // A wet sample of water and bitumen over four sieves, with a cost,
    // linked to a specification of those sieves and fluids.
    int32_t StoreLabSample(int32_t& spec)
    {
        CSpec limits(1, 0, true);
        limits.SetName(QStringLiteral("Combined 20mm concrete"));
        limits.AddSieve(kSieve38, 1.0, 1.0);
        limits.AddSieve(kSieve19, 1.0, 0.9);
        limits.AddSieve(kSieve4, 0.555, 0.255);
        limits.AddSieve(kSieve75u, 0.05, 0.0);
        limits.AddFluid(kWater, 0.125, 0.0625, CSpec::PercentOfTotal);
        limits.AddFluid(kBitumen, 0.065, 0.045, CSpec::PercentOfSolids);
        EXPECT_TRUE(limits.Save());
        spec = limits.GetId();
        CSample sample(1, 0, true);
        sample.SetName(QStringLiteral("Crushed rock 20mm"));
        sample.SetGrossMass(1042.5);
        sample.SetCost(24.5);
        for (const auto& [sieve, mass] : { std::pair{ kSieve38, 0.0 }, std::pair{ kSieve19, 120.0 },
                                           std::pair{ kSieve4, 540.0 }, std::pair{ kSieve75u, 300.0 } })
            sample.AddSieve(sieve, mass);
        sample.AddFluid(kWater, 30.5, CSample::NoColour);
        sample.AddFluid(kBitumen, 12.0, CSample::NoColour);
        sample.AddSpec(spec);
        EXPECT_TRUE(sample.Save());
        return sample.GetId();
    }

    // A blend of that sample, a sand and bitumen, linked to the sieves and
    // the specification, each constituent with a cost.
    int32_t StoreLabMix(int32_t sample, int32_t spec)
    {
        CSample sand(1, 0, true);
        sand.SetName(QStringLiteral("Concrete sand 0/2"));
        sand.SetGrossMass(1000.0);
        sand.SetCost(15.0);
        sand.AddSieve(kSieve4, 60.0);
        sand.AddSieve(kSieve75u, 700.0);
        EXPECT_TRUE(sand.Save());
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Wearing course blend"));
        mix.AddSample(sample, 0.55, CMix::NoColour, false);
        mix.AddSample(sand.GetId(), 0.4, CMix::NoColour, false);
        mix.AddFluid(kBitumen, 0.05, CMix::NoColour);
        for (int32_t sieve : { kSieve38, kSieve19, kSieve4, kSieve75u })
            mix.AddSieve(sieve);
        mix.AddSpec(spec);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }

    // The editor of the kind on those items, opened at the window size the
    // profile holds, with no layout stored; the user picks the
    // specification with the keyboard.
    std::unique_ptr<CEditItemFrame> OpenLabEditor(uint8_t kind, QSize size)
    {
        int32_t spec = 0;
        const int32_t sample = StoreLabSample(spec);
        const int32_t mix = StoreLabMix(sample, spec);
        std::unique_ptr<CEditItemFrame> frame =
            OpenSized(kind, kind == KindSample ? sample : kind == KindMix ? mix : spec, size,
                      kind == KindSpec ? QString() : QStringLiteral("Combined 20mm concrete"));
        return frame;
    }

    static const char* Name(uint8_t kind)
    {
        return kind == KindSample ? "sample" : kind == KindMix ? "mix" : "spec";
    }
};

// A screen that holds the largest window of these tests whole: a restored
// window is fitted to the screen it opens on.
constexpr QSize kLargeScreen(2000, 1200);

using Case = std::tuple<uint8_t, double, QSize>;

class FullSizeEditorTest : public PaneRoomTest, public testing::WithParamInterface<Case>
{
};

TEST_P(FullSizeEditorTest, EveryPaneShowsItsTitleColumnsAndRowsWhole)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    const auto [kind, scale, size] = GetParam();
    const kivtest::ScaledFont font(scale);
    std::unique_ptr<CEditItemFrame> frame = OpenLabEditor(kind, size);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(CutPaneTexts(*frame), QStringList());
    SaveShot(*frame, QStringLiteral("panes-%1-%2x%3-%4")
                         .arg(QLatin1String(Name(kind)))
                         .arg(size.width())
                         .arg(size.height())
                         .arg(scale == 1.0 ? "default" : "large"));
}

// An editor that opens maximized takes its screen's size after it shows:
// the panes share the room of the size it takes.
TEST_P(FullSizeEditorTest, ThePanesFollowTheWindowToItsFullSize)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    const auto [kind, scale, size] = GetParam();
    const kivtest::ScaledFont font(scale);
    std::unique_ptr<CEditItemFrame> frame = OpenLabEditor(kind, QSize(800, 600));
    ASSERT_FALSE(HasFailure());
    frame->resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(CutPaneTexts(*frame), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    EditorsFontsAndSizes, FullSizeEditorTest,
    testing::Combine(testing::Values(KindSample, KindMix, KindSpec), testing::Values(1.0, 1.5),
                     testing::Values(QSize(1400, 900), QSize(1920, 1080))),
    [](const testing::TestParamInfo<Case>& info) {
        const uint8_t kind = std::get<0>(info.param);
        const QSize size = std::get<2>(info.param);
        return QStringLiteral("%1%2Font%3x%4")
            .arg(QLatin1String(kind == KindSample ? "Sample" : kind == KindMix ? "Mix" : "Spec"))
            .arg(QLatin1String(std::get<1>(info.param) == 1.0 ? "Default" : "Larger"))
            .arg(size.width())
            .arg(size.height())
            .toStdString();
    });

// In a smaller window the slider gives way before the check boxes do.
TEST_F(PaneRoomTest, TheProportionsSliderGivesWayBeforeTheCheckBoxes)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    std::unique_ptr<CEditItemFrame> wide = OpenLabEditor(KindMix, QSize(1400, 900));
    ASSERT_FALSE(HasFailure());
    const int wideSlider = static_cast<CEditMixFrame&>(*wide).GetPropsBar()->List().columnWidth(
        CSizeDockPropsBar::ColProportion);
    wide.reset();

    std::unique_ptr<CEditItemFrame> frame = OpenLabEditor(KindMix, QSize(1000, 700));
    ASSERT_FALSE(HasFailure());
    CSizeDockPropsBar& props = *static_cast<CEditMixFrame&>(*frame).GetPropsBar();
    const QStringList cut = CutPaneTexts(*frame);
    EXPECT_EQ(cut.filter(QStringLiteral("proportionsList")), QStringList());
    const int slider = props.List().columnWidth(CSizeDockPropsBar::ColProportion);
    EXPECT_LT(slider, wideSlider);
    EXPECT_GE(slider, 100);
    SaveShot(*frame, QStringLiteral("panes-mix-1000x700-default"));
}

// A border the user drags between two panes holds: the window's next size
// shares the room no more.
TEST_F(PaneRoomTest, ABorderTheUserDraggedHoldsWhenTheWindowGrows)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenLabEditor(KindMix, QSize(1400, 900));
    ASSERT_FALSE(HasFailure());
    auto& editor = static_cast<CEditMixFrame&>(*frame);
    const QRect props = editor.GetPropsBar()->geometry();
    CSizeDockPie& pie = *editor.GetPieBar();
    EXPECT_EQ(pie.width(), pie.NeededSize().width());
    const QPoint border((props.right() + pie.geometry().left()) / 2, props.center().y());
    const QPoint left = border - QPoint(80, 0);
    // Pressed, moved and let go on the window itself, as a mouse does.
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, frame->mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(frame.get(), &event);
    };
    mouse(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, left, Qt::NoButton, Qt::LeftButton);
    QTest::qWait(50);
    mouse(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    const int dragged = pie.width();
    EXPECT_GT(dragged, pie.NeededSize().width() + 40);
    frame->resize(1500, 900);
    QCoreApplication::processEvents();
    EXPECT_GE(pie.width(), dragged);
}

} // namespace
} // namespace editortest
