#include "model/CSieve.h"
#include "model/CSpec.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

using kivtest::ReferenceDatabaseTest;

class SieveStorageTest : public ReferenceDatabaseTest
{
protected:
    // A specification that uses sieve 8 (75 µm).
    void AddSpecUsing8(int32_t specId, const char* name)
    {
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_specs (specs_id, spec_name) VALUES (%1, '%2')")
                                 .arg(specId)
                                 .arg(QLatin1String(name))));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_spec_sieves (sieves_id, specs_id, max_value, min_value) "
                                            "VALUES (8, %1, 0.1, 0.0)")
                                 .arg(specId)));
    }
};

TEST_P(SieveStorageTest, ReadsAStandardSieve)
{
    CSieve sieve(ds, 28, false);
    EXPECT_EQ(sieve.GetMetricName(), QStringLiteral("2.36mm"));
    EXPECT_EQ(sieve.GetMeshName(), QStringLiteral("#8"));
    EXPECT_EQ(sieve.GetSize(), 2.36);
    EXPECT_FALSE(sieve.IsModified());
    EXPECT_TRUE(sieve.IsValid());
    EXPECT_FALSE(CSieve(ds, 4711, false).LoadHeader());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Sizes keep their double precision, down to the smallest one accepted.
TEST_P(SieveStorageTest, RoundTripKeepsSizesAndNames)
{
    for (const double size : { 0.0754321, 1e-5, 101.6 }) {
        CSieve sieve(ds, 0, true);
        sieve.SetName(QStringLiteral("O'Brien µ"));
        sieve.SetMeshName(QStringLiteral("1 1/2\""));
        sieve.SetSize(size);
        ASSERT_TRUE(sieve.Save());
        EXPECT_FALSE(sieve.IsModified());
        CSieve read(ds, sieve.GetId(), false);
        EXPECT_EQ(read.GetSize(), size);
        EXPECT_EQ(read.GetMetricName(), QStringLiteral("O'Brien µ"));
        EXPECT_EQ(read.GetMeshName(), QStringLiteral("1 1/2\""));
        EXPECT_EQ(read.GetName(), QStringLiteral("O'Brien µ"));
    }
}

TEST_P(SieveStorageTest, SavesItsFolderLink)
{
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sieve_groups (group_id, group_name) VALUES (3, 'Fine')")));
    CSieve sieve(ds, 8, false);
    sieve.SetGroupId(3);
    ASSERT_TRUE(sieve.Save());
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT group_id FROM kiv_sieve_group_sieves WHERE sieves_id = 8")), "3");
    EXPECT_EQ(CSieve(ds, 8, false).GetGroupId(), 3);
    sieve.SetGroupId(0);
    ASSERT_TRUE(sieve.Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sieve_group_sieves")), 0);
}

// A failing statement leaves nothing half written: a folder that does not
// exist fails the link and rolls the row back.
TEST_P(SieveStorageTest, AFailedSaveWritesNothing)
{
    CSieve sieve(ds, 0, true);
    sieve.SetName(QStringLiteral("3.00mm"));
    sieve.SetSize(3.0);
    sieve.SetGroupId(9);
    EXPECT_FALSE(sieve.Save());
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sieves WHERE sieves_id = %1").arg(sieve.GetId())), 0);
    EXPECT_TRUE(sieve.IsModified());
}

TEST_P(SieveStorageTest, UsersAreTheItemsThatLinkIt)
{
    AddSpecUsing8(500, "Base");
    AddSpecUsing8(501, "Wearing");
    CSieve sieve(ds, 8, false);
    const CItemArray users = sieve.GetUsers();
    ASSERT_EQ(users.GetSize(), 2);
    EXPECT_EQ(users.GetAt(0)->GetKind(), KindSpec);
    EXPECT_TRUE(users.ContainsId(500));
    EXPECT_TRUE(users.ContainsId(501));
    EXPECT_TRUE(CSieve(ds, 9, false).GetUsers().IsEmpty());
}

// Deleting a used sieve asks about each user; a Cancel keeps every link.
struct DeleteCase
{
    const char* name;
    bool failIfUsed;
    std::deque<int> answers;
    bool deleted;
    int questions;
};

TEST_P(SieveStorageTest, DeletesAsTheUserAnswers)
{
    const DeleteCase cases[] = {
        { "CancelSecond", false, { CPrompter::IDOK, CPrompter::IDCANCEL }, false, 2 },
        { "CancelFirst", false, { CPrompter::IDCANCEL }, false, 1 },
        { "FailIfUsed", true, {}, false, 0 },
        { "OkToAll", false, { CPrompter::IDOK, CPrompter::IDOK }, true, 2 },
    };
    AddSpecUsing8(500, "Base");
    AddSpecUsing8(501, "Wearing");
    for (const DeleteCase& c : cases) {
        prompter.messages.clear();
        prompter.answers = c.answers;
        CSieve sieve(ds, 8, false);
        EXPECT_EQ(sieve.Delete(c.failIfUsed), c.deleted) << c.name;
        EXPECT_EQ(prompter.messages.size(), c.questions) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_spec_sieves WHERE sieves_id = 8")), c.deleted ? 0 : 2)
            << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sieves WHERE sieves_id = 8")), c.deleted ? 0 : 1)
            << c.name;
    }
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages[0],
              QStringLiteral("The Sieve '75µm' is referenced in the Specification 'Base'.  This reference must be "
                             "removed before '75µm' can be deleted.  Do you wish to remove the Sieve from the "
                             "Specification?"));
    // The specifications stay; only their links went.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_specs")), 2);
}

TEST_P(SieveStorageTest, DeletingASieveThatIsGoneSucceeds)
{
    CSieve sieve(ds, 4711, false);
    EXPECT_TRUE(sieve.Delete(false));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Copying into another source: a sieve new there keeps its id without a
// question; one that is there already is replaced, kept beside the copy, or
// left, as the user answers (or replaced at once with bReplace).
TEST_P(SieveStorageTest, CopiesANewSieveUnderItsId)
{
    const uint8_t target = AddSecondSource();
    ASSERT_TRUE(db->Exec(QStringLiteral(
        "INSERT INTO kiv_sieves (sieves_id, metric_name, mesh_name, sieve_size) VALUES (900, '3.00mm', 'x', 3.0)")));
    CSieve sieve(ds, 900, false);
    int32_t newId = 0;
    ASSERT_TRUE(sieve.CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(newId, 900);
    EXPECT_TRUE(prompter.messages.isEmpty());
    CSieve copy(target, 900, false);
    EXPECT_EQ(copy.GetMetricName(), QStringLiteral("3.00mm"));
    EXPECT_EQ(copy.GetMeshName(), QStringLiteral("x"));
    EXPECT_EQ(copy.GetSize(), 3.0);
}

struct CopyCase
{
    const char* name;
    bool replace;
    std::deque<int> answers;
    bool copied;
    int questions;
    bool replaced;   // the target's sieve 8 took the source's values
    bool newRow;     // the copy went in under a new id
};

TEST_P(SieveStorageTest, CopyingOntoAnExistingSieveAsks)
{
    const CopyCase cases[] = {
        { "Cancel", false, { CPrompter::IDCANCEL }, false, 1, false, false },
        { "No", false, { CPrompter::IDNO }, true, 1, false, true },
        { "Yes", false, { CPrompter::IDYES }, true, 1, true, false },
        { "Replace", true, {}, true, 0, true, false },
    };
    for (const CopyCase& c : cases) {
        const uint8_t target = AddSecondSource();
        prompter.messages.clear();
        prompter.answers = c.answers;
        CSieve sieve(ds, 8, false);
        sieve.SetName(QStringLiteral("Seventy-five"));
        sieve.SetSize(0.0751);
        int32_t newId = 0;
        EXPECT_EQ(sieve.CopyToDataSource(target, false, &newId, false, c.replace), c.copied) << c.name;
        EXPECT_EQ(prompter.messages.size(), c.questions) << c.name;
        EXPECT_EQ(newId != 8, c.newRow) << c.name;
        CSieve inTarget(target, 8, false);
        EXPECT_EQ(inTarget.GetMetricName(), c.replaced ? QStringLiteral("Seventy-five") : QStringLiteral("75µm"))
            << c.name;
        EXPECT_EQ(Count(*secondDb, QStringLiteral("SELECT COUNT(*) FROM kiv_sieves")), c.newRow ? 48 : 47) << c.name;
        if (c.newRow) {
            EXPECT_EQ(CSieve(target, newId, false).GetSize(), 0.0751) << c.name;
        }
        sources.Remove(target);
    }
}

TEST_P(SieveStorageTest, CopyingIntoItsOwnSourceSaves)
{
    CSieve sieve(ds, 8, false);
    sieve.SetMeshName(QStringLiteral("No. 200"));
    int32_t newId = 0;
    ASSERT_TRUE(sieve.CopyToDataSource(ds, false, &newId, false, false));
    EXPECT_EQ(newId, 8);
    EXPECT_EQ(CSieve(ds, 8, false).GetMeshName(), QStringLiteral("No. 200"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, SieveStorageTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

// Before schema 2.0.1 a sieve has one name column; the mesh name comes from
// the size.
class OldSieveLayoutTest : public kivtest::DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        if (IsSkipped())
            return;
        const char* const tables[] = {
            "CREATE TABLE kiv_version (vers_num INTEGER NOT NULL, vers_details VARCHAR(255) NOT NULL)",
            "INSERT INTO kiv_version (vers_num, vers_details) VALUES (131072, 'Kiv')",
            "CREATE TABLE kiv_sieves (sieves_id INTEGER NOT NULL, sieve_name VARCHAR(255) NOT NULL, "
            "sieve_size DOUBLE PRECISION NOT NULL)",
            "CREATE TABLE kiv_sieve_group_sieves (group_id INTEGER NOT NULL, sieves_id INTEGER NOT NULL)",
            "INSERT INTO kiv_sieves (sieves_id, sieve_name, sieve_size) VALUES (8, '75um', 0.075)",
        };
        for (const char* sql : tables)
            ASSERT_TRUE(db->Exec(QString::fromLatin1(sql)));
        SetDataSources(&sources);
        ds = sources.Add(QStringLiteral("Old"), db->ConnectionString(), false);
        ASSERT_TRUE(sources.Connect(ds));
        ASSERT_EQ(sources.GetSchemaVersion(ds, true), 0x020000);
    }
    void TearDown() override { SetDataSources(nullptr); }

    kivtest::ScriptedPrompter prompter;
    CDataSources sources;
    uint8_t ds = 0;
};

TEST_P(OldSieveLayoutTest, ReadsAndWritesOneName)
{
    CSieve sieve(ds, 8, false);
    EXPECT_EQ(sieve.GetMetricName(), QStringLiteral("75um"));
    EXPECT_EQ(sieve.GetMeshName(), QStringLiteral("#200"));
    sieve.SetMeshName(QStringLiteral("kept?"));
    sieve.SetSize(2.36);
    EXPECT_EQ(sieve.GetMeshName(), QStringLiteral("#8"));
    ASSERT_TRUE(sieve.Save());
    EXPECT_EQ(db->Query(QStringLiteral("SELECT sieve_name, sieve_size FROM kiv_sieves WHERE sieves_id = 8")),
              (QList<QStringList>{ { QStringLiteral("75um"), QStringLiteral("2.36") } }));

    CSieve added(ds, 0, true);
    added.SetName(QStringLiteral("4.75mm"));
    added.SetSize(4.75);
    ASSERT_TRUE(added.Save());
    CSieve read(ds, added.GetId(), false);
    EXPECT_EQ(read.GetMetricName(), QStringLiteral("4.75mm"));
    EXPECT_EQ(read.GetMeshName(), QStringLiteral("#4"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, OldSieveLayoutTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
