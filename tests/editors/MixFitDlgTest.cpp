/*
 * Drives the mix fit dialog through its real widgets against a stored mix of two samples and one
 * specification. The fixture saves the mix, opens it in an editor frame, and installs event
 * filters that record the notices reaching the frame and its grading view. A test then usually
 * picks a specification, unlocks the constituents, types an iteration limit and clicks Go. That
 * click returns only when the fit has ended, so results are read straight after it. To act during
 * a fit, a test queues a zero timer beforehand, which fires when the running fit lets events
 * through.
 */
#include "editors/CEditMixFrame.h"
#include "editors/CMixFitDlg.h"
#include "editors/CAnimateCtrl.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockPropsBar.h"
#include "platform/CProfile.h"
#include "platform/ui/CHelpKey.h"
#include "platform/ui/CHelpViewer.h"
#include "tests/editors/GradingPanesTest.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/Mnemonics.h"
#include "tests/support/TestShots.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

namespace editortest {
namespace {

// A mix editor with a specification selector, as the editor's band will
// give it.
class BandedMixFrame : public CEditMixFrame
{
public:
    // The combo is created after the base constructor has run, as a child of the frame, so Qt
    // deletes it with the frame. A call to GetSpecCombo made while the base is still being
    // constructed would not reach this override.
    explicit BandedMixFrame(std::unique_ptr<CItemDocument> document)
        : CEditMixFrame(std::move(document)), m_combo(new CAutoWidthCombo(this))
    {
    }
    CAutoWidthCombo* GetSpecCombo() const override { return m_combo; }

private:
    CAutoWidthCombo* m_combo;
};

class MixFitDlgTest : public GradingPanesTest
{
protected:
    // Two samples at 0.5 and a specification that wants more of the first.
    void SetUp() override
    {
        // The base fixture has to be set up first, since the samples and limits are stored through
        // it before the mix can refer to their ids.
        GradingPanesTest::SetUp();
        const int32_t a = StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } });
        const int32_t b = StoreGradedSample({ { kSieve19, 300.0 }, { kSieve4, 200.0 } });
        const int32_t spec = StoreLimits({ { kSieve19, 0.95, 0.85 }, { kSieve4, 0.55, 0.45 } });
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Base blend"));
        mix.AddSample(a, 0.5, 0x0000FF, false);
        mix.AddSample(b, 0.5, 0x00FF00, false);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve4);
        mix.AddSpec(spec);
        // The document below refers to the mix by its id, so the mix must be stored first. A
        // failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(mix.Save());
        auto document = std::make_unique<CItemDocument>();
        document->SetItemRef(1, KindMix, mix.GetId());
        frame = std::make_unique<BandedMixFrame>(std::move(document));
        frame->SetNotifyWnd(&recorder);
        frame->InitialUpdateFrame(true);
        // The filters go in after InitialUpdateFrame, so notices sent while the editor first fills
        // its views are not counted. Tests can then expect exact numbers of refreshes.
        frame->installEventFilter(&editorNotices);
        frame->GetGradingView()->installEventFilter(&viewNotices);
        dialog = new CMixFitDlg(*frame, frame.get());
        dialog->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Destroys the editor before the base fixture takes down what SetUp built first. The
        // dialog pointer must not be used after this.
        frame.reset();
        GradingPanesTest::TearDown();
    }

    // The cast holds because SetUp gives the document an item of KindMix.
    CMix& Mix() const { return *static_cast<CMix*>(frame->GetItem()); }
    // Entry 0 of the selector stands for no specification, so entry 1 is the mix's first one,
    // which SpecDeviation knows as index 0.
    void ChooseSpec(int index) { frame->GetSpecCombo()->setCurrentIndex(index); }
    // Constituents start out locked and the dialog by default fits unlocked ones only, so without
    // this call a fit leaves the proportions as they are.
    void UnlockAll()
    {
        for (int i = 0; i < Mix().GetConstituentCount(); ++i)
            frame->GetPropsBar()->SetLock(i, false);
    }
    // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. An unknown
    // name is recorded with its text, and null is returned to the caller.
    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Press(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    // Clears the field and types with key events, as a user would, rather than calling setText.
    // With an empty text only the deletion happens, which is how the empty case gets an empty
    // field.
    void TypeIterations(const QString& text)
    {
        QLineEdit* edit = Find<QLineEdit>("iterationsEdit");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Counts the refresh notices the grading view got since SetUp. Choosing a specification and
    // unlocking add none, so after a plain fit the count is 1.
    int Refreshes() const { return int(viewNotices.Of(WM_KIV_REFRESHVIEWS).size()); }

    std::unique_ptr<BandedMixFrame> frame;
    // A raw pointer the fixture does not delete itself. Tests may go on using it after Close,
    // which hides the dialog rather than destroying it.
    CMixFitDlg* dialog = nullptr;
    // Catches what is sent to the editor frame, such as WM_KIV_FITDLGCANCEL, while viewNotices
    // catches the refreshes sent to its grading view.
    NoticeRecorder editorNotices;
    NoticeRecorder viewNotices;
};

TEST_F(MixFitDlgTest, StartsWithTheDefaultOptions)
{
    EXPECT_FALSE(Find<QCheckBox>("realTimeCheck")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("unlockedOnlyCheck")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("iterationsEdit")->text(), QStringLiteral("100"));
    EXPECT_TRUE(Find<QPushButton>("goButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("stopButton")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("deviationEdit")->isReadOnly());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fit Mix to Specification"));
}

// The constituents are unlocked so that locks cannot be the reason nothing moves. The progress bar
// staying at 0 shows that no pass ran, whereas a fit on a locked mix still counts one.
TEST_F(MixFitDlgTest, GoWithoutASpecificationDoesNothing)
{
    ChooseSpec(0);
    UnlockAll();
    Press("goButton");
    EXPECT_FALSE(Find<CAnimateCtrl>("animation")->IsPlaying());
    EXPECT_TRUE(Find<QPushButton>("goButton")->isEnabled());
    EXPECT_EQ(Find<QProgressBar>("progressBar")->value(), 0);
    EXPECT_DOUBLE_EQ(Mix().GetProportion(0), 0.5);
    EXPECT_EQ(Refreshes(), 0);
}

class MixFitIterationsRefused : public MixFitDlgTest, public testing::WithParamInterface<const char*>
{
};

// A refused limit gives one message, puts the focus back in the field and leaves GetIterations at
// the earlier 100, so the typed text does not replace the stored value.
TEST_P(MixFitIterationsRefused, ShowsTheMessageAndRunsNothing)
{
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QString::fromUtf8(GetParam()));
    Press("goButton");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral("Please enter"))) << prompter.messages[0].toStdString();
    EXPECT_TRUE(Find<QLineEdit>("iterationsEdit")->hasFocus());
    EXPECT_EQ(Find<QProgressBar>("progressBar")->value(), 0);
    EXPECT_DOUBLE_EQ(Mix().GetProportion(0), 0.5);
    EXPECT_EQ(dialog->GetIterations(), 100u);
}

