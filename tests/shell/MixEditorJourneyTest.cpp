#include "editors/CEditMixFrame.h"
#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CColourSliderCtrl.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CKivNotice.h"
#include "platform/ui/NodeKey.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/MixFitUser.h"
#include "tests/shell/ProportionsUser.h"
#include "tests/shell/StoredBlend.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

using kivtest::Driver;
using kivtest::ExplorerUserTest;
using kivtest::LabJourneyTest;
using kivtest::MixFitUser;
using kivtest::ProportionsUser;
using P = CPrompter;

// A user works on a mix in its editor, opened from the explorer: sliders,
// locks, the specification, the fit, saving and opening it again; and what
// the editor does when the explorer deletes or another editor saves one of
// its constituents, or the mix itself, during a fit too.
class MixEditorJourneyTest : public LabJourneyTest,
                             public ProportionsUser,
                             public MixFitUser
{
protected:
    void SetUp() override
    {
        LabJourneyTest::SetUp();
        if (IsSkipped())
            return;
        const kivtest::StoredBlend blend = kivtest::StoredBlend::Store(ds);
        ASSERT_NE(blend.mix, 0);
        gravel = blend.gravel;
        sand = blend.sand;
        filler = blend.filler;
        mixId = blend.mix;
    }

    // The mix's editor after a double-click on its row (one already open
    // comes to the front).
    CEditMixFrame* OpenByDoubleClick()
    {
        ClickNode(ds, KindMix);
        EXPECT_GE(RowOf(QStringLiteral("Blend")), 0);
        ExplorerUserTest::OpenByDoubleClick(QStringLiteral("Blend"));
        return qobject_cast<CEditMixFrame*>(EditorOf(ds, KindMix, mixId));
    }
    // The program's main loop with script as its first step: the loop's
    // exit code once the program has ended, -1 when it still ran 30 s on.
    static int RunProgram(const std::function<void()>& script)
    {
        QTimer::singleShot(0, script);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        watchdog.start(30000);
        return QCoreApplication::exec();
    }
    // A sample's editor opened from the explorer, its name typed anew.
    CEditItemFrame* OpenChanged(uint8_t source, const QString& name)
    {
        ClickNode(source, KindSample);
        CEditItemFrame* editor = ExplorerUserTest::OpenByDoubleClick(name);
        if (editor)
            Rename(*editor, name + QStringLiteral(" washed"));
        return editor;
    }
    static void Rename(CEditItemFrame& editor, const QString& name)
    {
        kivtest::Type(kivtest::Control<QLineEdit>(&editor, "nameField"), name);
    }
    // The mix's editor, its name changed, ready to fit every constituent.
    CEditMixFrame* OpenChangedMix()
    {
        CEditMixFrame* editor = OpenByDoubleClick();
        if (!editor)
            return nullptr;
        Rename(*editor, QStringLiteral("Blend 2"));
        ChooseSpec(*editor);
        PickInEditor(*editor, ID_UNLOCK_ALL);
        return editor;
    }
    QString Scalar(const QString& sql) const { return Db(QStringLiteral("Lab")).Scalar(sql); }
    int Count(const QString& caption) const { return int(prompter->captions.count(caption)); }

    int32_t gravel = 0;
    int32_t sand = 0;
    int32_t filler = 0;
    int32_t mixId = 0;
    // The save question of a closing editor, and what a road that waits
    // for a fit says.
    const QString save = QStringLiteral("Save changes before closing?");
    const QString waiting = QStringLiteral("Closing after the fit has stopped");
};

