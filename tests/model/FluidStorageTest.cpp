/*
 * Takes COther, the class behind the fluids, through saving, loading, deleting and copying against
 * a reference database, once per driver. Results are read back with SQL or through a newly built
 * COther, so they come from the tables and not from the object under test. Where the user has a
 * say, prompter.answers holds the scripted replies and prompter.messages collects the questions,
 * so that a test checks both the outcome and how often it was asked for. Copies between sources go
 * to the one AddSecondSource opens, which plain SQL reaches through secondDb.
 */
#include "model/COther.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

using kivtest::ReferenceDatabaseTest;

class FluidStorageTest : public ReferenceDatabaseTest
{
protected:
    // Bitumen (fluid 2) held by a mix, a specification and a sample.
    void UseBitumenEverywhere()
    {
        // The order matters: each mix, specification or sample comes before the row that links the
        // fluid to it, as the link refers to its id.
        const char* const rows[] = {
            "INSERT INTO kiv_mixes (mixes_id, mix_name) VALUES (300, 'Blend')",
            "INSERT INTO kiv_mix_others (mixes_id, others_id, proportion, colour) VALUES (300, 2, 0.05, 0)",
            "INSERT INTO kiv_specs (specs_id, spec_name) VALUES (500, 'Base')",
            "INSERT INTO kiv_spec_others (specs_id, others_id, max_value, min_value, spec_type) "
            "VALUES (500, 2, 0.06, 0.04, 0)",
            "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
            "VALUES (100, 'Core', 1000.0, 0.0, 'N')",
            "INSERT INTO kiv_sample_others (samples_id, others_id, mass, item_order, colour) "
            "VALUES (100, 2, 52.5, 0, 0)",
        };
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void.
        for (const char* sql : rows)
            ASSERT_TRUE(db->Exec(QString::fromLatin1(sql)));
    }
    // Adds up the links in all three tables: 3 after UseBitumenEverywhere, and 0 once the fluid is
    // deleted.
    int Links() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_others WHERE others_id = 2"))
            + Count(QStringLiteral("SELECT COUNT(*) FROM kiv_spec_others WHERE others_id = 2"))
            + Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_others WHERE others_id = 2"));
    }
};

TEST_P(FluidStorageTest, RoundTripKeepsNameCostAndFolder)
{
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_other_groups (group_id, group_name) VALUES (2, 'Binders')")));
    COther fluid(ds, 0, true);
    fluid.SetName(QStringLiteral("O'Brien's emulsion"));
    // The cost has 15 significant digits and is compared exactly below, so a shorter number format
    // on the way to the database, such as 12.3457, would fail the test.
    fluid.SetCost(12.3456789012345);
    fluid.SetGroupId(2);
    ASSERT_TRUE(fluid.Save());
    EXPECT_FALSE(fluid.IsModified());
    COther read(ds, fluid.GetId(), false);
    EXPECT_EQ(read.GetName(), QStringLiteral("O'Brien's emulsion"));
    EXPECT_EQ(read.GetCost(), 12.3456789012345);
    EXPECT_EQ(read.GetGroupId(), 2);
    EXPECT_FALSE(read.IsModified());

    // Group 0 means no folder. Saving it has to remove the link row and not store a link to a
    // group 0.
    read.SetGroupId(0);
    read.SetCost(0.5);
    ASSERT_TRUE(read.Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_other_group_others")), 0);
    EXPECT_EQ(COther(ds, fluid.GetId(), false).GetCost(), 0.5);
    // No fluid has this id. The load reports that by its result alone, as the next line expects no
    // message.
    EXPECT_FALSE(COther(ds, 4711, false).LoadDetails());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A sample that holds the fluid is one of its users, after the mixes and
// specifications.
TEST_P(FluidStorageTest, UsersAreMixesSpecificationsAndSamples)
{
    UseBitumenEverywhere();
    const CItemArray users = COther(ds, 2, false).GetUsers();
    ASSERT_EQ(users.GetSize(), 3);
    EXPECT_EQ(users.GetAt(0)->GetKind(), KindMix);
    EXPECT_EQ(users.GetAt(1)->GetKind(), KindSpec);
    EXPECT_EQ(users.GetAt(2)->GetKind(), KindSample);
    EXPECT_EQ(users.GetAt(2)->GetId(), 100);
}

TEST_P(FluidStorageTest, DeletesAsTheUserAnswers)
{
    struct Case
    {
        const char* name;
        bool failIfUsed;
        std::deque<int> answers;
        bool deleted;
        int questions;
    };
    // The cases share one setup, so the one that deletes the fluid has to come last. "CancelLast"
    // agrees twice and then cancels, and all three links must still be there: nothing may be lost
    // before the last question is answered. With failIfUsed set, a fluid in use is refused without
    // a question.
    const Case cases[] = {
        { "CancelLast", false, { CPrompter::IDOK, CPrompter::IDOK, CPrompter::IDCANCEL }, false, 3 },
        { "CancelSecond", false, { CPrompter::IDOK, CPrompter::IDCANCEL }, false, 2 },
        { "FailIfUsed", true, {}, false, 0 },
        { "OkToAll", false, { CPrompter::IDOK, CPrompter::IDOK, CPrompter::IDOK }, true, 3 },
    };
    UseBitumenEverywhere();
    for (const Case& c : cases) {
        prompter.messages.clear();
        prompter.answers = c.answers;
        COther fluid(ds, 2, false);
        EXPECT_EQ(fluid.Delete(c.failIfUsed), c.deleted) << c.name;
        EXPECT_EQ(prompter.messages.size(), c.questions) << c.name;
        EXPECT_EQ(Links(), c.deleted ? 0 : 3) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_others WHERE others_id = 2")), c.deleted ? 0 : 1)
            << c.name;
    }
    // These are the messages of the last case, since each round clears the list first. The
    // questions come in the order mix, specification, sample.
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral("The Fluid 'Bitumen' is referenced in the Mix '")));
    EXPECT_TRUE(prompter.messages[1].startsWith(QStringLiteral("The Fluid 'Bitumen' is referenced in the Specification 'Base'.")));
    EXPECT_TRUE(prompter.messages[2].startsWith(QStringLiteral("The Fluid 'Bitumen' is referenced in the Sample 'Core'.")));
    // The users themselves stay.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_samples")), 1);
}

