/*
 * Tests a list control whose cells can hold text, a check box or a slider. A table of cases covers
 * the arithmetic of slider steps without a window; the fixture then shows a small list and drives
 * it with mouse and keys, watching its signals and cell values. Further tests grab the painted
 * window and compare single pixels, under the normal palette and a dark one. Columns go in before
 * rows, since a row without columns has no cells, and CheckBoxClicked is queued, so tests run the
 * event loop before they count it.
 */
#include "panes/CColourSliderCtrl.h"
#include "panes/CMegaListCtrl.h"
#include "panes/ColorRef.h"
#include "tests/support/TestShots.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Action = QAbstractSlider::SliderAction;

// One slider action: the position before it, the value carried with it, and the position expected.
// Only SliderMove takes the carried value (200 with 734 gives 734); SliderNoAction at 321 with 5
// stays at 321.
struct ScrollCase
{
    Action action;
    int position;
    int carried;
    int expected;
};

class MegaListScroll : public testing::TestWithParam<ScrollCase>
{
};

TEST_P(MegaListScroll, GivesThePositionOfTheStep)
{
    const ScrollCase& c = GetParam();
    EXPECT_EQ(CMegaListCtrl::ScrollPosition(c.action, c.position, c.carried), c.expected);
}

// Positions run from 0 to 1000, with steps of 10 and pages of 100, cut off at the ends: 995 + 10
// gives 1000 and 50 - 100 gives 0, while 11 - 10 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, MegaListScroll,
    testing::Values(ScrollCase{ Action::SliderSingleStepAdd, 995, 0, 1000 },
                    ScrollCase{ Action::SliderSingleStepAdd, 500, 0, 510 },
                    ScrollCase{ Action::SliderSingleStepSub, 10, 0, 0 },
                    ScrollCase{ Action::SliderSingleStepSub, 11, 0, 1 },
                    ScrollCase{ Action::SliderPageStepSub, 50, 0, 0 },
                    ScrollCase{ Action::SliderPageStepSub, 350, 0, 250 },
                    ScrollCase{ Action::SliderPageStepAdd, 950, 0, 1000 },
                    ScrollCase{ Action::SliderMove, 200, 734, 734 },
                    ScrollCase{ Action::SliderToMinimum, 600, 0, 0 },
                    ScrollCase{ Action::SliderToMaximum, 600, 0, 1000 },
                    ScrollCase{ Action::SliderNoAction, 321, 5, 321 }));

// A list of three columns (name, slider, box) and two rows, shown.
class MegaList : public testing::Test
{
protected:
    void SetUp() override
    {
        list.InsertColumn(0, QStringLiteral("Name"), Qt::AlignLeft, 100);
        list.InsertColumn(1, QStringLiteral("Proportion"), Qt::AlignLeft, 120);
        list.InsertColumn(2, QStringLiteral("Locked"), Qt::AlignLeft, 50);
        for (int row = 0; row < 2; ++row) {
            // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on
            // both rows being there.
            ASSERT_EQ(list.InsertItem(row, QStringLiteral("Row %1").arg(row)), row);
            list.SetSlider(row, 1);
            list.SetSliderValue(row, 1, 40.0f);
            // The low byte is red: the painting test below finds this colour as QColor(255, 0, 0).
            list.SetCellColour(row, 1, 0x0000FF);
            list.SetCheck(row, 2, 0);
        }
        list.resize(300, 120);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // The point is in viewport coordinates, which is why Click sends its event to the viewport and
    // not to the list.
    QPoint Centre(int row, int col) const
    {
        QRect rect;
        EXPECT_TRUE(list.GetCellRect(row, col, rect));
        return rect.center();
    }

    void Click(int row, int col)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(row, col));
    }

    QImage Shot()
    {
        // Lets pending events, repaints among them, run before the picture is taken.
        QApplication::processEvents();
        return list.grab().toImage();
    }

    CMegaListCtrl list;
};

