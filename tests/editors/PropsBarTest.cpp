#include "editors/CEditMixFrame.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "panes/CColourSliderCtrl.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/PaneCommands.h"
#include "panes/Twips.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/editors/GradingPanesTest.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/TestShots.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <bit>
#include <numeric>
#include <vector>

namespace editortest {
namespace {

// The proportions pane of a real mix editor on a SQLite source.
class PropsBarTest : public GradingPanesTest
{
protected:
    // A stored mix of two samples (0.5 each) and a fluid (0.0 unless given).
    int32_t StoreBlend(double fluidProportion = 0.0, double first = 0.5, double second = 0.5)
    {
        const int32_t a = StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } });
        const int32_t b = StoreGradedSample({ { kSieve19, 300.0 }, { kSieve4, 200.0 } });
        COther fluid(1, 0, true);
        fluid.SetName(QStringLiteral("Water"));
        EXPECT_TRUE(fluid.Save());
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        mix.AddSample(a, first, 0x0000FF, false);
        mix.AddSample(b, second, 0x00FF00, false);
        mix.AddFluid(fluid.GetId(), fluidProportion, 0xFF0000);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve4);
        EXPECT_TRUE(mix.Save());
        m_fluidId = fluid.GetId();
        return mix.GetId();
    }

    std::unique_ptr<CEditItemFrame> OpenBlend(double fluid = 0.0, double first = 0.5,
                                              double second = 0.5)
    {
        auto frame = OpenStored(KindMix, StoreBlend(fluid, first, second));
        QApplication::processEvents();
        return frame;
    }

    static CSizeDockPropsBar& Bar(CEditItemFrame& frame)
    {
        return *static_cast<CEditMixFrame&>(frame).GetPropsBar();
    }
    static CMegaListCtrl& List(CEditItemFrame& frame) { return Bar(frame).List(); }
    static CMix& Mix(CEditItemFrame& frame) { return *static_cast<CMix*>(frame.GetItem()); }
    // No row of the mix is selected, neither in the list nor in the pane.
    static void ExpectNoRowSelected(CEditItemFrame& frame)
    {
        EXPECT_EQ(List(frame).GetFirstSelected(), -1);
        EXPECT_TRUE(List(frame).selectedItems().isEmpty());
        EXPECT_EQ(Bar(frame).GetSelectedRow(), -1);
    }

    static void ClickCell(CEditItemFrame& frame, int row, int col)
    {
        QRect rect;
        ASSERT_TRUE(List(frame).GetCellRect(row, col, rect));
        QTest::mouseClick(List(frame).viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    static void DoubleClickCell(CEditItemFrame& frame, int row, int col)
    {
        QRect rect;
        ASSERT_TRUE(List(frame).GetCellRect(row, col, rect));
        QTest::mouseDClick(List(frame).viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // Drags the row's slider thumb by dx pixels with the mouse.
    static void Drag(CEditItemFrame& frame, int row, int dx)
    {
        CColourSliderCtrl* slider = List(frame).GetSliderCtrl(row, 1);
        ASSERT_NE(slider, nullptr);
        const QPoint from = slider->ThumbRect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(slider, from + QPoint(dx * step / 4, 0));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(dx, 0));
        QApplication::processEvents();
    }

    static QString Percent(CEditItemFrame& frame, int row)
    {
        return List(frame).topLevelItem(row)->text(2);
    }

    static double Sum(CMix& mix)
    {
        double sum = 0.0;
        for (int i = 0; i < mix.GetConstituentCount(); ++i)
            sum += mix.GetProportion(i);
        return sum;
    }

    int32_t m_fluidId = 0;
};

TEST_F(PropsBarTest, ShowsEveryConstituentLockedWithItsShare)
{
    auto frame = OpenBlend();
    CMegaListCtrl& list = List(*frame);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Proportion"));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("%"));
    EXPECT_EQ(list.headerItem()->text(3), QStringLiteral("Exclude Fluids"));
    EXPECT_EQ(list.headerItem()->text(4), QStringLiteral("Locked"));
    EXPECT_EQ(list.topLevelItem(2)->text(0), QStringLiteral("Water"));
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("50.0%"));
    EXPECT_EQ(Percent(*frame, 2), QStringLiteral("0.0%"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.GetCheck(row, 4), 1) << "every constituent is locked on opening";
    EXPECT_EQ(list.GetCheck(0, 3), 0);
    EXPECT_EQ(list.GetCheck(2, 3), -1) << "a fluid has no Exclude Fluids box";
    EXPECT_EQ(list.GetSliderCtrl(0, 1)->value(), 500);
    EXPECT_EQ(list.GetSliderCtrl(1, 1)->GetColour(), 0x00FF00u);
    EXPECT_EQ(list.OnToolTipText(0, 0), QStringLiteral("Double-click to open 'Crushed rock'"));
    EXPECT_EQ(list.OnToolTipText(2, 1),
              QStringLiteral("Click here to set the proportion of 'Water'"));
    EXPECT_TRUE(list.GetCell(0, 0)->m_bEnabled);
}

// The widths of the list's columns.
std::vector<int> Widths(const QTreeWidget& list)
{
    std::vector<int> widths;
    for (int col = 0; col < list.columnCount(); ++col)
        widths.push_back(list.columnWidth(col));
    return widths;
}

int TotalWidth(const QTreeWidget& list)
{
    const std::vector<int> widths = Widths(list);
    return std::accumulate(widths.begin(), widths.end(), 0);
}

TEST_F(PropsBarTest, TheSliderTakesTheRoomTheOtherColumnsLeave)
{
    auto frame = OpenBlend();
    CMegaListCtrl& list = List(*frame);
    const auto slider = size_t(CSizeDockPropsBar::ColProportion);
    std::vector<int> before;
    int viewportBefore = 0;
    for (const int width : { 1000, 1300, 1100 }) {
        SCOPED_TRACE(width);
        frame->resize(width, 700);
        QApplication::processEvents();
        const std::vector<int> widths = Widths(list);
        ASSERT_EQ(widths.size(), 5u);
        EXPECT_EQ(TotalWidth(list), list.viewport()->width());
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
        if (!before.empty()) {
            EXPECT_EQ(widths[slider] - before[slider], list.viewport()->width() - viewportBefore);
            for (size_t col = 0; col < widths.size(); ++col) {
                if (col != slider) {
                    EXPECT_EQ(widths[col], before[col]) << "column " << col;
                }
            }
        }
        before = widths;
        viewportBefore = list.viewport()->width();
    }
    // Too narrow a pane scrolls rather than lose the slider.
    Bar(*frame).setFloating(true);
    Bar(*frame).resize(150, 200);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(int(slider)), 100);
}

// A width the user dragged stays, the slider giving up the room, and is
// kept for the next session; the others are not kept.
// A border the user dragged keeps its width; the slider takes up the
// difference, and the pane's columns still fill its view.
TEST_F(PropsBarTest, ADraggedWidthStaysAndTheSliderTakesTheDifference)
{
    auto frame = OpenStored(KindMix, StoreBlend());
    frame->resize(1200, 700);
    QApplication::processEvents();
    CMegaListCtrl& list = List(*frame);
    const std::vector<int> before = Widths(list);
    const int dragged = before[0] + 40;
    DragSectionWidth(*list.header(), 0, dragged);
    EXPECT_EQ(list.columnWidth(1), before[1] - 40);
    EXPECT_EQ(TotalWidth(list), list.viewport()->width());
    frame->resize(1500, 700);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), dragged) << "the view's new width leaves the user's column alone";
    EXPECT_EQ(TotalWidth(list), list.viewport()->width());
}