// The accepted range is 1 to 32767. Here 0 and 32768 lie just outside it, and the rest are not
// whole positive numbers; other tests run fits with 1 and with 32767.
INSTANTIATE_TEST_SUITE_P(Limits, MixFitIterationsRefused,
                         testing::Values("0", "32768", "x", "1.5", "-3", ""));

TEST_F(MixFitDlgTest, ALimitOfOneRunsOnePass)
{
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("1"));
    Press("goButton");
    QProgressBar* bar = Find<QProgressBar>("progressBar");
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 1);
    const double deviation = Mix().SpecDeviation(0);
    // The bare %g gives six significant digits with a decimal point, so 0.125 reads "0.125".
    EXPECT_EQ(Find<QLineEdit>("deviationEdit")->text(), QString::asprintf("%g", deviation));
    EXPECT_TRUE(Find<QPushButton>("goButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("stopButton")->isEnabled());
    EXPECT_FALSE(Find<CAnimateCtrl>("animation")->IsPlaying());
}

// In the German locale the deviation a free fit ends at is shown with the
// locale's decimal comma, six significant digits, as every number typed and
// shown in the program. (One pass, which leaves the mix short of the
// specification.)
TEST_F(MixFitDlgTest, TheDeviationAfterAFreeFitIsShownInTheUsersLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    kivtest::LocaleScope locale(german);
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("1"));
    const double before = Mix().SpecDeviation(0);
    Press("goButton");
    const double deviation = Mix().SpecDeviation(0);
    ASSERT_LT(deviation, before) << "the fit moved the mix";
    // A whole number would be shown without any decimal separator, and the comma check below would
    // then fail for the wrong reason.
    ASSERT_NE(deviation, std::round(deviation)) << "a deviation with decimals";
    const QString shown = Find<QLineEdit>("deviationEdit")->text();
    EXPECT_EQ(shown, german.toString(deviation, 'g', 6));
    EXPECT_TRUE(shown.contains(u',')) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u'.')) << shown.toStdString();
}