TEST_P(MixEditorJourneyTest, SlidersLocksAndTheFitAreStoredAndReadBack)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Percents(*editor), (QStringList{ "40.0%", "40.0%", "20.0%" }));

    // Two unlocked; the first dragged with the mouse.
    ClickCell(*editor, 0, CSizeDockPropsBar::ColLocked);
    ClickCell(*editor, 1, CSizeDockPropsBar::ColLocked);
    CColourSliderCtrl* slider = Rows(*editor).GetSliderCtrl(0, CSizeDockPropsBar::ColProportion);
    const QPoint from = slider->ThumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, from + QPoint(10 * step, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(40, 0));
    Settle();
    EXPECT_NE(Percents(*editor)[0], QStringLiteral("40.0%"));
    EXPECT_EQ(Percents(*editor)[2], QStringLiteral("20.0%"));

    ChooseSpec(*editor);
    CMix& mix = *editor->GetMix();
    const double before = mix.SpecDeviation(0);
    Fit(*editor, 100, true);
    const double shown = kivtest::Control<QLineEdit>(editor->GetFitDlg(), "deviationEdit")->text().toDouble();
    EXPECT_LT(shown, before) << "the deviation shown fell";
    EXPECT_NEAR(mix.GetProportion(2), 0.2, 1e-12) << "the locked one stays";
    const QStringList fitted = Percents(*editor);

    PickInEditor(*editor, ID_FILE_SAVE_ITEM);
    editor->close();
    Settle();
    EXPECT_EQ(list->GetEditorCount(), 0);

    const QString rows = QStringLiteral(" FROM kiv_mix_samples WHERE mixes_id = %1").arg(mixId);
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT SUM(proportion)") + rows).toDouble(), 1.0, 1e-9);
    const QList<int32_t> order{ gravel, sand, filler };
    for (int i = 0; i < 3; ++i) {
        const double stored = Scalar(QStringLiteral("SELECT proportion") + rows
                                     + QStringLiteral(" AND samples_id = %1").arg(order[i]))
                                  .toDouble();
        EXPECT_EQ(QString::asprintf("%.1lf%%", stored * 100.0), fitted[i]) << i;
    }

    editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Percents(*editor), fitted);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Rows(*editor).GetCheck(row, CSizeDockPropsBar::ColLocked), 1) << "locked again";
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

TEST_P(MixEditorJourneyTest, ASampleDeletedInTheExplorerLeavesTheMixAndItsNextSaveWorks)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    ClickNode(ds, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    // Delete, and take it out of the mix that uses it.
    prompter->answers = { P::IDYES, P::IDOK };
    PressInList(Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Count(QStringLiteral("Constituent Deleted")), 1);
    CMix& mix = *editor->GetMix();
    ASSERT_EQ(mix.GetConstituentCount(), 2);
    EXPECT_EQ(mix.IndexOfGradedConstituent(sand), -1) << "no curve, no column of it";
    EXPECT_EQ(Rows(*editor).GetItemCount(), 2);
    EXPECT_NEAR(mix.GetProportion(0) + mix.GetProportion(1), 1.0, 1e-12);

    prompter->messages.clear();
    PickInEditor(*editor, ID_FILE_SAVE_ITEM);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
    EXPECT_FALSE(mix.IsModified());
    const QString rows = QStringLiteral(" FROM kiv_mix_samples WHERE mixes_id = %1").arg(mixId);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*)") + rows).toInt(), 2);
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT SUM(proportion)") + rows).toDouble(), 1.0, 1e-9);
}

TEST_P(MixEditorJourneyTest, AConstituentSavedElsewhereComesBackWithItsNewFluidAndCost)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    COther oil(ds, 0, true);
    oil.SetName(QStringLiteral("Oil"));
    ASSERT_TRUE(oil.Save());
    // Another editor's save: the sample stored, then its notice.
    CSample sample(ds, gravel, false);
    ASSERT_TRUE(sample.LoadDetails());
    sample.AddFluid(oil.GetId(), 100.0, CSample::NoColour);
    sample.SetCost(40.0);
    ASSERT_TRUE(sample.Save());
    QCoreApplication::postEvent(list, new CKivNotice(WM_KIV_ITEMSAVED,
                                                     NodeKey(ds, KindSample, 0).Value(), gravel));
    Settle();
    EXPECT_EQ(prompter->messages,
              QStringList{ "One of the constituents of this mix has been modified and must be reloaded." });
    EXPECT_EQ(Count(QStringLiteral("Constituent Modified")), 1);
    CMix& mix = *editor->GetMix();
    EXPECT_GT(mix.GetFluidContent(oil.GetId()), 0.0);
    EXPECT_NEAR(mix.GetCost(), 0.4 * 40.0, 1e-9);
    const CFlexGrid& fluids = editor->GetOthersBar()->Grid();
    QStringList names;
    for (int row = 0; row < fluids.GetRows(); ++row)
        names << fluids.GetTextMatrix(row, 0);
    EXPECT_TRUE(names.contains(QStringLiteral("Oil"))) << names.join(u'|').toStdString();
    // The cost pane shows the sample's new unit cost.
    const CFlexGrid& costs = editor->GetCostsBar()->Grid();
    QString unitCost;
    for (int row = 0; row < costs.GetRows(); ++row)
        if (costs.GetTextMatrix(row, 0) == QStringLiteral("Gravel"))
            unitCost = costs.GetTextMatrix(row, 1);
    EXPECT_TRUE(unitCost.contains(QStringLiteral("40.00"))) << unitCost.toStdString();
}

