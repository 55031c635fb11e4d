#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CColourSliderCtrl.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/PaneCommands.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/GridUser.h"
#include "tests/shell/MixFitUser.h"
#include "tests/shell/ProportionsUser.h"
#include "tests/support/InitialSieves.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>

namespace {

using editortest::PressOk;
using editortest::ScriptedDialogs;
using kivtest::Driver;
using kivtest::ExplorerUserTest;
using kivtest::LabJourneyTest;
using kivtest::GridUser;
using kivtest::MixFitUser;
using kivtest::ProportionsUser;

using kivtest::kSieve19;
using kivtest::kSieve9;
using kivtest::kSieve4;

// Every text a grid shows, row by row.
QStringList Texts(const CFlexGrid& grid)
{
    QStringList texts;
    for (int r = 0; r < grid.GetRows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.GetCols(); ++c)
            row << grid.GetTextMatrix(r, c);
        texts << row.join(u'|');
    }
    return texts;
}

// A user changes a mix, a sample or a specification in its editor, opened
// from the explorer, and every pane, grid and the graph show the change at
// once (or, for a hidden pane, when it is shown again); File > Revert shows
// the stored item everywhere again.
class EditorViewsJourneyTest : public LabJourneyTest,
                               public GridUser,
                               public ProportionsUser,
                               public MixFitUser
{
protected:
    void SetUp() override
    {
        LabJourneyTest::SetUp();
        if (IsSkipped())
            return;
        COther water(ds, 0, true);
        water.SetName(QStringLiteral("Free water"));
        ASSERT_TRUE(water.Save());
        for (const QString& name : { QStringLiteral("Base course"), QStringLiteral("Wearing course") }) {
            CSpec spec(ds, 0, true);
            spec.SetName(name);
            spec.AddSieve(kSieve19, 1.0, 0.9);
            spec.AddSieve(kSieve9, 0.8, 0.5);
            spec.AddSieve(kSieve4, 0.5, 0.2);
            ASSERT_TRUE(spec.Save());
            specIds << spec.GetId();
        }
        coarse = StoreGraded(QStringLiteral("Coarse 20mm"), 0.0, { 100.0, 500.0, 300.0 });
        fine = StoreGraded(QStringLiteral("River sand 0/4"), 100.0, { 0.0, 0.0, 180.0 }, water.GetId());
        filler = StoreGraded(QStringLiteral("Filler"), 0.0, { 0.0, 0.0, 0.0 });
        CMix mix(ds, 0, true);
        mix.SetName(QStringLiteral("Concrete mix"));
        mix.AddSample(coarse, 0.5, 0x0000FF, false);
        mix.AddSample(fine, 0.5, 0x00FF00, false);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve9);
        mix.AddSieve(kSieve4);
        mix.AddSpec(specIds[0]);
        ASSERT_TRUE(mix.Save());
    }

    int32_t StoreGraded(const QString& name, double water, const std::array<double, 3>& retained,
                        int32_t waterId = 0)
    {
        CSample sample(ds, 0, true);
        sample.SetName(name);
        sample.SetGrossMass(1000.0);
        if (waterId != 0)
            sample.AddFluid(waterId, water, 0xFF0000);
        sample.AddSieve(kSieve19, retained[0]);
        sample.AddSieve(kSieve9, retained[1]);
        sample.AddSieve(kSieve4, retained[2]);
        sample.AddSpec(specIds[0]);
        EXPECT_TRUE(sample.Save());
        return sample.GetId();
    }

    CEditItemFrame* Open(uint8_t kind, const QString& name)
    {
        ClickNode(ds, kind);
        return OpenByDoubleClick(name);
    }
    CEditMixFrame* OpenMix() { return qobject_cast<CEditMixFrame*>(Open(KindMix, QStringLiteral("Concrete mix"))); }

    // What every view of the mix editor shows: the name, the selector, the
    // proportions rows, the grids, the pie's slices and the graph.
    struct MixViews
    {
        QString name;
        QStringList choice;
        QStringList rows;
        QStringList grading;
        QStringList fluids;
        QStringList costs;
        QStringList slices;
        QImage graph;
        bool operator==(const MixViews&) const = default;
    };
    static MixViews Shown(CEditMixFrame& editor)
    {
        MixViews views;
        views.name = kivtest::Control<QLineEdit>(&editor, "nameField")->text();
        CAutoWidthCombo* combo = editor.GetSpecCombo();
        for (int i = 0; i < combo->count(); ++i)
            views.choice << combo->itemText(i);
        views.choice << combo->currentText();
        for (int row = 0; row < Rows(editor).GetItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < CSizeDockPropsBar::ColCount; ++c)
                cells << Rows(editor).topLevelItem(row)->text(c) << QString::number(Rows(editor).GetCheck(row, c));
            views.rows << cells.join(u'|');
        }
        views.grading = Texts(editor.GetGridBar()->Grid());
        views.fluids = Texts(editor.GetOthersBar()->Grid());
        views.costs = Texts(editor.GetCostsBar()->Grid());
        const CSizeDockPie& pie = *editor.GetPieBar();
        for (size_t i = 0; i < pie.Values().size(); ++i)
            views.slices << pie.Labels().value(int(i)) + QStringLiteral(" ") + QString::number(pie.Values()[i]);
        views.graph = editor.GetGradingView()->grab().toImage();
        return views;
    }
    // The proportions rows after Add Sample of the filler.
    static void ExpectTheFillerAdded(CEditMixFrame& editor)
    {
        QStringList names;
        for (int row = 0; row < Rows(editor).GetItemCount(); ++row)
            names << Rows(editor).topLevelItem(row)->text(CSizeDockPropsBar::ColName);
        EXPECT_EQ(names, (QStringList{ "Coarse 20mm", "River sand 0/4", "Filler" }));
        EXPECT_EQ(Percents(editor), (QStringList{ "50.0%", "50.0%", "0.0%" }));
    }
    static float SolidsShare(CEditMixFrame& editor)
    {
        const CSizeDockPie& pie = *editor.GetPieBar();
        const int i = int(pie.Labels().indexOf(QStringLiteral("Solids")));
        return i < 0 ? -1.0f : pie.Values()[size_t(i)];
    }
    static QString FluidRow(CEditMixFrame& editor)
    {
        const CFlexGrid& grid = editor.GetOthersBar()->Grid();
        const int row = RowOfText(grid, QStringLiteral("Free water"));
        return row > 0 ? Texts(grid)[row] : QString();
    }

    QList<int32_t> specIds;
    int32_t coarse = 0;
    int32_t fine = 0;
    int32_t filler = 0;
};