TEST_F(MixFitDlgTest, AFitBringsTheMixCloserAndRefreshesOnceWithoutTheDisplay)
{
    ChooseSpec(1);
    UnlockAll();
    const double before = Mix().SpecDeviation(0);
    Press("goButton");
    EXPECT_LT(Mix().SpecDeviation(0), before);
    EXPECT_GT(Mix().GetProportion(0), 0.5);
    const auto refreshes = viewNotices.Of(WM_KIV_REFRESHVIEWS);
    ASSERT_EQ(refreshes.size(), 1) << "one values-only refresh when the fit returns";
    // The 1 sent with the notice marks the refresh as values only.
    EXPECT_EQ(refreshes[0].second, 1);
    // The first row's third column must show the fitted proportion with one decimal, so 0.625
    // gives "62.5%". A list that was not refreshed would still show the starting 50.0%.
    EXPECT_EQ(frame->GetPropsBar()->List().topLevelItem(0)->text(2),
              QString::asprintf("%.1lf%%", Mix().GetProportion(0) * 100.0));
}

// Paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Only counts. Passing the event to the base filter, which returns false, lets the watched
    // widget still paint itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(MixFitDlgTest, WithoutTheDisplayTheProgressRepaintsAboutOnceAFrameNotEveryPass)
{
    ChooseSpec(1);
    UnlockAll();
    QProgressBar* progress = Find<QProgressBar>("progressBar");
    PaintCounter counter;
    progress->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    Press("goButton");
    const qint64 elapsed = clock.elapsed();
    const int passes = progress->value();
    ASSERT_GE(passes, 20) << "a fit long enough to tell";
    // Allows one paint per 16 ms plus two extra, in whole numbers: a fit of 100 ms may paint 2 + 6
    // = 8 times. The next check ties the count to the passes, so a slow machine with few passes
    // per frame cannot hide a repaint on each pass.
    EXPECT_LE(counter.paints, 2 + int(elapsed / 16)) << passes << " passes in " << elapsed << " ms";
    EXPECT_LT(counter.paints, passes / 2);
    QApplication::processEvents();
    EXPECT_EQ(Find<QLineEdit>("deviationEdit")->text(), QString::asprintf("%g", Mix().SpecDeviation(0)));
}

TEST_F(MixFitDlgTest, TheRealTimeDisplayRefreshesEveryPass)
{
    ChooseSpec(1);
    UnlockAll();
    Find<QCheckBox>("realTimeCheck")->setChecked(true);
    TypeIterations(QStringLiteral("3"));
    Press("goButton");
    const int passes = Find<QProgressBar>("progressBar")->value();
    EXPECT_GE(passes, 1);
    // One refresh for each pass and one more when the fit returns, so 3 passes give 4.
    EXPECT_EQ(Refreshes(), passes + 1);
}

// UnlockAll is left out on purpose. The fit counts its first pass, finds nothing it may move and
// ends, and the mix is not marked as modified.
TEST_F(MixFitDlgTest, ALockedMixEndsAfterItsFirstPassUnchanged)
{
    ChooseSpec(1);
    Press("goButton");
    EXPECT_EQ(Find<QProgressBar>("progressBar")->value(), 1);
    EXPECT_DOUBLE_EQ(Mix().GetProportion(0), 0.5);
    EXPECT_FALSE(Mix().IsModified());
}

TEST_F(MixFitDlgTest, StopDuringAFitEndsItAtThePass)
{
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("32767"));
    bool stopWasEnabled = false;
    // Queued before Go is pressed, so it runs inside the fit's own event handling. The locals it
    // captures by reference are still alive then, because Press has not returned.
    QTimer::singleShot(0, dialog, [&] {
        stopWasEnabled = Find<QPushButton>("stopButton")->isEnabled();
        Press("stopButton");
    });
    Press("goButton");
    EXPECT_TRUE(stopWasEnabled);
    EXPECT_LT(Find<QProgressBar>("progressBar")->value(), 32767);
    EXPECT_FALSE(Mix().IsFitRunning());
    EXPECT_TRUE(Find<QPushButton>("goButton")->isEnabled());
    // Without the real-time display, a stopped fit still sends the single refresh that a finished
    // one does.
    EXPECT_EQ(Refreshes(), 1);
}

TEST_F(MixFitDlgTest, CloseDuringAFitStopsItAndHidesTheDialog)
{
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("32767"));
    Find<QCheckBox>("realTimeCheck")->setChecked(true);
    QTimer::singleShot(0, dialog, [&] { Press("closeButton"); });
    Press("goButton");
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(Mix().IsFitRunning());
    EXPECT_LT(Find<QProgressBar>("progressBar")->value(), 32767);
    const auto told = editorNotices.Of(WM_KIV_FITDLGCANCEL);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].first, 2u);
    // Shows the same dialog again to check that closing during a fit left it ready for another
    // one, with Go enabled.
    dialog->show();
    EXPECT_TRUE(Find<QPushButton>("goButton")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("realTimeCheck")->isChecked()) << "the options stay";
}

