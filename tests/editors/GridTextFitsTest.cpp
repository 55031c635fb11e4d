#include "tests/editors/DockedPanesTest.h"
#include "tests/editors/PaneTexts.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CMegaListCtrl.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/Twips.h"
#include "platform/CProfile.h"

#include <QScrollBar>
#include <QTableWidget>

#include <QToolBar>

namespace editortest {
namespace {

class GridTextFitsTest : public DockedPanesTest, public testing::WithParamInterface<double>
{
protected:
    // A wet sample of a long name, a large initial mass and the limits of a
    // specification on its sieves and fluids.
    int32_t StoreLabSample(int32_t& spec)
    {
        CSpec limits(1, 0, true);
        limits.SetName(QStringLiteral("Combined 20mm concrete"));
        limits.AddSieve(kSieve19, 1.0, 0.9);
        limits.AddSieve(kSieve4, 0.555, 0.255);
        limits.AddFluid(kWater, 0.125, 0.0625, CSpec::OtherSpecType(1));
        // A limit whose text passes a whole pixel by a fraction.
        limits.AddFluid(kBitumen, 0.065, 0.045, CSpec::OtherSpecType(1));
        EXPECT_TRUE(limits.Save());
        spec = limits.GetId();
        const int32_t sample = StoreWetSample(9508.2, { { kWater, 450.5 }, { kBitumen, 30.25 } },
                                              { { kSieve19, 1234.5 }, { kSieve4, 4321.75 } }, spec);
        CSample named(1, sample, false);
        named.SetName(QStringLiteral("Concrete sand (fine aggregate) 0/4 washed"));
        EXPECT_TRUE(named.Save());
        return sample;
    }
    kivtest::ScaledFont m_scaled{ GetParam() };
};

TEST_P(GridTextFitsTest, EveryGridOfEveryEditorShowsItsTextsWhole)
{
    int32_t spec = 0;
    const int32_t sample = StoreLabSample(spec);
    const int32_t mix = StoreGradedMix(sample, { kSieve38, kSieve19, kSieve4, kSieve75u }, spec, kOil);
    const struct
    {
        uint8_t kind;
        int32_t id;
        const char* shot;
    } editors[] = { { KindSample, sample, "sample" }, { KindMix, mix, "mix" }, { KindSpec, spec, "spec" } };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.shot);
        std::unique_ptr<CEditItemFrame> frame = OpenStored(e.kind, e.id);
        if (e.kind != KindSpec)
            SelectSpec(*frame, 0);
        frame->resize(1400, 900);
        EXPECT_EQ(ClippedTexts(*frame), QStringList());
        // The bands above them too: labels, the name and cost fields, the
        // chosen specification.
        QStringList cut;
        for (QToolBar* row : frame->GetBandRows())
            cut << kivtest::CutTexts(*row);
        EXPECT_EQ(cut, QStringList());
        SaveShot(*frame, QStringLiteral("grids-%1-%2").arg(e.shot).arg(GetParam() == 1.0 ? "default" : "large"));
    }
}

// Room for a 1400x900 window and its frame: a stored size larger than the
// screen is fitted to it, so these tests run on a screen of this size.
constexpr QSize kCommonScreen(1600, 1000);

class EditorColumnsTest : public DockedPanesTest
{
protected:
    // A laboratory's mix of ten samples with its specification, opened at
    // the window size of a common screen with no layout stored; the user
    // has picked the specification with the keyboard.
    std::unique_ptr<CEditItemFrame> OpenTenConstituentMix()
    {
        CSpec limits(1, 0, true);
        limits.SetName(QStringLiteral("Combined 20mm concrete"));
        for (int32_t sieve : { kSieve38, kSieve19, kivtest::kSieve9, kSieve4, kSieve1, kSieve75u })
            limits.AddSieve(sieve, 1.0, 0.05);
        limits.AddFluid(kWater, 0.125, 0.0625, CSpec::OtherSpecType(1));
        EXPECT_TRUE(limits.Save());
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Combined 20mm concrete mix"));
        for (int k = 0; k < 10; ++k) {
            CSample sample(1, 0, true);
            sample.SetName(QStringLiteral("Concrete sand (fine aggregate) %1").arg(k + 1));
            sample.SetGrossMass(1000.0);
            sample.SetCost(10.0 + k * 2.5);
            sample.AddSieve(kSieve19, 100.0 * k);
            sample.AddFluid(kWater, 20.0, 0xFFFFFFFF);
            EXPECT_TRUE(sample.Save());
            mix.AddSample(sample.GetId(), 0.1, 0xFF, false);
        }
        for (int32_t sieve : { kSieve38, kSieve19, kivtest::kSieve9, kSieve4, kSieve1, kSieve75u })
            mix.AddSieve(sieve);
        mix.AddSpec(limits.GetId());
        EXPECT_TRUE(mix.Save());

        std::unique_ptr<CEditItemFrame> frame = OpenSized(KindMix, mix.GetId(), QSize(1400, 900),
                                                          QStringLiteral("Combined 20mm concrete"));
        return frame;
    }
};