TEST_F(MegaList, ABoxClickTogglesAndIsToldQueued)
{
    QSignalSpy clicked(&list, &CMegaListCtrl::CheckBoxClicked);
    QSignalSpy forwarded(&list, &CMegaListCtrl::LeftButtonDown);
    Click(1, 2);
    // The box has changed by the time the click returns, although CheckBoxClicked is still waiting
    // in the event queue.
    EXPECT_EQ(list.GetCheck(1, 2), 1);
    EXPECT_EQ(clicked.count(), 0) << "told only once the click is over";
    QApplication::processEvents();
    ASSERT_EQ(clicked.count(), 1);
    // The arguments are the row and then the column.
    EXPECT_EQ(clicked[0][0].toInt(), 1);
    EXPECT_EQ(clicked[0][1].toInt(), 2);
    EXPECT_EQ(forwarded.count(), 1);
    EXPECT_EQ(list.GetFirstSelected(), 1);
}

TEST_F(MegaList, AStateOfTwoBecomesClear)
{
    // The click clears the box from any state but clear: 2 goes to 0, neither to 1 nor on to 3.
    list.SetCheck(0, 2, 2);
    Click(0, 2);
    EXPECT_EQ(list.GetCheck(0, 2), 0);
}

TEST_F(MegaList, ADisabledRowTakesNoClick)
{
    list.SetRowEnabled(1, false);
    QSignalSpy clicked(&list, &CMegaListCtrl::CheckBoxClicked);
    QSignalSpy forwarded(&list, &CMegaListCtrl::LeftButtonDown);
    // One click on the box and one on the name, since neither may toggle, select or be forwarded.
    Click(1, 2);
    Click(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(list.GetCheck(1, 2), 0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(forwarded.count(), 0);
    EXPECT_EQ(list.GetFirstSelected(), -1);
}

TEST_F(MegaList, AClickOffTheBoxesOnlySelectsAndIsForwarded)
{
    QSignalSpy clicked(&list, &CMegaListCtrl::CheckBoxClicked);
    QSignalSpy forwarded(&list, &CMegaListCtrl::LeftButtonDown);
    Click(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(forwarded.count(), 1);
    EXPECT_EQ(forwarded[0][0].toPoint(), Centre(1, 0));
    EXPECT_EQ(list.GetFirstSelected(), 1);
    EXPECT_EQ(list.GetCheck(1, 2), 0);
}

TEST_F(MegaList, CellsOutsideTheListAreLeftAlone)
{
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("x")), -1);
    // An index past the end appends: after rows 0 and 1 the new row is 2. A negative index is
    // refused with -1.
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("end")), 2);
    EXPECT_FALSE(list.SetCheck(5, 0, 1));
    EXPECT_FALSE(list.SetCheck(0, 3, 1));
    EXPECT_FALSE(list.SetCheck(-1, 0, 1));
    EXPECT_EQ(list.GetCheck(0, 7), -1);
    EXPECT_EQ(list.GetCell(0, -1), nullptr);
    // These two calls return nothing to compare; the test needs them only to come back with cells
    // that do not exist.
    list.SetSliderValue(9, 1, 50.0f);
    list.SetCellText(0, 9, QStringLiteral("nothing"));
    EXPECT_EQ(list.OnToolTipText(0, 9), QString());
}

TEST(MegaListEmpty, ARowWithoutColumnsHasNoCells)
{
    CMegaListCtrl list;
    ASSERT_EQ(list.InsertItem(0, QStringLiteral("alone")), 0);
    EXPECT_EQ(list.GetCell(0, 0), nullptr);
    EXPECT_FALSE(list.SetCheck(0, 0, 1));
    // With no cell to hold it no slider is made, as the null pointer below shows.
    list.SetSlider(0, 0);
    list.SetRowEnabled(0, false);
    EXPECT_EQ(list.GetSliderCtrl(0, 0), nullptr);
    EXPECT_EQ(list.GetCheck(0, 0), -1);
}

TEST_F(MegaList, AToolTipShowsItsFirst79Characters)
{
    const QString hundred(100, u'a');
    list.SetCellText(0, 0, hundred);
    EXPECT_EQ(list.OnToolTipText(0, 0), QString(79, u'a'));
    list.SetCellText(0, 1, QStringLiteral("Click here"));
    // The slider is a widget of its own, so the cell's text has to be its tool tip as well.
    EXPECT_EQ(list.GetSliderCtrl(0, 1)->toolTip(), QStringLiteral("Click here"));
}

