#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/wizards/DataEntryStart.h"

#include <QApplication>
#include <QLocale>
#include <functional>

namespace {

using kivtest::WizardDriver;

// An entry a data-entry page refuses at Next: on the first data-entry page
// of its road, with these fluids, run types and clicks up to the refused
// Next and gives the field that was refused.
struct Refusal
{
    const char* name;
    int fluids;
    bool bPercentages;
    std::function<QLineEdit*(WizardDriver& user)> refuse;
    QString message;
};

// Types into a field of the page and presses Next, which refuses it.
std::function<QLineEdit*(WizardDriver&)> TypeAndNext(const char* field, const char* text, int nextsBefore = 0,
                                                     const char* radio = nullptr)
{
    return [=](WizardDriver& user) {
        for (int i = 0; i < nextsBefore; ++i)
            user.Next();
        if (radio)
            user.Click(radio);
        const int page = user.Id();
        user.Type(field, QString::fromLatin1(text));
        EXPECT_EQ(user.Next(), page) << "the page stays";
        return user.Find<QLineEdit>(field);
    };
}

const char* const kTotalTooHigh =
    "The total percentage specified so far is greater than or equal to 100%.\nWhen expressing fluid percentages "
    "as a percentage of the total sample mass, the total percentage must be less than 100%.\nPlease go back and "
    "reduce the percentage of one or more fluids in this sample.";

// The range the pages' fields take, a float's, to six digits in the
// user's locale.
const QString kBeyondTheField =
    QStringLiteral("Please enter a number between %1 and %2.")
        .arg(QLocale().toString(-3.40282e38, 'g', 6), QLocale().toString(3.40282e38, 'g', 6));

const Refusal kRefusals[] = {
    { "an initial mass of 0", 0, false, TypeAndNext("initialMassEdit", "0"),
      "The initial weight must be a positive value." },
    { "a negative initial mass", 0, false, TypeAndNext("initialMassEdit", "-5"),
      "The initial weight must be a positive value." },
    { "an initial mass that is no number", 0, false, TypeAndNext("initialMassEdit", "abc"),
      "Please enter a number." },
    { "a negative fluid mass", 1, false, TypeAndNext("fluidMassEdit", "-5", 1),
      "The mass of the fluid must be positive or zero." },
    { "a remaining mass above the mass before the fluid", 1, false,
      TypeAndNext("massRemainingEdit", "1200", 1, "massRemainingRadio"),
      "The mass of the fluid must be positive or zero." },
    { "fluids reaching the initial mass", 1, false, TypeAndNext("fluidMassEdit", "1000", 1),
      "The total mass of fluids in this sample exceeds the initial mass.\nPlease go back and reduce the mass of "
      "one or more fluids, or increase the initial mass value." },
    { "a fluid mass that is no number", 1, false, TypeAndNext("fluidMassEdit", "x", 1), "Please enter a number." },
    { "a fluid mass too large for the field", 1, false, TypeAndNext("fluidMassEdit", "1e308", 1), kBeyondTheField },
    { "a remaining mass too large for the field", 1, false,
      TypeAndNext("massRemainingEdit", "-1e39", 1, "massRemainingRadio"), kBeyondTheField },
    { "an initial mass too large for the field", 0, false, TypeAndNext("initialMassEdit", "1e308"), kBeyondTheField },
    { "a negative mass retained", 0, false, TypeAndNext("massRetainedEdit", "-5", 1),
      "Mass retained must be positive or zero." },
    { "a mass retained that is no number", 0, false, TypeAndNext("massRetainedEdit", "x", 1),
      "Please enter a number." },
    { "a negative fluid percentage", 1, true, TypeAndNext("percentageEdit", "-5"),
      "The percentage of the fluid must be positive or zero." },
    { "fluid percentages of the total reaching 100", 1, true, TypeAndNext("percentageEdit", "100"), kTotalTooHigh },
    { "a fluid percentage that is no number", 1, true, TypeAndNext("percentageEdit", "x"), "Please enter a number." },
    { "a fluid percentage too large for the field", 1, true, TypeAndNext("percentageEdit", "1e308"), kBeyondTheField },
    { "a percentage retained too large for the field", 0, true, TypeAndNext("percRetainedEdit", "1e308"),
      kBeyondTheField },
    { "a negative percentage retained", 0, true, TypeAndNext("percRetainedEdit", "-5"),
      "Percentage retained must be positive or zero." },
    { "a percentage passing above the sieve above", 0, true,
      TypeAndNext("percPassingEdit", "120", 0, "passingRadio"), "Percentage retained must be positive or zero." },
};

class RefusedEntryTest : public kivtest::ReferenceDatabaseTest
{
};

// After every refusal of a page's field, sign, range or no number alike, the
// user is back in that field with its whole text selected: the digits typed
// next replace what was refused.
TEST_P(RefusedEntryTest, LeavesTheFieldSelected)
{
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        CWizNewSample wizard;
        WizardDriver user(wizard);
        kivtest::StartDataEntry(wizard, user, ds, refusal.fluids, refusal.bPercentages);
        prompter.messages.clear();
        QLineEdit* field = refusal.refuse(user);
        EXPECT_EQ(prompter.messages, QStringList{ refusal.message });
        EXPECT_EQ(QApplication::focusWidget(), field);
        kivtest::StrikeDigits("500");
        EXPECT_EQ(field->text(), QStringLiteral("500"));
    }
}

