/*
 * Plays a user in the fluid dialog, typing, tabbing and clicking OK, then checks the COther it
 * gives back. The FluidCostTest cases fill the dialog through Init from an item built in memory
 * and vary the locale and the currency symbol. EditOtherDlgTest goes through Load instead, on a
 * row written just before, and confirms it untouched. The currency symbol is set outside the
 * dialog, so it outlives a test unless it is reset.
 */
#include "model/COther.h"
#include "platform/CNumberText.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "platform/UserPreferences.h"
#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace kivtest;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct CostCase
{
    const char* locale;
    const char* symbol; // stored; empty: the locale's
    const char* typed;
    double cost;
    const char* shown;  // after leaving the field
};

class FluidCostTest : public testing::TestWithParam<CostCase>
{
protected:
    // An empty symbol means the locale's own again; without this the "Fr." case would leak into
    // later tests.
    void TearDown() override { SetCurrencySymbol(QString()); }
};

// The cost reads back what the field shows, in the user's locale and with
// the user's symbol; leaving the field shows at once what was read.
TEST_P(FluidCostTest, ReadsTheTypedCost)
{
    const CostCase c = GetParam();
    // Declared before the dialog, so the locale is in force from its construction until after its
    // destruction.
    LocaleScope locale{ QLocale(QLatin1String(c.locale)) };
    SetCurrencySymbol(QString::fromUtf8(c.symbol));
    ScriptedPrompter prompter;
    CEditOtherDlg dialog(prompter);
    COther fluid(0, 0, true);
    fluid.SetName(QStringLiteral("Water"));
    // No case expects 1.0, so a text that was never read cannot pass for a result.
    fluid.SetCost(1.0);
    dialog.Init(fluid);
    ShowActive(&dialog);

    auto* cost = Control<QLineEdit>(&dialog, "costEdit");
    Type(cost, QString::fromUtf8(c.typed));
    QTest::keyClick(cost, Qt::Key_Tab);
    EXPECT_FALSE(cost->hasFocus());
    // Checked before OK is clicked, so the new text can only come from leaving the field.
    EXPECT_EQ(cost->text(), QString::fromUtf8(c.shown));
    Click(Control<QPushButton>(&dialog, "okButton"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetItem()->GetCost(), c.cost);
    EXPECT_EQ(dialog.GetItem()->GetName(), QStringLiteral("Water"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Group separators are read but not shown again: "$1,234.5" gives 1234.5 and "$1234.50". A minus
// sign is dropped, and a text without a number counts as 0 without a message. The period in "Fr."
// belongs to the symbol, not to the number.
INSTANTIATE_TEST_SUITE_P(
    Texts, FluidCostTest,
    testing::Values(CostCase{ "en_US", "", "$1,234.5", 1234.5, "$1234.50" },
                    CostCase{ "en_US", "", "-3", 3.0, "$3.00" },
                    CostCase{ "en_US", "", "", 0.0, "$0.00" },
                    CostCase{ "en_US", "", "abc", 0.0, "$0.00" },
                    CostCase{ "en_US", "Fr.", "Fr.12.50", 12.5, "Fr.12.50" },
                    CostCase{ "de_DE", "", "12,50", 12.5, "€12,50" },
                    CostCase{ "de_DE", "", "€1.234,5", 1234.5, "€1234,50" }));

TEST(EditOtherDlg, AnEmptyNameIsAccepted)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditOtherDlg dialog(prompter);
    COther fluid(0, 0, true);
    fluid.SetName(QStringLiteral("Oil"));
    dialog.Init(fluid);
    ShowActive(&dialog);
    Type(Control<QLineEdit>(&dialog, "nameEdit"), QString());
    Click(Control<QPushButton>(&dialog, "okButton"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The empty text must replace "Oil"; a fluid's name is not a required field.
    EXPECT_EQ(dialog.GetItem()->GetName(), QString());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

class EditOtherDlgTest : public ReferenceDatabaseTest
{
};

// A stored cost shown with two decimals and confirmed untouched, even after
// the user passed through the field, is kept exactly.
TEST_P(EditOtherDlgTest, AnUntouchedFluidStaysUnmodified)
{
    LocaleScope locale{ kEnglish };
    // 0.125 does not fit in two decimals, so reading the shown text back would change it.
    for (const double cost : { 12.34, 1234.56, 0.125, 0.0 }) {
        ASSERT_TRUE(db->Exec(QStringLiteral("UPDATE kiv_others SET cost = %1 WHERE others_id = 1")
                                 .arg(CDataSources::FormatSQLReal(cost))));
        CEditOtherDlg dialog(prompter);
        ASSERT_TRUE(dialog.Load(ds, 1));
        ShowActive(&dialog);
        auto* field = Control<QLineEdit>(&dialog, "costEdit");
        EXPECT_EQ(field->text(), CNumberText::Cost(QStringLiteral("$"), cost));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        Click(Control<QPushButton>(&dialog, "okButton"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << cost;
        EXPECT_FALSE(dialog.GetItem()->IsModified()) << cost;
        EXPECT_EQ(dialog.GetItem()->GetCost(), cost);
    }
    // Comes before the failing Load below, so it covers the confirmed fluids alone.
    EXPECT_TRUE(prompter.messages.isEmpty());
    CEditOtherDlg missing(prompter);
    EXPECT_FALSE(missing.Load(ds, 4711));
}

INSTANTIATE_TEST_SUITE_P(Drivers, EditOtherDlgTest, testing::ValuesIn(AllDrivers()),
                         DriverParamName);

} // namespace
