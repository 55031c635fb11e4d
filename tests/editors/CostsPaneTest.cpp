/*
 * Checks the cost pane docked in the mix editor, from the rows it builds to the text it puts on
 * the clipboard. Tests store a small costed mix, open it in an editor frame, change the mix in
 * memory and send a refresh, then read the pane's grid back as text. A full refresh refills the
 * rows, while a values-only one leaves unit costs alone as long as the rows still match the
 * constituents. A hidden pane lets refreshes pass and catches up when it is shown.
 */
#include "tests/editors/DockedPanesTest.h"
#include "tests/support/TestShots.h"

#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "panes/CFlexGrid.h"
#include "panes/CGridCopy.h"
#include "panes/CSizeDockCosts.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/UserPreferences.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>

namespace editortest {
namespace {

class CostsPaneTest : public DockedPanesTest
{
protected:
    void SetUp() override
    {
        // The base sets up first; the symbol is then fixed because the expected texts below spell
        // it out.
        DockedPanesTest::SetUp();
        SetCurrencySymbol(QStringLiteral("$"));
    }

    // A mix of a sample at 60 % costing 10 and a fluid at 40 % costing 2.5.
    int32_t StoreCostedMix()
    {
        // The sample contributes 10 x 0.6 = 6.00 and the fluid 2.5 x 0.4 = 1.00, so the total row
        // reads 7.00.
        CSample sample(1, 0, true);
        sample.SetName(QStringLiteral("Gravel"));
        sample.SetGrossMass(100.0);
        sample.AddSieve(kSieve19, 100.0);
        sample.SetCost(10.0);
        EXPECT_TRUE(sample.Save());
        COther fluid(1, 0, true);
        fluid.SetName(QStringLiteral("Emulsion"));
        fluid.SetCost(2.5);
        EXPECT_TRUE(fluid.Save());
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Base"));
        // Both constituents are saved before this point, as the mix refers to them by id.
        mix.AddSample(sample.GetId(), 0.6, 0xFF, false);
        mix.AddFluid(fluid.GetId(), 0.4, 0xFF00);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }
};

TEST_F(CostsPaneTest, EachConstituentCostsItsUnitCostTimesItsProportion)
{
    // The width has to be stored before the frame opens. Only column 1 gets one, so columns 0 and
    // 2 show what the pane does without a stored width.
    CProfile::WriteInt(QStringLiteral("CSizeDockCosts"), QStringLiteral("width1"), 1200);
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    EXPECT_EQ(costs->objectName(), QStringLiteral("59432"));
    EXPECT_EQ(costs->windowTitle(), QStringLiteral("Cost Analysis"));
    EXPECT_EQ(costs->GetChildID(), 1006);
    Refresh(*frame);
    const CFlexGrid& grid = costs->Grid();
    ASSERT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(RowOf(grid, 0), (QStringList{ "Constituent", "Unit Cost", "Cost" }));
    EXPECT_EQ(RowOf(grid, 1), (QStringList{ "Gravel", "$10.00", "$6.00" }));
    EXPECT_EQ(RowOf(grid, 2), (QStringList{ "Emulsion", "$2.50", "$1.00" }));
    EXPECT_EQ(RowOf(grid, 3), (QStringList{ "Total", "", "$7.00" }));
    EXPECT_EQ(grid.GetColWidth(0), 2000);
    EXPECT_EQ(grid.GetColWidth(1), 1200);
    EXPECT_GE(grid.GetColWidth(2), 750);
    EXPECT_EQ(grid.GetColAlignment(0), CFlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(grid.GetColAlignment(2), CFlexGrid::flexAlignRightCenter);
    // Bold sets the total row apart from the constituent rows in every column.
    for (int col = 0; col < 3; ++col) {
        EXPECT_FALSE(grid.GetCell(1, col).bold);
        EXPECT_TRUE(grid.GetCell(3, col).bold);
    }
    EXPECT_EQ(grid.GetCell(1, 2).backColour, CSizeDockCosts::kWhite);
    EXPECT_EQ(grid.GetCell(3, 2).backColour, grid.GetBackColorFixed());
    // The resize serves the screenshot alone and comes after the width checks, so it cannot affect
    // them.
    frame->resizeDocks({ costs }, { costs->sizeHint().width() }, Qt::Horizontal);
    SaveShot(*frame, QStringLiteral("mix-editor-costs"));
}

TEST_F(CostsPaneTest, WithoutStoredWidthsEveryHeadingFits)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    const QTableWidget* table = costs->Grid().Table();
    const QFontMetrics metrics(table->horizontalHeader()->font());
    for (int col = 0; col < 3; ++col)
        EXPECT_GT(table->columnWidth(col),
                  metrics.horizontalAdvance(costs->Grid().GetTextMatrix(0, col)))
            << col;
}

TEST_F(CostsPaneTest, AMixWithoutConstituentsShowsAZeroTotal)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    auto* mix = static_cast<CMix*>(frame->GetItem());
    // The last constituent goes first: removing index 0 first would move the fluid down to 0 and
    // leave nothing at index 1.
    mix->RemoveConstituentAt(1);
    mix->RemoveConstituentAt(0);
    Refresh(*frame);
    ASSERT_EQ(costs->Grid().GetRows(), 2);
    EXPECT_EQ(RowOf(costs->Grid(), 1), (QStringList{ "Total", "", "$0.00" }));
}

TEST_F(CostsPaneTest, AValuesOnlyRefreshRewritesTheCostsAndTheTotalOnly)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    Refresh(*frame);
    auto* mix = static_cast<CMix*>(frame->GetItem());
    // The costs become 10 x 0.5 = 5.00 and 4 x 0.5 = 2.00, which add up to 7.00 again. The fluid
    // is index 0 among the fluids here, but index 1 among all constituents below, where the sample
    // comes first.
    mix->SetProportion(0, 0.5);
    mix->SetFluidProportion(0, 0.5);
    static_cast<COther*>(mix->GetConstituent(1))->SetCost(4.0);
    Refresh(*frame, CKivNotice::RefreshValuesOnly);
    EXPECT_EQ(RowOf(costs->Grid(), 1), (QStringList{ "Gravel", "$10.00", "$5.00" }));
    // The unit cost stays as the last full refill wrote it.
    EXPECT_EQ(RowOf(costs->Grid(), 2), (QStringList{ "Emulsion", "$2.50", "$2.00" }));
    EXPECT_EQ(RowOf(costs->Grid(), 3), (QStringList{ "Total", "", "$7.00" }));
    Refresh(*frame);
    EXPECT_EQ(RowOf(costs->Grid(), 2), (QStringList{ "Emulsion", "$4.00", "$2.00" }));
}

