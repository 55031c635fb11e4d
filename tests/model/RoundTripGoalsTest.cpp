#include "db/CODBCDatabase.h"
#include "model/CDataSourceBackup.h"
#include "model/CItemArray.h"
#include "model/CItemLists.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/support/ServerStatementLog.h"

#include <QStringList>
#include <QTemporaryDir>

namespace {

using kivtest::Driver;
using kivtest::ServerStatementLog;
using kivtest::ServerStatements;

constexpr int kSieves = 30;
constexpr int32_t kSample = 70;

// What a user's action costs in messages to the server: counted where they
// arrive on PostgreSQL, in statement handles on SQLite, so that a change
// that adds a statement per row fails here.
class RoundTripGoals : public kivtest::KivDatabaseTest
{
protected:
    void SetUp() override
    {
        KivDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        log = std::make_unique<ServerStatementLog>(*db);
        if (IsPg() && !log->Available())
            GTEST_SKIP() << log->SkipReason().toStdString();
        sources.GetSchemaVersion(ds, true); // read once per connection
    }

    // A stored sample of 30 sieves (11 to 40 of the schema's), two fluids,
    // a specification and a field.
    void StoreThirtySieveSample()
    {
        QStringList sieves;
        for (int i = 0; i < kSieves; ++i)
            sieves << QStringLiteral("(%1, %2, %3)").arg(kSample).arg(11 + i).arg(10.0 + i);
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_specs (specs_id, spec_name) VALUES (900, 'Envelope')")));
        ASSERT_TRUE(db->Exec(
            QStringLiteral("INSERT INTO kiv_samples VALUES (%1, 'Thirty', 3000.0, 0.0, 'N')").arg(kSample)));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_sieves VALUES ") + sieves.join(u',')));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_others VALUES (%1, 1, 50.0, 0, 255), "
                                            "(%1, 2, 20.0, 0, 255)")
                                 .arg(kSample)));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_specs (samples_id, specs_id) VALUES (%1, 900)").arg(kSample)));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_fields VALUES (%1, 4, 'Pit 3', 0)").arg(kSample)));
    }

    // Samples from..to with a few sieves each, named and in no folder.
    void StoreSamples(int from, int to, int sieves = 3)
    {
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
                                            "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                            "SELECT i, 'S' || i, 1000.0, 0.0, 'N' FROM n")
                                 .arg(from)
                                 .arg(to)));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) "
                                            "SELECT s.samples_id, v.sieves_id, 10.0 FROM kiv_samples s, kiv_sieves v "
                                            "WHERE s.samples_id BETWEEN %1 AND %2 AND v.sieves_id <= %3")
                                 .arg(from)
                                 .arg(to)
                                 .arg(sieves)));
    }

    void Mark()
    {
        if (IsPg())
            log->Mark();
        handles = sources.GetDatabase(ds)->GetStatementCount();
    }

    // Statements since Mark: at the server on PostgreSQL, in statement
    // handles on SQLite (transaction control is no statement there).
    ServerStatements Sent()
    {
        if (IsPg())
            return log->Count();
        ServerStatements sent;
        sent.statements = int(sources.GetDatabase(ds)->GetStatementCount() - handles);
        return sent;
    }

    // Statements and transaction control since Mark, within their goals;
    // catalogue reads only where the action's point is the catalogue.
    void ExpectAtMost(int statements, int control, int catalogue = 0)
    {
        const ServerStatements sent = Sent();
        std::printf("[ counted  ] %d statements, %d of the catalogue, %d transaction control\n", sent.statements,
                    sent.catalogue, sent.transactionControl);
        EXPECT_LE(sent.statements, statements) << sent.Listing();
        EXPECT_LE(sent.catalogue, catalogue) << sent.Listing();
        EXPECT_LE(sent.transactionControl, control) << sent.Listing();
    }

    std::unique_ptr<ServerStatementLog> log;
    quint64 handles = 0;
};

TEST_P(RoundTripGoals, OpeningAThirtySieveSample)
{
    StoreThirtySieveSample();
    Mark();
    CSample sample(ds, kSample, false);
    ASSERT_TRUE(sample.LoadDetails());
    EXPECT_EQ(sample.GetSieveCount(), kSieves);
    EXPECT_EQ(sample.GetFluidCount(), 2);
    EXPECT_EQ(sample.GetSpecCount(), 1);
    ExpectAtMost(4, 2);
}

