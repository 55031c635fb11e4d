/*
 * Checks what happens when a source's node is expanded in the tree, which is what makes the
 * explorer connect to the database. The first suite brings a database into a certain state,
 * expands the node and compares the connection, the messages and the number of tables with a table
 * of cases, for each driver. The second does the same with a SQLite file that is locked or holds
 * something else. In both, the first connection that builds the schema is closed and its version
 * reset before the tree is used, so the expansion starts from an unconnected source.
 */
#include "shell/CLeftView.h"

#include "db/CDataSources.h"
#include "platform/CProfile.h"
#include "res/StringTable.h"
#include "shell/CRightList.h"
#include "db/CConnectString.h"
#include "tests/support/RawConnection.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <QFile>
#include <QStandardItem>
#include <QTemporaryDir>

namespace {

using kivtest::Driver;

// What the database holds before the source's node is expanded.
enum class Form { Empty, Newer, Version200, Old, ChecksOff };

// One row of expectations. The same row is used for every driver, so the table counts have to hold
// for all of them.
struct ConnectCase
{
    const char* name;
    Form form;
    int upgradeAnswer;   // the answer to the upgrade question, 0 for none asked
    bool connected;
    unsigned message;    // the message shown, 0 for none
    int tables;          // tables of the database afterwards
};

// A full schema has 33 tables. The old forms lack kiv_version and so have 32, which stays 32 when
// the upgrade is refused or the check is off, and becomes 33 after an upgrade. The empty database
// gets all 33 without a question.
const ConnectCase kCases[] = {
    { "Empty", Form::Empty, 0, true, 0, 33 },
    { "Newer", Form::Newer, 0, false, 35586, 33 },
    { "Version200", Form::Version200, 0, true, 0, 33 },
    { "OldRefused", Form::Old, CPrompter::IDNO, false, 33013, 32 },
    { "OldUpgraded", Form::Old, CPrompter::IDYES, true, 33013, 33 },
    { "ChecksOff", Form::ChecksOff, 0, true, 0, 32 },
};

using Param = std::tuple<Driver, ConnectCase>;

std::string ParamName(const testing::TestParamInfo<Param>& info)
{
    // Test names may hold only letters, digits and underscores, so the two parts are joined
    // without a separator.
    return std::string(std::get<1>(info.param).name)
           + (std::get<0>(info.param) == Driver::Pg ? "Pg" : "Sqlite");
}

class LeftViewConnectTest : public testing::TestWithParam<Param>
{
protected:
    void SetUp() override
    {
        db = std::make_unique<kivtest::TempDatabase>(std::get<0>(GetParam()));
        if (!db->Available())
            GTEST_SKIP() << db->SkipReason().toStdString();
        // The tree and the list work on the registered sources, so the fixture's own are
        // registered here and withdrawn in TearDown before they are destroyed.
        SetDataSources(&sources);
        ds = sources.Add(QStringLiteral("Lab"), db->ConnectionString(), false);
        tree.SetRightList(&list);
        list.SetLeftView(&tree);
    }
    void TearDown() override
    {
        // The profile is kept outside the fixture. A setting left by the ChecksOff case would
        // switch the check off for the later cases, which use the same source name.
        CProfile::RemoveValue(QStringLiteral("SchemaChecks"), QStringLiteral("Lab"));
        SetDataSources(nullptr);
    }

