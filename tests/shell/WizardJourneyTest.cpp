#include "editors/CEditItemFrame.h"
#include "editors/EditorCommands.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/shell/ExplorerJourney.h"
#include "tests/wizards/WizardDriver.h"
#include "wizards/CWizNewSample.h"

#include <QMenu>

namespace {

// A user on the explorer's local source, with a folder of the kind
// selected, who picks File > New and goes through the wizard.
class WizardJourneyTest : public kivtest::ExplorerJourney
{
protected:
    void SetUp() override
    {
        ExplorerJourney::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Editors open at their kind's own size, not one stored by another test.
        for (const QString& section : { QStringLiteral("SAMPLE"), QStringLiteral("MIX"), QStringLiteral("SPEC") })
            for (const QString& key : { QStringLiteral("width"), QStringLiteral("height") })
                CProfile::RemoveValue(section, key);
        ExpandLocal();
    }
    void TearDown() override
    {
        CDialogRunner::SetHandler(previous);
        if (list)
            list->CloseAllEditors();
        ExplorerJourney::TearDown();
    }

    // Selects folder 3 of the kind, then File > New > entry with the user's
    // steps in the wizard (the result is the wizard's).
    void NewFromMenu(uint8_t kind, const char* table, const QString& entry,
                     const std::function<void(kivtest::WizardDriver&)>& steps)
    {
        Sql(QStringLiteral("INSERT INTO kiv_%1_groups VALUES (3, 'Quarry')").arg(QLatin1String(table)));
        tree->FillFolders(ds, kind);
        tree->SelectNode(ds, kind, 3);
        NodeKey node;
        ASSERT_TRUE(tree->GetSelection(&node));
        ASSERT_EQ(node.Folder(), 3);
        frame->UpdateActions();
        previous = CDialogRunner::SetHandler([&](QDialog& dialog) {
            auto& sheet = dynamic_cast<CWizardSheet&>(dialog);
            kivtest::WizardDriver user(sheet);
            user.Start();
            steps(user);
            return sheet.result();
        });
        QAction* action = nullptr;
        for (QAction* a : frame->findChild<QMenu*>("menuFileNew")->actions())
            if (a->text() == entry)
                action = a;
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << tree->CanLaunch(kind) << app->GetDataSources().IsConnected(ds);
        action->trigger();
    }
    CEditItemFrame* Editor() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<CEditItemFrame*>(w); editor && editor->isVisible())
                return editor;
        return nullptr;
    }
    double Real(const QString& sql)
    {
        CDBVariant value;
        EXPECT_TRUE(app->GetDataSources().RunScalar(ds, sql, &value)) << sql.toStdString();
        return value.ToDouble();
    }
    int Rows(const QString& sql) { return int(Real(sql)); }
    // Welcome, the given lists page by page (rows of the available list to
    // add), the name; ends on the page after the name page.
    static void ThroughLists(kivtest::WizardDriver& user, const QList<QList<int>>& adds, const QString& name)
    {
        user.Next();
        for (const QList<int>& rows : adds) {
            if (!rows.isEmpty())
                user.Add(rows);
            user.Next();
        }
        user.Type("nameEdit", name);
        user.Next();
    }

    CDialogRunner::Handler previous;
};