TEST_P(EditorViewsJourneyTest, ExcludeFluidsClickedInTheProportionsPaneReachesEveryView)
{
    CEditMixFrame* editor = OpenMix();
    ASSERT_NE(editor, nullptr);
    ChooseSpec(*editor);
    const QString fluidBefore = FluidRow(*editor);
    const QImage graphBefore = editor->GetGradingView()->grab().toImage();
    ASSERT_FALSE(fluidBefore.isEmpty());
    EXPECT_NEAR(SolidsShare(*editor), 0.95f, 1e-6f) << "a tenth of the sand is water";

    // The sand's box, clicked with the mouse.
    ASSERT_EQ(Rows(*editor).topLevelItem(1)->text(CSizeDockPropsBar::ColName), QStringLiteral("River sand 0/4"));
    ClickCell(*editor, 1, CSizeDockPropsBar::ColExcludeFluids);
    ASSERT_EQ(Rows(*editor).GetCheck(1, CSizeDockPropsBar::ColExcludeFluids), 1);
    EXPECT_NE(FluidRow(*editor), fluidBefore) << "the water has left the mix";
    EXPECT_NEAR(SolidsShare(*editor), 1.0f, 1e-6f);
    EXPECT_NE(editor->GetGradingView()->grab().toImage(), graphBefore)
        << "the sand's curve and the mix's, of solids only now";
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

TEST_P(EditorViewsJourneyTest, AHiddenProportionsPaneShownAgainHasTheNewRows)
{
    CEditMixFrame* editor = OpenMix();
    ASSERT_NE(editor, nullptr);
    PickInEditor(*editor, ID_VIEW_PROPORTIONS);
    ASSERT_FALSE(editor->GetPropsBar()->isVisible());
    {
        ScriptedDialogs script([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<CAddSampleDlg*>(&dialog), nullptr);
            return kivtest::AddByName(dialog, QStringLiteral("Filler"));
        });
        PickInEditor(*editor, ID_ADD_SAMPLE);
        EXPECT_EQ(script.runs, 1);
    }
    PickInEditor(*editor, ID_VIEW_PROPORTIONS);
    ASSERT_TRUE(editor->GetPropsBar()->isVisible());
    Settle();
    ExpectTheFillerAdded(*editor);
}

