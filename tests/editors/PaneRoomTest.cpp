#include "tests/editors/PaneRoomTest.h"
#include "tests/editors/PaneTexts.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include "panes/CMegaListCtrl.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"


#include <QMouseEvent>
#include <QTest>

#include <tuple>

namespace editortest {
namespace {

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

// A grid that needs more than half the window: the column beside the graph
// stays at half of it, the graph keeps the rest, and the grid scrolls.
TEST_F(PaneRoomTest, AGridWiderThanHalfTheWindowScrollsBesideTheGraph)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    int32_t spec = 0;
    const int32_t sample = StoreLabSample(spec);
    const int32_t mix = StoreLabMix(
        sample, spec, QStringLiteral("Washed concrete sand 0/2 from the northern pit, screened and graded twice"));
    std::unique_ptr<CEditItemFrame> frame =
        OpenSized(KindMix, mix, QSize(1000, 700), QStringLiteral("Combined 20mm concrete"));
    ASSERT_FALSE(HasFailure());
    auto& editor = static_cast<CEditMixFrame&>(*frame);
    CSizeDockCosts& costs = *editor.GetCostsBar();
    ASSERT_GT(costs.NeededSize().width(), frame->width() / 2);
    for (const QWidget* pane : std::initializer_list<const QWidget*>{ editor.GetGridBar(), editor.GetOthersBar(), &costs })
        EXPECT_LE(pane->width(), frame->width() / 2) << pane->windowTitle().toStdString();
    const int border = BorderExtent(*frame);
    EXPECT_GE(frame->centralWidget()->width(), frame->width() - frame->width() / 2 - border);
    EXPECT_TRUE(CutPaneTexts(*frame).contains(QStringLiteral("costsGrid: horizontal scroll bar")))
        << CutPaneTexts(*frame).join(u'\n').toStdString();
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
    CSizeDockPie& pie = *editor.GetPieBar();
    EXPECT_EQ(pie.width(), pie.NeededSize().width());
    DragBorderRightOf(*frame, *editor.GetPropsBar(), -80);
    const int dragged = pie.width();
    EXPECT_GT(dragged, pie.NeededSize().width() + 40);
    frame->resize(1500, 900);
    QCoreApplication::processEvents();
    EXPECT_GE(pie.width(), dragged);
}

} // namespace
} // namespace editortest