TEST_P(FluidStorageTest, CopiesANewFluidUnderItsId)
{
    // Id 50 is free in the target, so the copy can keep it and there is nothing to ask.
    const uint8_t target = AddSecondSource();
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_others (others_id, others_name, cost) VALUES (50, 'Tar', 7.25)")));
    int32_t newId = 0;
    ASSERT_TRUE(COther(ds, 50, false).CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(newId, 50);
    EXPECT_TRUE(prompter.messages.isEmpty());
    COther copy(target, 50, false);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Tar"));
    EXPECT_EQ(copy.GetCost(), 7.25);
    EXPECT_EQ(copy.GetGroupId(), 0);
}

TEST_P(FluidStorageTest, CopyingOntoAnExistingFluidAsks)
{
    struct Case
    {
        const char* name;
        bool replace;
        std::deque<int> answers;
        bool copied;
        int questions;
        bool replaced;
        bool newRow;
    };
    // "No" still copies, but as a separate fluid under a new id, so the target then holds 4 fluids
    // instead of 3. "Yes" overwrites the existing one, and the replace flag does the same without
    // asking.
    const Case cases[] = {
        { "Cancel", false, { CPrompter::IDCANCEL }, false, 1, false, false },
        { "No", false, { CPrompter::IDNO }, true, 1, false, true },
        { "Yes", false, { CPrompter::IDYES }, true, 1, true, false },
        { "Replace", true, {}, true, 0, true, false },
    };
    for (const Case& c : cases) {
        const uint8_t target = AddSecondSource();
        // The target's fluid 2 sits in folder 4. It must stay there in every case, even when its
        // name is overwritten, and the separate fluid made by "No" is expected in the same folder.
        ASSERT_TRUE(secondDb->Exec(QStringLiteral("INSERT INTO kiv_other_groups (group_id, group_name) VALUES (4, 'Kept')")));
        ASSERT_TRUE(secondDb->Exec(QStringLiteral("INSERT INTO kiv_other_group_others (group_id, others_id) VALUES (4, 2)")));
        prompter.messages.clear();
        prompter.answers = c.answers;
        COther fluid(ds, 2, false);
        // Name and cost are changed without a Save, so the copy has to take them from the object
        // and not from its row in the source.
        fluid.SetName(QStringLiteral("Hot bitumen"));
        fluid.SetCost(3.5);
        int32_t newId = 0;
        EXPECT_EQ(fluid.CopyToDataSource(target, false, &newId, false, c.replace), c.copied) << c.name;
        EXPECT_EQ(prompter.messages.size(), c.questions) << c.name;
        if (c.questions > 0) {
            EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral(
                "The item you are trying to copy already exists in the target datasource as 'Bitumen'.")))
                << c.name;
        }
        // As newId starts at 0, this also requires that a cancelled copy reports 2, the id of the
        // fluid already there.
        EXPECT_EQ(newId != 2, c.newRow) << c.name;
        COther inTarget(target, 2, false);
        EXPECT_EQ(inTarget.GetName(), c.replaced ? QStringLiteral("Hot bitumen") : QStringLiteral("Bitumen")) << c.name;
        EXPECT_EQ(inTarget.GetGroupId(), 4) << c.name;
        EXPECT_EQ(Count(*secondDb, QStringLiteral("SELECT COUNT(*) FROM kiv_others")), c.newRow ? 4 : 3) << c.name;
        if (c.newRow) {
            COther kept(target, newId, false);
            EXPECT_EQ(kept.GetName(), QStringLiteral("Hot bitumen")) << c.name;
            EXPECT_EQ(kept.GetCost(), 3.5) << c.name;
            EXPECT_EQ(kept.GetGroupId(), 4) << c.name;
        }
        // Each round gets a second source of its own. Without this, the row added by "No" would
        // upset the count in the cases after it.
        sources.Remove(target);
    }
}

TEST_P(FluidStorageTest, CopyingIntoItsOwnSourceSaves)
{
    COther fluid(ds, 1, false);
    fluid.SetCost(0.25);
    int32_t newId = 0;
    // With its own source as the target the copy acts as a plain save: the id stays 1, and the
    // changed cost reaches the table.
    ASSERT_TRUE(fluid.CopyToDataSource(ds, false, &newId, false, false));
    EXPECT_EQ(newId, 1);
    EXPECT_EQ(COther(ds, 1, false).GetCost(), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Drivers, FluidStorageTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
