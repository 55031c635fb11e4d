/*
 * Saves, loads and deletes items against a real database on each driver, then compares the tables
 * with what the item reports. Tests seed or damage the tables through db, let a CStoredTestItem do
 * its work on data source ds, and count rows afterwards. Failures are provoked with a refusing
 * trigger, a renamed table or an id that is not stored. Several tests also check that the
 * transaction depth is back at 0, so that no frame stays open after success or failure.
 */
#include "tests/db/KivDatabaseTest.h"
#include "tests/model/StoredTestItem.h"
#include "tests/model/TestItem.h"

#include <gtest/gtest.h>

namespace {

using kivtest::CStoredTestItem;

// The base's storage frames as an item class uses them: what the database
// holds afterwards, on success and on every kind of failure.
class ItemStorageTest : public kivtest::KivDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally, and a return from it does not end this
        // function. The check that follows keeps the insert from running without a prepared
        // database.
        KivDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db->Exec(QStringLiteral("INSERT INTO kiv_sample_groups (group_id, group_name) VALUES (3, "
                                "'Pit')"));
    }

    // A stored item 100 named "Stored" in folder 3 with two fields, used by mix 200.
    void StoreUsedItem()
    {
        db->Exec(QStringLiteral("INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, "
                                "presieved) VALUES (100, 'Stored', 1.0, 0.0, 'N')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples (group_id, samples_id) VALUES "
                                "(3, 100)"));
        // The rows are inserted against their item_order: type 4 comes first but has order 1, and
        // type 1 has order 0.
        db->Exec(QStringLiteral("INSERT INTO kiv_sample_fields (samples_id, field_type_id, "
                                "field_value, item_order) VALUES (100, 4, 'Quarry', 1), (100, 1, "
                                "'Gravel', 0)"));
        db->Exec(QStringLiteral("INSERT INTO kiv_mixes (mixes_id, mix_name) VALUES (200, 'Blend')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_mix_samples (samples_id, mixes_id, proportion, "
                                "colour, isdry) VALUES (100, 200, 1.0, -1, 'N')"));
    }
    // Counts the whole table, not the rows of one item, so the expected numbers hold only while a
    // test knows everything the table contains.
    int Rows(const char* table)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }

    kivtest::TestKinds kinds; // the users are test items
};

TEST_P(ItemStorageTest, SaveWritesRowFolderAndFieldsInOrder)
{
    CStoredTestItem item(ds, 0, true);
    item.SetName(QStringLiteral("O'Brien pit"));
    item.SetGroupId(3);
    // Type 4 is added before type 1, so a read that sorted by type id would return them the wrong
    // way round.
    item.AddField(CField::LoadFieldType(ds, 4));
    item.AddField(CField::LoadFieldType(ds, 1));
    item.SetFieldText(0, QStringLiteral("Quarry"));
    item.SetFieldText(1, QStringLiteral("Gravel"));
    ASSERT_TRUE(item.Save());
    EXPECT_FALSE(item.IsModified());
    EXPECT_EQ(sources.GetDatabase(ds)->GetTransDepth(), 0);

    // A second object with the same id has none of the first one's values in memory, so what it
    // returns must come from the rows.
    CStoredTestItem read(ds, item.GetId(), false);
    EXPECT_EQ(read.GetName(), QStringLiteral("O'Brien pit"));
    EXPECT_EQ(read.GetGroupId(), 3);
    ASSERT_EQ(read.GetFieldCount(), 2);
    EXPECT_EQ(read.GetFieldName(0), QStringLiteral("Source"));
    EXPECT_EQ(read.GetFieldText(0), QStringLiteral("Quarry"));
    EXPECT_EQ(read.GetFieldName(1), QStringLiteral("Type"));

    // A field removed and the folder left: saved over the same rows.
    read.LoadDetails();
    read.RemoveFieldAt(0);
    read.SetGroupId(0);
    ASSERT_TRUE(read.Save());
    // Of the two fields only "Type" is left, and folder 0 means no folder, so its link row goes.
    // The sample count of 1 shows that the second save reused the row instead of adding another.
    EXPECT_EQ(Rows("kiv_sample_fields"), 1);
    EXPECT_EQ(Rows("kiv_sample_group_samples"), 0);
    EXPECT_EQ(Rows("kiv_samples"), 1);
}

