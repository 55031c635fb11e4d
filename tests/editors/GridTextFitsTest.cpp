#include "tests/editors/DockedPanesTest.h"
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

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <QTreeWidget>

#include <cmath>
#include <QToolBar>

namespace editortest {
namespace {

// The whole pixels a text takes: it is laid out at fractions of a pixel,
// and elided when it passes its room by any.
int Advance(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The texts of the grid that its columns cut, as "row,col: text": the rule
// of Qt's item views (the text laid out in the cell less the style's text
// margin on either side and the grid line; a layout wider by a fraction
// of a pixel is cut) and of its header (the header margin on either side).
QStringList ClippedTexts(const CFlexGrid& grid)
{
    const QTableWidget* table = grid.Table();
    const QHeaderView* header = table->horizontalHeader();
    const int headerRoom =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellRoom =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
    QStringList clipped;
    for (int row = 0; row < grid.GetRows(); ++row)
        for (int col = 0; col < grid.GetCols(); ++col) {
            const CFlexGridCell cell = grid.GetCell(row, col);
            double needed = 0;
            if (row == 0 && !header->isHidden()) {
                needed = Advance(header->font(), cell.text) + headerRoom;
            } else {
                QFont font = table->font();
                font.setBold(cell.bold);
                QTextLayout layout(cell.text, font);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(1e6);
                layout.endLayout();
                needed = line.naturalTextWidth() + cellRoom;
            }
            if (!cell.text.isEmpty() && table->columnWidth(col) < needed)
                clipped << QStringLiteral("%1 %2,%3: %4 (%5 < %6 px)")
                               .arg(grid.objectName())
                               .arg(row)
                               .arg(col)
                               .arg(cell.text)
                               .arg(table->columnWidth(col))
                               .arg(needed);
        }
    return clipped;
}

// The texts of the list that its columns cut, as "row,col: text" (row -1
// the heading): the header's rule (the header margin on either side) and
// the item view's (the text laid out in the room the style leaves it
// beside its picture, less the text margin on either side).
QStringList ClippedTexts(const QTreeWidget& list)
{
    const QHeaderView* header = list.header();
    const int headerRoom =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    QStringList clipped;
    const auto check = [&](int row, int col, const QString& text, int room, double needed) {
        if (!text.isEmpty() && room < needed)
            clipped << QStringLiteral("%1 %2,%3: %4 (%5 < %6 px)")
                           .arg(list.objectName())
                           .arg(row)
                           .arg(col)
                           .arg(text)
                           .arg(room)
                           .arg(needed);
    };
    for (int col = 0; col < list.columnCount(); ++col) {
        const QString heading = list.headerItem()->text(col);
        check(-1, col, heading, header->sectionSize(col), Advance(header->font(), heading) + headerRoom);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list.topLevelItem(row);
            QStyleOptionViewItem option;
            option.initFrom(&list);
            option.rect = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col),
                                list.visualItemRect(item).height());
            option.font = list.font();
            option.fontMetrics = QFontMetrics(option.font);
            option.text = item->text(col);
            option.features = QStyleOptionViewItem::HasDisplay;
            option.icon = item->icon(col);
            if (!option.icon.isNull())
                option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = list.iconSize();
            option.decorationPosition = QStyleOptionViewItem::Left;
            option.displayAlignment = Qt::Alignment(item->textAlignment(col));
            const QRect room = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
            QTextLayout layout(option.text, option.font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e6);
            layout.endLayout();
            check(row, col, option.text, room.width(), line.naturalTextWidth() + 2 * textMargin);
        }
    }
    return clipped;
}

// Every grid of the editor, as it shows after its first fill.
QStringList ClippedTexts(CEditItemFrame& frame)
{
    QStringList clipped;
    for (const CFlexGrid* grid : frame.findChildren<CFlexGrid*>())
        clipped << ClippedTexts(*grid);
    return clipped;
}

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

        CProfile::WriteInt(QStringLiteral("MIX"), QStringLiteral("maximized"), 0);
        CProfile::WriteInt(QStringLiteral("MIX"), QStringLiteral("width"), 1400);
        CProfile::WriteInt(QStringLiteral("MIX"), QStringLiteral("height"), 900);
        std::unique_ptr<CEditItemFrame> frame = OpenStored(KindMix, mix.GetId());
        EXPECT_EQ(frame->size(), QSize(1400, 900));
        QComboBox* specs = frame->findChild<QComboBox*>(QStringLiteral("specCombo"));
        EXPECT_NE(specs, nullptr);
        if (specs) {
            specs->setFocus();
            QTest::keyClick(specs, Qt::Key_Down);
            EXPECT_EQ(specs->currentText(), QStringLiteral("Combined 20mm concrete"));
        }
        QCoreApplication::processEvents();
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
