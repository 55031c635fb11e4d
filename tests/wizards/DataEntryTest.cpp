/*
 * Checks the data-entry pages of the sample wizard against values worked out by hand, on the road
 * by percentages and on the road by masses. A table of entries holds the cases; the one test makes
 * a new wizard for each, lets StartDataEntry bring it to its first data-entry page and hands over
 * to the entry's function. That function types and clicks through the driver, then compares the
 * fields shown, the sample itself and the messages the prompter recorded. Several checks read the
 * sample before Next, because typing already changes it.
 */
#include "model/CSample.h"
#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/wizards/DataEntryStart.h"
#include "tests/wizards/WizardDriver.h"
#include "wizards/CWizNewSample.h"

#include <QCheckBox>
#include <QRadioButton>
#include <functional>

namespace {

using Page = CWizNewSample::Page;
using kivtest::WizardDriver;

// A sample with these fluids (stored fluids 1, 2, 3...) and sieves, on its
// first data-entry page of the chosen road; run types, clicks and checks.
struct Entry
{
    const char* name;
    int fluids;
    bool bPercentages;
    std::function<void(WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter)> run;
};

// Gives the ids in the sample's own order, unsorted, because the skipping case checks that very
// order.
QList<int32_t> FluidIds(CSample& sample)
{
    QList<int32_t> ids;
    for (int i = 0; i < sample.GetFluidCount(); ++i)
        ids << sample.GetFluid(i)->GetId();
    return ids;
}

const QString kTotalTooHigh = QStringLiteral(
    "The total percentage specified so far is greater than or equal to 100%.\nWhen expressing fluid percentages "
    "as a percentage of the total sample mass, the total percentage must be less than 100%.\nPlease go back and "
    "reduce the percentage of one or more fluids in this sample.");

// Where an entry starts depends on its numbers: the road by masses opens on DEMGross, the road by
// percentages on DEPOther when there are fluids and on DEPSieve when there are none.
const Entry kEntries[] = {
    { "20 % of the total", 1, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Type("percentageEdit", QStringLiteral("20"));
          EXPECT_EQ(user.Next(), Page::DEPSieve);
          // The dry mass stays 1000, so a fluid that is 20 % of the total weighs 1000 * 0.2 / (1 -
          // 0.2) = 250, and the gross mass becomes 1250.
          EXPECT_DOUBLE_EQ(sample.GetFluidMass(0), 250.0);
          EXPECT_DOUBLE_EQ(sample.GetGrossMass(), 1250.0);
          EXPECT_DOUBLE_EQ(sample.GetDryMass(), 1000.0);
      } },
    { "20 % of the solids", 1, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Click("ofSolidsRadio");
          user.Type("percentageEdit", QStringLiteral("20"));
          EXPECT_EQ(user.Next(), Page::DEPSieve);
          // Measured against the solids, the same 20 % is 1000 * 0.2 = 200 on top of the dry 1000.
          EXPECT_DOUBLE_EQ(sample.GetFluidMass(0), 200.0);
          EXPECT_DOUBLE_EQ(sample.GetGrossMass(), 1200.0);
          EXPECT_TRUE(prompter.messages.isEmpty()) << "no question on the first fluid";
      } },
    { "15 % retained", 0, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Type("percRetainedEdit", QStringLiteral("15"));
          // The mass is in the sample before Next: 15 % of 1000 is 150, and the passing field
          // follows with 100 - 15 = 85.
          EXPECT_DOUBLE_EQ(sample.GetMassRetained(0), 150.0);
          EXPECT_EQ(user.Find<QLineEdit>("percPassingEdit")->text(), QStringLiteral("85"));
          // Both sieves use the same page id, so a Next that succeeds on the first sieve also
          // answers DEPSieve, now for the second.
          EXPECT_EQ(user.Next(), Page::DEPSieve);
          EXPECT_DOUBLE_EQ(sample.GetMassRetained(0), 150.0);
      } },
    { "85 % passing the first sieve", 0, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Click("passingRadio");
          EXPECT_FALSE(user.Find<QLineEdit>("percRetainedEdit")->isEnabled());
          user.Type("percPassingEdit", QStringLiteral("85"));
          // Here the retained mass is derived from the passing, (100 - 85) % of 1000, so the
          // comparison leaves 1e-9 for rounding.
          EXPECT_NEAR(sample.GetMassRetained(0), 150.0, 1e-9);
          EXPECT_EQ(user.Find<QLineEdit>("percRetainedEdit")->text(), QStringLiteral("15"));
          user.Next();
          EXPECT_NEAR(sample.GetMassRetained(0), 150.0, 1e-9);
      } },
    { "600 remaining of 1000 shows 400 while typing", 1, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          EXPECT_EQ(user.Next(), Page::DEMOther);
          EXPECT_EQ(user.Find<QLineEdit>("massBeforeEdit")->text(), QStringLiteral("1000"));
          user.Click("massRemainingRadio");
          EXPECT_FALSE(user.Find<QLineEdit>("fluidMassEdit")->isEnabled());
          user.Type("massRemainingEdit", QStringLiteral("6"));
          // The fluid's mass is what has gone from the 1000 before it: 1000 - 6 = 994. The next
          // Type replaces the 6, giving 1000 - 600 = 400.
          EXPECT_EQ(user.Find<QLineEdit>("fluidMassEdit")->text(), QStringLiteral("994"));
          user.Type("massRemainingEdit", QStringLiteral("600"));
          EXPECT_EQ(user.Find<QLineEdit>("fluidMassEdit")->text(), QStringLiteral("400"));
          EXPECT_EQ(user.Next(), Page::DEMSieve);
          EXPECT_DOUBLE_EQ(sample.GetFluidMass(0), 400.0);
      } },
    { "60 then 40 % of the total refused at the second fluid", 2, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Type("percentageEdit", QStringLiteral("60"));
          EXPECT_EQ(user.Next(), Page::DEPOther);
          EXPECT_TRUE(prompter.messages.isEmpty());
          // The page id is the same for both fluids, so the name shown is what proves that the
          // wizard moved on to the second.
          EXPECT_EQ(user.Find<QLineEdit>("fluidNameEdit")->text(), sample.GetFluid(1)->GetName());
          user.Type("percentageEdit", QStringLiteral("40"));
          // 60 + 40 makes 100 % of the total and leaves no share for the solids, so Next stays on
          // the second fluid.
          EXPECT_EQ(user.Next(), Page::DEPOther);
          EXPECT_EQ(prompter.messages, QStringList{ kTotalTooHigh });
          EXPECT_EQ(prompter.captions, QStringList{ QStringLiteral("Cannot Proceed") });
          EXPECT_EQ(user.Find<QLineEdit>("fluidNameEdit")->text(), sample.GetFluid(1)->GetName());
      } },
    { "skipping the first of three asks for it last", 3, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Next(); // the initial mass
          user.Click("skipCheck");
          EXPECT_EQ(user.Next(), Page::DEMOther);
          // Skipping reorders the sample itself: fluid 1 goes to the end, and GetFluid(0) is fluid
          // 2 from here on.
          EXPECT_EQ(FluidIds(sample), (QList<int32_t>{ 2, 3, 1 }));
          EXPECT_EQ(user.Find<QLineEdit>("fluidNameEdit")->text(), sample.GetFluid(0)->GetName());
          EXPECT_FALSE(user.Find<QCheckBox>("skipCheck")->isChecked());
          // Passes fluids 2 and 3 with their masses untouched, which brings the skipped fluid 1 up
          // as the last.
          user.Next();
          user.Next();
          EXPECT_EQ(user.Find<QLineEdit>("fluidNameEdit")->text(), sample.GetFluid(2)->GetName());
          EXPECT_FALSE(user.Find<QCheckBox>("skipCheck")->isEnabled()) << "the last cannot be skipped";
          EXPECT_EQ(user.Next(), Page::DEMSieve);
      } },
    { "fluids reaching the initial mass are refused but kept", 1, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Next();
          user.Type("fluidMassEdit", QStringLiteral("1000"));
          // A fluid of 1000 out of a gross mass of 1000 leaves nothing dry, so Next is refused.
          EXPECT_EQ(user.Next(), Page::DEMOther);
          EXPECT_EQ(prompter.messages.size(), 1);
          EXPECT_DOUBLE_EQ(sample.GetFluidMass(0), 1000.0);
          EXPECT_EQ(user.Back(), Page::DEMGross);
          user.Type("initialMassEdit", QStringLiteral("2000"));
          EXPECT_EQ(user.Next(), Page::DEMOther);
          EXPECT_EQ(user.Find<QLineEdit>("fluidMassEdit")->text(), QStringLiteral("1000"));
          EXPECT_EQ(user.Next(), Page::DEMSieve);
          // The refused 1000 was kept, so raising the initial mass is enough: 2000 - 1000 = 1000
          // dry.
          EXPECT_DOUBLE_EQ(sample.GetDryMass(), 1000.0);
      } },
    { "the basis question comes after the first fluid; No keeps the basis", 2, true,
      [](WizardDriver& user, CSample&, kivtest::ScriptedPrompter& prompter) {
          // While the first fluid is being entered there is no earlier percentage to convert, so
          // changing the basis to and fro asks nothing.
          user.Click("ofSolidsRadio");
          user.Click("ofTotalRadio");
          EXPECT_TRUE(prompter.messages.isEmpty());
          user.Next();
          // The answer is queued before the click because the question is asked and answered while
          // the click is handled.
          prompter.answers.push_back(CPrompter::IDNO);
          user.Click("ofSolidsRadio");
          EXPECT_EQ(prompter.messages,
                    QStringList{ QStringLiteral("This action will convert all previously entered percentages to "
                                                "'% of Solids' values also.\nContinue?") });
          EXPECT_EQ(prompter.captions, QStringList{ QStringLiteral("Confirm Change") });
          EXPECT_TRUE(user.Find<QRadioButton>("ofTotalRadio")->isChecked());
      } },
    { "a passing above the previous sieve's is refused", 0, true,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Type("percRetainedEdit", QStringLiteral("15"));
          user.Next();
          user.Click("passingRadio");
          user.Type("percPassingEdit", QStringLiteral("90"));
          // 85 % passed the first sieve, so 90 % passing the second means 85 - 90 = -5 % retained.
          EXPECT_EQ(user.Find<QLineEdit>("percRetainedEdit")->text(), QStringLiteral("-5"));
          EXPECT_EQ(user.Next(), Page::DEPSieve);
          // The page id alone cannot show the refusal, since DEPSieve serves both sieves; the
          // message does.
          EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Percentage retained must be positive or zero.") });
          // The refused value stays in the sample as typed: -5 % of 1000 is -50.
          EXPECT_NEAR(sample.GetMassRetained(1), -50.0, 1e-9);
      } },
    { "masses reach the sample as typed", 0, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Type("initialMassEdit", QStringLiteral("1234.56"));
          EXPECT_EQ(user.Next(), Page::DEMSieve);
          // EXPECT_EQ on doubles lets no rounding through, where EXPECT_DOUBLE_EQ would accept
          // neighbouring values.
          EXPECT_EQ(sample.GetGrossMass(), 1234.56);
          user.Type("massRetainedEdit", QStringLiteral("234.56"));
          EXPECT_EQ(sample.GetMassRetained(0), 234.56);
          EXPECT_EQ(user.Find<QLineEdit>("massPassingEdit")->text(), QStringLiteral("1000"));
          // 234.56 / 1234.56 is 18.99948 %, shown rounded as 18.9995.
          EXPECT_EQ(user.Find<QLineEdit>("percRetainedEdit")->text(), QStringLiteral("18.9995"));
          user.Next();
          EXPECT_EQ(sample.GetMassRetained(0), 234.56);
      } },
    { "a negative mass is the sample's while typed and refused at Next", 0, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Next();
          user.Type("massRetainedEdit", QStringLiteral("-5"));
          EXPECT_DOUBLE_EQ(sample.GetMassRetained(0), -5.0);
          EXPECT_EQ(user.Next(), Page::DEMSieve);
          EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Mass retained must be positive or zero.") });
          // The negative mass holds up Next but not Back.
          EXPECT_EQ(user.Back(), Page::DEMGross);
      } },
    { "a zero initial mass is refused", 0, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter& prompter) {
          user.Type("initialMassEdit", QStringLiteral("0"));
          EXPECT_EQ(user.Next(), Page::DEMGross);
          EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("The initial weight must be a positive value.") });
          user.Type("initialMassEdit", QStringLiteral("abc"));
          EXPECT_EQ(user.Next(), Page::DEMGross);
          EXPECT_EQ(prompter.messages.size(), 2) << "a text that is no number is refused";
          // Neither refused text reached the sample, which keeps its 1000.
          EXPECT_DOUBLE_EQ(sample.GetGrossMass(), 1000.0);
      } },
    { "percentages after a mass entered take a dry mass of 1000", 0, false,
      [](WizardDriver& user, CSample& sample, kivtest::ScriptedPrompter&) {
          user.Type("initialMassEdit", QStringLiteral("2000"));
          // Leaving the page hands the 2000 to the sample before the two steps back to the choice
          // of road.
          user.Next();
          user.Back();
          EXPECT_EQ(user.Back(), Page::DEChoose);
          user.Click("percentagesRadio");
          EXPECT_EQ(user.Next(), Page::DEPSieve);
          user.Type("percRetainedEdit", QStringLiteral("15"));
          // The 2000 must not linger as the divisor: 150 / 1000 gives 0.15, while 150 / 2000 would
          // give 0.075.
          EXPECT_NEAR(sample.GetFractionRetained(0), 0.15, 1e-12);
      } },
};

class DataEntryTest : public kivtest::ReferenceDatabaseTest
{
};

TEST_P(DataEntryTest, WorkedValuesAndRefusals)
{
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        CWizNewSample wizard;
        // Declared after the wizard it drives, so that it is destroyed first.
        WizardDriver user(wizard);
        CSample& sample = kivtest::StartDataEntry(wizard, user, ds, entry.fluids, entry.bPercentages);
        // The prompter belongs to the fixture and is shared by the entries. What the earlier
        // entries and the walk here recorded is dropped, so that an entry can compare whole lists.
        // Its queued answers are not cleared: an entry should use up those it pushes.
        prompter.messages.clear();
        prompter.captions.clear();
        entry.run(user, sample, prompter);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DataEntryTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
