/*
 * Drives the preferences sheet as a user would, by clicks and typing, and checks what reaches the
 * profile and the preference functions. A test sets the stored preferences, opens the sheet,
 * changes controls and presses OK, Apply or Cancel. The preferences outlive the fixture, so they
 * are reset on both sides of a test. Whether the Updates page has been opened matters, because a
 * page never opened writes nothing.
 */
#include "platform/CProfile.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "platform/UserPreferences.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace kivtest;

const QString kSettings = QStringLiteral("Settings");

class PrefsSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests that expect nothing to be written look for these keys' absence, so values from
        // earlier tests must go first.
        for (const char* key : { "sCurrency", "Metric", "CheckForUpdates" })
            CProfile::RemoveValue(kSettings, QLatin1String(key));
        SetUseMetricSieveNames(true);
    }
    // The preferences are global and not members of the fixture, so the values a test chose would
    // otherwise reach the tests that follow.
    void TearDown() override
    {
        SetCurrencySymbol(QString());
        SetUseMetricSieveNames(true);
        SetCheckForUpdates(1);
    }
    // The sheet is already constructed when a test body runs. Tests store their preferences first
    // and then call this, and the controls show those values.
    void Open() { ShowActive(&sheet); }
    // Call after Open, since it clicks the second tab at its place on the shown tab bar. It
    // returns void because ASSERT_TRUE requires that.
    void OpenUpdatesPage()
    {
        QTabBar* tabs = Control<QTabWidget>(&sheet, "prefsTabs")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_TRUE(Control<QWidget>(&sheet, "updatesPage")->isVisible());
    }
    QRadioButton* Radio(const char* name) { return Control<QRadioButton>(&sheet, name); }
    QLineEdit* Symbol() { return Control<QLineEdit>(&sheet, "currencyEdit"); }
    void Press(const char* button) { Click(Control<QPushButton>(&sheet, button)); }

    // Declared before the sheet so that it is in force when the sheet is constructed; it makes the
    // locale's symbol "$" on any machine. The prompter also comes first, as the sheet's
    // constructor takes it.
    LocaleScope locale{ QLocale(QLocale::English, QLocale::UnitedStates) };
    ScriptedPrompter prompter;
    CPrefsSheet sheet{ prompter };
};

TEST_F(PrefsSheetTest, OpensOnTheGeneralPage)
{
    Open();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Application Preferences"));
    auto* tabs = Control<QTabWidget>(&sheet, "prefsTabs");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Updates"));
    EXPECT_FALSE(Control<QPushButton>(&sheet, "applyButton")->isEnabled());
}

TEST_F(PrefsSheetTest, AStoredSymbolIsSelectedAndEditable)
{
    SetCurrencySymbol(QStringLiteral("CHF"));
    Open();
    EXPECT_TRUE(Radio("symbolCurrencyRadio")->isChecked());
    EXPECT_TRUE(Symbol()->isEnabled());
    EXPECT_EQ(Symbol()->text(), QStringLiteral("CHF"));
    // Ten characters are typed over "CHF", and the first six, "Fr.123", are what gets stored.
    Type(Symbol(), QStringLiteral("Fr.1234567"));
    EXPECT_TRUE(Control<QPushButton>(&sheet, "applyButton")->isEnabled());
    Press("okButton");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(CProfile::GetString(kSettings, QStringLiteral("sCurrency")), QStringLiteral("Fr.123"));
}

TEST_F(PrefsSheetTest, TheLocaleSymbolShowsAndCanBeTakenAsTheUsersOwn)
{
    Open();
    EXPECT_TRUE(Radio("localeCurrencyRadio")->isChecked());
    EXPECT_FALSE(Symbol()->isEnabled());
    EXPECT_EQ(Symbol()->text(), QStringLiteral("$"));
    // Switching the button without typing keeps the "$" shown, and OK then stores it as the user's
    // own symbol although it equals the locale's.
    Click(Radio("symbolCurrencyRadio"));
    EXPECT_TRUE(Symbol()->isEnabled());
    Press("okButton");
    EXPECT_EQ(CProfile::GetString(kSettings, QStringLiteral("sCurrency")), QStringLiteral("$"));
}

