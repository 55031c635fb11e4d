/*
 * Drives the New wizards for samples, mixes and specifications from the explorer's File menu to
 * the open editor and, for samples, on to the database. NewFromMenu selects a folder, installs a
 * dialog handler that plays the user's steps, and triggers the menu entry. When it returns the
 * wizard is over, and the test inspects the editor's item, saves it and queries the tables. The
 * parameterised tests type one bad value on one page and check the refusal, the correction and
 * that leaving the page keeps the sample unchanged. Steps run inside the handler, where a failed
 * ASSERT leaves only the innermost function, hence the HasFatalFailure checks after helpers.
 */
#include "editors/CEditItemFrame.h"
#include "editors/EditorCommands.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/shell/ExplorerJourney.h"
#include "tests/wizards/WizardDriver.h"
#include "wizards/CWizNewSample.h"

#include <QLocale>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// A user on the explorer's local source, with a folder of the kind
// selected, who picks File > New and goes through the wizard.
class WizardJourneyTest : public kivtest::ExplorerJourney
{
protected:
    void SetUp() override
    {
        ExplorerJourney::SetUp();
        // A skip or a failed ASSERT in the base returns only from the base, so it must be asked
        // for here before the explorer's members are used.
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
        // The handler set by NewFromMenu refers to that call's arguments, which are gone by now,
        // so it is taken out before anything else can open a dialog.
        CDialogRunner::SetHandler(previous);
        // The list is null when the set-up stopped early. Editors are closed while the explorer
        // they belong to still exists.
        if (list)
            list->CloseAllEditors();
        ExplorerJourney::TearDown();
    }

    // Selects folder 3 of the kind, then File > New > entry with the user's
    // steps in the wizard (the result is the wizard's).
    void NewFromMenu(uint8_t kind, const char* table, const QString& entry,
                     const std::function<void(kivtest::WizardDriver&)>& steps)
    {
        // The folder is written straight to the database, so the tree has to load its folders
        // again before folder 3 can be selected. For "sample" the table is kiv_sample_groups.
        Sql(QStringLiteral("INSERT INTO kiv_%1_groups VALUES (3, 'Quarry')").arg(QLatin1String(table)));
        tree->FillFolders(ds, kind);
        tree->SelectNode(ds, kind, 3);
        NodeKey node;
        ASSERT_TRUE(tree->GetSelection(&node));
        // Proves that the folder itself is selected; later checks of the group id 3 rest on it.
        ASSERT_EQ(node.Folder(), 3);
        // Brings the menu's enabled state up to date with the new selection, which the isEnabled
        // check below depends on.
        frame->UpdateActions();
        // Takes the place of the dialog's own event loop: it starts the wizard, plays the steps
        // and returns the wizard's result to the code that opened it. The old handler is kept for
        // TearDown.
        previous = CDialogRunner::SetHandler([&](QDialog& dialog) {
            // The cast to a reference throws if some other dialog opens, so the steps cannot run
            // on the wrong one.
            auto& sheet = dynamic_cast<CWizardSheet&>(dialog);
            kivtest::WizardDriver user(sheet);
            user.Start();
            steps(user);
            return sheet.result();
        });
        QAction* action = nullptr;
        // The text is compared with its mnemonic, so the entry must be given as "&Sample...",
        // ampersand included.
        for (QAction* a : frame->findChild<QMenu*>("menuFileNew")->actions())
            if (a->text() == entry)
                action = a;
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << tree->CanLaunch(kind) << app->GetDataSources().IsConnected(ds);
        // The handler runs within this call, so the wizard has been finished or cancelled when it
        // returns.
        action->trigger();
    }
    // Gives the first visible editor among the top-level windows, or null when there is none. The
    // tests open one editor at a time, so the first is the one meant.
    CEditItemFrame* Editor() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<CEditItemFrame*>(w); editor && editor->isVisible())
                return editor;
        return nullptr;
    }
    // Runs a query that yields one value. A failed query is reported as a test failure, and the
    // value left in the variant is still returned.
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
            // An empty list means the page is passed without adding anything, so a caller needs
            // one entry for each list page, even for those it does not use.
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
        // The second list adds two sieves and the third one fluid; the first and last pages are
        // passed as they are. This decides how many mass pages follow.
        ThroughLists(user, { {}, { 0, 1 }, { 0 }, {} }, QStringLiteral("Road base"));
        user.Next(); // masses
        user.Type("initialMassEdit", QStringLiteral("1234.56"));
        user.Next();
        user.Type("fluidMassEdit", QStringLiteral("34.56"));
        user.Next();
        user.Type("massRetainedEdit", QStringLiteral("300"));
        // The percentage is of the dry mass: 1234.56 less 34.56 of fluid leaves 1200, and 300 of
        // that is 25 %.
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
    // Finishing the wizard opens the sample without storing it; the row appears only after the
    // save command below.
    EXPECT_TRUE(sample->IsNew());
    EXPECT_EQ(sample->GetName(), QStringLiteral("Road base"));
    EXPECT_EQ(sample->GetGroupId(), 3);
    // Masses as typed, not as a 32-bit float holds them.
    EXPECT_EQ(sample->GetGrossMass(), 1234.56);
    EXPECT_EQ(sample->GetFluidMass(0), 34.56);
    EXPECT_DOUBLE_EQ(sample->GetFractionRetained(0), 0.25);
    // Of the 1200, 300 and 600 stay on the two sieves, so 300 passes the second: 0.25.
    EXPECT_DOUBLE_EQ(sample->GetFractionPassing(1), 0.25);
    EXPECT_FALSE(sample->IsPresieved());

    editor->Commands().Execute(ID_FILE_SAVE_ITEM);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Road base'"), 1);
    EXPECT_EQ(Real("SELECT gross_wt FROM kiv_samples WHERE sample_name = 'Road base'"), 1234.56);
    // Saving also links the sample to the folder that was selected when the wizard began.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_sample_group_samples WHERE group_id = 3"), 1);
    // The sum of both sieves, 300 and 600, shows that each was stored with its own mass.
    EXPECT_EQ(Real("SELECT SUM(mass_retained) FROM kiv_sample_sieves"), 900.0);
    EXPECT_EQ(Real("SELECT mass FROM kiv_sample_others"), 34.56);
}