TEST_F(WizardJourneyTest, SampleByMassesOpensUnsavedAndSavesIntoTheFolder)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { {}, { 0, 1 }, { 0 }, {} }, QStringLiteral("Road base"));
        user.Next(); // masses
        user.Type("initialMassEdit", QStringLiteral("1234.56"));
        user.Next();
        user.Type("fluidMassEdit", QStringLiteral("34.56"));
        user.Next();
        user.Type("massRetainedEdit", QStringLiteral("300"));
        EXPECT_EQ(user.Find<QLineEdit>("percRetainedEdit")->text(), QStringLiteral("25"));
        user.Next();
        user.Type("massRetainedEdit", QStringLiteral("600"));
        user.Next();
        ASSERT_EQ(user.Id(), CWizNewSample::Last);
        user.Finish();
    });
    ASSERT_EQ(list->GetEditorCount(), 1);
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->size(), QSize(800, 600));
    auto* sample = dynamic_cast<CSample*>(editor->GetItem());
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsNew());
    EXPECT_EQ(sample->GetName(), QStringLiteral("Road base"));
    EXPECT_EQ(sample->GetGroupId(), 3);
    // Masses as typed, not as a 32-bit float holds them.
    EXPECT_EQ(sample->GetGrossMass(), 1234.56);
    EXPECT_EQ(sample->GetFluidMass(0), 34.56);
    EXPECT_DOUBLE_EQ(sample->GetFractionRetained(0), 0.25);
    EXPECT_DOUBLE_EQ(sample->GetFractionPassing(1), 0.25);
    EXPECT_FALSE(sample->IsPresieved());

    editor->Commands().Execute(ID_FILE_SAVE_ITEM);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Road base'"), 1);
    EXPECT_EQ(Real("SELECT gross_wt FROM kiv_samples WHERE sample_name = 'Road base'"), 1234.56);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_sample_group_samples WHERE group_id = 3"), 1);
    EXPECT_EQ(Real("SELECT SUM(mass_retained) FROM kiv_sample_sieves"), 900.0);
    EXPECT_EQ(Real("SELECT mass FROM kiv_sample_others"), 34.56);
}

TEST_F(WizardJourneyTest, SampleByPercentagesOpensPresieved)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { {}, { 0, 1 }, {}, {} }, QStringLiteral("Imported"));
        user.Click("percentagesRadio");
        user.Next();
        user.Type("percRetainedEdit", QStringLiteral("15"));
        user.Next();
        user.Type("percRetainedEdit", QStringLiteral("80"));
        user.Next();
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    auto* sample = dynamic_cast<CSample*>(editor->GetItem());
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsPresieved());
    EXPECT_NEAR(sample->GetFractionRetained(0), 0.15, 1e-12);
    EXPECT_NEAR(sample->GetFractionPassing(1), 0.05, 1e-12);
}

TEST_F(WizardJourneyTest, MixOfThreeSamplesOpensAtAThirdEach)
{
    for (int id : { 11, 12, 13 })
        Sql(QStringLiteral("INSERT INTO kiv_samples VALUES (%1, 'S%1', 1000.0, 0.0, 'N')").arg(id));
    NewFromMenu(KindMix, "mix", QStringLiteral("&Mix..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { { 0, 1, 2 }, {}, {}, {}, {}, {} }, QStringLiteral("Blend"));
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->size(), QSize(800, 600));
    auto* mix = dynamic_cast<CMix*>(editor->GetItem());
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->GetGroupId(), 3);
    ASSERT_EQ(mix->GetConstituentCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(mix->GetProportion(i), 1.0 / 3.0, 1e-12);
}

TEST_F(WizardJourneyTest, SpecificationOpensWithoutLimits)
{
    NewFromMenu(KindSpec, "spec", QStringLiteral("S&pecification..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { { 0, 1 }, { 0 }, {} }, QStringLiteral("Type 1"));
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->size(), QSize(600, 400));
    auto* spec = dynamic_cast<CSpec*>(editor->GetItem());
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetGroupId(), 3);
    EXPECT_EQ(spec->GetSieves().GetSize(), 2);
    EXPECT_EQ(spec->GetFluids().GetSize(), 1);
    EXPECT_EQ(spec->GetFluidSpecType(0), CSpec::PercentOfSolids);
    EXPECT_EQ(spec->GetFluidMax(0), 1.0);
    EXPECT_EQ(spec->GetFluidMin(0), 0.0);
}

TEST_F(WizardJourneyTest, CancelOpensNothing)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { {}, { 0, 1 }, { 0 }, {} }, QStringLiteral("Dropped"));
        user.Cancel();
    });
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples"), 0);
}

} // namespace