TEST_F(PrefsSheetTest, ChoosingTheLocaleStoresAnEmptySymbol)
{
    SetCurrencySymbol(QStringLiteral("CHF"));
    Open();
    Click(Radio("localeCurrencyRadio"));
    EXPECT_FALSE(Symbol()->isEnabled());
    Press("okButton");
    // An empty symbol means the locale's. Contains is asked as well, because an empty string alone
    // would not prove that the key was written.
    EXPECT_TRUE(CProfile::Contains(kSettings, QStringLiteral("sCurrency")));
    EXPECT_EQ(CProfile::GetString(kSettings, QStringLiteral("sCurrency")), QString());
    EXPECT_EQ(HasCustomCurrencySymbol(), 0);
}

TEST_F(PrefsSheetTest, MeshNamesApplyAtOnce)
{
    Open();
    EXPECT_TRUE(Radio("metricNamesRadio")->isChecked());
    Click(Radio("meshNamesRadio"));
    Press("okButton");
    // Mesh names are stored as 0, and the default of -1 shows that the key was really written.
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("Metric"), -1), 0);
    EXPECT_FALSE(UseMetricSieveNames());
}

// Rule 1 selects the occasional check, and choosing never stores 0.
TEST_F(PrefsSheetTest, UpdatesPageShowsAndWritesTheRule)
{
    SetCheckForUpdates(1);
    Open();
    OpenUpdatesPage();
    EXPECT_TRUE(Radio("occasionallyRadio")->isChecked());
    Click(Radio("neverRadio"));
    Press("okButton");
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("CheckForUpdates"), -1), 0);
}

// A rule outside 0 to 2 selects no button; confirming then stores 3, which
// also checks at every start.
TEST_F(PrefsSheetTest, AnUnknownRuleSelectsNothing)
{
    // Set before the sheet is shown, so that the page meets a value none of its buttons stands
    // for.
    SetCheckForUpdates(7);
    Open();
    OpenUpdatesPage();
    for (const char* name : { "alwaysRadio", "occasionallyRadio", "neverRadio" })
        EXPECT_FALSE(Radio(name)->isChecked()) << name;
    Press("okButton");
    // The opened page writes on OK even though no button was touched, so the 7 is replaced.
    EXPECT_EQ(GetCheckForUpdates(), 3);
}

// The counterpart of the test above: with the same rule of 7 but the Updates page left unopened,
// the value survives both Apply and OK.
TEST_F(PrefsSheetTest, APageNeverOpenedWritesNothing)
{
    SetCheckForUpdates(7);
    Open();
    Click(Radio("meshNamesRadio"));
    Press("applyButton");
    // Applying leaves no change pending, so the button is disabled again, while the new names are
    // in force before the sheet closes.
    EXPECT_FALSE(Control<QPushButton>(&sheet, "applyButton")->isEnabled());
    EXPECT_FALSE(UseMetricSieveNames());
    Press("okButton");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(GetCheckForUpdates(), 7);
}

// Changes controls on both pages, so that neither the page in front nor the one behind it may
// write on Cancel.
TEST_F(PrefsSheetTest, CancelWritesNothing)
{
    Open();
    Click(Radio("meshNamesRadio"));
    Click(Radio("symbolCurrencyRadio"));
    OpenUpdatesPage();
    Click(Radio("neverRadio"));
    Press("cancelButton");
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_TRUE(UseMetricSieveNames());
    EXPECT_FALSE(CProfile::Contains(kSettings, QStringLiteral("sCurrency")));
    EXPECT_FALSE(CProfile::Contains(kSettings, QStringLiteral("CheckForUpdates")));
}

} // namespace
