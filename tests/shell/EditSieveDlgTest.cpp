/*
 * Checks what the sieve dialog accepts, which depends on the schema version of the sieve's source:
 * from 0x020001 on a mesh name is required, below that its field is disabled and the name follows
 * from the size. SieveDialog holds a shown dialog and a source that is just a name and a
 * connection string; tests derived from it fill the dialog through Init, mostly by way of
 * InitNewSieve. EditSieveDlgTest uses the reference database and Load instead. After the typing
 * and clicking, the item, the dialog's result and the prompter's messages are compared.
 */
#include "model/CSieve.h"
#include "platform/CNumberText.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace kivtest;

// One byte for each part of the version, so versions compare as plain integers: 0x020000 lies
// below the 0x020001 from which mesh names are kept, 0x020003 above it.
constexpr int kSchema200 = 0x020000;
constexpr int kSchema203 = 0x020003;
// Compared word for word with what the prompter recorded, so a reworded prompt fails these tests.
const char* const kNoValue = "You must specify a value for this field.";
const char* const kNotPositive = "The sieve size must be a positive non-zero value.";
const char* const kNoNumber = "Please enter a number.";

// The dialog on a new sieve of a source taken to be of a given schema, as
// the tree makes one; nothing is read from a database.
class SieveDialog
{
public:
    SieveDialog()
    {
        SetDataSources(&sources);
        ds = sources.Add(QStringLiteral("Lab"), QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/kiv.db"), false);
        ShowActive(&dialog);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while
    // sources still exists.
    ~SieveDialog() { SetDataSources(nullptr); }

    void InitNewSieve(int schema, const QString& metric, const QString& mesh, double size)
    {
        // Must come before Init, which enables or disables the mesh name field by this version.
        sources.GetInfo(ds)->SetSchemaVersion(schema);
        CSieve sieve(ds, 0, true);
        sieve.SetMetricName(metric);
        sieve.SetMeshName(mesh);
        sieve.SetSize(size);
        dialog.Init(sieve);
    }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(&dialog, name); }
    void PressOK() { Click(Control<QPushButton>(&dialog, "okButton")); }

    // The order of these members matters: the locale is set before the dialog is built, and
    // sources and prompter, which the dialog is constructed from, are built before it and
    // destroyed after it.
    LocaleScope locale{ QLocale(QLocale::English, QLocale::UnitedStates) };
    ScriptedPrompter prompter;
    CDataSources sources;
    uint8_t ds = 0;
    CEditSieveDlg dialog{ sources, prompter };
};

struct SieveCase
{
    int schema;
    const char* metric;
    const char* mesh;
    const char* size;
    const char* message; // nullptr: accepted
    const char* focus;   // the field the user is put back into
};

class SieveOkTest : public testing::TestWithParam<SieveCase>, protected SieveDialog
{
};

TEST_P(SieveOkTest, ChecksRequiredFieldsAndTheSize)
{
    const SieveCase c = GetParam();
    // Valid values that no case types, so a refused OK that still wrote a field would be noticed.
    InitNewSieve(c.schema, QStringLiteral("1 mm"), QStringLiteral("#18"), 1.0);
    EXPECT_EQ(Edit("meshNameEdit")->isEnabled(), c.schema >= 0x020001);
    Type(Edit("metricNameEdit"), QString::fromUtf8(c.metric));
    if (c.schema >= 0x020001)
        Type(Edit("meshNameEdit"), QString::fromUtf8(c.mesh));
    Type(Edit("sizeEdit"), QString::fromUtf8(c.size));
    PressOK();

    CSieve* sieve = dialog.GetItem();
    if (!c.message) {
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(sieve->GetMetricName(), QString::fromUtf8(c.metric));
        // The expected size is parsed from the typed text in the current locale, so "1e-5" must
        // arrive as exactly the same double.
        EXPECT_EQ(sieve->GetSize(), QLocale().toDouble(QString::fromUtf8(c.size)));
        // An old schema keeps no mesh names: the size gives it.
        EXPECT_EQ(sieve->GetMeshName(), c.schema >= 0x020001 ? QString::fromUtf8(c.mesh)
                                                             : CSieve::GetMeshNameForSize(sieve->GetSize()));
        return;
    }
    // One message at most for each OK: with both names empty and a size of 0, the mesh name alone
    // is complained about.
    EXPECT_EQ(prompter.messages, QStringList{ QString::fromUtf8(c.message) });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Edit(c.focus)->hasFocus()) << c.focus;
    // The item keeps its old values until every field is right.
    EXPECT_EQ(sieve->GetMetricName(), QStringLiteral("1 mm"));
    EXPECT_EQ(sieve->GetMeshName(), QStringLiteral("#18"));
    EXPECT_EQ(sieve->GetSize(), 1.0);
    // The whole text refused is selected: what is typed next replaces it.
    StrikeDigits("500");
    EXPECT_EQ(Edit(c.focus)->text(), QStringLiteral("500"));
}