TEST_F(PropsBarTest, ALockedSliderSpringsBackAfterADrag)
{
    auto frame = OpenBlend();
    Drag(*frame, 0, 60);
    EXPECT_EQ(List(*frame).GetSliderCtrl(0, 1)->value(), 500);
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(0), 0.5);
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(1), 0.5);
    EXPECT_FALSE(Mix(*frame).IsModified());
}

TEST_F(PropsBarTest, ALockedSliderSpringsBackAfterAKey)
{
    auto frame = OpenBlend();
    CColourSliderCtrl* slider = List(*frame).GetSliderCtrl(1, 1);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_EQ(slider->value(), 500);
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(1), 0.5);
}

TEST_F(PropsBarTest, ALockedThumbStaysWhileItIsDragged)
{
    auto frame = OpenBlend();
    CColourSliderCtrl* slider = List(*frame).GetSliderCtrl(0, 1);
    ASSERT_NE(slider, nullptr);
    const QPoint from = slider->ThumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, from + QPoint(15 * step, 0));
    EXPECT_EQ(slider->sliderPosition(), 500) << "held at 60 px to the right";
    EXPECT_EQ(slider->ThumbRect().center(), from);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(60, 0));
    QApplication::processEvents();
    EXPECT_EQ(slider->value(), 500);
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(0), 0.5);
}