TEST_P(RoundTripGoals, OpeningAMixOfTenConstituentsAtTwoDepths)
{
    // The outer mix holds five samples and an inner mix of five others.
    StoreSamples(1001, 1010);
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mixes VALUES (81, 'Outer'), (82, 'Inner')")));
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mix_mixes VALUES (81, 82, 0.5, 255, 'N')")));
    QStringList shares;
    for (int i = 0; i < 10; ++i)
        shares << QStringLiteral("(%1, %2, 0.1, 255, 'N')").arg(1001 + i).arg(i < 5 ? 81 : 82);
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mix_samples VALUES ") + shares.join(u',')));
    Mark();
    CMix mix(ds, 81, false);
    ASSERT_TRUE(mix.LoadDetails());
    ASSERT_EQ(mix.GetConstituentCount(), 6);
    // Six statements a mix read (its header and its five kinds of rows),
    // whatever it holds; the goal of 8 for both is not reached yet.
    ExpectAtMost(12, 2);
}

TEST_P(RoundTripGoals, SavingAThirtySieveSampleWithTwoMassesChanged)
{
    StoreThirtySieveSample();
    CSample sample(ds, kSample, false);
    ASSERT_TRUE(sample.LoadDetails());
    sample.SetMassRetained(3, 13.5);
    sample.SetMassRetained(17, 27.25);
    Mark();
    ASSERT_TRUE(sample.Save());
    ExpectAtMost(8, 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_sieves WHERE mass_retained IN (13.5, 27.25)")), 2);
}

TEST_P(RoundTripGoals, SavingANewThirtySieveSampleWithAFluid)
{
    CSample sample(ds, kSample, true);
    sample.SetName(QStringLiteral("New"));
    sample.SetGrossMass(2000.0);
    for (int i = 0; i < kSieves; ++i)
        sample.AddSieve(11 + i, 5.0 + i);
    sample.AddFluid(1, 25.0, 255);
    Mark();
    ASSERT_TRUE(sample.Save());
    ExpectAtMost(10, 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_sieves WHERE samples_id = %1").arg(kSample)),
              kSieves);
}

TEST_P(RoundTripGoals, DeletingASample)
{
    StoreThirtySieveSample();
    CSample sample(ds, kSample, false);
    ASSERT_TRUE(sample.LoadDetails());
    Mark();
    ASSERT_TRUE(sample.Delete(true));
    ExpectAtMost(8, 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_sieves")), 0);
}

TEST_P(RoundTripGoals, ListingFiveThousandSamplesWithTheirNames)
{
    StoreSamples(1001, 6000, 0);
    Mark();
    CItemArray samples = CItemLists::GetSamples(ds, 255);
    ASSERT_EQ(samples.GetSize(), 5000);
    for (int i = 0; i < samples.GetSize(); ++i)
        ASSERT_FALSE(samples.GetAt(i)->GetName().isEmpty());
    ExpectAtMost(4, 2);
}

TEST_P(RoundTripGoals, ConnectingAndCheckingTheSchema)
{
    sources.Disconnect(ds);
    Mark();
    ASSERT_TRUE(sources.Connect(ds));
    ASSERT_TRUE(sources.CheckSchema(ds));
    // The check is catalogue work by design.
    ExpectAtMost(12, 4, 12);
}

TEST_P(RoundTripGoals, ABackupSendsAsManyStatementsWhateverTheNumberOfItems)
{
    QTemporaryDir dir;
    const auto statementsOfBackup = [&](int from, int to) {
        StoreSamples(from, to);
        QString path = dir.filePath(QStringLiteral("b%1.bak").arg(to));
        Mark();
        EXPECT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
        return Sent();
    };
    const ServerStatements few = statementsOfBackup(1001, 1100);
    const ServerStatements many = statementsOfBackup(1101, 1500);
    EXPECT_EQ(many.statements, few.statements) << many.Listing();
    EXPECT_EQ(many.transactionControl, few.transactionControl);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RoundTripGoals, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
