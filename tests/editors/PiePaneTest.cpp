/*
 * Tests the pie pane of the sample and mix editors: which values, labels and colours each view
 * yields, what its menu offers, and when it updates. Each test stores an item, opens its editor
 * and finds the pane in it. Changes made straight to the item reach the pane through Refresh, or
 * when a hidden pane is shown again, so the order of change, refresh and check matters. Drawing is
 * checked by sampling pixels of the pie's image.
 */
#include "tests/editors/DockedPanesTest.h"
#include "tests/support/TestShots.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "panes/CSizeDockPie.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace editortest {
namespace {

class PiePaneTest : public DockedPanesTest
{
protected:
    static std::vector<float> Values(const CSizeDockPie& pie) { return pie.Values(); }
    // Picks a view from the pane's menu as the user does.
    static void PickView(CSizeDockPie& pie, const QString& text)
    {
        // The caller owns the new menu. Entries are matched by their full text, including the "&"
        // of the mnemonic, and a missing entry fails the test without stopping it.
        std::unique_ptr<QMenu> menu(pie.CreateContextMenu(nullptr));
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action->trigger();
        ADD_FAILURE() << "no menu entry " << text.toStdString();
    }
    // The colour of the pie drawn into image, a tenth of the plot's size
    // right (+1) or left (-1) of its centre: inside the pie even where a
    // narrow pane shrinks it to keep its shares readable.
    static QColor Beside(const QImage& image, int side)
    {
        CGraphics layout;
        layout.SetPlotRect(image.rect());
        const int cx = (layout.PlotLeft() + layout.PlotRight()) / 2;
        // The centre lies half the bottom band below the middle of the plot's edges: with top 10,
        // bottom 190 and a band of 20, cy is 110 and not 100.
        const int cy = (layout.PlotTop() + layout.PlotBottom() + layout.BottomBand()) / 2;
        return image.pixelColor(cx + side * layout.PlotSize() / 10, cy);
    }
};

TEST_F(PiePaneTest, ASamplesBreakdownIsItsFluidsAndItsSievedMass)
{
    // The sieved mass is the total less the fluids, 100 - 10 = 90. Oil is stored with a mass of 0
    // and gets no slice.
    auto frame = OpenStored(KindSample, StoreWetSample(100.0, { { kWater, 10.0 }, { kOil, 0.0 } },
                                                       { { kSieve19, 90.0 } }));
    auto* pie = Dock<CSizeDockPie>(*frame);
    EXPECT_EQ(pie->objectName(), QStringLiteral("59431"));
    EXPECT_EQ(pie->windowTitle(), QStringLiteral("Breakdown"));
    Refresh(*frame);
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 10.0F, 90.0F }));
    EXPECT_EQ(pie->Labels(), (QStringList{ "Water", "Sieved Mass" }));
    EXPECT_TRUE(pie->SliceColours().empty());
    frame->resize(900, 600);
    SaveShot(*frame, QStringLiteral("sample-editor-pie"));
}

TEST_F(PiePaneTest, ParticleSizeShowsTheSizeRangesThatHoldMaterial)
{
    // The sieves hold 0, 20 and 30 of the 100, so 50 is left as finer than the smallest sieve. The
    // largest holds nothing and adds no slice.
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve38, 0.0 }, { kSieve19, 20.0 },
                                                            { kSieve4, 30.0 } },
                                                          0, 100.0));
    auto* pie = Dock<CSizeDockPie>(*frame);
    PickView(*pie, QStringLiteral("Particle &Size"));
    EXPECT_EQ(pie->GetView(), CSizeDockPie::ParticleSize);
    EXPECT_EQ(pie->windowTitle(), QStringLiteral("Particle Size"));
    auto* sample = static_cast<CSample*>(frame->GetItem());
    const QString s38 = sample->GetSieve(0)->GetName();
    const QString s19 = sample->GetSieve(1)->GetName();
    const QString s4 = sample->GetSieve(2)->GetName();
    // No Refresh comes between the pick and this check: choosing a view refills the values by
    // itself.
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 20.0F, 30.0F, 50.0F }));
    EXPECT_EQ(pie->Labels(), (QStringList{ s19 + " - " + s38, s4 + " - " + s19, "< " + s4 }));

    // Material on the largest sieve is "> " it.
    sample->SetMassRetained(0, 5.0);
    Refresh(*frame);
    EXPECT_EQ(pie->Labels().first(), "> " + s38);
    PickView(*pie, QStringLiteral("&Breakdown"));
    EXPECT_EQ(pie->windowTitle(), QStringLiteral("Breakdown"));
    // This sample has no fluids, so its breakdown is a single slice.
    EXPECT_EQ(pie->Labels(), (QStringList{ "Sieved Mass" }));
}