// The fluid page shown again shows the masses typed before, and a remaining
// mass typed there gives the fluid's mass.
TEST_F(WizardJourneyTest, TheFluidPageShownAgainShowsTheMassesTypedBefore)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        // Two fluids make the fluid page come twice in a row, so Next from the first one stays on
        // the same page id.
        ThroughLists(user, { {}, { 0, 1 }, { 0, 1 }, {} }, QStringLiteral("Twice"));
        user.Next(); // masses
        user.Type("initialMassEdit", QStringLiteral("1000"));
        ASSERT_EQ(user.Next(), CWizNewSample::DEMOther);
        user.Type("fluidMassEdit", QStringLiteral("100"));
        ASSERT_EQ(user.Next(), CWizNewSample::DEMOther);
        user.Type("fluidMassEdit", QStringLiteral("50"));
        ASSERT_EQ(user.Next(), CWizNewSample::DEMSieve);
        ASSERT_EQ(user.Back(), CWizNewSample::DEMOther);
        // The second fluid starts from what the first left: 1000 less 100 is 900, and less its own
        // 50 leaves 850.
        EXPECT_EQ(user.Find<QLineEdit>("massBeforeEdit")->text(), QStringLiteral("900"));
        EXPECT_EQ(user.Find<QLineEdit>("fluidMassEdit")->text(), QStringLiteral("50"));
        EXPECT_EQ(user.Find<QLineEdit>("massRemainingEdit")->text(), QStringLiteral("850"));
        // Shown again, the page takes what the user types in place of the mass.
        auto* fluid = user.Find<QLineEdit>("fluidMassEdit");
        EXPECT_EQ(QApplication::focusWidget(), fluid);
        EXPECT_EQ(fluid->selectedText(), fluid->text());
        // The radio button chooses which of the two masses is typed and which is worked out.
        user.Click("massRemainingRadio");
        user.Type("massRemainingEdit", QStringLiteral("860"));
        // The fluid's mass follows from the remaining one: 900 less 860 is 40.
        EXPECT_EQ(user.Find<QLineEdit>("fluidMassEdit")->text(), QStringLiteral("40"));
        ASSERT_EQ(user.Next(), CWizNewSample::DEMSieve);
        // Passes the sieve pages without typing, as this test is about the fluids only.
        while (user.Id() != CWizNewSample::Last)
            user.Next();
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->Commands().Execute(ID_FILE_SAVE_ITEM);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_sample_others"), 2);
    EXPECT_EQ(Real("SELECT mass FROM kiv_sample_others WHERE item_order = 0"), 100.0);
    // The 40 worked out from the remaining mass has replaced the 50 typed first, while the first
    // fluid keeps its 100.
    EXPECT_EQ(Real("SELECT mass FROM kiv_sample_others WHERE item_order = 1"), 40.0);
    EXPECT_EQ(Real("SELECT gross_wt FROM kiv_samples"), 1000.0);
}

