#include "platform/ui/CScreenFit.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/ScrollingFolder.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"
#include "tests/support/WindowOnScreen.h"
#include "tests/wizards/WizardSource.h"
#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <memory>

namespace {

using kivtest::WizardDriver;

// A name longer than the lists of the wizard's largest page leave room
// for at a larger font.
const QString kLongName = QStringLiteral("Concrete sand (fine aggregate), washed");

// A stored specification and a stored sample with long names, which the
// list pages offer among the others.
class ListWidthTest : public kivtest::WizardSourceTest
{
protected:
    void SetUp() override
    {
        kivtest::WizardSourceTest::SetUp();
        if (IsSkipped())
            return;
        db->Exec(QStringLiteral("INSERT INTO kiv_specs VALUES (33, '%1')").arg(kLongName));
        db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (14, '%1', 1000.0, 0.0, 'N')").arg(kLongName));
    }

    // The texts of the page shown that it cuts, the entries of its lists
    // included.
    static QStringList Cut(CWizardSheet& wizard)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList cut = kivtest::CutTexts(wizard);
        // The page itself stands inside the window.
        const QRect page(wizard.currentPage()->mapTo(&wizard, QPoint(0, 0)), wizard.currentPage()->size());
        if (!wizard.rect().contains(page))
            cut << QStringLiteral("page outside the window");
        return cut;
    }

    // The wizard at the list page offering the long name, the long name
    // added; what was cut before and after the Add.
    template <class Wizard>
    QStringList CutOnPage(int target, const QString& shot)
    {
        Wizard wizard;
        wizard.CreateItem(ds);
        WizardDriver user(wizard);
        user.Start();
        Advance(user, target);
        const int row = int(user.Texts("availableList").indexOf(kLongName));
        EXPECT_GE(row, 0) << "the long name is offered";
        QStringList cut = Cut(wizard);
        SaveShot(wizard, shot);
        if (row >= 0) {
            user.Add({ row });
            EXPECT_TRUE(user.Texts("selectedList").contains(kLongName));
            cut << Cut(wizard);
        }
        wizard.reject();
        return cut;
    }
};

// A screen with room beside each other for two lists showing "Concrete sand
// (fine aggregate), washed" whole at the larger font.
constexpr QSize kRoomForLongNames(1400, 900);

// A name as long as "Concrete sand (fine aggregate), washed" shows whole in both
// lists of a page, without a horizontal scroll bar, at the desktop's font
// and at a larger one; the page keeps its other texts whole too.
TEST_P(ListWidthTest, AListPageShowsItsLongestNameWhole)
{
    if (kivtest::RanOnScreenOf(kRoomForLongNames))
        return;
    kivtest::AtBothFonts([this](const QString& font) {
        EXPECT_EQ(CutOnPage<CWizNewSample>(CWizNewSample::Specs, QStringLiteral("wizard-specs-long-") + font)
                      .join(u'|')
                      .toStdString(),
                  "");
        EXPECT_EQ(CutOnPage<CWizNewMix>(CWizNewMix::Samples, QStringLiteral("wizard-samples-long-") + font)
                      .join(u'|')
                      .toStdString(),
                  "");
    });
}

