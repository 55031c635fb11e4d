// An item's save writes its rows in a few statements (CSaveRows): what it
// stores, the messages it shows and its failures are those of writing each
// row in turn, as the restore's path still writes rows that are there.
#include "db/CODBCDatabase.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CRestoreRows.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/model/VariedContent.h"
#include "tests/support/SchemaRows.h"

#include <functional>
#include <memory>

namespace {

using kivtest::TempDatabase;

// The varied content, with a field type of each kind.
void AddContent(TempDatabase& database)
{
    for (const char* sql : kivtest::kVariedContent)
        ASSERT_TRUE(database.Exec(QString::fromUtf8(sql)));
    ASSERT_TRUE(database.Exec(QStringLiteral("INSERT INTO kiv_field_types VALUES (22, 'Taken', 'N', 'T')")));
}

// Edits of every kind of item, each saved: rows changed, added, removed
// and moved between folders, a new item, limits of -1.0 and -11.0.
void EditAndSave(uint8_t ds)
{
    CSample sample(ds, 3, false);
    ASSERT_TRUE(sample.LoadDetails());
    sample.SetMassRetained(0, 251.75);
    ASSERT_TRUE(sample.RemoveSieve(1));
    sample.AddSieve(2, 33.0);
    sample.SetFluidMass(0, 40.25);
    ASSERT_TRUE(sample.RemoveSpec(7));
    sample.SetPresieved(false);
    sample.SetFieldText(0, QStringLiteral("B-18"));
    sample.SetFieldNumber(1, -11.0);
    sample.SetGroupId(0);
    ASSERT_TRUE(sample.Save());

    CSample fresh(ds, 50, true);
    fresh.SetName(QStringLiteral("Fresh"));
    fresh.SetGrossMass(900.5);
    fresh.AddSieve(100, 1.5);
    fresh.AddSieve(27, 2.5);
    fresh.AddFluid(10, 3.0, 255);
    ASSERT_TRUE(fresh.AddSpec(7));
    fresh.SetGroupId(4);
    fresh.AddField(CField(22, CField::Date, QStringLiteral("Taken"), QString(), false));
    fresh.SetFieldDate(0, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    ASSERT_TRUE(fresh.Save());

    CSpec spec(ds, 7, false);
    ASSERT_TRUE(spec.LoadDetails());
    spec.SetSieveMax(0, -1.0);
    spec.SetSieveMin(1, -11.0);
    spec.AddSieve(2, 0.9, 0.1);
    spec.SetFluidSpecType(0, CSpec::PercentOfSolids);
    spec.SetGroupId(0);
    ASSERT_TRUE(spec.Save());

    COther fluid(ds, 10, false);
    ASSERT_TRUE(fluid.LoadDetails());
    fluid.SetCost(13.75);
    fluid.SetGroupId(0);
    ASSERT_TRUE(fluid.Save());

    CSieve sieve(ds, 100, false);
    ASSERT_TRUE(sieve.LoadDetails());
    sieve.SetMetricName(QStringLiteral("31.5mm"));
    ASSERT_TRUE(sieve.Save());

    CMix mix(ds, 5, false);
    ASSERT_TRUE(mix.LoadDetails());
    mix.SetFieldNumber(0, 7.25);
    mix.SetGroupId(0);
    ASSERT_TRUE(mix.RemoveSpec(7));
    mix.AddSieve(2);
    ASSERT_TRUE(mix.Save());

    CMix inner(ds, 6, false);
    ASSERT_TRUE(inner.LoadDetails());
    inner.SetGroupId(5);
    ASSERT_TRUE(inner.Save());
}

class SaveRowsTest : public kivtest::KivDatabaseTest
{
protected:
    void SetUp() override
    {
        KivDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddContent(*db);
        // A second source of the same driver and content, written row by row.
        byRowDb = std::make_unique<TempDatabase>(GetParam());
        byRow = sources.Add(QStringLiteral("By row"), byRowDb->ConnectionString(), false);
        ASSERT_TRUE(sources.Connect(byRow) && sources.GenerateSchema(byRow));
        AddContent(*byRowDb);
        prompter.messages.clear();
    }

    void TearDown() override
    {
        sources.Disconnect(byRow);
        byRowDb.reset();
        KivDatabaseTest::TearDown();
    }

    // work on the second source with each row written alone: rows that are
    // there are probed and updated one by one, new ones inserted at the end
    // (unless the work failed).
    QStringList RowByRow(const std::function<void(uint8_t)>& work, bool succeeds = true)
    {
        prompter.messages.clear();
        {
            CRestoreRows rows(byRow);
            work(byRow);
            if (succeeds) {
                EXPECT_TRUE(rows.Flush()) << prompter.messages.join(u'|').toStdString();
            }
        }
        return prompter.messages;
    }

    QStringList Gathered(const std::function<void(uint8_t)>& work)
    {
        prompter.messages.clear();
        work(ds);
        return prompter.messages;
    }

    std::unique_ptr<TempDatabase> byRowDb;
    uint8_t byRow = 0;
};

TEST_P(SaveRowsTest, EveryKindStoresWhatWritingRowByRowStores)
{
    ASSERT_EQ(kivtest::SchemaRows(*db), kivtest::SchemaRows(*byRowDb));
    const auto statements = [&](uint8_t source) { return sources.GetDatabase(source)->GetStatementCount(); };
    const quint64 byRowBefore = statements(byRow);
    EXPECT_EQ(RowByRow(EditAndSave), QStringList());
    const quint64 byRowSent = statements(byRow) - byRowBefore;
    const quint64 before = statements(ds);
    EXPECT_EQ(Gathered(EditAndSave), QStringList());
    // The loads are the same; the saves send fewer.
    EXPECT_LT(statements(ds) - before + 30, byRowSent);
    EXPECT_EQ(kivtest::SchemaRows(*db), kivtest::SchemaRows(*byRowDb));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_sieves WHERE samples_id = 50")), 2);
}

// A row the database refuses: the save fails with that row's error, as
// when each row is written alone, and nothing of the save is stored.
TEST_P(SaveRowsTest, ARefusedRowFailsTheSaveWithItsOwnErrorAndStoresNothing)
{
    struct Case
    {
        const char* table;
        const char* event;
    };
    for (const Case& c : { Case{ "kiv_sample_sieves", "UPDATE" }, Case{ "kiv_sample_sieves", "INSERT" },
                           Case{ "kiv_sample_others", "UPDATE" }, Case{ "kiv_sample_fields", "UPDATE" },
                           Case{ "kiv_sample_specs", "DELETE" }, Case{ "kiv_samples", "UPDATE" } }) {
        SCOPED_TRACE(std::string(c.table) + " " + c.event);
        const QString table = QString::fromLatin1(c.table);
        const QString event = QString::fromLatin1(c.event);
        FailOn(table, event);
        const auto trigger = QStringLiteral("CREATE TRIGGER kivtest_refuse BEFORE %1 ON %2 ").arg(event, table);
        if (IsPg())
            ASSERT_TRUE(byRowDb->Exec(QStringLiteral("CREATE FUNCTION kivtest_refuse() RETURNS trigger AS "
                                                     "$$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
                        && byRowDb->Exec(trigger + QStringLiteral("FOR EACH ROW EXECUTE FUNCTION kivtest_refuse()")));
        else
            ASSERT_TRUE(byRowDb->Exec(trigger + QStringLiteral("BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const auto before = kivtest::SchemaRows(*db);
        const auto save = [](uint8_t source) {
            CSample sample(source, 3, false);
            ASSERT_TRUE(sample.LoadDetails());
            sample.SetName(QStringLiteral("Renamed"));
            sample.SetMassRetained(0, 251.75);
            ASSERT_TRUE(sample.RemoveSieve(1));
            sample.AddSieve(2, 33.0);
            sample.SetFluidMass(0, 40.25);
            ASSERT_TRUE(sample.RemoveSpec(7));
            sample.SetFieldText(0, QStringLiteral("B-18"));
            EXPECT_FALSE(sample.Save());
        };
        // Written alone, a new row would wait for the restore's batch.
        const QStringList alone = event == u"INSERT" ? QStringList() : RowByRow(save, false);
        const QStringList gathered = Gathered(save);
        ASSERT_EQ(gathered.size(), 1);
        EXPECT_TRUE(gathered[0].contains(QLatin1String("refused"))) << gathered[0].toStdString();
        if (event != u"INSERT") {
            EXPECT_EQ(gathered.join(u'|').toStdString(), alone.join(u'|').toStdString());
        }
        EXPECT_EQ(kivtest::SchemaRows(*db), before);
        for (TempDatabase* database : { db.get(), byRowDb.get() }) {
            database->Exec(QStringLiteral("DROP TRIGGER kivtest_refuse") + (IsPg() ? QStringLiteral(" ON ") + table : QString()));
            if (IsPg())
                database->Exec(QStringLiteral("DROP FUNCTION kivtest_refuse()"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SaveRowsTest, testing::ValuesIn(kivtest::AllDrivers()), kivtest::DriverParamName);

} // namespace