// A constituent saved, then deleted, in its own editor: each notice comes up
// over the mix's editor, which has come forward, not over the window where
// the change was made.
TEST_P(MixEditorJourneyTest, NoticesComeUpOverTheMixTheySpeakOf)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    ClickNode(ds, KindSample);
    CEditItemFrame* gravelEditor = ExplorerUserTest::OpenByDoubleClick(QStringLiteral("Gravel"));
    ASSERT_NE(gravelEditor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(gravelEditor));
    QMap<QString, QWidget*> over;
    prompter->onMessage = [&over](const QString& text) { over[text] = QApplication::activeWindow(); };

    kivtest::Type(kivtest::Control<QLineEdit>(gravelEditor, "nameField"), QStringLiteral("Gravel 20mm"));
    PickInEditor(*gravelEditor, ID_FILE_SAVE_ITEM);
    Settle();
    const QString modified = QStringLiteral("One of the constituents of this mix has been modified and must be reloaded.");
    ASSERT_TRUE(over.contains(modified)) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(over[modified], editor);

    gravelEditor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gravelEditor));
    // Delete, and take it out of the mix.
    prompter->answers = { P::IDYES, P::IDOK };
    PickInEditor(*gravelEditor, ID_FILE_DELETE_ITEM);
    Settle();
    const QString deleted =
        QStringLiteral("One of the constituents of this mix has been deleted and must be removed from this mix.");
    ASSERT_TRUE(over.contains(deleted)) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(over[deleted], editor);
    EXPECT_EQ(Count(QStringLiteral("Constituent Deleted")), 1);
    prompter->onMessage = {};
}

// The explorer deletes the mix, or closes every editor, while its fit runs:
// the editor stays until the fit has returned, then goes once.
TEST_P(MixEditorJourneyTest, TheExplorerDeletingTheMixDuringAFitClosesItAfterwards)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    ChooseSpec(*editor);
    PickInEditor(*editor, ID_UNLOCK_ALL);
    QPointer<CEditMixFrame> alive(editor);
    bool stayed = false;
    Fit(*editor, 50, false, [&] {
        ClickNode(ds, KindMix);
        ASSERT_TRUE(ClickRow(QStringLiteral("Blend")));
        prompter->answers = { P::IDYES };
        PressInList(Qt::Key_Delete);
        Settle();
        stayed = alive && alive->GetMix()->IsFitRunning();
    });
    Settle();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(alive);
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("Mix Deleted")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes WHERE mixes_id = %1").arg(mixId)).toInt(), 0);
}

TEST_P(MixEditorJourneyTest, ClosingEveryEditorDuringAFitWaitsForIt)
{
    CEditMixFrame* editor = OpenByDoubleClick();
    ASSERT_NE(editor, nullptr);
    ChooseSpec(*editor);
    PickInEditor(*editor, ID_UNLOCK_ALL);
    QPointer<CEditMixFrame> alive(editor);
    bool refused = false;
    prompter->defaultAnswer = P::IDNO;
    Fit(*editor, 50, true, [&] {
        refused = !frame->CloseAllEditors();
        Settle();
    });
    Settle();
    EXPECT_TRUE(refused) << "not while the fit runs";
    EXPECT_FALSE(alive) << "closed once it had returned";
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_LE(prompter->messages.size(), 1) << "at most the save question, once";
}