// A folder of forty samples opened on the mix's samples page: the
// available list scrolls, and the room it keeps for its scroll bar shows
// "Concrete sand (fine aggregate), washed" whole beside it, without a
// horizontal scroll bar.
TEST_P(ListWidthTest, AListThatScrollsShowsALongNameWholeBesideItsScrollBar)
{
    if (kivtest::RanOnScreenOf(kRoomForLongNames))
        return;
    ASSERT_TRUE(kivtest::StoreScrollingFolder(*db, 7, 3001));
    kivtest::AtBothFonts([this](const QString& font) {
        CWizNewMix wizard;
        wizard.CreateItem(ds);
        WizardDriver user(wizard);
        user.Start();
        Advance(user, CWizNewMix::Samples);
        auto* list = user.Find<QTreeWidget>("availableList");
        const int folder = int(user.Texts("availableList").indexOf(QStringLiteral("Pit 7")));
        ASSERT_GE(folder, 0);
        kivtest::DoubleClickAt(list->viewport(), list->visualItemRect(list->topLevelItem(folder)).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        ASSERT_EQ(list->topLevelItemCount(), kivtest::kScrollingSamples + 1) << "the folder opened, under its up entry";
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        const int row = int(user.Texts("availableList").indexOf(kivtest::kLongSampleName));
        ASSERT_GE(row, 0);
        list->scrollToItem(list->topLevelItem(row));
        EXPECT_EQ(Cut(wizard).join(u'|').toStdString(), "");
        SaveShot(wizard, QStringLiteral("wizard-samples-scrolling-") + font);
        wizard.reject();
    });
}

// A laptop's screen, in device pixels: at the larger desktop font (a
// device pixel ratio of 1.5) 933 x 600 logical ones.
constexpr QSize kLaptop(1400, 900);

// The mix's samples page makes room for a long sample name itself, at the
// larger desktop font: each name here needs more room than any other page,
// so the wizard's size is the samples page's own. A name that fits in the
// lists' share of the screen shows whole in both lists, before and after it
// is added; for a longer one the two lists share what the screen leaves
// them alike: the wizard, its frame included, about as wide as the screen
// and no wider.
TEST_P(ListWidthTest, TheSamplesPageSharesTheScreenBetweenItsListsAtTheLargerFont)
{
    if (kivtest::RanOnScreen(kLaptop, 1.5))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->availableGeometry().width(), 933);
    const struct
    {
        const char* name;
        QString sample;
        bool bWhole; // shown whole, else the lists share the screen
    } cases[] = {
        { "a name within the lists' share", QStringLiteral("Crushed limestone 4-8 mm, washed twice"), true },
        { "a name beyond the lists' share",
          QStringLiteral("Crushed limestone 4-8 mm, washed and screened twice at the northern quarry, lot 2026"),
          false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db->Exec(QStringLiteral("DELETE FROM kiv_samples WHERE samples_id = 20"));
        db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (20, '%1', 1000.0, 0.0, 'N')").arg(c.sample));
        CWizNewMix wizard;
        wizard.CreateItem(ds);
        WizardDriver user(wizard);
        user.Start();
        Advance(user, CWizNewMix::Samples);
        const int row = int(user.Texts("availableList").indexOf(c.sample));
        ASSERT_GE(row, 0) << "the long name is offered";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(kivtest::BeyondScreen(wizard).join(u'|').toStdString(), "");
        if (c.bWhole) {
            EXPECT_EQ(Cut(wizard).join(u'|').toStdString(), "");
            user.Add({ row });
            ASSERT_TRUE(user.Texts("selectedList").contains(c.sample));
            EXPECT_EQ(Cut(wizard).join(u'|').toStdString(), "");
        } else {
            const QMargins frame = CScreenFit::LikelyFrameOf(wizard);
            // Within the screen (above), and short of it by no more than
            // a few pixels of spacing.
            EXPECT_GE(wizard.width() + frame.left() + frame.right(), screen->availableGeometry().width() - 12);
            EXPECT_EQ(user.Find<QTreeWidget>("availableList")->width(),
                      user.Find<QTreeWidget>("selectedList")->width());
            // The rest of the name is a scroll away.
            const QScrollBar* sideways = user.Find<QTreeWidget>("availableList")->horizontalScrollBar();
            EXPECT_TRUE(QTest::qWaitFor([sideways] { return sideways->isVisible(); }));
        }
        SaveShot(wizard, QStringLiteral("wizard-samples-longer-") + QString::fromLatin1(c.bWhole ? "whole" : "shared"));
        wizard.reject();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, ListWidthTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