// What a user does to a locked slider: a key to the slider that a click
// on its thumb focused, or a click in its track beside the thumb.
struct LockedSliderCase
{
    const char* name;
    Qt::Key key; // Qt::Key_unknown: the click in the track
};

class LockedSliderTest : public PropsBarTest, public testing::WithParamInterface<LockedSliderCase>
{
};

TEST_P(LockedSliderTest, ShowsNothingButItsProportion)
{
    auto frame = OpenBlend(0.0, 0.25, 0.75);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CColourSliderCtrl* slider = List(*frame).GetSliderCtrl(0, 1);
    ASSERT_NE(slider, nullptr);
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->ThumbRect().center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), slider);
    if (GetParam().key == Qt::Key_unknown) {
        const QRect channel = slider->ChannelRect();
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(channel.right() - 4, channel.center().y()));
    } else {
        kivtest::KeyStrokeLanded(GetParam().key);
    }
    QApplication::processEvents();
    EXPECT_EQ(slider->value(), 250) << "the thumb at 25 %";
    EXPECT_EQ(slider->sliderPosition(), 250);
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("25.0%"));
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(0), 0.25);
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(1), 0.75);
    EXPECT_FALSE(Mix(*frame).IsModified());
}

INSTANTIATE_TEST_SUITE_P(Moves, LockedSliderTest,
                         testing::Values(LockedSliderCase{ "Home", Qt::Key_Home },
                                         LockedSliderCase{ "End", Qt::Key_End },
                                         LockedSliderCase{ "PageUp", Qt::Key_PageUp },
                                         LockedSliderCase{ "TrackClick", Qt::Key_unknown }),
                         [](const testing::TestParamInfo<LockedSliderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PropsBarTest, UnlockedSlidersShareTheChange)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 0, 4);
    ClickCell(*frame, 1, 4);
    EXPECT_FALSE(Mix(*frame).GetLock(0));
    EXPECT_FALSE(Mix(*frame).GetLock(1));
    EXPECT_FALSE(Mix(*frame).IsModified()) << "a lock marks nothing";
    Drag(*frame, 0, 60);
    CMix& mix = Mix(*frame);
    EXPECT_GT(mix.GetProportion(0), 0.5);
    EXPECT_NEAR(Sum(mix), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(mix.GetProportion(2), 0.0) << "the locked fluid keeps its share";
    EXPECT_TRUE(mix.IsModified());
    EXPECT_EQ(Percent(*frame, 0), QString::asprintf("%.1lf%%", mix.GetProportion(0) * 100.0));
    EXPECT_EQ(List(*frame).GetSliderCtrl(1, 1)->value(), int(float(mix.GetProportion(1) * 100.0) * 10.0f));
}

TEST_F(PropsBarTest, AKeyStepOfAnUnlockedSliderMovesOnePercent)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 0, 4);
    ClickCell(*frame, 1, 4);
    CColourSliderCtrl* slider = List(*frame).GetSliderCtrl(1, 1);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_NEAR(Mix(*frame).GetProportion(1), 0.51, 1e-6);
    EXPECT_NEAR(Mix(*frame).GetProportion(0), 0.49, 1e-6);
    EXPECT_EQ(slider->value(), 510);
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("49.0%"));
}