// A sieve's percentage typed as "12abc" on the page by percentages: the
// sample takes 12 while it is typed, as the C library reads it, but Next
// refuses the text as no number. That sieve then holds and shows the value
// from before: after Back and Next on the page, and in the sample the
// wizard gives when closed from its name page.
TEST_P(RefusedEntryTest, APrefixNumberRefusedOnTheSievePageLeavesTheSieveAsBefore)
{
    const struct
    {
        const char* field;
        const char* radio; // the way of entry clicked first, or null
    } cases[] = { { "percRetainedEdit", nullptr }, { "percPassingEdit", "passingRadio" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        CWizNewSample wizard;
        WizardDriver user(wizard);
        CSample& sample = kivtest::StartDataEntry(wizard, user, ds, 0, true);
        ASSERT_EQ(user.Id(), CWizNewSample::DEPSieve);
        user.Type("percRetainedEdit", QStringLiteral("15"));
        ASSERT_EQ(user.Next(), CWizNewSample::DEPSieve) << "on to the second sieve";
        if (c.radio)
            user.Click(c.radio);
        const double before = sample.GetMassRetained(1);
        const QString shown = user.Find<QLineEdit>(c.field)->text();
        prompter.messages.clear();
        user.Type(c.field, QStringLiteral("12abc"));
        EXPECT_NE(sample.GetMassRetained(1), before) << "the typing is taken at once";
        EXPECT_EQ(user.Next(), CWizNewSample::DEPSieve);
        EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please enter a number.") });
        EXPECT_EQ(sample.GetMassRetained(1), before);
        user.Back();
        ASSERT_EQ(user.Next(), CWizNewSample::DEPSieve);
        EXPECT_EQ(user.Find<QLineEdit>(c.field)->text(), shown) << "the second sieve shown again";
        for (int backs = 0; user.Id() != CWizNewSample::InitialDetails && backs < 4; ++backs)
            user.Back();
        ASSERT_EQ(user.Id(), CWizNewSample::InitialDetails);
        user.Click("closeWizardRadio");
        ASSERT_EQ(user.Next(), CWizNewSample::Last);
        user.Finish();
        EXPECT_EQ(sample.GetMassRetained(0), 150.0);
        EXPECT_EQ(sample.GetMassRetained(1), before);
        EXPECT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, RefusedEntryTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