const QString kEnterNumber = QStringLiteral("Please enter a number.");
const QString kFluidsExceed = QStringLiteral(
    "The total mass of fluids in this sample exceeds the initial mass.\nPlease go back and reduce the mass of one "
    "or more fluids, or increase the initial mass value.");

// What a sample holds, to compare it with what it held before.
struct Masses
{
    double gross = 0.0;
    std::vector<double> fluids;
    std::vector<double> retained;

    // Copies the values, so the snapshot stays as it was while the wizard goes on changing the
    // sample.
    explicit Masses(CSample& sample)
        : gross(sample.GetGrossMass())
    {
        for (int i = 0; i < sample.GetFluidCount(); ++i)
            fluids.push_back(sample.GetFluidMass(i));
        for (int i = 0; i < sample.GetSieveCount(); ++i)
            retained.push_back(sample.GetMassRetained(i));
    }
    // Compares exactly, and the lengths of the lists as well. A NaN equals nothing, itself
    // included, so a sample holding one cannot match.
    bool operator==(const Masses&) const = default;
};

// GoogleTest finds this by its name and prints the masses when a comparison fails.
void PrintTo(const Masses& m, std::ostream* os)
{
    *os << "gross " << m.gross << ", fluids";
    for (double mass : m.fluids)
        *os << ' ' << mass;
    *os << ", retained";
    for (double mass : m.retained)
        *os << ' ' << mass;
}

// One entry on one page of a road: what the user types there, and the
// refusal it gets.
struct BadEntry
{
    const char* name;
    // True takes the road by percentages, whose page ids start with DEP; false the one by masses,
    // with DEM.
    bool bPercentages;
    int page;
    const char* radio; // clicked on the page before typing, or null
    const char* field;
    const char* typed;
    // Must be the one message the page gives; the tests compare the whole list of messages with
    // it.
    QString message;
    bool bFocus;           // the refusal puts the user back into the field
    const char* corrected; // what the user types there then
};

void PrintTo(const BadEntry& entry, std::ostream* os)
{
    *os << entry.name;
}