TEST_F(PropsBarTest, TheOtherViewsHearOfAMoveQueued)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 0, 4);
    ClickCell(*frame, 1, 4);
    NoticeRecorder views;
    frame->GetGradingView()->installEventFilter(&views);
    Bar(*frame).installEventFilter(&views);
    Bar(*frame).SetProportionFromSlider(0, 0.7);
    EXPECT_TRUE(views.Of(WM_KIV_REFRESHVIEWS).isEmpty()) << "posted, not sent";
    QApplication::processEvents();
    const auto told = views.Of(WM_KIV_REFRESHVIEWS);
    ASSERT_EQ(told.size(), 1) << "the view, not the pane itself";
    EXPECT_EQ(told[0].second, 1);
}

TEST_F(PropsBarTest, TheExcludeFluidsBoxSetsTheFlagAndAFluidHasNone)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 0, 3);
    EXPECT_TRUE(Mix(*frame).GetIsDry(0));
    EXPECT_TRUE(Mix(*frame).IsModified());
    ClickCell(*frame, 2, 3);
    EXPECT_EQ(List(*frame).GetCheck(2, 3), -1);
    EXPECT_FALSE(Mix(*frame).GetIsDry(2));
}

TEST_F(PropsBarTest, AnUnnormalisedShareShowsInFullOnlyAfterARefill)
{
    auto frame = OpenBlend();
    Mix(*frame).SetProportion(0, 1.5);
    CKivNotice all(WM_KIV_REFRESHVIEWS, 0, 0);
    QCoreApplication::sendEvent(&Bar(*frame), &all);
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("150.0%"));
    EXPECT_EQ(List(*frame).GetSliderCtrl(0, 1)->value(), 1000);
    CKivNotice values(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshValuesOnly);
    QCoreApplication::sendEvent(&Bar(*frame), &values);
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("100.0%"));
}

// A blend stored as 0.6 / 0.3 / 0.1, whose doubles sum to one unit in the
// last place below 1: the editor opens it unchanged, the pane shows its
// shares, and a save after a rename writes every proportion's bits back.
TEST_F(PropsBarTest, ABlendOffOneByItsLastBitOpensUnchangedAndSavesAsStored)
{
    auto frame = OpenBlend(0.1, 0.6, 0.3);
    CMix& mix = Mix(*frame);
    EXPECT_FALSE(mix.IsModified());
    const double stored[] = { 0.6, 0.3, 0.1 };
    const char* const shown[] = { "60.0%", "30.0%", "10.0%" };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(std::bit_cast<uint64_t>(mix.GetProportion(row)), std::bit_cast<uint64_t>(stored[row])) << row;
        EXPECT_EQ(Percent(*frame, row), QLatin1String(shown[row])) << row;
    }
    TypeName(*frame, QStringLiteral("Blend renamed"));
    Pick(*frame, ID_FILE_SAVE_ITEM);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_FALSE(mix.IsModified());
    // SQLite's quote() spells every bit of a real.
    const QString id = QString::number(mix.GetId());
    const QString rows[] = {
        Query(QStringLiteral("SELECT quote(proportion) FROM kiv_mix_samples WHERE mixes_id = %1 "
                             "ORDER BY samples_id LIMIT 1").arg(id)),
        Query(QStringLiteral("SELECT quote(proportion) FROM kiv_mix_samples WHERE mixes_id = %1 "
                             "ORDER BY samples_id DESC LIMIT 1").arg(id)),
        Query(QStringLiteral("SELECT quote(proportion) FROM kiv_mix_others WHERE mixes_id = %1").arg(id)),
    };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(std::bit_cast<uint64_t>(rows[row].toDouble()), std::bit_cast<uint64_t>(stored[row]))
            << row << ": " << rows[row].toStdString();
}

TEST_F(PropsBarTest, AHiddenPaneWaitsForItsShowing)
{
    auto frame = OpenBlend();
    Bar(*frame).hide();
    Mix(*frame).SetColour(0, 0x123456);
    CKivNotice all(WM_KIV_REFRESHVIEWS, 0, 0);
    QCoreApplication::sendEvent(&Bar(*frame), &all);
    EXPECT_EQ(List(*frame).GetSliderCtrl(0, 1)->GetColour(), 0x0000FFu);
    CKivNotice hidden(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshHiddenPanes);
    QCoreApplication::sendEvent(&Bar(*frame), &hidden);
    EXPECT_EQ(List(*frame).GetSliderCtrl(0, 1)->GetColour(), 0x123456u);
}

