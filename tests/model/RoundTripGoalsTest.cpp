#include "db/CODBCDatabase.h"
#include "model/CSample.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/support/ServerStatementLog.h"

#include <QStringList>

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

    void Mark()
    {
        if (IsPg())
            log->Mark();
        handles = sources.GetDatabase(ds)->GetStatementCount();
    }

    // Statements and transaction control since Mark, within their goals.
    void ExpectAtMost(int statements, int control)
    {
        if (!IsPg()) {
            EXPECT_LE(int(sources.GetDatabase(ds)->GetStatementCount() - handles), statements);
            return;
        }
        const ServerStatements sent = log->Count();
        EXPECT_LE(sent.statements, statements) << sent.Listing();
        EXPECT_EQ(sent.catalogue, 0) << sent.Listing();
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

INSTANTIATE_TEST_SUITE_P(Drivers, RoundTripGoals, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
