#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/PaneCommands.h"
#include "tests/editors/RecordedPlotCalls.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/GridUser.h"
#include "tests/shell/MixFitUser.h"
#include "tests/shell/PrintUser.h"
#include "shell/ExplorerCommands.h"
#include "tests/support/InitialSieves.h"
#include "tests/support/LocaleScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using editortest::PressOk;
using editortest::ScriptedDialogs;
using kivtest::Driver;
using kivtest::ExplorerUserTest;
using kivtest::LabJourneyTest;
using kivtest::GridUser;
using kivtest::MixFitUser;

using kivtest::kSieve19;
using kivtest::kSieve9;
using kivtest::kSieve4;

// The blend's two samples as the test's own arithmetic sees them: fraction
// passing 19.1, 9.5 and 4.75 mm, share of solids, water's share of the total.
struct Constituent
{
    std::array<double, 3> passing;
    double dry;
    double water;
};
constexpr Constituent kCoarse{ { 0.9, 0.4, 0.1 }, 1.0, 0.0 };
constexpr Constituent kFine{ { 1.0, 1.0, 0.8 }, 0.9, 0.1 };

// One row's target inside its limits (negative: none): the middle 40 % of
// a closed envelope, 30 % into the open side of a one-sided one.
struct Band
{
    double upper;
    double lower;
    double Excess(double v) const
    {
        double lo = -1.0;
        double hi = 2.0;
        if (upper >= 0.0 && lower >= 0.0) {
            lo = lower + 0.3 * (upper - lower);
            hi = upper - 0.3 * (upper - lower);
        } else if (lower >= 0.0) {
            lo = lower + 0.3 * (1.0 - lower);
        } else if (upper >= 0.0) {
            hi = 0.7 * upper;
        }
        return v < lo ? (lo - v) * (lo - v) : v > hi ? (v - hi) * (v - hi) : 0.0;
    }
};

// The deviation of the blend with p of the coarse sample from the sieve
// bands (and the water band of the total, when given): the root of the
// mean squared excess over the rows.
double Deviation(double p, const std::array<Band, 3>& sieves, const Band* water)
{
    const double coarse = p * kCoarse.dry;
    const double fine = (1.0 - p) * kFine.dry;
    double sum = 0.0;
    for (size_t k = 0; k < 3; ++k)
        sum += sieves[k].Excess((coarse * kCoarse.passing[k] + fine * kFine.passing[k]) / (coarse + fine));
    int rows = 3;
    if (water) {
        sum += water->Excess(p * kCoarse.water + (1.0 - p) * kFine.water);
        ++rows;
    }
    return std::sqrt(sum / rows);
}

// The least deviation over every blend, found by trying them: a fine grid,
// then a finer one around its best.
double LeastDeviation(const std::array<Band, 3>& sieves, const Band* water)
{
    double best = 0.0;
    double least = Deviation(0.0, sieves, water);
    for (int i = 1; i <= 100000; ++i)
        if (const double d = Deviation(i / 100000.0, sieves, water); d < least) {
            least = d;
            best = i / 100000.0;
        }
    for (int i = -1000; i <= 1000; ++i)
        least = std::min(least, Deviation(std::clamp(best + i * 1e-8, 0.0, 1.0), sieves, water));
    return least;
}

constexpr std::array<Band, 3> kOldLimits{ { { 1.0, 0.9 }, { 0.8, 0.5 }, { 0.5, 0.2 } } };
// 9.5 mm with its lower limit only, and water limited to 3 % of the total.
constexpr std::array<Band, 3> kNewLimits{ { { 1.0, 0.9 }, { -1.0, 0.7 }, { 0.5, 0.2 } } };
constexpr Band kNewWater{ 0.03, -1.0 };
// The least deviation the new limits allow, worked by hand: near p =
// 0.4472 of the coarse sample 9.5 mm passes 71.60 % (the band wants 79 %),
// 4.75 mm 46.86 % (at most 41 %) and the water is 5.528 % of the total (at
// most 2.1 %): sqrt((0.07405^2 + 0.05861^2 + 0.03428^2) / 4).
constexpr double kNewLeast = 0.0502323;