TEST_F(PropsBarTest, ADoubleClickOnANameOpensTheConstituent)
{
    auto frame = OpenBlend();
    DoubleClickCell(*frame, 2, 2);
    EXPECT_TRUE(recorder.Of(WM_KIV_OPENITEM).isEmpty()) << "not from the % column";
    DoubleClickCell(*frame, 2, 0);
    const auto opened = recorder.Of(WM_KIV_OPENITEM);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, EditorKey(KindFluid, 1).Value());
    EXPECT_EQ(opened[0].second, m_fluidId);
}

TEST_F(PropsBarTest, TheCursorShowsAnUnlockedMarkCanBePulled)
{
    auto frame = OpenBlend();
    CColourSliderCtrl* slider = List(*frame).GetSliderCtrl(0, 1);
    const QRect strip = slider->rect().adjusted(5, 0, -5, 0);
    const QPoint mark(strip.left() + strip.width() / 2, strip.center().y());
    QTest::mouseMove(slider, mark);
    EXPECT_EQ(slider->cursor().shape(), Qt::ArrowCursor) << "locked";
    ClickCell(*frame, 0, 4);
    QTest::mouseMove(slider, mark + QPoint(1, 0));
    EXPECT_EQ(slider->cursor().shape(), Qt::SizeHorCursor);
    // Away from the mark, however wide the pane made the slider.
    QTest::mouseMove(slider, QPoint(strip.left(), mark.y()));
    EXPECT_EQ(slider->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PropsBarTest, AClickOnASampleFlashesItsCurve)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 1, 0);
    EXPECT_TRUE(frame->GetGradingView()->IsFlashing());
}

TEST_F(PropsBarTest, EditColourTakesTheChosenColour)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 1, 0);
    const CDialogRunner::Handler saved = CDialogRunner::SetHandler([](QDialog& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        EXPECT_EQ(colours.currentColor(), QColor(0, 255, 0));
        colours.setCurrentColor(QColor(10, 20, 30));
        return int(QDialog::Accepted);
    });
    Pick(*frame, ID_EDIT_COLOUR);
    CDialogRunner::SetHandler(saved);
    EXPECT_EQ(Mix(*frame).GetColour(1), 0x1E140Au);
    EXPECT_EQ(List(*frame).GetSliderCtrl(1, 1)->GetColour(), 0x1E140Au);
}

TEST_F(PropsBarTest, TheMenuNamesTheSelectedConstituent)
{
    auto frame = OpenBlend();
    ClickCell(*frame, 2, 0);
    std::unique_ptr<QMenu> menu(Bar(*frame).CreateContextMenu(frame.get()));
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Open 'Water'"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Edit Colour for 'Water'"));
    EXPECT_TRUE(entries[1]->isEnabled());
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Remove 'Water'"));
    EXPECT_TRUE(entries[3]->isSeparator());
    EXPECT_EQ(entries.back()->text(), QStringLiteral("&Fit to Specification..."));
    QStringList texts;
    for (QAction* entry : entries)
        texts << entry->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Lock All\tCtrl+L")));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Unlock All\tCtrl+Shift+L")));
}

TEST_F(PropsBarTest, AReadOnlyMixShowsGreyRowsThatTakeNoClick)
{
    auto frame = OpenFromFile(KindMix);
    QApplication::processEvents();
    CMegaListCtrl& list = List(*frame);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_FALSE(list.GetCell(0, 0)->m_bEnabled);
    ClickCell(*frame, 0, 4);
    EXPECT_EQ(list.GetCheck(0, 4), 1);
    EXPECT_TRUE(Mix(*frame).GetLock(0));
    DoubleClickCell(*frame, 0, 0);
    EXPECT_TRUE(recorder.Of(WM_KIV_OPENITEM).isEmpty());
    std::unique_ptr<QMenu> menu(Bar(*frame).CreateContextMenu(frame.get()));
    EXPECT_FALSE(menu->actions().isEmpty());
}