TEST_F(MegaList, TheEndOfADragIsToldWithoutACell)
{
    CColourSliderCtrl* slider = list.GetSliderCtrl(0, 1);
    ASSERT_NE(slider, nullptr);
    QList<std::pair<int, float>> moves;
    QObject::connect(&list, &CMegaListCtrl::SliderMoved, [&](int row, CMegaListCtrl::CellInfo* cell) {
        // A null cell marks the end of a move. It is recorded as -1, which no thumb value can be,
        // as they start at 0.
        moves.append({ row, cell ? cell->m_fThumb : -1.0f });
    });
    const QPoint thumb = slider->ThumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(slider, thumb + QPoint(20, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb + QPoint(20, 0));
    ASSERT_GE(moves.size(), 2);
    EXPECT_EQ(moves.front().first, 0);
    EXPECT_GT(moves.front().second, 40.0f) << "the thumb moved right";
    EXPECT_EQ(moves.back(), std::make_pair(0, -1.0f));
    // The last entry is the end mark, so the one before it holds the final value of the drag.
    EXPECT_FLOAT_EQ(list.GetCell(0, 1)->m_fThumb, moves[moves.size() - 2].second)
        << "the end leaves the thumb as the drag left it";
}

TEST_F(MegaList, AKeyStepEndsAsADragDoes)
{
    CColourSliderCtrl* slider = list.GetSliderCtrl(1, 1);
    QList<std::pair<int, float>> moves;
    QObject::connect(&list, &CMegaListCtrl::SliderMoved, [&](int row, CMegaListCtrl::CellInfo* cell) {
        moves.append({ row, cell ? cell->m_fThumb : -1.0f });
    });
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    // One key press gives two signals, the new value and then the end without a cell.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].first, 1);
    // A step of 10 positions is 1.0 in the cell's value, so 40 becomes 41. PageUp below moves 100
    // positions up, from 41 to 51.
    EXPECT_FLOAT_EQ(moves[0].second, 41.0f);
    EXPECT_EQ(moves[1], std::make_pair(1, -1.0f));
    moves.clear();
    QTest::keyClick(slider, Qt::Key_PageUp);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_FLOAT_EQ(moves[0].second, 51.0f);
}

TEST_F(MegaList, AValueSetByTheProgramIsNotToldAsAMove)
{
    QSignalSpy moved(&list, &CMegaListCtrl::SliderMoved);
    list.SetSliderValue(0, 1, 75.0f);
    EXPECT_EQ(moved.count(), 0);
    // Positions are ten times the cell's value, 75.0 giving 750, and the mark follows the thumb.
    EXPECT_EQ(list.GetSliderCtrl(0, 1)->value(), 750);
    EXPECT_EQ(list.GetSliderCtrl(0, 1)->GetMarkPos(), 750);
}

TEST_F(MegaList, TheOwnerMayEmptyTheListFromInsideAMove)
{
    // The slider is still handling its key when this empties the list, so the code that emits the
    // signal must not count on the cell or row afterwards. The test does not touch the slider
    // pointer again either.
    QObject::connect(&list, &CMegaListCtrl::SliderMoved,
                     [&](int, CMegaListCtrl::CellInfo*) { list.DeleteAllItems(); });
    CColourSliderCtrl* slider = list.GetSliderCtrl(0, 1);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(list.GetItemCount(), 0);
    // Events queued during the move are delivered now and must cope with the empty list.
    QApplication::processEvents();
}

// Counts the pixels that match the colour exactly; blended edges of smoothed text are not counted,
// so callers ask for more than none and not for a number. The area is in image coordinates, and
// bottom() and right() still belong to it.
int CountColour(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(MegaList, PaintsTheTickTheGreyTextAndTheSliderFill)
{
    list.SetCheck(0, 2, 1);
    list.SetRowEnabled(1, false);
    list.SetCheck(1, 2, 1);
    const QImage shot = Shot();
    SaveShot(shot, "megalist");
    // Cell rectangles are relative to the viewport but the picture shows the whole list, so each
    // point is shifted by the viewport's place in it.
    const QPoint origin = list.viewport()->mapTo(&list, QPoint(0, 0));

    QRect box;
    ASSERT_TRUE(list.GetCellRect(0, 2, box));
    // The box is a square centred in the cell. A cell 50 wide and 17 high gives a side of 16 and a
    // left edge 25 - 8 = 17 pixels in.
    const int side = box.height() - 1;
    const int left = box.left() + box.width() / 2 - side / 2 - 1 + 1;
    // The tick's lowest point is its fifth stroke, 7 to 9 pixels down.
    const QPoint low = origin + QPoint(left + 5, box.top() + 9);
    EXPECT_EQ(shot.pixelColor(low), FromColorRef(list.WindowTextColour()));
    // One pixel lower is background again, which fixes the tick's lowest point and not just its
    // presence.
    EXPECT_EQ(shot.pixelColor(origin + QPoint(left + 5, box.top() + 10)),
              FromColorRef(list.WindowColour()));

    QRect disabled;
    ASSERT_TRUE(list.GetCellRect(1, 2, disabled));
    const int dleft = disabled.left() + disabled.width() / 2 - side / 2;
    EXPECT_EQ(shot.pixelColor(origin + QPoint(dleft + 5, disabled.top() + 9)),
              FromColorRef(list.GreyTextColour()));
    QRect name;
    ASSERT_TRUE(list.GetCellRect(1, 0, name));
    EXPECT_GT(CountColour(shot, name.translated(origin), FromColorRef(CMegaListCtrl::kDisabledText)), 0)
        << "a disabled row's text is grey";
    ASSERT_TRUE(list.GetCellRect(0, 0, name));
    // The same count in the enabled row must be zero, or the grey found above would prove nothing.
    EXPECT_EQ(CountColour(shot, name.translated(origin), FromColorRef(CMegaListCtrl::kDisabledText)), 0);

    // The slider's fill runs to its mark in the cell's colour: 40 % of the
    // channel.
    CColourSliderCtrl* slider = list.GetSliderCtrl(0, 1);
    // The slider is grabbed alone, so its rectangles fit this picture without the shift used
    // above.
    const QImage own = slider->grab().toImage();
    const QRect channel = slider->ChannelRect();
    const QRect thumb = slider->ThumbRect();
    const int y = thumb.center().y();
    // Two pixels at each end of the channel are left out. A channel 104 wide has 100 to fill, and
    // position 400 of 1000 fills 40, so the last filled pixel is left + 41.
    const int fillEnd = channel.left() + 2 + (channel.width() - 4) * 400 / 1000;
    EXPECT_EQ(own.pixelColor(channel.left() + 3, y), QColor(255, 0, 0));
    EXPECT_EQ(own.pixelColor(fillEnd - 1, y), QColor(255, 0, 0));
    // If the thumb covered this point, the next check would read the thumb's colour and not the
    // channel's.
    ASSERT_FALSE(thumb.contains(channel.right() - 3, y));
    EXPECT_EQ(own.pixelColor(channel.right() - 3, y), QColor(Qt::white)) << "the channel past the mark";
}

} // namespace

namespace {

// Under a dark desktop the cells take its colours, so text and ticks stay
// readable; the slider keeps its own white channel.
TEST(MegaListDark, TextAndTicksStayReadable)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    {
        // The inner block destroys the list before the old palette returns, so it only lives under
        // the dark one.
        CMegaListCtrl list;
        list.InsertColumn(0, QStringLiteral("Name"), Qt::AlignLeft, 120);
        list.InsertColumn(1, QStringLiteral("Locked"), Qt::AlignLeft, 50);
        list.InsertItem(0, QStringLiteral("Gravel"));
        list.SetCheck(0, 1, 1);
        list.resize(200, 80);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QApplication::processEvents();
        const QImage shot = list.grab().toImage();
        SaveShot(shot, "megalist-dark");
        const QPoint origin = list.viewport()->mapTo(&list, QPoint(0, 0));
        QRect name;
        ASSERT_TRUE(list.GetCellRect(0, 0, name));
        int light = 0;
        int darkest = 255;
        for (int y = name.top(); y <= name.bottom(); ++y)
            for (int x = name.left(); x <= name.right(); ++x) {
                const int grey = qGray(shot.pixel(origin + QPoint(x, y)));
                // The text is 230 and the background 30, so 150 parts them while still counting
                // strokes that smoothing has dimmed somewhat.
                light += grey > 150 ? 1 : 0;
                darkest = std::min(darkest, grey);
            }
        EXPECT_GT(light, 10) << "light text";
        // The darkest pixel must come near the background's 30; a cell left white would fail here.
        EXPECT_LT(darkest, 60) << "on the dark window colour";
        EXPECT_EQ(FromColorRef(list.WindowTextColour()), QColor(230, 230, 230));
    }
    QApplication::setPalette(saved);
}

} // namespace