// A user has a mix and a sample open that link a specification, opens the
// specification in its own editor, changes its limits there and saves it:
// the open editors follow it at once, or once their fit has returned.
class SpecSavedElsewhereJourneyTest : public LabJourneyTest,
                                      public GridUser,
                                      public MixFitUser
{
protected:
    void SetUp() override
    {
        LabJourneyTest::SetUp();
        if (IsSkipped())
            return;
        kivtest::PrintToPdfFiles(*app);
        COther water(ds, 0, true);
        water.SetName(QStringLiteral("Free water"));
        ASSERT_TRUE(water.Save());
        CSpec spec(ds, 0, true);
        spec.SetName(QStringLiteral("Combined 20mm concrete"));
        spec.AddSieve(kSieve19, kOldLimits[0].upper, kOldLimits[0].lower);
        spec.AddSieve(kSieve9, kOldLimits[1].upper, kOldLimits[1].lower);
        spec.AddSieve(kSieve4, kOldLimits[2].upper, kOldLimits[2].lower);
        ASSERT_TRUE(spec.Save());
        specId = spec.GetId();
        CSample coarse(ds, 0, true);
        coarse.SetName(QStringLiteral("Coarse 20mm"));
        coarse.SetGrossMass(1000.0);
        coarse.AddSieve(kSieve19, 100.0);
        coarse.AddSieve(kSieve9, 500.0);
        coarse.AddSieve(kSieve4, 300.0);
        ASSERT_TRUE(coarse.Save());
        CSample fine(ds, 0, true);
        fine.SetName(QStringLiteral("River sand 0/4"));
        fine.SetGrossMass(1000.0);
        fine.AddFluid(water.GetId(), 100.0, 0xFF0000);
        fine.AddSieve(kSieve19, 0.0);
        fine.AddSieve(kSieve9, 0.0);
        fine.AddSieve(kSieve4, 180.0);
        fine.AddSpec(specId);
        ASSERT_TRUE(fine.Save());
        CMix mix(ds, 0, true);
        mix.SetName(QStringLiteral("Concrete mix"));
        mix.AddSample(coarse.GetId(), 0.5, 0x0000FF, false);
        mix.AddSample(fine.GetId(), 0.5, 0x00FF00, false);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve9);
        mix.AddSieve(kSieve4);
        mix.AddSpec(specId);
        ASSERT_TRUE(mix.Save());
        mixId = mix.GetId();
    }

    // The mix's editor, its specification chosen.
    CEditMixFrame* OpenMix()
    {
        ClickNode(ds, KindMix);
        auto* editor = qobject_cast<CEditMixFrame*>(OpenByDoubleClick(QStringLiteral("Concrete mix")));
        if (editor)
            ChooseSpec(*editor);
        return editor;
    }
    CEditSampleFrame* OpenSample()
    {
        ClickNode(ds, KindSample);
        auto* editor = qobject_cast<CEditSampleFrame*>(OpenByDoubleClick(QStringLiteral("River sand 0/4")));
        if (editor) {
            CAutoWidthCombo* combo = editor->GetSpecCombo();
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            Settle();
        }
        return editor;
    }
    CEditSpecFrame* OpenSpec()
    {
        ClickNode(ds, KindSpec);
        return qobject_cast<CEditSpecFrame*>(OpenByDoubleClick(QStringLiteral("Combined 20mm concrete")));
    }

    // In the specification's editor: 9.5 mm to a lower limit of 70 % only
    // through its row's dialog, a water limit of at most 3 % of the total
    // added, then File > Save.
    void ChangeAndSave(CEditSpecFrame& editor)
    {
        CFlexGrid& grid = editor.GetGridBar()->Grid();
        const int row = RowOfText(grid, QStringLiteral("9.5mm"));
        ASSERT_GT(row, 0);
        {
            ScriptedDialogs script([](QDialog& dialog) {
                EXPECT_NE(dynamic_cast<CEditSieveSpecDlg*>(&dialog), nullptr);
                kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "lowerOnlyRadio"));
                kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "minEdit"), QStringLiteral("70"));
                return PressOk(dialog);
            });
            DoubleClickRow(grid, row);
            EXPECT_EQ(script.runs, 1);
        }
        {
            ScriptedDialogs script([](QDialog& dialog) {
                EXPECT_NE(dynamic_cast<CAddOtherSpecDlg*>(&dialog), nullptr);
                auto* fluids = kivtest::Control<QComboBox>(&dialog, "fluidCombo");
                fluids->setCurrentIndex(fluids->findText(QStringLiteral("Free water")));
                kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "upperOnlyRadio"));
                kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("3"));
                kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "totalRadio"));
                return PressOk(dialog);
            });
            PickInEditor(editor, ID_ADD_FLUID);
            EXPECT_EQ(script.runs, 1);
        }
        PickInEditor(editor, ID_FILE_SAVE_ITEM);
    }

    // The limits the editor's grading grid shows for 9.5 mm.
    static QString LimitsAt9(CEditItemFrame& editor)
    {
        const CFlexGrid& grid = editor.GetGridBar()->Grid();
        const int row = RowOfText(grid, QStringLiteral("9.5mm"));
        for (int c = 1; c < grid.GetCols(); ++c)
            if (grid.GetTextMatrix(0, c) == QStringLiteral("Specification"))
                return row > 0 ? grid.GetTextMatrix(row, c) : QString();
        return QStringLiteral("(no limit column)");
    }
    // The background of the grid's limit cell for 9.5 mm.
    static uint32_t LimitColourAt9(CEditItemFrame& editor)
    {
        const CFlexGrid& grid = editor.GetGridBar()->Grid();
        const int row = RowOfText(grid, QStringLiteral("9.5mm"));
        for (int c = 1; c < grid.GetCols(); ++c)
            if (grid.GetTextMatrix(0, c) == QStringLiteral("Specification"))
                return row > 0 ? grid.GetCell(row, c).backColour : 0;
        return 0;
    }
    // The envelope handed to the plot at its last refresh: the limits given
    // after the last ClearAllSpecs.
    static QStringList LastEnvelope(const QStringList& calls)
    {
        const qsizetype from = calls.lastIndexOf(QStringLiteral("ClearAllSpecs()"));
        return from < 0 ? QStringList() : calls.mid(from + 1).filter(QStringLiteral("AddPercPassingSpec("));
    }
    static QString WaterLimit(CEditMixFrame& editor)
    {
        const CFlexGrid& fluids = editor.GetOthersBar()->Grid();
        const int row = RowOfText(fluids, QStringLiteral("Free water"));
        return row > 0 ? fluids.GetTextMatrix(row, 3) : QString();
    }
    // The deviation shown is the blend's own from the new limits, as the
    // test reckons it, and the least they allow, to within the fit's
    // settling (it stops once a pass moves the proportions by less than
    // 0.001); the old limits allowed none at all.
    static void ExpectFitEndsAtTheNewLeast(CEditMixFrame& editor)
    {
        const double oldLeast = LeastDeviation(kOldLimits, nullptr);
        const double newLeast = LeastDeviation(kNewLimits, &kNewWater);
        ASSERT_LT(oldLeast, 1e-9);
        ASSERT_NEAR(newLeast, kNewLeast, 1e-6) << "the search finds the least worked by hand";
        const double shown = ShownDeviation(editor);
        const double p = editor.GetMix()->GetProportion(0);
        EXPECT_NEAR(shown, Deviation(p, kNewLimits, &kNewWater), 1e-5 * shown) << "as shown, %g";
        EXPECT_NEAR(shown, kNewLeast, 1e-3 * kNewLeast);
    }
    static QImage Graph(CEditItemFrame& editor) { return editor.GetGradingView()->grab().toImage(); }

    // The page printed from the editor has the new limits on the line of
    // 9.5 mm.
    void ExpectPrintedNewLimits(CEditMixFrame& editor)
    {
        const QList<kivtest::PdfWord> words =
            kivtest::ReadPdfWords(kivtest::PrintPage(*app, editor, m_dir.filePath(QStringLiteral("mix.pdf"))));
        const kivtest::PdfWord* sieve = kivtest::FindPdfWord(words, QStringLiteral("9.5mm"));
        ASSERT_NE(sieve, nullptr);
        const QStringList line = kivtest::PdfWordsOnLine(words, sieve->yMin, sieve->yMax - sieve->yMin);
        EXPECT_TRUE(line.contains(QStringLiteral(">")) && line.contains(QStringLiteral("70%")))
            << line.join(u'|').toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("80%"))) << line.join(u'|').toStdString();
    }
    double StoredCoarseShare() const
    {
        return Db(QStringLiteral("Lab"))
            .Scalar(QStringLiteral("SELECT proportion FROM kiv_mix_samples s JOIN kiv_samples n "
                                   "ON n.samples_id = s.samples_id WHERE s.mixes_id = %1 "
                                   "AND n.sample_name = 'Coarse 20mm'")
                        .arg(mixId))
            .toDouble();
    }

    int32_t specId = 0;
    int32_t mixId = 0;
    QTemporaryDir m_dir;
};

