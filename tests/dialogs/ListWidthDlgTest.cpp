#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "tests/dialogs/ListDialogsTest.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/ScrollingFolder.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include <QScrollBar>

namespace {

using namespace kivtest;
using listdialogs::ListDialogsTest;

class ListWidthDlgTest : public ListDialogsTest
{
protected:
    // What the dialog cuts as the user sees it.
    static QStringList Cut(QDialog& dialog, const QString& shot)
    {
        ShowActive(&dialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        SaveShot(dialog, shot);
        QStringList cut = CutTexts(dialog);
        dialog.reject();
        return cut;
    }
};

// A sample named as long as "Concrete sand (fine aggregate), washed" shows
// whole in the lists of the add and choose dialogs, without a horizontal
// scroll bar, at the desktop's font and at a larger one.
TEST_P(ListWidthDlgTest, TheListsShowALongNameWhole)
{
    // Room beside each other for two lists showing the name whole at the
    // larger font.
    if (RanOnScreenOf(QSize(1400, 900)))
        return;
    StoreSample(QStringLiteral("Concrete sand (fine aggregate), washed"), 1000.0);
    auto mix = Read<CMix>(blend);
    AtBothFonts([&](const QString& font) {
        CAddSampleDlg add;
        add.SetItem(mix.get());
        EXPECT_EQ(Cut(add, QStringLiteral("addsample-long-") + font).join(u'|').toStdString(), "");
        CManageSamplesDlg choose;
        choose.SetItem(mix.get());
        EXPECT_EQ(Cut(choose, QStringLiteral("choosesamples-long-") + font).join(u'|').toStdString(), "");
    });
}

// A folder of forty samples opened in Add Sample: the list scrolls, and the
// room it keeps for its scroll bar shows "Concrete sand (fine aggregate),
// washed" whole beside it, without a horizontal scroll bar.
TEST_P(ListWidthDlgTest, AListThatScrollsShowsALongNameWholeBesideItsScrollBar)
{
    ASSERT_TRUE(StoreScrollingFolder(*db, 7, 3001));
    auto mix = Read<CMix>(blend);
    AtBothFonts([&](const QString& font) {
        CAddSampleDlg add;
        add.SetItem(mix.get());
        ShowActive(&add);
        auto* list = Control<QTreeWidget>(&add, "availableList");
        DoubleClickRow(list, QStringLiteral("Pit 7"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        ASSERT_EQ(list->topLevelItemCount(), kScrollingSamples + 1) << "the folder opened, under its up entry";
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        list->scrollToItem(Row(list, kLongSampleName));
        EXPECT_EQ(Cut(add, QStringLiteral("addsample-scrolling-") + font).join(u'|').toStdString(), "");
    });
}

INSTANTIATE_TEST_SUITE_P(Drivers, ListWidthDlgTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