TEST_F(PropsBarTest, AReadOnlyMixsSliderStaysAtItsProportionAndItsPressSelectsNothing)
{
    auto frame = OpenFromFile(KindMix, StoreBlend(0.0, 0.3, 0.7));
    QApplication::processEvents();
    CMegaListCtrl& list = List(*frame);
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_TRUE(frame->IsReadOnly());
    ASSERT_EQ(list.GetFirstSelected(), -1);
    Drag(*frame, 0, 60);
    EXPECT_EQ(list.GetSliderCtrl(0, 1)->value(), 300) << "the thumb stays at 30 %";
    EXPECT_EQ(Percent(*frame, 0), QStringLiteral("30.0%"));
    EXPECT_DOUBLE_EQ(Mix(*frame).GetProportion(0), 0.3);
    EXPECT_EQ(list.GetFirstSelected(), -1) << "the press selected no row";
}

// A click on a read-only mix's row, on its name or its percentage.
class ReadOnlyRowClickTest : public PropsBarTest, public testing::WithParamInterface<int>
{
};

TEST_P(ReadOnlyRowClickTest, SelectsNoRow)
{
    auto frame = OpenFromFile(KindMix, StoreBlend(0.0, 0.3, 0.7));
    QApplication::processEvents();
    CMegaListCtrl& list = List(*frame);
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_TRUE(frame->IsReadOnly());
    ClickCell(*frame, 1, GetParam());
    ExpectNoRowSelected(*frame);
}

INSTANTIATE_TEST_SUITE_P(Cells, ReadOnlyRowClickTest,
                         testing::Values(int(CSizeDockPropsBar::ColName), int(CSizeDockPropsBar::ColPercent)),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == CSizeDockPropsBar::ColName ? "Name" : "Percent");
                         });

// A key that moves or selects in a list, on a read-only mix's rows.
struct ReadOnlyKey
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int current; // the row with the focus frame before the keys
};

void PrintTo(const ReadOnlyKey& key, std::ostream* os)
{
    *os << key.name;
}

class ReadOnlyRowKeyTest : public PropsBarTest, public testing::WithParamInterface<ReadOnlyKey>
{
};

// From the keyboard, as by a click, no row of a read-only mix is selected:
// the focus in the list on a row the key can move from, the key (twice)
// selects nothing.
TEST_P(ReadOnlyRowKeyTest, SelectsNoRow)
{
    auto frame = OpenFromFile(KindMix, StoreBlend(0.0, 0.3, 0.7));
    QApplication::processEvents();
    CMegaListCtrl& list = List(*frame);
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_TRUE(frame->IsReadOnly());
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    list.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    list.setCurrentItem(list.topLevelItem(GetParam().current), 0, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(list.selectedItems().isEmpty());
    for (int i = 0; i < 2; ++i)
        kivtest::KeyStrokeLanded(GetParam().key, GetParam().modifiers);
    ExpectNoRowSelected(*frame);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReadOnlyRowKeyTest,
                         testing::Values(ReadOnlyKey{ "Down", Qt::Key_Down, {}, 0 },
                                         ReadOnlyKey{ "Up", Qt::Key_Up, {}, 2 },
                                         ReadOnlyKey{ "End", Qt::Key_End, {}, 0 },
                                         ReadOnlyKey{ "Home", Qt::Key_Home, {}, 2 },
                                         ReadOnlyKey{ "Space", Qt::Key_Space, {}, 1 },
                                         ReadOnlyKey{ "CtrlA", Qt::Key_A, Qt::ControlModifier, 1 }),
                         [](const testing::TestParamInfo<ReadOnlyKey>& info) { return std::string(info.param.name); });

TEST_F(PropsBarTest, Picture)
{
    auto frame = OpenBlend(0.1, 0.6, 0.3);
    frame->resize(900, 650);
    QApplication::processEvents();
    SaveShot(Bar(*frame), QStringLiteral("proportions"));
}

} // namespace
} // namespace editortest
