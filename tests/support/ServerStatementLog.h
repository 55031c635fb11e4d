#pragma once

// Counts what the test PostgreSQL server received, for tests and benchmarks
// whose point is the number of round trips. The private server started by
// scripts/pg-server logs every statement (KIV_TEST_PG_LOG names the log);
// this reads the log between two marker SELECTs sent on a connection of its
// own, and keeps only what the other connections to the same test database
// sent: the program's statements and the ones the driver sends of itself
// (its catalogue reads, its SAVEPOINTs), each counted once however they
// were grouped into messages.
//
//     kivtest::ServerStatementLog log(*db);
//     log.Mark();
//     sample.LoadDetails();
//     const kivtest::ServerStatements sent = log.Count();
//     EXPECT_LE(sent.statements, 4) << sent.Listing();

#include "tests/support/TempDatabase.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kivtest {

class RawConnection;

struct ServerStatements
{
    // Everything but transaction control, the driver's own statements included.
    int statements = 0;
    // Of those, the driver's reads of the system catalogue (pg_catalog).
    int catalogue = 0;
    // BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE.
    int transactionControl = 0;
    // Every statement as the server received it, in order.
    QStringList texts;

    // The statements one a line, for a failed expectation's message.
    std::string Listing() const;
};

class ServerStatementLog
{
public:
    // Counts what reaches db; only a PostgreSQL test database on a server
    // that logs statements is Available.
    explicit ServerStatementLog(const TempDatabase& db);
    ~ServerStatementLog();
    ServerStatementLog(const ServerStatementLog&) = delete;
    ServerStatementLog& operator=(const ServerStatementLog&) = delete;

    bool Available() const { return m_available; }
    QString SkipReason() const { return m_skipReason; }

    // Starts a count: what the server receives from now on is counted.
    void Mark();
    // What the server received since the last Mark; Mark again to go on.
    ServerStatements Count();

private:
    bool SendMark(QString* token);

    bool m_available = false;
    QString m_skipReason;
    QString m_logPath;
    QString m_database;
    std::unique_ptr<RawConnection> m_marker;
    QString m_startToken;
    qint64 m_startOffset = 0;
};

} // namespace kivtest