// Both directions are checked. The save succeeds but leaves the field out, and a field row put in
// by hand is then ignored by the read. Without that row the count of 0 would prove nothing about
// reading.
TEST_P(ItemStorageTest, SourcesBeforeSchema200HaveNoCustomFields)
{
    sources.GetInfo(ds)->SetSchemaVersion(0x010000);
    CStoredTestItem item(ds, 0, true);
    item.SetName(QStringLiteral("Old"));
    item.AddField(CField::LoadFieldType(ds, 1));
    ASSERT_TRUE(item.Save());
    EXPECT_EQ(Rows("kiv_sample_fields"), 0);
    db->Exec(QStringLiteral("INSERT INTO kiv_sample_fields (samples_id, field_type_id, "
                            "field_value, item_order) VALUES (%1, 1, 'x', 0)")
                 .arg(item.GetId()));
    CStoredTestItem read(ds, item.GetId(), false);
    EXPECT_EQ(read.GetFieldCount(), 0);
}

// The trigger refuses the field row, while the name and folder on their own could be stored. Both
// tables must still be empty afterwards, so the save has to be all or nothing, and the user is
// told exactly once.
TEST_P(ItemStorageTest, ASaveThatFailsInItsLastStatementWritesNothing)
{
    FailOn(QStringLiteral("kiv_sample_fields"), QStringLiteral("INSERT"));
    CStoredTestItem item(ds, 0, true);
    item.SetName(QStringLiteral("New"));
    item.SetGroupId(3);
    item.AddField(CField::LoadFieldType(ds, 1));
    EXPECT_FALSE(item.Save());
    EXPECT_EQ(Rows("kiv_samples"), 0);
    EXPECT_EQ(Rows("kiv_sample_group_samples"), 0);
    EXPECT_TRUE(item.IsModified()); // still to be saved
    EXPECT_EQ(sources.GetDatabase(ds)->GetTransDepth(), 0);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// An item that is not new and not yet loaded is loaded by Save first. When that fails, Save must
// give up, or it would write a row made of values that were never read.
TEST_P(ItemStorageTest, ASaveWhoseDueLoadFailsWritesNothing)
{
    CStoredTestItem item(ds, 555, false); // not stored: its load fails
    EXPECT_FALSE(item.Save());
    EXPECT_EQ(Rows("kiv_samples"), 0);
}

TEST_P(ItemStorageTest, ALoadThatFailsMidwayLeavesTheItemAsItWas)
{
    StoreUsedItem();
    CStoredTestItem item(ds, 100, false);
    ASSERT_TRUE(item.LoadDetails());
    // The new name makes a half-finished load visible: had it reached the item, GetName would
    // return 'Renamed' instead of 'Stored'.
    db->Exec(QStringLiteral("UPDATE kiv_samples SET sample_name = 'Renamed'"));
    db->Exec(QStringLiteral("ALTER TABLE kiv_sample_group_samples RENAME TO kivtest_gone"));
    EXPECT_FALSE(item.LoadDetails()); // reads the name and fields, then fails on the folder
    EXPECT_EQ(item.GetName(), QStringLiteral("Stored"));
    EXPECT_EQ(item.GetFieldCount(), 2);
    EXPECT_EQ(item.GetGroupId(), 3);
    EXPECT_FALSE(item.IsModified());
}

// The wanted end state is already there, so Delete returns true and stays silent, even when told
// to fail if the item is used.
TEST_P(ItemStorageTest, DeletingAnItemThatIsGoneSucceeds)
{
    CStoredTestItem item(ds, 555, false);
    EXPECT_TRUE(item.Delete(true));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A failed read must not be taken for a missing item. Here Delete returns false and the row stays,
// whereas for an id that is not stored it returns true.
TEST_P(ItemStorageTest, DeletingAnItemThatCannotBeReadFails)
{
    StoreUsedItem();
    db->Exec(QStringLiteral("ALTER TABLE kiv_sample_group_samples RENAME TO kivtest_gone"));
    CStoredTestItem item(ds, 100, false);
    EXPECT_FALSE(item.Delete(false));
    db->Exec(QStringLiteral("ALTER TABLE kivtest_gone RENAME TO kiv_sample_group_samples"));
    EXPECT_EQ(Rows("kiv_samples"), 1);
}

// One way a delete can go. The answers are queued for the prompter, one for the single mix that
// uses the item, and none where the case expects no question to be answered.
struct DeleteCase
{
    const char* name;
    bool failIfUsed;
    std::vector<int> answers;
    bool failLast; // the item's own row cannot be deleted
    bool deleted;
};

TEST_P(ItemStorageTest, DeletingAUsedItem)
{
    const DeleteCase cases[] = {
        { "FailIfUsed", true, {}, false, false },
        { "UserSaysCancel", false, { CPrompter::IDCANCEL }, false, false },
        { "LastStatementFails", false, { CPrompter::IDOK }, true, false },
        { "UserSaysOk", false, { CPrompter::IDOK }, false, true },
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger refuses only DELETE, so the inserts of StoreUsedItem still work with it in
        // place.
        if (c.failLast)
            FailOn(QStringLiteral("kiv_samples"), QStringLiteral("DELETE"));
        StoreUsedItem();
        prompter.messages.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        CStoredTestItem item(ds, 100, false);
        EXPECT_EQ(item.Delete(c.failIfUsed), c.deleted);
        // A delete takes all or nothing: either no rows are left, or 1 sample, 1 mix link, 1
        // folder link and 2 fields. In LastStatementFails the user has agreed to the removal from
        // the mix, yet that link must come back too.
        EXPECT_EQ(Rows("kiv_samples"), c.deleted ? 0 : 1);
        EXPECT_EQ(Rows("kiv_mix_samples"), c.deleted ? 0 : 1);
        EXPECT_EQ(Rows("kiv_sample_group_samples"), c.deleted ? 0 : 1);
        EXPECT_EQ(Rows("kiv_sample_fields"), c.deleted ? 0 : 2);
        EXPECT_EQ(sources.GetDatabase(ds)->GetTransDepth(), 0);
        if (!c.answers.empty()) {
            ASSERT_FALSE(prompter.messages.isEmpty());
            // The mix row is called 'Blend', but the message says 'stored', because the using item
            // is built as a test item, which supplies its own name.
            EXPECT_EQ(prompter.messages[0],
                      QStringLiteral("The Sample 'Stored' is referenced in the Mix 'stored'.  This "
                                     "reference must be removed before 'Stored' can be deleted.  Do "
                                     "you wish to remove the Sample from the Mix?"));
        }
        // The trigger has to go before the clean-up, which deletes from the same table. PostgreSQL
        // needs the table name to drop a trigger.
        if (c.failLast)
            db->Exec(IsPg() ? QStringLiteral("DROP TRIGGER kivtest_refuse ON kiv_samples")
                            : QStringLiteral("DROP TRIGGER kivtest_refuse"));
        // Link and field rows go before the samples and mixes they refer to, an order that also
        // holds with foreign keys enforced. Mix 200 outlives even a successful delete, so it is
        // removed here before the next case inserts it again.
        db->Exec(QStringLiteral("DELETE FROM kiv_mix_samples"));
        db->Exec(QStringLiteral("DELETE FROM kiv_sample_fields"));
        db->Exec(QStringLiteral("DELETE FROM kiv_sample_group_samples"));
        db->Exec(QStringLiteral("DELETE FROM kiv_samples"));
        db->Exec(QStringLiteral("DELETE FROM kiv_mixes"));
    }
}

// Item 777 has no folder row, so there is nothing to remove, and that counts as success.
TEST_P(ItemStorageTest, RemovingFromNoFolderSucceeds)
{
    CStoredTestItem item(ds, 777, false);
    EXPECT_TRUE(item.RemoveFromGroup());
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemStorageTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