TEST_F(CostsPaneTest, AValuesOnlyRefreshAfterAConstituentWentRebuildsTheRows)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    Refresh(*frame);
    auto* mix = static_cast<CMix*>(frame->GetItem());
    // One constituent fewer means three rows instead of four, so rewriting the cost cells in place
    // would leave the fluid's row standing. The sample alone at 1.0 then costs the full 10.00.
    mix->RemoveConstituentAt(1);
    mix->SetProportion(0, 1.0);
    Refresh(*frame, CKivNotice::RefreshValuesOnly);
    ASSERT_EQ(costs->Grid().GetRows(), 3);
    EXPECT_EQ(RowOf(costs->Grid(), 1), (QStringList{ "Gravel", "$10.00", "$10.00" }));
    EXPECT_EQ(RowOf(costs->Grid(), 2), (QStringList{ "Total", "", "$10.00" }));
    // Row 2 held the fluid in plain type before, so the bold has to move along with the total.
    EXPECT_TRUE(costs->Grid().GetCell(2, 0).bold);
}

TEST_F(CostsPaneTest, AChangedCurrencySymbolShowsAtTheNextRefresh)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    Refresh(*frame);
    SetCurrencySymbol(QStringLiteral("£"));
    // Changing the symbol does not touch the grid by itself; the old text stays until a refresh.
    EXPECT_EQ(costs->Grid().GetTextMatrix(3, 2), QStringLiteral("$7.00"));
    Refresh(*frame);
    EXPECT_EQ(RowOf(costs->Grid(), 1), (QStringList{ "Gravel", "£10.00", "£6.00" }));
    EXPECT_EQ(costs->Grid().GetTextMatrix(3, 2), QStringLiteral("£7.00"));
}

TEST_F(CostsPaneTest, AHiddenPaneIsRebuiltWhenItShowsAgain)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    Refresh(*frame);
    costs->hide();
    static_cast<CMix*>(frame->GetItem())->RemoveConstituentAt(1);
    Refresh(*frame);
    // Still the heading, two constituents and the total: the refresh left the hidden grid as it
    // was. Showing the pane is enough to drop the removed row, with no further refresh.
    EXPECT_EQ(costs->Grid().GetRows(), 4);
    costs->show();
    EXPECT_EQ(costs->Grid().GetRows(), 3);
}

TEST_F(CostsPaneTest, CopyCostsPutsTheGridOnTheClipboardWhileThePaneShows)
{
    auto frame = OpenStored(KindMix, StoreCostedMix());
    auto* costs = Dock<CSizeDockCosts>(*frame);
    Refresh(*frame);
    // The menu is created without a parent, so the test owns it and deletes it.
    std::unique_ptr<QMenu> menu(costs->CreateContextMenu(nullptr));
    EXPECT_EQ(Texts(*menu), QStringList{ "&Copy Costs" });
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), CGridCopy::BuildTextTable(costs->Grid()));
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("Constituent\tUnit Cost\tCost\r\n")));
    EXPECT_EQ(QString::fromUtf8(data->data(QStringLiteral("text/rtf"))),
              CGridCopy::BuildRtfTable(costs->Grid()));
    // The command depends on the pane being visible, even though the grid still holds its rows.
    costs->hide();
    EXPECT_FALSE(Enabled(*frame, ID_COPY_COSTS));
}

} // namespace
} // namespace editortest