// The size limit lies between two cases: 1e-6 is refused as not positive although it is above
// zero, while 1e-5 is accepted. An empty size or "abc" gets the message about a number instead.
// With the old schema an empty mesh name is no error, but the metric name stays required.
INSTANTIATE_TEST_SUITE_P(
    Sqlite, SieveOkTest,
    testing::Values(
        SieveCase{ kSchema203, "75µm", "#200", "0", kNotPositive, "sizeEdit" },
        SieveCase{ kSchema203, "75µm", "#200", "-1", kNotPositive, "sizeEdit" },
        SieveCase{ kSchema203, "75µm", "#200", "1e-6", kNotPositive, "sizeEdit" },
        SieveCase{ kSchema203, "10 nm", "#-", "1e-5", nullptr, nullptr },
        SieveCase{ kSchema203, "63 mm", "2.5\"", "63", nullptr, nullptr },
        SieveCase{ kSchema203, "75µm", "#200", "abc", kNoNumber, "sizeEdit" },
        SieveCase{ kSchema203, "75µm", "#200", "", kNoNumber, "sizeEdit" },
        SieveCase{ kSchema203, "75µm", "", "0.075", kNoValue, "meshNameEdit" },
        SieveCase{ kSchema203, "", "#200", "0.075", kNoValue, "metricNameEdit" },
        // Both names missing: the ASTM name is asked for first.
        SieveCase{ kSchema203, "", "", "0", kNoValue, "meshNameEdit" },
        SieveCase{ kSchema200, "75µm", "", "0.075", nullptr, nullptr },
        SieveCase{ kSchema200, "", "", "0.075", kNoValue, "metricNameEdit" },
        SieveCase{ kSchema200, "75µm", "", "0", kNotPositive, "sizeEdit" },
        SieveCase{ kSchema200, "75µm", "", "1e-6", kNotPositive, "sizeEdit" },
        SieveCase{ kSchema200, "10 nm", "", "1e-5", nullptr, nullptr },
        SieveCase{ kSchema200, "75µm", "", "abc", kNoNumber, "sizeEdit" }));

class SieveDialogTest : public testing::Test, protected SieveDialog
{
};

// A sieve of no source, whose version cannot be read, counts as one of the
// old schemas.
TEST_F(SieveDialogTest, AnUnknownSchemaKeepsOneName)
{
    // Calls Init directly, since InitNewSieve would give the source a version.
    dialog.Init(CSieve(0, 0, true));
    EXPECT_FALSE(Edit("meshNameEdit")->isEnabled());
}

class EditSieveDlgTest : public ReferenceDatabaseTest
{
};

// Opening a stored sieve and confirming it untouched changes nothing, not
// even a size that single precision would round.
TEST_P(EditSieveDlgTest, AnUntouchedSieveStaysUnmodified)
{
    // 123456.78 would become 123456.78125 in single precision, and 1e-5 is the smallest size the
    // cases above accept.
    for (const double size : { 0.075, 123456.78, 1e-5, 63.0 }) {
        ASSERT_TRUE(db->Exec(QStringLiteral("UPDATE kiv_sieves SET sieve_size = %1 WHERE sieves_id = 1")
                                 .arg(CDataSources::FormatSQLReal(size))));
        CEditSieveDlg stored(sources, prompter);
        ASSERT_TRUE(stored.Load(ds, 1));
        ShowActive(&stored);
        // The field shows the shortest text for the size rather than a fixed number of decimals,
        // so small sizes stay visible.
        EXPECT_EQ(Control<QLineEdit>(&stored, "sizeEdit")->text(), CNumberText::Shortest(size));
        Click(Control<QPushButton>(&stored, "okButton"));
        EXPECT_EQ(stored.result(), QDialog::Accepted) << size;
        EXPECT_FALSE(stored.GetItem()->IsModified()) << size;
        EXPECT_EQ(stored.GetItem()->GetSize(), size);
    }
    // Checked before the Load of an id without a row, which has to return false.
    EXPECT_TRUE(prompter.messages.isEmpty());
    CEditSieveDlg missing(sources, prompter);
    EXPECT_FALSE(missing.Load(ds, 4711));
}

TEST_F(SieveDialogTest, SizesAreTypedInTheUsersLocale)
{
    // Set after the fixture has built and shown its dialog under the English locale, so the dialog
    // has to follow the locale in force when it fills and reads the field. This scope ends before
    // the fixture's own, which keeps the two properly nested.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    InitNewSieve(kSchema203, QStringLiteral("1 mm"), QStringLiteral("#18"), 1.5);
    EXPECT_EQ(Edit("sizeEdit")->text(), QStringLiteral("1,5"));
    // With a decimal comma "0,075" reads as 0.075; the period form is not tried here.
    Type(Edit("sizeEdit"), QStringLiteral("0,075"));
    PressOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetItem()->GetSize(), 0.075);
}

// The micro sign replaces the selection, or goes in at the caret, and the
// user can take it back.
TEST_F(SieveDialogTest, MicroSignIsAnUndoableInsert)
{
    InitNewSieve(kSchema203, QString(), QString(), 1.0);
    QLineEdit* metric = Edit("metricNameEdit");
    auto* micro = Control<QPushButton>(&dialog, "microButton");

    Type(metric, QStringLiteral("75"));
    metric->selectAll();
    Click(micro);
    EXPECT_EQ(metric->text(), QStringLiteral("µ"));
    // The click must leave the focus in the name field, so the user can go on typing after the
    // sign.
    EXPECT_TRUE(metric->hasFocus());
    // A single undo has to bring back the replaced "75"; setting the whole text from code would
    // lose the undo history.
    QTest::keyClick(metric, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(metric->text(), QStringLiteral("75"));

    // Puts the caret behind both digits and drops any selection the undo restored; otherwise the
    // sign would replace "75" again instead of following it.
    metric->setCursorPosition(2);
    Click(micro);
    EXPECT_EQ(metric->text(), QStringLiteral("75µ"));
    EXPECT_TRUE(metric->hasFocus());
    metric->undo();
    EXPECT_EQ(metric->text(), QStringLiteral("75"));
}

// Only the stored sieves run once for each driver; the SieveDialog tests need no database.
INSTANTIATE_TEST_SUITE_P(Drivers, EditSieveDlgTest, testing::ValuesIn(AllDrivers()),
                         DriverParamName);

} // namespace