TEST_F(PiePaneTest, AMixShowsItsFluidsAndSolidsOrItsProportionsInTheirColours)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    CMix stored(1, 0, true);
    stored.SetName(QStringLiteral("Asphalt"));
    // Colours are stored with red in the lowest byte, so 0x0000FF is red, 0x00FF00 green and
    // 0xFF0000 blue. The three shares add up to 1.
    stored.AddSample(sample, 0.6, 0x0000FF, false);
    stored.AddFluid(kWater, 0.3995, 0x00FF00);
    stored.AddFluid(kBitumen, 0.0005, 0xFF0000);
    ASSERT_TRUE(stored.Save());
    auto frame = OpenStored(KindMix, stored.GetId());
    auto* pie = Dock<CSizeDockPie>(*frame);
    Refresh(*frame);
    EXPECT_EQ(pie->Labels(), (QStringList{ "Water", "Solids" }));
    // Stops the test on a wrong count, before the elements are read by index.
    ASSERT_EQ(Values(*pie).size(), 2U);
    EXPECT_FLOAT_EQ(Values(*pie)[0], 0.3995F);
    EXPECT_FLOAT_EQ(Values(*pie)[1], 0.6F);

    PickView(*pie, QStringLiteral("&Mix Proportions"));
    EXPECT_EQ(pie->windowTitle(), QStringLiteral("Mix Proportions"));
    // The bitumen's share is too small for a slice.
    EXPECT_EQ(pie->Labels(), (QStringList{ "Crushed rock", "Water" }));
    // One colour for each slice, in the order of the labels. The bitumen's blue is missing along
    // with its slice.
    EXPECT_EQ(pie->SliceColours(), (std::vector<uint32_t>{ 0x0000FF, 0x00FF00 }));
    const QImage image = pie->PieImage();
    EXPECT_EQ(image.size(), pie->ChartWidget()->size());
    // The sample's slice (COLORREF 0x0000FF) is centred on the right.
    EXPECT_EQ(Beside(image, 1), QColor(Qt::red));
    // The sample's 0.6 spans about 216 degrees around the right, which leaves the water about 144
    // degrees centred on the left.
    EXPECT_EQ(Beside(image, -1), QColor(Qt::green));
    SaveShot(image, "mix-pie-proportions");
}

TEST_F(PiePaneTest, TheMenuOffersTheViewsOfTheItemsKind)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    const int32_t mix = StoreGradedMix(sample, { kSieve19 });
    for (const auto& [kind, id, views] :
         { std::tuple{ KindSample, sample, QStringList{ "&Breakdown", "Particle &Size" } },
           std::tuple{ KindMix, mix, QStringList{ "&Breakdown", "&Mix Proportions" } } }) {
        auto frame = OpenStored(kind, id);
        auto* pie = Dock<CSizeDockPie>(*frame);
        std::unique_ptr<QMenu> menu(pie->CreateContextMenu(nullptr));
        EXPECT_EQ(Texts(*menu), views + QStringList({ "-", "Copy &Pie-Chart" }));
        EXPECT_TRUE(menu->actions()[0]->isChecked());
        EXPECT_FALSE(menu->actions()[1]->isChecked());
        PickView(*pie, views[1]);
        // The check marks are read from a newly built menu, as the user would see on opening it
        // again.
        menu.reset(pie->CreateContextMenu(nullptr));
        EXPECT_FALSE(menu->actions()[0]->isChecked());
        EXPECT_TRUE(menu->actions()[1]->isChecked());
    }
}

TEST_F(PiePaneTest, AHiddenPaneCatchesUpWhenShownOrWhenHiddenPanesAreAskedFor)
{
    auto frame = OpenStored(KindSample, StoreWetSample(100.0, { { kWater, 10.0 } }));
    auto* pie = Dock<CSizeDockPie>(*frame);
    Refresh(*frame);
    auto* sample = static_cast<CSample*>(frame->GetItem());
    pie->hide();
    sample->SetFluidMass(0, 20.0);
    Refresh(*frame);
    // An ordinary refresh passes a hidden pane by, so it keeps the old 10 and 90 although the
    // water is now 20.
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 10.0F, 90.0F }));
    pie->show();
    // Showing the pane is enough to bring it up to date, with no further Refresh.
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 20.0F, 80.0F }));

    pie->hide();
    sample->SetFluidMass(0, 30.0);
    // This notice makes even a hidden pane refill: 30 of water leaves 100 - 30 = 70.
    Refresh(*frame, CKivNotice::RefreshHiddenPanes);
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 30.0F, 70.0F }));
}

TEST_F(PiePaneTest, CopyPieChartPutsThePictureOnTheClipboardWhileThePaneShows)
{
    auto frame = OpenStored(KindSample, StoreWetSample(100.0, { { kWater, 10.0 } }));
    auto* pie = Dock<CSizeDockPie>(*frame);
    Refresh(*frame);
    Pick(*frame, ID_COPY_PIE_CHART);
    EXPECT_EQ(QApplication::clipboard()->image(), pie->PieImage());
    pie->hide();
    // The command depends on the pane being visible, so hiding the pane disables it.
    EXPECT_FALSE(Enabled(*frame, ID_COPY_PIE_CHART));
}

TEST_F(PiePaneTest, ASampleWhoseFluidsOutweighItDrawsWithoutItsSievedMass)
{
    auto frame = OpenStored(KindSample, StoreWetSample(10.0, { { kWater, 30.0 } }));
    auto* pie = Dock<CSizeDockPie>(*frame);
    Refresh(*frame);
    // The sieved mass comes out as 10 - 30 = -20. The negative value stays in the list, and it is
    // the drawing that leaves it out.
    EXPECT_EQ(Values(*pie), (std::vector<float>{ 30.0F, -20.0F }));
    const QImage image = pie->PieImage();
    // The water alone fills the circle: its middle is black and nothing is
    // red (the second slice's colour).
    EXPECT_EQ(Beside(image, 1), QColor(Qt::black));
    EXPECT_EQ(Beside(image, -1), QColor(Qt::black));
    // Two sampled points could miss a thin slice, so the whole image is searched for red.
    bool red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red = red || image.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_FALSE(red);
}

} // namespace
} // namespace editortest