// Close and Escape during a fit stop it at the end of the pass they came
// in, where the same fit left alone runs on.
class MixFitDlgCloseTest : public MixFitDlgTest, public testing::WithParamInterface<bool>
{
};

TEST_P(MixFitDlgCloseTest, StopsTheFitAtThePassItCameIn)
{
    const bool escape = GetParam();
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("32767"));
    QProgressBar* progress = Find<QProgressBar>("progressBar");
    const double first = Mix().GetProportion(0);
    int passesAtClose = -1;
    QTimer::singleShot(0, dialog, [&] {
        passesAtClose = progress->value();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            Press("closeButton");
    });
    Press("goButton");
    QApplication::processEvents();
    const int passes = progress->value();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(Mix().IsFitRunning());
    EXPECT_EQ(passesAtClose, 1);
    EXPECT_EQ(passes, passesAtClose) << "no pass after the one Close came in";

    // The same fit from the same start, left alone.
    Mix().SetProportion(0, first);
    // The two proportions must add up to 1, so the second is derived from the first: 0.5 gives 0.5
    // again. The limit typed earlier is still in the field, which leaves Close as the only
    // difference between the two runs.
    Mix().SetProportion(1, 1.0 - first);
    dialog->show();
    Press("goButton");
    // The first run ended at pass 1, so this one must reach at least 3. Otherwise the fit might
    // have ended by itself and the checks above would prove nothing about Close.
    EXPECT_GE(progress->value(), passes + 2) << "a fit that would have gone on";
}

INSTANTIATE_TEST_SUITE_P(Keys, MixFitDlgCloseTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Escape" : "CloseButton");
                         });

// Each letter belongs to one control; Alt+I takes the focus into the
// iterations.
TEST_F(MixFitDlgTest, EachLetterReachesOneControl)
{
    kivtest::ShowActive(dialog);
    kivtest::ExpectMnemonicsReachOneControl(dialog);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("iterationsEdit"));
}

TEST_F(MixFitDlgTest, EscapeIsClose)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(editorNotices.Of(WM_KIV_FITDLGCANCEL).size(), 1);
}

TEST_F(MixFitDlgTest, TheOptionsAndPlaceOutliveTheEditor)
{
    Find<QCheckBox>("realTimeCheck")->setChecked(true);
    Find<QCheckBox>("unlockedOnlyCheck")->setChecked(false);
    TypeIterations(QStringLiteral("250"));
    // Moves the typed text and the check boxes into the dialog's own values, which is what
    // SaveSettings must find up to date.
    ASSERT_TRUE(dialog->UpdateData(true));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // The offset is taken from the available area's corner, which need not be at 0,0 when a task
    // bar or menu bar takes up an edge.
    dialog->move(room.topLeft() + QPoint(40, 30));
    dialog->SaveSettings();
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("CMixFitDlg"), QStringLiteral("m_nIterations"), 0), 250);
    // A second dialog on the same editor reads the saved settings as it is constructed. Being a
    // local, it is gone before TearDown destroys the frame.
    CMixFitDlg next(*frame, frame.get());
    EXPECT_TRUE(next.IsRealTimeDisplay());
    EXPECT_FALSE(next.IsUnlockedOnly());
    EXPECT_EQ(next.GetIterations(), 250u);
    EXPECT_EQ(next.findChild<QLineEdit*>(QStringLiteral("iterationsEdit"))->text(), QStringLiteral("250"));
    EXPECT_EQ(next.pos(), room.topLeft() + QPoint(40, 30));
}

struct StoredPlaceCase
{
    const char* name;
    // A function rather than a point, because the screen's available area is only looked up once
    // the test runs. The lambdas capture nothing and so convert to this pointer type.
    QPoint (*stored)(const QRect& room);   // the stored place on the screen's available area
    bool kept;                // whether the dialog opens exactly there
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const StoredPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dialog opens where it was left, its whole frame on the screen as it
// stands now: a place off every screen, or one that only touches a screen,
// moves on.
class MixFitDlgPlaceTest : public MixFitDlgTest, public testing::WithParamInterface<StoredPlaceCase>
{
};

TEST_P(MixFitDlgPlaceTest, TheDialogOpensWhollyOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint stored = GetParam().stored(room);
    CProfile::WriteInt(QStringLiteral("CMixFitDlg"), QStringLiteral("left"), stored.x());
    CProfile::WriteInt(QStringLiteral("CMixFitDlg"), QStringLiteral("top"), stored.y());
    CMixFitDlg next(*frame, frame.get());
    next.show();
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(next.frameGeometry()))
        << next.frameGeometry().x() << "," << next.frameGeometry().y() << " " << next.width() << "x"
        << next.height();
    // For the cases that are not kept, only the fit on the screen is checked, not the exact spot
    // the dialog moves to.
    if (GetParam().kept) {
        EXPECT_EQ(next.pos(), stored);
    }
}