TEST_P(SpecSavedElsewhereJourneyTest, OpenEditorsShowFitPrintAndSaveAgainstTheSavedLimits)
{
    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    CEditSampleFrame* sampleEditor = OpenSample();
    ASSERT_NE(sampleEditor, nullptr);
    ASSERT_EQ(sampleEditor->GetSpecCombo()->currentText(), QStringLiteral("Combined 20mm concrete"));
    EXPECT_EQ(LimitsAt9(*mixEditor), QStringLiteral("50% - 80%"));
    EXPECT_EQ(LimitsAt9(*sampleEditor), QStringLiteral("50% - 80%"));
    const QImage mixBefore = Graph(*mixEditor);
    const QImage sampleBefore = Graph(*sampleEditor);

    // The mix's own change, not saved, stays whatever the specification does.
    auto* mixName = kivtest::Control<QLineEdit>(mixEditor, "nameField");
    kivtest::Type(mixName, QStringLiteral("Concrete mix B"));

    CEditSpecFrame* specEditor = OpenSpec();
    ASSERT_NE(specEditor, nullptr);
    kivtest::Type(kivtest::Control<QLineEdit>(specEditor, "nameField"), QStringLiteral("Combined 20mm concrete B"));
    ChangeAndSave(*specEditor);
    Settle();
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();

    EXPECT_EQ(LimitsAt9(*mixEditor), QStringLiteral("> 70%"));
    EXPECT_EQ(LimitsAt9(*sampleEditor), QStringLiteral("> 70%"));
    EXPECT_EQ(WaterLimit(*mixEditor), QStringLiteral("< 3% of Total"));
    for (CEditItemFrame* editor : { static_cast<CEditItemFrame*>(mixEditor), static_cast<CEditItemFrame*>(sampleEditor) })
        EXPECT_EQ(editor->GetSpecCombo()->currentText(), QStringLiteral("Combined 20mm concrete B")) << "its new name";
    EXPECT_EQ(mixName->text(), QStringLiteral("Concrete mix B"));
    const QImage mixAfter = Graph(*mixEditor);
    const QImage sampleAfter = Graph(*sampleEditor);
    EXPECT_NE(mixAfter, mixBefore) << "the envelope is drawn again";
    EXPECT_NE(sampleAfter, sampleBefore) << "the envelope is drawn again";

    // The sample's graph is the one an editor opened now draws.
    sampleEditor->close();
    Settle();
    sampleEditor = OpenSample();
    ASSERT_NE(sampleEditor, nullptr);
    EXPECT_EQ(Graph(*sampleEditor), sampleAfter);

    // The fit ends at the least deviation the new limits allow.
    PickInEditor(*mixEditor, ID_UNLOCK_ALL);
    Fit(*mixEditor, 100, false);
    const double p = mixEditor->GetMix()->GetProportion(0);
    ExpectFitEndsAtTheNewLeast(*mixEditor);

    ExpectPrintedNewLimits(*mixEditor);

    PickInEditor(*mixEditor, ID_FILE_SAVE_ITEM);
    EXPECT_NEAR(StoredCoarseShare(), p, 1e-9);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

// The same save as the mix's plot and grid take it: the envelope its
// grading view hands the plot and the grid's limit cells are the new
// limits' (the specification's own editor draws with the real control, so
// the log holds the mix's calls alone).
TEST_P(SpecSavedElsewhereJourneyTest, TheMixsEnvelopeAndGridCellsAreTheSavedLimits)
{
    CEditSpecFrame* specEditor = OpenSpec();
    ASSERT_NE(specEditor, nullptr);
    editortest::RecordedPlotCalls plot;
    ASSERT_TRUE(plot.IsReady());
    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    const QStringList oldEnvelope{ "AddPercPassingSpec(19.1, 0.9, 1)", "AddPercPassingSpec(9.5, 0.5, 0.8)",
                                   "AddPercPassingSpec(4.75, 0.2, 0.5)" };
    EXPECT_EQ(LastEnvelope(plot.Take()), oldEnvelope);
    // The blend passes 68.4 % at 9.5 mm: within 50 % - 80 %, below 70 %.
    EXPECT_EQ(LimitsAt9(*mixEditor), QStringLiteral("50% - 80%"));
    EXPECT_EQ(LimitColourAt9(*mixEditor), CSizeDockGridBar::kWithin);

    ChangeAndSave(*specEditor);
    Settle();
    const QStringList newEnvelope{ "AddPercPassingSpec(19.1, 0.9, 1)", "AddPercPassingSpec(9.5, 0.7, 1)",
                                   "AddPercPassingSpec(4.75, 0.2, 0.5)" };
    EXPECT_EQ(LastEnvelope(plot.Take()), newEnvelope);
    EXPECT_EQ(LimitsAt9(*mixEditor), QStringLiteral("> 70%"));
    EXPECT_EQ(LimitColourAt9(*mixEditor), CSizeDockGridBar::kOutside);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

// Saved while the mix's fit runs: the fit ends on what it started with, the
// editor then follows the saved limits, and the next fit aims at them; the
// sample's editor, fitting nothing, follows at once.
TEST_P(SpecSavedElsewhereJourneyTest, ASaveDuringAFitIsFollowedOnceItHasReturned)
{
    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    CEditSampleFrame* sampleEditor = OpenSample();
    ASSERT_NE(sampleEditor, nullptr);
    const QImage sampleBefore = Graph(*sampleEditor);
    CEditSpecFrame* specEditor = OpenSpec();
    ASSERT_NE(specEditor, nullptr);
    PickInEditor(*mixEditor, ID_UNLOCK_ALL);
    QString limitsDuring;
    QString sampleLimitsDuring;
    QImage sampleDuring;
    Fit(*mixEditor, 100, true, [&] {
        ChangeAndSave(*specEditor);
        Settle();
        limitsDuring = LimitsAt9(*mixEditor);
        sampleLimitsDuring = LimitsAt9(*sampleEditor);
        sampleDuring = Graph(*sampleEditor);
        ASSERT_TRUE(mixEditor->GetMix()->IsFitRunning());
    });
    Settle();
    EXPECT_EQ(limitsDuring, QStringLiteral("50% - 80%")) << "not while the fit holds the mix";
    EXPECT_EQ(sampleLimitsDuring, QStringLiteral("> 70%"));
    EXPECT_NE(sampleDuring, sampleBefore) << "the sample's envelope is drawn again at once";
    EXPECT_EQ(LimitsAt9(*mixEditor), QStringLiteral("> 70%"));
    EXPECT_EQ(WaterLimit(*mixEditor), QStringLiteral("< 3% of Total"));
    ExpectPrintedNewLimits(*mixEditor);

    Fit(*mixEditor, 100, false);
    ExpectFitEndsAtTheNewLeast(*mixEditor);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

// Deleted in the explorer: the specification goes from the selector and
// the link of both editors, whose own changes stay.
TEST_P(SpecSavedElsewhereJourneyTest, ADeletedSpecificationLeavesTheChoiceAndKeepsUnsavedEdits)
{
    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    CEditSampleFrame* sampleEditor = OpenSample();
    ASSERT_NE(sampleEditor, nullptr);
    kivtest::Type(kivtest::Control<QLineEdit>(sampleEditor, "nameField"), QStringLiteral("River sand washed"));
    ClickNode(ds, KindSpec);
    ASSERT_TRUE(ClickRow(QStringLiteral("Combined 20mm concrete")));
    // Delete, and take it out of the sample and the mix that link it.
    prompter->answers = { CPrompter::IDYES, CPrompter::IDOK, CPrompter::IDOK };
    PressInList(Qt::Key_Delete);
    Settle();
    EXPECT_EQ(prompter->captions.count(QStringLiteral("Specification Deleted")), 2)
        << prompter->messages.join(u'|').toStdString();
    for (CEditItemFrame* editor : { static_cast<CEditItemFrame*>(mixEditor), static_cast<CEditItemFrame*>(sampleEditor) }) {
        CAutoWidthCombo* combo = editor->GetSpecCombo();
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->currentText(), QStringLiteral("<No Specification>"));
        EXPECT_EQ(LimitsAt9(*editor), QStringLiteral("(no limit column)"));
    }
    EXPECT_EQ(mixEditor->GetMix()->GetSpecList()->GetSize(), 0);
    EXPECT_EQ(sampleEditor->GetSample()->GetSpecCount(), 0);
    EXPECT_EQ(kivtest::Control<QLineEdit>(sampleEditor, "nameField")->text(), QStringLiteral("River sand washed"));
}

// Under a German locale the numbers a user reads carry a decimal comma: the
// explorer's Sieves list gives 9.5 mm as "9,5", and Go on the blend that
// the limits saved elsewhere want (44.72 % of the coarse sample, its
// constituents locked as they open) shows its deviation, the least those
// limits allow, as "0,0502323".
TEST_P(SpecSavedElsewhereJourneyTest, UnderAGermanLocaleNumbersReadWithADecimalComma)
{
    constexpr double kBestCoarseShare = 0.4472;
    ASSERT_EQ(QString::number(Deviation(kBestCoarseShare, kNewLimits, &kNewWater), 'g', 6),
              QString::number(kNewLeast, 'g', 6));
    const kivtest::TempDatabase& lab = Db(QStringLiteral("Lab"));
    ASSERT_TRUE(lab.Exec(QStringLiteral("UPDATE kiv_mix_samples SET proportion = %1 WHERE mixes_id = %2 AND "
                                        "samples_id = (SELECT samples_id FROM kiv_samples WHERE sample_name = "
                                        "'Coarse 20mm')")
                             .arg(kBestCoarseShare)
                             .arg(mixId)));
    ASSERT_TRUE(lab.Exec(QStringLiteral("UPDATE kiv_mix_samples SET proportion = %1 WHERE mixes_id = %2 AND "
                                        "samples_id = (SELECT samples_id FROM kiv_samples WHERE sample_name = "
                                        "'River sand 0/4')")
                             .arg(1.0 - kBestCoarseShare)
                             .arg(mixId)));
    const kivtest::LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    ClickNode(ds, KindSieve);
    ASSERT_TRUE(Pick(ID_VIEW_DETAILS));
    const int row = RowOf(QStringLiteral("9.5mm"));
    ASSERT_GE(row, 0);
    const QModelIndex size = ShownView()->model()->index(row, 1);
    EXPECT_EQ(ShownView()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size (mm)"));
    EXPECT_EQ(size.data().toString(), QStringLiteral("9,5"));
    EXPECT_TRUE(ShownView()->visualRect(size).isValid()) << "the column is shown";

    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    CEditSpecFrame* specEditor = OpenSpec();
    ASSERT_NE(specEditor, nullptr);
    ChangeAndSave(*specEditor);
    Settle();
    Fit(*mixEditor, 100, false);
    EXPECT_EQ(kivtest::Control<QLineEdit>(mixEditor->GetFitDlg(), "deviationEdit")->text(),
              QStringLiteral("0,0502323"));
    EXPECT_NEAR(mixEditor->GetMix()->GetProportion(0), kBestCoarseShare, 1e-9) << "the locked blend stays";
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

// The same deletion as the user meets its notices: each editor's comes up
// over that editor, brought forward, in the order the editors were opened,
// the next only once the one before has been answered (a box's own event
// loop runs until then).
TEST_P(SpecSavedElsewhereJourneyTest, TheDeletedSpecificationsNoticesComeInTurnOverTheirEditors)
{
    CEditMixFrame* mixEditor = OpenMix();
    ASSERT_NE(mixEditor, nullptr);
    CEditSampleFrame* sampleEditor = OpenSample();
    ASSERT_NE(sampleEditor, nullptr);
    struct Shown
    {
        QString text;
        QWidget* over;
        int open; // boxes open with it
    };
    QList<Shown> shown;
    int open = 0;
    prompter->onMessage = [&shown, &open](const QString& text) {
        ++open;
        if (text.contains(QStringLiteral("has been deleted")))
            shown.append({ text, QApplication::activeWindow(), open });
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        --open;
    };
    ClickNode(ds, KindSpec);
    ASSERT_TRUE(ClickRow(QStringLiteral("Combined 20mm concrete")));
    // Delete, and take it out of the sample and the mix that link it.
    prompter->answers = { CPrompter::IDYES, CPrompter::IDOK, CPrompter::IDOK };
    PressInList(Qt::Key_Delete);
    Settle();
    prompter->onMessage = {};

    ASSERT_EQ(shown.size(), 2) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(shown[0].text, QStringLiteral("One of the specifications applied to this mix has been deleted "
                                            "and must be removed."));
    EXPECT_EQ(shown[0].over, mixEditor);
    EXPECT_EQ(shown[0].open, 1) << "alone";
    EXPECT_EQ(shown[1].text, QStringLiteral("One of the specifications applied to this sample has been deleted "
                                            "and must be removed."));
    EXPECT_EQ(shown[1].over, sampleEditor);
    EXPECT_EQ(shown[1].open, 1) << "alone, once the mix's was answered";
    EXPECT_EQ(mixEditor->GetMix()->GetSpecList()->GetSize(), 0);
    EXPECT_EQ(sampleEditor->GetSample()->GetSpecCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SpecSavedElsewhereJourneyTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