// Exit during a fit, with a changed sample opened before the mix: the fit
// is asked to stop, and once it has returned both questions come before
// anything closes; after Yes to both the program ends by itself, both
// saved.
TEST_P(MixEditorJourneyTest, ExitDuringAFitAsksEveryQuestionOnceTheFitHasReturnedThenEnds)
{
    QPointer<CEditItemFrame> sample(OpenChanged(ds, QStringLiteral("Sand")));
    ASSERT_TRUE(sample);
    QPointer<CEditMixFrame> mix(OpenChangedMix());
    ASSERT_TRUE(mix);
    QStringList askedDuring;
    bool fitting = false;
    QString status;
    QList<int> openWhenAsked;
    bool fittingWhenAsked = false;
    prompter->onMessage = [&](const QString&) {
        openWhenAsked << list->GetEditorCount();
        fittingWhenAsked = fittingWhenAsked || (mix && mix->IsBusy());
    };
    prompter->answers = { P::IDYES, P::IDYES };
    const int code = RunProgram([&] {
        Fit(*mix, 32767, false, [&] {
            EXPECT_TRUE(Pick(ID_APP_EXIT));
            askedDuring = prompter->messages;
            fitting = mix && mix->GetMix()->IsFitRunning();
            status = mix ? mix->statusBar()->currentMessage() : QString();
        });
    });
    prompter->onMessage = {};
    EXPECT_EQ(code, 0) << "the program ended by itself";
    EXPECT_TRUE(askedDuring.isEmpty()) << "no question while the fit ran";
    EXPECT_TRUE(fitting) << "Exit was chosen during the fit";
    EXPECT_EQ(status, waiting);
    EXPECT_TRUE(prompter->statusTexts.contains(waiting));
    EXPECT_EQ(prompter->messages, (QStringList{ save, save })) << "no question came twice";
    EXPECT_EQ(prompter->captions, (QStringList{ "Sand [Lab]", "Blend [Lab]" })) << "in the editors' order";
    EXPECT_EQ(openWhenAsked, (QList<int>{ 2, 2 })) << "nothing closed before every question was answered";
    EXPECT_FALSE(fittingWhenAsked);
    EXPECT_FALSE(sample);
    EXPECT_FALSE(mix);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(sand)),
              QStringLiteral("Sand washed"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mix_name FROM kiv_mixes WHERE mixes_id = %1").arg(mixId)),
              QStringLiteral("Blend 2"));
}

// Exit during a fit, then Disconnect before the fit has returned: the
// second road is refused while the first waits (the source stays
// connected, nothing asked yet); once the fit has returned the mix's
// question comes once, and after No the program ends, the mix stored as
// it was.
TEST_P(MixEditorJourneyTest, ASecondRoadWhileExitWaitsForTheFitIsRefused)
{
    QPointer<CEditMixFrame> mix(OpenChangedMix());
    ASSERT_TRUE(mix);
    QStringList askedDuring;
    bool fitting = false;
    bool connectedAfter = false;
    prompter->answers = { P::IDNO };
    const int code = RunProgram([&] {
        Fit(*mix, 32767, false, [&] {
            EXPECT_TRUE(Pick(ID_APP_EXIT));
            ClickNode(ds);
            EXPECT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
            askedDuring = prompter->messages;
            fitting = mix && mix->IsBusy();
            connectedAfter = app->GetDataSources().IsConnected(ds);
        });
    });
    EXPECT_EQ(code, 0) << "the program ended by itself";
    EXPECT_TRUE(fitting) << "both roads were taken during the fit";
    EXPECT_TRUE(askedDuring.isEmpty()) << askedDuring.join(u'|').toStdString();
    EXPECT_TRUE(connectedAfter) << "the second road was refused";
    EXPECT_EQ(prompter->statusTexts.count(waiting), 2) << "each road said why it waits";
    EXPECT_EQ(prompter->messages, QStringList{ save }) << "one question";
    EXPECT_FALSE(mix);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mix_name FROM kiv_mixes WHERE mixes_id = %1").arg(mixId)),
              QStringLiteral("Blend"));
}