// In the corner case the stored place is 10 pixels up and left of the last visible pixel, so just
// an 11 by 11 patch of the dialog would show. The place is on the screen, yet the dialog must
// still move.
INSTANTIATE_TEST_SUITE_P(
    Places, MixFitDlgPlaceTest,
    testing::Values(
        StoredPlaceCase{ "InTheRoom", [](const QRect& room) { return room.topLeft() + QPoint(5, 5); }, true },
        StoredPlaceCase{ "OffEveryScreen", [](const QRect&) { return QPoint(-5000, -5000); }, false },
        StoredPlaceCase{ "FarToTheRight", [](const QRect&) { return QPoint(90000, 100); }, false },
        StoredPlaceCase{ "TouchingTheBottomRightCorner",
                         [](const QRect& room) { return room.bottomRight() - QPoint(10, 10); }, false },
        StoredPlaceCase{ "AboveTheTop", [](const QRect& room) { return room.topLeft() + QPoint(200, -100); },
                         false }),
    [](const testing::TestParamInfo<StoredPlaceCase>& info) { return std::string(info.param.name); });

TEST_F(MixFitDlgTest, F1ShowsAControlsTextAndHelpOpensThePage)
{
    CHelpKey::Install();
    QList<QUrl> opened;
    // The replacement opener writes to a local list, so the saved one has to be put back before
    // the test can return. That is why it is restored ahead of the ASSERT on the list's size.
    const CHelpViewer::Opener saved = CHelpViewer::SetOpener([&](const QUrl& url) { opened << url; });
    EXPECT_EQ(Find<QLineEdit>("iterationsEdit")->whatsThis(),
              QStringLiteral("Number of iterations to attempt before giving up.\nDefault: 100."));
    EXPECT_TRUE(Find<QPushButton>("goButton")->whatsThis().startsWith(QStringLiteral("Starts the mix fit")));
    Find<QLineEdit>("iterationsEdit")->setFocus();
    QTest::keyClick(Find<QLineEdit>("iterationsEdit"), Qt::Key_F1);
    EXPECT_TRUE(opened.isEmpty()) << "F1 shows the control's text, not a page";
    Press("helpButton");
    CHelpViewer::SetOpener(saved);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), QStringLiteral("mix.html"));
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("fit"));
}

// Return on Close or Help with the focus presses that button, not Go, the
// default one: no fit runs.
TEST_F(MixFitDlgTest, ReturnOnAFocusedButtonPressesIt)
{
    ChooseSpec(1);
    kivtest::ShowActive(dialog);
    const double before = Mix().GetProportion(0);
    QList<QUrl> opened;
    const CHelpViewer::Opener saved = CHelpViewer::SetOpener([&](const QUrl& url) { opened << url; });
    // The focus is set as if by Tab, and the key then goes to whatever holds the focus instead of
    // being sent to a named widget.
    Find<QPushButton>("helpButton")->setFocus(Qt::TabFocusReason);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    CHelpViewer::SetOpener(saved);
    EXPECT_EQ(opened.size(), 1) << "Return on Help opened no help";
    EXPECT_TRUE(dialog->isVisible());
    Find<QPushButton>("closeButton")->setFocus(Qt::TabFocusReason);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible()) << "Return on Close left the dialog";
    EXPECT_EQ(editorNotices.Of(WM_KIV_FITDLGCANCEL).size(), 1);
    EXPECT_EQ(Mix().GetProportion(0), before) << "Return ran a fit";
    EXPECT_EQ(Refreshes(), 0);
}

// Runs a short fit first, so that the picture shows the dialog with progress and a deviation
// filled in.
TEST_F(MixFitDlgTest, Picture)
{
    ChooseSpec(1);
    UnlockAll();
    TypeIterations(QStringLiteral("5"));
    Press("goButton");
    SaveShot(*dialog, QStringLiteral("mixfit"));
}

} // namespace
} // namespace editortest
