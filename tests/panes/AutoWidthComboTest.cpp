#include "panes/CAutoWidthCombo.h"
#include "tests/support/TestShots.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("ASTM C33 No. 57 coarse aggregate, with the project's tightened limits");

// The specification selector of an editor's band: a box narrower than
// some of its entries, in a window placed where the test wants it.
class AutoWidthCombo : public testing::Test
{
protected:
    void Place(QPoint windowPos)
    {
        window.setGeometry(QRect(windowPos, QSize(220, 60)));
        combo->setGeometry(10, 10, 160, 26);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void SetUp() override { Place(QPoint(40, 40)); }
    void TearDown() override { combo->hidePopup(); }

    void AddEntries(int n)
    {
        for (int i = 0; i < n; ++i)
            combo->addItem(QStringLiteral("Spec %1").arg(i + 1));
    }
    QRect Box() const { return QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size()); }
    QWidget* List() const { return combo->view()->window(); }
    // The height the combo box gives its list by itself.
    int OwnHeight()
    {
        combo->QComboBox::showPopup();
        const int height = List()->height();
        combo->hidePopup();
        return height;
    }

    QWidget window;
    CAutoWidthCombo* combo = new CAutoWidthCombo(&window);
};

// With nothing to choose the list does not open, as with any combo box.
TEST_F(AutoWidthCombo, EmptyListStaysShut)
{
    EXPECT_EQ(combo->MeasureItems(), QSize(6, 6));
    combo->showPopup();
    EXPECT_FALSE(combo->IsListOpen());
}

TEST_F(AutoWidthCombo, TellsWhetherItsListIsOpen)
{
    AddEntries(2);
    EXPECT_FALSE(combo->IsListOpen());
    combo->showPopup();
    EXPECT_TRUE(combo->IsListOpen());
    EXPECT_EQ(List()->geometry().topLeft(), QPoint(Box().left(), Box().bottom() + 1));
    combo->hidePopup();
    EXPECT_FALSE(combo->IsListOpen());
}

// An entry longer than the box widens the list to that entry, the list's
// left edge staying under the box's, and the entry is shown whole.
TEST_F(AutoWidthCombo, LongEntryWidensTheList)
{
    combo->addItem(QStringLiteral("<No Specification>"));
    combo->addItem(kLong);
    const int textWidth = combo->view()->fontMetrics().horizontalAdvance(kLong);
    EXPECT_GE(combo->MeasureItems().width(), textWidth + 6);

    combo->showPopup();
    const QRect list = List()->geometry();
    EXPECT_EQ(list.left(), Box().left());
    EXPECT_EQ(list.top(), Box().bottom() + 1);
    EXPECT_EQ(list.width(), combo->MeasureItems().width());
    EXPECT_GT(list.width(), Box().width());
    const QRect entry = combo->view()->visualRect(combo->model()->index(1, 0));
    EXPECT_GE(combo->view()->viewport()->width(), textWidth) << "not cut off";
    EXPECT_GE(entry.width(), textWidth);
}

// Many entries make the list as tall as all of them, more than the combo
// box gives itself; all are in view without scrolling.
TEST_F(AutoWidthCombo, ManyEntriesAllInView)
{
    AddEntries(18);
    const int own = OwnHeight();
    combo->showPopup();
    EXPECT_EQ(List()->height(), combo->MeasureItems().height());
    EXPECT_GT(List()->height(), own);
    EXPECT_EQ(combo->view()->verticalScrollBar()->maximum(), 0);
    const QRect last = combo->view()->visualRect(combo->model()->index(17, 0));
    EXPECT_GE(last.top(), 0);
    EXPECT_LT(last.bottom(), combo->view()->viewport()->height()) << "the last entry is in view";
}

// The open list with a long entry among many, drawn.
TEST_F(AutoWidthCombo, OpenListDrawn)
{
    combo->addItem(QStringLiteral("<No Specification>"));
    AddEntries(8);
    combo->addItem(kLong);
    combo->setCurrentIndex(2);
    combo->showPopup();
    const QImage shot = List()->grab().toImage();
    SaveShot(shot, "autowidthcombo-open");
    SaveShot(window.grab().toImage(), "autowidthcombo-box");
    EXPECT_EQ(shot.size(), combo->MeasureItems());
}

// Few entries keep the height the combo box gives them.
TEST_F(AutoWidthCombo, FewEntriesKeepTheirHeight)
{
    AddEntries(2);
    const int own = OwnHeight();
    combo->showPopup();
    EXPECT_EQ(List()->height(), std::max(own, combo->MeasureItems().height()));
    EXPECT_EQ(List()->width(), Box().width());
}

// Entries changed while the list is shut are measured at its next opening.
TEST_F(AutoWidthCombo, EntriesChangedWhileShut)
{
    AddEntries(3);
    combo->showPopup();
    EXPECT_EQ(List()->width(), Box().width());
    combo->hidePopup();
    combo->setItemText(1, kLong);
    combo->showPopup();
    EXPECT_GT(List()->width(), Box().width());
    EXPECT_EQ(List()->width(), combo->MeasureItems().width());
    combo->hidePopup();
    combo->clear();
    AddEntries(1);
    combo->showPopup();
    EXPECT_EQ(List()->width(), Box().width());
}

// Near the bottom of the screen the list opens above the box, and near its
// right edge it moves left: it stays on the screen.
TEST_F(AutoWidthCombo, KeptOnTheScreen)
{
    const QRect screen = combo->screen()->availableGeometry();
    Place(QPoint(screen.right() - 230, screen.bottom() - 60));
    AddEntries(12);
    combo->addItem(kLong);
    combo->showPopup();
    const QRect list = List()->geometry();
    EXPECT_TRUE(screen.contains(list)) << list.x() << "," << list.y() << " " << list.width() << "x"
                                       << list.height();
    EXPECT_EQ(list.bottom(), Box().top() - 1);
    EXPECT_EQ(list.height(), combo->MeasureItems().height());
    EXPECT_EQ(list.right(), screen.right());
}

} // namespace