TEST_P(MixEditorJourneyTest, ACancelToExitDuringAFitKeepsEveryEditorAndSavesNothing)
{
    QPointer<CEditItemFrame> sample(OpenChanged(ds, QStringLiteral("Sand")));
    ASSERT_TRUE(sample);
    QPointer<CEditMixFrame> mix(OpenChangedMix());
    ASSERT_TRUE(mix);
    prompter->answers = { P::IDYES, P::IDCANCEL };
    bool refused = false;
    Fit(*mix, 50, false, [&] { refused = !Pick(ID_APP_EXIT) || frame->isVisible(); });
    Settle();
    EXPECT_TRUE(refused);
    EXPECT_EQ(prompter->messages.size(), 2);
    EXPECT_TRUE(sample);
    EXPECT_TRUE(mix);
    EXPECT_EQ(list->GetEditorCount(), 2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(sand)),
              QStringLiteral("Sand")) << "the Yes before the Cancel saved nothing";
    ASSERT_TRUE(mix);
    EXPECT_TRUE(mix->statusBar()->currentMessage().isEmpty());
}

// Remove Datasource during a fit: the unchanged editor of the source, the
// fitting mix and a changed editor of a later source are asked first; a
// Cancel keeps all three and the source; answered, the road completes
// once the fit has returned.
TEST_P(MixEditorJourneyTest, RemovingTheSourceDuringAFitAsksEveryQuestionFirst)
{
    const uint8_t site = AddSource(QStringLiteral("Site"));
    const int32_t crushed = StoreSample(site, QStringLiteral("Crushed"));
    ClickNode(ds, KindSample);
    QPointer<CEditItemFrame> gravelEditor(ExplorerUserTest::OpenByDoubleClick(QStringLiteral("Gravel")));
    QPointer<CEditMixFrame> mix(OpenChangedMix());
    QPointer<CEditItemFrame> crushedEditor(OpenChanged(site, QStringLiteral("Crushed")));
    ASSERT_TRUE(gravelEditor && mix && crushedEditor);
    const uint8_t sources = app->GetDataSources().GetCount();
    const auto removeLab = [&] {
        ClickNode(ds);
        EXPECT_TRUE(Pick(ID_DATASOURCE_REMOVE));
    };

    prompter->answers = { P::IDYES, P::IDCANCEL };
    Fit(*mix, 50, false, removeLab);
    Settle();
    EXPECT_EQ(prompter->captions, (QStringList{ "Blend [Lab]", "Crushed [Site]" }));
    EXPECT_EQ(app->GetDataSources().GetCount(), sources);
    EXPECT_EQ(app->GetDataSources().GetName(ds), QStringLiteral("Lab"));
    // The second road needs them all, the mix's fit above all.
    ASSERT_TRUE(gravelEditor && mix && crushedEditor) << "a Cancel keeps every editor";

    prompter->answers = { P::IDNO, P::IDNO };
    bool stayed = false;
    Fit(*mix, 32767, false, [&] {
        removeLab();
        stayed = gravelEditor && mix && crushedEditor;
    });
    Settle();
    EXPECT_TRUE(stayed) << "nothing closed while the fit ran";
    EXPECT_FALSE(gravelEditor || mix || crushedEditor);
    EXPECT_EQ(app->GetDataSources().GetCount(), sources - 1) << "the road completed after the fit";
    EXPECT_EQ(app->GetDataSources().GetName(ds), QStringLiteral("Site"));
    EXPECT_EQ(Db(QStringLiteral("Site")).Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(crushed)),
              QStringLiteral("Crushed"));
}

// Disconnect during a fit: nothing closes while it runs; once it has
// returned the editors close with the answers given and the source is
// disconnected, without a second word.
TEST_P(MixEditorJourneyTest, DisconnectingDuringAFitCompletesOnceTheFitHasReturned)
{
    QPointer<CEditItemFrame> sample(OpenChanged(ds, QStringLiteral("Sand")));
    QPointer<CEditMixFrame> mix(OpenChangedMix());
    ASSERT_TRUE(sample && mix);
    prompter->answers = { P::IDNO, P::IDNO };
    bool stayed = false;
    bool connected = false;
    Fit(*mix, 32767, false, [&] {
        ClickNode(ds);
        EXPECT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
        stayed = sample && mix;
        connected = app->GetDataSources().IsConnected(ds);
    });
    Settle();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(connected) << "not while the fit ran";
    EXPECT_FALSE(sample || mix);
    EXPECT_FALSE(app->GetDataSources().IsConnected(ds));
    EXPECT_EQ(prompter->messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixEditorJourneyTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