// The same with the pane behind another pane's tab: raising its tab shows
// the new rows.
TEST_P(EditorViewsJourneyTest, AProportionsPaneBehindATabRaisedAgainHasTheNewRows)
{
    CEditMixFrame* editor = OpenMix();
    ASSERT_NE(editor, nullptr);
    // Dropped onto the cost pane, which stays in front.
    editor->tabifyDockWidget(editor->GetPropsBar(), editor->GetCostsBar());
    editor->GetCostsBar()->raise();
    Settle();
    ASSERT_FALSE(editor->GetPropsBar()->IsVisible()) << "behind the cost pane's tab";
    {
        ScriptedDialogs script([](QDialog& dialog) { return kivtest::AddByName(dialog, QStringLiteral("Filler")); });
        PickInEditor(*editor, ID_ADD_SAMPLE);
        EXPECT_EQ(script.runs, 1);
    }
    QTabBar* tabs = nullptr;
    int tab = -1;
    for (QTabBar* bar : editor->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == editor->GetPropsBar()->windowTitle() && bar->isVisible()) {
                tabs = bar;
                tab = i;
            }
    ASSERT_NE(tabs, nullptr) << "the pane's tab";
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    Settle();
    ASSERT_TRUE(editor->GetPropsBar()->IsVisible());
    ExpectTheFillerAdded(*editor);
}

// Two samples added to the stored mix of a red and a green sample: each
// takes a colour that no other constituent has, shown and stored.
TEST_P(EditorViewsJourneyTest, EachSampleAddedTakesAColourNoOtherConstituentHas)
{
    StoreGraded(QStringLiteral("Crusher dust"), 0.0, { 0.0, 0.0, 50.0 });
    CEditMixFrame* editor = OpenMix();
    ASSERT_NE(editor, nullptr);
    for (const QString& name : { QStringLiteral("Filler"), QStringLiteral("Crusher dust") }) {
        ScriptedDialogs script([&name](QDialog& dialog) { return kivtest::AddByName(dialog, name); });
        PickInEditor(*editor, ID_ADD_SAMPLE);
        EXPECT_EQ(script.runs, 1) << name.toStdString();
    }
    ASSERT_EQ(Rows(*editor).GetItemCount(), 4);
    QList<uint32_t> shown;
    for (int row = 0; row < 4; ++row)
        shown << Rows(*editor).GetSliderCtrl(row, CSizeDockPropsBar::ColProportion)->GetColour();
    EXPECT_EQ(shown[0], 0x0000FFu) << "the stored red stays";
    EXPECT_EQ(shown[1], 0x00FF00u) << "the stored green stays";
    EXPECT_EQ(QSet<uint32_t>(shown.begin(), shown.end()).size(), 4) << "four colours, each its own";

    PickInEditor(*editor, ID_FILE_SAVE_ITEM);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
    CMix& mix = *editor->GetMix();
    for (int row = 0; row < 4; ++row) {
        const QString stored = Db(QStringLiteral("Lab")).Scalar(
            QStringLiteral("SELECT colour FROM kiv_mix_samples WHERE mixes_id = %1 AND samples_id = %2")
                .arg(mix.GetId())
                .arg(mix.GetConstituent(row)->GetId()));
        EXPECT_EQ(stored.toLongLong(), qint64(shown[row])) << mix.GetConstituent(row)->GetName().toStdString();
    }
}

TEST_P(EditorViewsJourneyTest, ASievesLimitsEditedInTheSpecificationEditorAreDrawnAtOnce)
{
    auto* editor = qobject_cast<CEditSpecFrame*>(Open(KindSpec, QStringLiteral("Base course")));
    ASSERT_NE(editor, nullptr);
    CFlexGrid& grid = editor->GetGridBar()->Grid();
    const int row = RowOfText(grid, QStringLiteral("9.5mm"));
    ASSERT_GT(row, 0);
    const QImage before = editor->GetGradingView()->grab().toImage();
    ScriptedDialogs script([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CEditSieveSpecDlg*>(&dialog), nullptr);
        kivtest::Click(kivtest::Control<QRadioButton>(&dialog, "bothLimitsRadio"));
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "minEdit"), QStringLiteral("30"));
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("60"));
        return PressOk(dialog);
    });
    DoubleClickRow(grid, row);
    ASSERT_EQ(script.runs, 1);
    EXPECT_EQ(grid.GetTextMatrix(row, 1), QStringLiteral("30% - 60%"));
    const QImage after = editor->GetGradingView()->grab().toImage();
    EXPECT_NE(after, before) << "the envelope is drawn again";

    // The envelope is the one the stored limits draw.
    PickInEditor(*editor, ID_FILE_SAVE_ITEM);
    editor->close();
    Settle();
    editor = qobject_cast<CEditSpecFrame*>(Open(KindSpec, QStringLiteral("Base course")));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetGradingView()->grab().toImage(), after);
}