class BadEntryJourneyTest : public WizardJourneyTest, public testing::WithParamInterface<BadEntry>
{
protected:
    // Through the lists and the pages before the entry's page with good
    // values, onto that page with its radio clicked.
    static void ToThePage(kivtest::WizardDriver& user, const BadEntry& c)
    {
        // Two sieves and one fluid, so either road has a fluid page and two sieve pages.
        ThroughLists(user, { {}, { 0, 1 }, { 0 }, {} }, QStringLiteral("Bad"));
        // Masses are the wizard's own choice, so only the other road needs a click.
        if (c.bPercentages)
            user.Click("percentagesRadio");
        user.Next();
        // The good values typed on the pages before.
        const auto good = [](int page) {
            switch (page) {
            case CWizNewSample::DEMGross:
                return std::pair("initialMassEdit", "1000");
            case CWizNewSample::DEMOther:
                return std::pair("fluidMassEdit", "100");
            case CWizNewSample::DEMSieve:
                return std::pair("massRetainedEdit", "300");
            case CWizNewSample::DEPOther:
                return std::pair("percentageEdit", "20");
            // The remaining page is the sieve page by percentages.
            default:
                return std::pair("percRetainedEdit", "15");
            }
        };
        // Goes on until the wanted page shows. The limit ends the loop if a page refuses its value
        // and the id stops changing; the ASSERT below then reports it.
        for (int steps = 0; user.Id() != c.page && steps < 4; ++steps) {
            const auto [field, text] = good(user.Id());
            user.Type(field, QString::fromLatin1(text));
            user.Next();
        }
        ASSERT_EQ(user.Id(), c.page);
        if (c.radio)
            user.Click(c.radio);
    }
    // On the entry's page, the user's steps; then back to the name page,
    // "Close the wizard and show me the sample.", Finish: the editor's
    // sample holds what the wizard's held on arriving at the page.
    void FromThePageToTheSample(const std::function<void(kivtest::WizardDriver&)>& steps)
    {
        // Empty until the wizard has reached the page, so the check after the wizard can tell an
        // early stop from a real snapshot.
        std::optional<Masses> before;
        NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [&](kivtest::WizardDriver& user) {
            ToThePage(user, GetParam());
            if (HasFatalFailure())
                return;
            // Taken after the good values of the earlier pages and before the entry, so only what
            // the entry changes can make a difference.
            before.emplace(*static_cast<CSample*>(user.Item()));
            steps(user);
            if (HasFatalFailure())
                return;
            // Goes back page by page, with a limit so that a page that does not let go cannot hang
            // the test.
            for (int back = 0; user.Id() != CWizNewSample::InitialDetails && back < 6; ++back)
                user.Back();
            ASSERT_EQ(user.Id(), CWizNewSample::InitialDetails);
            // This choice skips the mass pages: Next leads straight to the last page, with no
            // chance to correct the sample on the way.
            user.Click("closeWizardRadio");
            ASSERT_EQ(user.Next(), CWizNewSample::Last);
            user.Finish();
        });
        ASSERT_TRUE(before.has_value());
        CEditItemFrame* editor = Editor();
        ASSERT_NE(editor, nullptr);
        auto* sample = dynamic_cast<CSample*>(editor->GetItem());
        ASSERT_NE(sample, nullptr);
        // The comparison is with the editor's sample, so it covers what the wizard hands over and
        // not only what its pages show.
        EXPECT_EQ(Masses(*sample), *before);
    }
};

