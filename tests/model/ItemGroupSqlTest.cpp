#include "model/CItem.h"
#include "model/CItemGroupArray.h"
#include "tests/db/KivDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

class ItemGroupSqlTest : public kivtest::KivDatabaseTest
{
protected:
    void AddFolder(const char* table, int id, const char* name)
    {
        db->Exec(QStringLiteral("INSERT INTO %1 (group_id, group_name) VALUES (%2, '%3')")
                     .arg(QLatin1String(table))
                     .arg(id)
                     .arg(QString::fromUtf8(name).replace(u'\'', QStringLiteral("''"))));
    }
    QString StoredName(int id)
    {
        return db->Scalar(
            QStringLiteral("SELECT group_name FROM kiv_mix_groups WHERE group_id = %1").arg(id));
    }
};

TEST_P(ItemGroupSqlTest, TheNameIsReadOnce)
{
    AddFolder("kiv_mix_groups", 4, "Pit");
    CItemGroup group(ds, KindMix, 4);
    EXPECT_EQ(group.GetName(), QStringLiteral("Pit"));
    db->Exec(QStringLiteral("UPDATE kiv_mix_groups SET group_name = 'Quarry'"));
    EXPECT_EQ(group.GetName(), QStringLiteral("Pit")); // no second query
    EXPECT_EQ(CItemGroup(ds, KindMix, 5).GetName(), QString()); // no such folder
}

TEST_P(ItemGroupSqlTest, AFailedNameReadIsTriedAgain)
{
    AddFolder("kiv_mix_groups", 4, "Pit");
    db->Exec(QStringLiteral("ALTER TABLE kiv_mix_groups RENAME TO kivtest_gone"));
    CItemGroup group(ds, KindMix, 4);
    EXPECT_EQ(group.GetName(), QString());
    EXPECT_EQ(prompter.messages.size(), 1);
    db->Exec(QStringLiteral("ALTER TABLE kivtest_gone RENAME TO kiv_mix_groups"));
    EXPECT_EQ(group.GetName(), QStringLiteral("Pit"));
}

TEST_P(ItemGroupSqlTest, SaveInsertsAMissingRowAndUpdatesAnExistingOne)
{
    CItemGroup group(ds, KindMix, 7);
    group.SetName(QStringLiteral("O'Brien's"));
    ASSERT_TRUE(group.Save());
    EXPECT_EQ(StoredName(7), QStringLiteral("O'Brien's"));
    group.SetName(QStringLiteral("Renamed"));
    ASSERT_TRUE(group.Save());
    EXPECT_EQ(StoredName(7), QStringLiteral("Renamed"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_groups")), 1);
}

TEST_P(ItemGroupSqlTest, FoldersReadFromAFileAreInsertedWithTheirNames)
{
    CItemGroupArray groups;
    groups.Add(0, KindMix, 2); // a folder of no data source has the name it was given
    groups.GetAt(0)->SetName(QStringLiteral("From file"));
    ASSERT_TRUE(groups.InsertAll(ds));
    EXPECT_EQ(StoredName(2), QStringLiteral("From file"));
    EXPECT_FALSE(groups.InsertAll(ds)); // the same id again
}

TEST_P(ItemGroupSqlTest, FolderListsOfEachKind)
{
    AddFolder("kiv_sample_groups", 1, "A");
    AddFolder("kiv_sample_groups", 5, "B");
    AddFolder("kiv_sieve_groups", 2, "C");
    struct Case
    {
        uint8_t kind;
        std::vector<int> ids;
    };
    for (const Case& c : { Case{ KindSample, { 1, 5 } }, Case{ KindSieve, { 2 } },
                           Case{ KindMix, {} }, Case{ 9, {} } }) {
        SCOPED_TRACE(c.kind);
        const CItemGroupArray groups = sources.GetGroups(ds, c.kind);
        std::vector<int> ids;
        for (int i = 0; i < groups.GetSize(); ++i) {
            EXPECT_EQ(groups.GetAt(i)->GetKind(), c.kind);
            EXPECT_EQ(groups.GetAt(i)->GetDataSource(), ds);
            ids.push_back(groups.GetAt(i)->GetGroupId());
        }
        std::sort(ids.begin(), ids.end()); // the source's own order
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(sources.GetSampleGroups(ds).GetAt(0)->GetName().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemGroupSqlTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