// Add Specification in a sample's and a mix's editor: the one just added
// is the choice, and the view and panes show it.
TEST_P(EditorViewsJourneyTest, AddSpecificationChoosesTheOneJustAdded)
{
    for (const auto& [kind, name] : { std::pair{ uint8_t(KindSample), QStringLiteral("River sand 0/4") },
                                      std::pair{ uint8_t(KindMix), QStringLiteral("Concrete mix") } }) {
        CEditItemFrame* editor = Open(kind, name);
        ASSERT_NE(editor, nullptr) << name.toStdString();
        CAutoWidthCombo* combo = editor->GetSpecCombo();
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        Settle();
        ASSERT_EQ(combo->currentText(), QStringLiteral("Base course"));
        ScriptedDialogs script([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<CAddSpecDlg*>(&dialog), nullptr);
            return kivtest::AddByName(dialog, QStringLiteral("Wearing course"));
        });
        PickInEditor(*editor, ID_ADD_SPEC);
        EXPECT_EQ(script.runs, 1);
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Wearing course")) << name.toStdString();
        EXPECT_EQ(editor->GetGradingView()->GetSpecIndex(), 1) << name.toStdString();
        EXPECT_EQ(editor->GetGridBar()->GetSpecIndex(), 1) << name.toStdString();
    }
}

// Changes in every view, then File > Revert: every view shows the stored
// mix again, the specification chosen before included.
TEST_P(EditorViewsJourneyTest, RevertShowsTheStoredMixInEveryView)
{
    CEditMixFrame* editor = OpenMix();
    ASSERT_NE(editor, nullptr);
    ChooseSpec(*editor);
    // The sand's row selected, as the click on its box below selects it
    // (the graph draws a selected constituent's curve bold).
    ClickCell(*editor, 1, CSizeDockPropsBar::ColName);
    const MixViews stored = Shown(*editor);

    kivtest::Type(kivtest::Control<QLineEdit>(editor, "nameField"), QStringLiteral("Concrete mix B"));
    ClickCell(*editor, 1, CSizeDockPropsBar::ColExcludeFluids);
    PickInEditor(*editor, ID_UNLOCK_ALL);
    Fit(*editor, 20, false);
    {
        ScriptedDialogs script([](QDialog& dialog) { return kivtest::AddByName(dialog, QStringLiteral("Filler")); });
        PickInEditor(*editor, ID_ADD_SAMPLE);
        EXPECT_EQ(script.runs, 1);
    }
    {
        ScriptedDialogs script([](QDialog& dialog) { return kivtest::AddByName(dialog, QStringLiteral("Wearing course")); });
        PickInEditor(*editor, ID_ADD_SPEC);
        EXPECT_EQ(script.runs, 1);
    }
    ChooseSpec(*editor);
    const MixViews changed = Shown(*editor);
    ASSERT_NE(changed.rows, stored.rows);
    ASSERT_NE(changed.choice, stored.choice);

    prompter->answers = { CPrompter::IDYES };
    PickInEditor(*editor, ID_FILE_REVERT);
    Settle();
    const MixViews reverted = Shown(*editor);
    EXPECT_EQ(reverted.name, stored.name);
    EXPECT_EQ(reverted.choice, stored.choice);
    EXPECT_EQ(reverted.rows, stored.rows);
    EXPECT_EQ(reverted.grading, stored.grading);
    EXPECT_EQ(reverted.fluids, stored.fluids);
    EXPECT_EQ(reverted.costs, stored.costs);
    EXPECT_EQ(reverted.slices, stored.slices);
    EXPECT_TRUE(reverted.graph == stored.graph) << "the graph as stored";
    EXPECT_FALSE(editor->GetMix()->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Drivers, EditorViewsJourneyTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