    int Tables() const
    {
        // Each driver has its own catalogue of tables. On PostgreSQL the count is limited to the
        // public schema, which leaves the system tables out.
        return db->Scalar(db->driver() == Driver::Pg
                              ? "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'"
                              : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")
            .toInt();
    }
    // Makes the form of the case with the program itself, then closes.
    void Prepare(Form form)
    {
        if (form == Form::Empty)
            return;
        ASSERT_TRUE(sources.Connect(ds));
        ASSERT_TRUE(sources.GenerateSchema(ds));
        sources.Disconnect(ds);
        // Overwrites the version held for the source, so that the expansion does not work with the
        // number left from this first connection.
        sources.GetInfo(ds)->SetSchemaVersion(-1);
        // This row is the proof for the upgrade case: its name must still be there afterwards.
        db->Exec("INSERT INTO kiv_samples VALUES (7, 'Kept', 1.5, 0.0, 'N')");
        if (form == Form::Newer) {
            // 131076 is 0x20004, one step above the 0x20003 that an upgrade leads to.
            db->Exec("INSERT INTO kiv_version VALUES (131076, '2.0.4')");
        } else if (form == Form::Version200) {
            // The table is emptied first, so 2.0.0 is the only version it states. 131072 is
            // 0x20000.
            db->Exec("DELETE FROM kiv_version");
            db->Exec("INSERT INTO kiv_version VALUES (131072, '2.0.0')");
        } else if (form == Form::Old || form == Form::ChecksOff) {
            // Without this table a database counts as old. ChecksOff has the same form and differs
            // only in the profile setting below.
            db->Exec("DROP TABLE kiv_version");
        }
        // Without the check the source is used as it is.
        if (form == Form::ChecksOff)
            CProfile::WriteInt(QStringLiteral("SchemaChecks"), QStringLiteral("Lab"), 0);
    }

    kivtest::ScriptedPrompter prompter;
    std::unique_ptr<kivtest::TempDatabase> db;
    QTemporaryDir folder;
    CDataSources sources;
    CRightList list;
    CLeftView tree;
    uint8_t ds = 0;
};

TEST_P(LeftViewConnectTest, ExpandingASourceTakesTheConnectRoad)
{
    const ConnectCase& c = std::get<1>(GetParam());
    // The database must have its form before the tree is set up and expanded, because the
    // expansion is what reads it.
    Prepare(c.form);
    tree.OnInitialUpdate();
    tree.show();
    // The first answer goes to the upgrade question, and the two after it agree to whatever is
    // asked next.
    if (c.upgradeAnswer != 0)
        prompter.answers = { c.upgradeAnswer, CPrompter::IDYES, CPrompter::IDYES };
    prompter.files = { folder.filePath(QStringLiteral("upgrade.bak")) };

    QStandardItem* node = tree.FindNode(ds, 0, 0);
    ASSERT_NE(node, nullptr);
    tree.expand(node->index());

    EXPECT_EQ(sources.IsConnected(ds), c.connected);
    // A source that could not be connected must fall back to a closed node, so the expanded state
    // follows the connection.
    EXPECT_EQ(tree.isExpanded(node->index()), c.connected);
    if (c.message == 0)
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    else
        EXPECT_TRUE(prompter.messages.contains(CStringTable::Load(c.message)))
            << prompter.messages.join('\n').toStdString();
    if (c.form == Form::Old && c.connected) {
        EXPECT_EQ(sources.GetSchemaVersion(ds, true), 0x20003);
        EXPECT_EQ(db->Scalar("SELECT sample_name FROM kiv_samples WHERE samples_id = 7"), "Kept");
    }
    EXPECT_EQ(Tables(), c.tables);
    // The folders are read on every expansion of a connected source.
    if (c.connected) {
        db->Exec("INSERT INTO kiv_sample_groups VALUES (3, 'Pit')");
        // Expanding a node that is already open does nothing in Qt, so it is closed first to make
        // the tree read the folders again.
        tree.collapse(node->index());
        tree.expand(node->index());
        ASSERT_NE(tree.FindNode(ds, 1, 3), nullptr);
        EXPECT_EQ(tree.FindNode(ds, 1, 3)->text(), "Pit");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftViewConnectTest,
                         testing::Combine(testing::ValuesIn(kivtest::AllDrivers()), testing::ValuesIn(kCases)),
                         ParamName);

// A SQLite file that lists no tables because another connection holds it
// locked, or because it is no database, is not taken for an empty one: the
// user is told which it is, and nothing is offered or created over it.
enum class Unreadable { Locked, NotADatabase };

class LeftViewUnreadableFileTest : public testing::TestWithParam<Unreadable>
{
protected:
    void SetUp() override
    {
        db = std::make_unique<kivtest::TempDatabase>(Driver::Sqlite);
        ASSERT_TRUE(db->Available()) << db->SkipReason().toStdString();
        // The tests also work on the file itself, so its path is taken from the connection string.
        path = CConnectString::Find(db->ConnectionString(), QStringLiteral("Database"));
        SetDataSources(&sources);
        // A short wait for the lock keeps the test quick; the message is the same.
        ds = sources.Add(QStringLiteral("Lab"), db->ConnectionString() + QStringLiteral("Timeout=200;"), false);
        ASSERT_TRUE(sources.Connect(ds));
        ASSERT_TRUE(sources.GenerateSchema(ds));
        sources.Disconnect(ds);
        sources.GetInfo(ds)->SetSchemaVersion(-1);
        ASSERT_TRUE(db->Exec("INSERT INTO kiv_samples VALUES (7, 'Kept', 1.5, 0.0, 'N')"));
        tree.SetRightList(&list);
        list.SetLeftView(&tree);
    }
    void TearDown() override { SetDataSources(nullptr); }

    // Gives an empty array when the file cannot be opened, otherwise the whole content for a
    // byte-by-byte comparison.
    QByteArray FileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kivtest::ScriptedPrompter prompter;
    std::unique_ptr<kivtest::TempDatabase> db;
    QString path;
    CDataSources sources;
    CRightList list;
    CLeftView tree;
    uint8_t ds = 0;
};

TEST_P(LeftViewUnreadableFileTest, ConnectingSaysWhyTheFileCannotBeReadAndChangesNothing)
{
    std::unique_ptr<kivtest::RawConnection> holder;
    QString expected;
    if (GetParam() == Unreadable::Locked) {
        holder = std::make_unique<kivtest::RawConnection>(db->ConnectionString());
        ASSERT_TRUE(holder->open()) << holder->error().toStdString();
        // The exclusive transaction stays open on a second connection during the expansion, so the
        // tree's own connection runs into the lock.
        ASSERT_TRUE(holder->Run(QStringLiteral("BEGIN EXCLUSIVE"))) << holder->error().toStdString();
        expected = CStringTable::Format(35602, { QStringLiteral("[SQLite]database is locked (5)") });
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 300 lines of 20 bytes make 6000 bytes of plain text. The file must not be empty, because
        // SQLite takes an empty file for a new database.
        file.write(QByteArray("Sieve results, 2026\n").repeated(300));
        file.close();
        expected = CStringTable::Format(35603, { QStringLiteral("[SQLite]file is not a database (26)") });
    }
    // Taken after the file was put into its state and before the tree touches it, so any
    // difference later comes from the expansion.
    const QByteArray before = FileBytes();
    tree.OnInitialUpdate();
    tree.show();
    QStandardItem* node = tree.FindNode(ds, 0, 0);
    ASSERT_NE(node, nullptr);
    tree.expand(node->index());

    EXPECT_FALSE(sources.IsConnected(ds));
    EXPECT_FALSE(tree.isExpanded(node->index()));
    // The joined messages must equal the one expected text, so a second message or a question
    // would fail the test too.
    EXPECT_EQ(prompter.messages.join(u'\n').toStdString(), expected.toStdString());
    EXPECT_EQ(FileBytes(), before);
    // Only the locked case has a holder. The lock has to be released before the tables can be
    // counted, and the count and the kept row show the database intact.
    if (holder) {
        ASSERT_TRUE(holder->Run(QStringLiteral("ROLLBACK")));
        holder.reset();
        EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), "33");
        EXPECT_EQ(db->Scalar("SELECT sample_name FROM kiv_samples WHERE samples_id = 7"), "Kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LeftViewUnreadableFileTest,
                         testing::Values(Unreadable::Locked, Unreadable::NotADatabase),
                         [](const testing::TestParamInfo<Unreadable>& info) {
                             return std::string(info.param == Unreadable::Locked ? "Locked" : "NotADatabase");
                         });

} // namespace