// A value that is no finite number, or whose results are not, is refused on
// its page with the page's message; corrected, the sample is stored with
// nothing but numbers.
TEST_P(BadEntryJourneyTest, IsRefusedOnItsPageAndNothingInfiniteIsStored)
{
    const BadEntry& c = GetParam();
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [&](kivtest::WizardDriver& user) {
        ToThePage(user, c);
        if (HasFatalFailure())
            return;
        // Drops what earlier pages may have said, so the list holds the refusal of this entry
        // alone.
        prompter->messages.clear();
        auto* field = user.Find<QLineEdit>(c.field);
        kivtest::Type(field, QString::fromLatin1(c.typed));
        ASSERT_EQ(user.Next(), c.page) << "a refusal keeps the page";
        ASSERT_EQ(prompter->messages, QStringList{ c.message });
        if (c.bFocus) {
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        // The corrected value goes into the same field, over the refused text.
        kivtest::Type(field, QString::fromLatin1(c.corrected));
        // Passes the pages after the corrected one as they come, up to the last page. The limit
        // stops the loop if one of them refuses.
        for (int steps = 0; user.Id() != CWizNewSample::Last && steps < 4; ++steps)
            user.Next();
        ASSERT_EQ(user.Id(), CWizNewSample::Last) << prompter->messages.join('\n').toStdString();
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    auto* sample = dynamic_cast<CSample*>(editor->GetItem());
    ASSERT_NE(sample, nullptr);
    // Checked before saving, so a bad value is found in the sample itself and not only in its
    // rows.
    EXPECT_TRUE(sample->HasFiniteValues());
    editor->Commands().Execute(ID_FILE_SAVE_ITEM);
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples"), 1);
    // The range takes in what the fields accept, up to about 3.4e38, but no infinity, and a NULL
    // does not match it either. The counts must therefore equal the number of rows: one sample,
    // one fluid, two sieves.
    const QString finite = QStringLiteral(" BETWEEN -1e300 AND 1e300");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples WHERE gross_wt" + finite), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_sample_others WHERE mass" + finite), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_sample_sieves WHERE mass_retained" + finite), 2);
}

using W = CWizNewSample;
const QString kGrossNotPositive = QStringLiteral("The initial weight must be a positive value.");
const QString kFluidNegative = QStringLiteral("The mass of the fluid must be positive or zero.");
const QString kRetainedNegative = QStringLiteral("Mass retained must be positive or zero.");
const QString kShareNegative = QStringLiteral("The percentage of the fluid must be positive or zero.");
// A number beyond what the pages' fields take, told with their range (a
// float's, to six digits in the user's locale: "3.40282e+38").
const QString kOutOfRange = QStringLiteral("Please enter a number between %1 and %2.")
                                .arg(QLocale().toString(-3.40282e38, 'g', 6), QLocale().toString(3.40282e38, 'g', 6));
const QString kTotalTooHigh = QStringLiteral(
    "The total percentage specified so far is greater than or equal to 100%.\nWhen expressing fluid percentages "
    "as a percentage of the total sample mass, the total percentage must be less than 100%.\nPlease go back and "
    "reduce the percentage of one or more fluids in this sample.");

// A value refused as no number never stays in the sample: the page holds
// what it held before the entry. Back and Next show the page again as it was, with no
// message, and the wizard closed from its name page gives the sample as it
// was before the entry.
TEST_P(BadEntryJourneyTest, LeavesThePageAndTheSampleAsBeforeTheEntry)
{
    const BadEntry& c = GetParam();
    FromThePageToTheSample([&](kivtest::WizardDriver& user) {
        auto* field = user.Find<QLineEdit>(c.field);
        // What the page showed on arrival, to compare with what it shows after the refused entry.
        const QString shown = field->text();
        prompter->messages.clear();
        kivtest::Type(field, QString::fromLatin1(c.typed));
        ASSERT_EQ(user.Next(), c.page) << "a refusal keeps the page";
        ASSERT_EQ(prompter->messages, QStringList{ c.message });
        prompter->messages.clear();
        // Back must work with the refused text still in the field; coming forward again fills the
        // page anew from the sample.
        ASSERT_NE(user.Back(), c.page);
        ASSERT_EQ(user.Next(), c.page);
        // A message here would mean that something of the refused value had been kept.
        EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join('\n').toStdString();
        // A total of 100 % or more is refused with the share kept: the page
        // counts it in the total until it is changed.
        if (c.message != kTotalTooHigh) {
            EXPECT_EQ(user.Find<QLineEdit>(c.field)->text(), shown);
        }
    });
}

// Typed and left by Back, without Next, a value whose sums would be no
// numbers (the sieve pages take what is typed at once) is not in the sample
// either.
TEST_P(BadEntryJourneyTest, LeftByBackLeavesTheSampleAsBeforeTheEntry)
{
    const BadEntry& c = GetParam();
    FromThePageToTheSample([&](kivtest::WizardDriver& user) {
        // Next is not pressed, so the page's check on leaving forward does not run; only what the
        // page does while typing or on Back can alter the sample.
        kivtest::Type(user.Find<QLineEdit>(c.field), QString::fromLatin1(c.typed));
        ASSERT_NE(user.Back(), c.page);
    });
}

// 1e308 fits a double but lies beyond the fields' range, as does 3.5e38 just above its end of
// 3.40282e38, so both are told the range. "inf" and "nan" are told to enter a number. A share of
// 1e16 is within the range and is refused for its result, with the message about fluids. The
// corrections agree with the good values: 900 remaining of 1000 is 100 of fluid, and 85 passing is
// 15 retained.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntryJourneyTest,
    testing::Values(
        BadEntry{ "InitialMassHuge", false, W::DEMGross, nullptr, "initialMassEdit", "1e308", kOutOfRange, true, "1000" },
        BadEntry{ "InitialMassMinusHuge", false, W::DEMGross, nullptr, "initialMassEdit", "-1e308", kOutOfRange, true, "1000" },
        BadEntry{ "InitialMassJustBeyond", false, W::DEMGross, nullptr, "initialMassEdit", "3.5e38", kOutOfRange, true, "1000" },
        BadEntry{ "InitialMassInf", false, W::DEMGross, nullptr, "initialMassEdit", "inf", kEnterNumber, true, "1000" },
        BadEntry{ "InitialMassNaN", false, W::DEMGross, nullptr, "initialMassEdit", "nan", kEnterNumber, true, "1000" },
        BadEntry{ "FluidMassHuge", false, W::DEMOther, nullptr, "fluidMassEdit", "1e308", kOutOfRange, true, "100" },
        BadEntry{ "FluidMassMinusHuge", false, W::DEMOther, nullptr, "fluidMassEdit", "-1e308", kOutOfRange, true, "100" },
        BadEntry{ "FluidMassInf", false, W::DEMOther, nullptr, "fluidMassEdit", "inf", kEnterNumber, true, "100" },
        BadEntry{ "FluidMassNaN", false, W::DEMOther, nullptr, "fluidMassEdit", "nan", kEnterNumber, true, "100" },
        BadEntry{ "RemainingMinusHuge", false, W::DEMOther, "massRemainingRadio", "massRemainingEdit", "-1e308", kOutOfRange, true, "900" },
        BadEntry{ "RemainingHuge", false, W::DEMOther, "massRemainingRadio", "massRemainingEdit", "1e308", kOutOfRange, true, "900" },
        BadEntry{ "MassRetainedHuge", false, W::DEMSieve, nullptr, "massRetainedEdit", "1e308", kOutOfRange, true, "300" },
        BadEntry{ "MassRetainedMinusHuge", false, W::DEMSieve, nullptr, "massRetainedEdit", "-1e308", kOutOfRange, true, "300" },
        BadEntry{ "MassRetainedInf", false, W::DEMSieve, nullptr, "massRetainedEdit", "inf", kEnterNumber, true, "300" },
        BadEntry{ "MassRetainedNaN", false, W::DEMSieve, nullptr, "massRetainedEdit", "nan", kEnterNumber, true, "300" },
        BadEntry{ "ShareOfSolidsHuge", true, W::DEPOther, "ofSolidsRadio", "percentageEdit", "1e308", kOutOfRange, true, "20" },
        BadEntry{ "ShareOfSolidsLeavingNoSolids", true, W::DEPOther, "ofSolidsRadio", "percentageEdit", "1e16", kFluidsExceed, true, "20" },
        BadEntry{ "ShareMinusHuge", true, W::DEPOther, "ofSolidsRadio", "percentageEdit", "-1e308", kOutOfRange, true, "20" },
        BadEntry{ "ShareInf", true, W::DEPOther, "ofSolidsRadio", "percentageEdit", "inf", kEnterNumber, true, "20" },
        BadEntry{ "ShareNaN", true, W::DEPOther, nullptr, "percentageEdit", "nan", kEnterNumber, true, "20" },
        BadEntry{ "ShareOfTotalHuge", true, W::DEPOther, nullptr, "percentageEdit", "1e308", kOutOfRange, true, "20" },
        BadEntry{ "RetainedHuge", true, W::DEPSieve, nullptr, "percRetainedEdit", "1e308", kOutOfRange, true, "15" },
        BadEntry{ "RetainedMinusHuge", true, W::DEPSieve, nullptr, "percRetainedEdit", "-1e308", kOutOfRange, true, "15" },
        BadEntry{ "RetainedInf", true, W::DEPSieve, nullptr, "percRetainedEdit", "inf", kEnterNumber, true, "15" },
        BadEntry{ "RetainedNaN", true, W::DEPSieve, nullptr, "percRetainedEdit", "nan", kEnterNumber, true, "15" },
        BadEntry{ "PassingHuge", true, W::DEPSieve, "passingRadio", "percPassingEdit", "1e308", kOutOfRange, true, "85" },
        BadEntry{ "PassingMinusHuge", true, W::DEPSieve, "passingRadio", "percPassingEdit", "-1e308", kOutOfRange, true, "85" }),
    [](const testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

TEST_F(WizardJourneyTest, SampleByPercentagesOpensPresieved)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        // No fluid is added, so after the choice of percentages the wizard goes straight to the
        // two sieve pages.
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
    // A sample entered by percentages is marked as presieved, unlike the one entered by masses.
    EXPECT_TRUE(sample->IsPresieved());
    EXPECT_NEAR(sample->GetFractionRetained(0), 0.15, 1e-12);
    // What passes the second sieve is the rest: 100 less 15 less 80 is 5 %. The tolerance allows
    // for rounding in the subtraction.
    EXPECT_NEAR(sample->GetFractionPassing(1), 0.05, 1e-12);
}

TEST_F(WizardJourneyTest, MixOfThreeSamplesOpensAtAThirdEach)
{
    // The samples must be in the database before the wizard opens, as its first list offers them
    // for the mix.
    for (int id : { 11, 12, 13 })
        Sql(QStringLiteral("INSERT INTO kiv_samples VALUES (%1, 'S%1', 1000.0, 0.0, 'N')").arg(id));
    NewFromMenu(KindMix, "mix", QStringLiteral("&Mix..."), [](kivtest::WizardDriver& user) {
        // The first list adds all three samples; the other five pages are passed empty. No
        // proportion is typed on the way.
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
    // The wizard shares the mix out equally; a third has no exact binary value, hence the
    // tolerance.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(mix->GetProportion(i), 1.0 / 3.0, 1e-12);
}

TEST_F(WizardJourneyTest, SpecificationOpensWithoutLimits)
{
    NewFromMenu(KindSpec, "spec", QStringLiteral("S&pecification..."), [](kivtest::WizardDriver& user) {
        // Two sieves and one fluid are added, and no limit is typed for either.
        ThroughLists(user, { { 0, 1 }, { 0 }, {} }, QStringLiteral("Type 1"));
        user.Finish();
    });
    CEditItemFrame* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // A specification's editor has its own size, smaller than the 800 by 600 of samples and mixes.
    // SetUp removes stored sizes so that this one shows.
    EXPECT_EQ(editor->size(), QSize(600, 400));
    auto* spec = dynamic_cast<CSpec*>(editor->GetItem());
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetGroupId(), 3);
    EXPECT_EQ(spec->GetSieves().GetSize(), 2);
    EXPECT_EQ(spec->GetFluids().GetSize(), 1);
    EXPECT_EQ(spec->GetFluidSpecType(0), CSpec::PercentOfSolids);
    // The fluid starts with the widest range, 0 to 1 as a fraction of the solids, so 0 to 100 %.
    EXPECT_EQ(spec->GetFluidMax(0), 1.0);
    EXPECT_EQ(spec->GetFluidMin(0), 0.0);
}

TEST_F(WizardJourneyTest, CancelOpensNothing)
{
    NewFromMenu(KindSample, "sample", QStringLiteral("&Sample..."), [](kivtest::WizardDriver& user) {
        ThroughLists(user, { {}, { 0, 1 }, { 0 }, {} }, QStringLiteral("Dropped"));
        // Cancelled only after sieves, fluid and name were given, so there is something that could
        // wrongly be kept.
        user.Cancel();
    });
    EXPECT_EQ(list->GetEditorCount(), 0);
    // No editor alone would not prove it: the table is checked too, to show that nothing was
    // written on the way.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kiv_samples"), 0);
}

} // namespace
