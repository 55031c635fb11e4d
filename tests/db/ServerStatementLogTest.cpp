#include "db/CODBCDatabase.h"
#include "tests/support/ServerStatementLog.h"

namespace {

using kivtest::Driver;
using kivtest::DriverTest;
using kivtest::ServerStatementLog;
using kivtest::ServerStatements;

// The counter the round-trip tests rely on: what it counts must be what the
// server received from the connections under test, and nothing else.
class ServerStatementLogTest : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(db->Exec(QStringLiteral("CREATE TABLE t (id INTEGER NOT NULL, name VARCHAR(40))")));
        log = std::make_unique<ServerStatementLog>(*db);
        if (!log->Available())
            GTEST_SKIP() << log->SkipReason().toStdString();
        conn.OpenEx(db->ConnectionString());
        ASSERT_TRUE(conn.IsOpen());
    }

    std::unique_ptr<ServerStatementLog> log;
    CODBCDatabase conn;
};

TEST_P(ServerStatementLogTest, CountsEachStatementOfAMessageAndNothingElse)
{
    log->Mark();
    conn.ExecuteSQL(QStringLiteral("SELECT 1"));
    conn.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1, 'a;b'); INSERT INTO t VALUES (2, 'c')"));
    // Another database's statements are not counted.
    kivtest::TempDatabase other(Driver::Pg);
    ASSERT_TRUE(other.Exec(QStringLiteral("SELECT 2")));
    const ServerStatements sent = log->Count();
    EXPECT_EQ(sent.statements, 3) << sent.Listing();
    EXPECT_EQ(sent.catalogue, 0) << sent.Listing();
    EXPECT_EQ(sent.transactionControl, 0) << sent.Listing();
    EXPECT_TRUE(sent.texts.contains(QStringLiteral("INSERT INTO t VALUES (1, 'a;b')"))) << sent.Listing();
}

TEST_P(ServerStatementLogTest, CountsTransactionControlApart)
{
    log->Mark();
    ASSERT_TRUE(conn.BeginTrans());
    conn.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (?, ?)"), { 1, QStringLiteral("a") });
    ASSERT_TRUE(conn.CommitTrans());
    const ServerStatements sent = log->Count();
    EXPECT_EQ(sent.statements, 1) << sent.Listing();
    EXPECT_GE(sent.transactionControl, 2) << sent.Listing(); // BEGIN and COMMIT at least
    EXPECT_EQ(sent.texts.filter(QStringLiteral("COMMIT"), Qt::CaseInsensitive).size(), 1) << sent.Listing();
}

TEST_P(ServerStatementLogTest, CountsTheDriversOwnCatalogueReads)
{
    log->Mark();
    CODBCDatabase second;
    second.OpenEx(db->ConnectionString()); // the driver asks the catalogue at connect
    const ServerStatements sent = log->Count();
    EXPECT_GE(sent.catalogue, 1) << sent.Listing();
    EXPECT_GE(sent.statements, sent.catalogue) << sent.Listing();
}

TEST_P(ServerStatementLogTest, CountsAgainAfterAMark)
{
    log->Mark();
    conn.ExecuteSQL(QStringLiteral("SELECT 1"));
    EXPECT_EQ(log->Count().statements, 1);
    log->Mark();
    EXPECT_EQ(log->Count().statements, 0);
}

INSTANTIATE_TEST_SUITE_P(Pg, ServerStatementLogTest, testing::Values(Driver::Pg), kivtest::DriverParamName);

} // namespace