INSTANTIATE_TEST_SUITE_P(Fonts, GridTextFitsTest, testing::Values(1.0, 1.5),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? "DefaultFont" : "LargerFont";
                         });

// A laboratory's mix at the window size of a common screen, with no layout
// stored: the left column shows every column of its panes.
TEST_F(EditorColumnsTest, TheLeftColumnHoldsItsPanesColumnsWhole)
{
    if (kivtest::RanOnScreenOf(kCommonScreen))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenTenConstituentMix();
    ASSERT_FALSE(HasFailure());
    for (const CFlexGrid* grid : frame->findChildren<CFlexGrid*>()) {
        SCOPED_TRACE(grid->parentWidget()->objectName().toStdString());
        const QTableWidget* table = grid->Table();
        int columns = 0;
        for (int c = 0; c < grid->GetCols(); ++c)
            columns += table->columnWidth(c);
        EXPECT_LE(columns, table->viewport()->width());
    }
    EXPECT_EQ(ClippedTexts(*frame), QStringList());
    SaveShot(*frame, QStringLiteral("mix-editor-1400x900"));
}

// The bottom row of the same mix: the proportions show every column whole
// beside the pie, the slider taking the room the other columns leave.
TEST_F(EditorColumnsTest, TheProportionsShowTheirColumnsWhole)
{
    if (kivtest::RanOnScreenOf(kCommonScreen))
        return;
    std::unique_ptr<CEditItemFrame> frame = OpenTenConstituentMix();
    ASSERT_FALSE(HasFailure());
    const CMegaListCtrl& list = static_cast<CEditMixFrame&>(*frame).GetPropsBar()->List();
    ASSERT_EQ(list.topLevelItemCount(), 10);
    EXPECT_EQ(ClippedTexts(list), QStringList());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        columns += list.columnWidth(c);
    EXPECT_EQ(columns, list.viewport()->width());
    EXPECT_GE(list.columnWidth(CSizeDockPropsBar::ColProportion), 100);
    SaveShot(*frame, QStringLiteral("mix-editor-proportions-1400x900"));
}

// At a larger desktop font the pane may scroll, but cuts no text.
TEST_F(EditorColumnsTest, TheProportionsCutNoTextInALargerFont)
{
    if (kivtest::RanOnScreenOf(kCommonScreen))
        return;
    const kivtest::ScaledFont larger(1.5);
    std::unique_ptr<CEditItemFrame> frame = OpenTenConstituentMix();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ClippedTexts(static_cast<CEditMixFrame&>(*frame).GetPropsBar()->List()), QStringList());
    SaveShot(*frame, QStringLiteral("mix-editor-proportions-1400x900-large"));
}

// A width is kept only once the user chose it: the others follow the font
// of the next session.
TEST_F(EditorColumnsTest, OnlyTheWidthTheUserDraggedIsStored)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 100.0 } });
    OpenStored(KindSample, sample).reset();
    EXPECT_EQ(CProfile::Keys(QStringLiteral("SampleGridBar")), QStringList());

    std::unique_ptr<CEditItemFrame> frame = OpenStored(KindSample, sample);
    CFlexGrid& grid = Grid(*frame);
    const int dragged = grid.Table()->columnWidth(1) + 40;
    DragColumnWidth(grid, 1, dragged);
    const int dpi = grid.logicalDpiX();
    frame.reset();
    EXPECT_EQ(CProfile::Keys(QStringLiteral("SampleGridBar")), QStringList{ "ColMass" });
    EXPECT_EQ(TwipsToPixels(CProfile::GetInt(QStringLiteral("SampleGridBar"), QStringLiteral("ColMass"), 0),
                            dpi),
              dragged);

    // The next session shows it as the user left it, and keeps it.
    frame = OpenStored(KindSample, sample);
    EXPECT_EQ(Grid(*frame).Table()->columnWidth(1), dragged);
    frame.reset();
    EXPECT_EQ(CProfile::Keys(QStringLiteral("SampleGridBar")), QStringList{ "ColMass" });
}

} // namespace
} // namespace editortest
