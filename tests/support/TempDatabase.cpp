#include "tests/support/TempDatabase.h"

#include "tests/support/RawConnection.h"

#include <QRandomGenerator>
#include <atomic>
#include <unistd.h>

namespace kivtest {

namespace {

QString PgServer()
{
    return qEnvironmentVariable("KIV_TEST_PG");
}

} // namespace

std::vector<Driver> AllDrivers()
{
    return { Driver::Sqlite, Driver::Pg };
}

std::string DriverParamName(const testing::TestParamInfo<Driver>& info)
{
    return info.param == Driver::Pg ? "Pg" : "Sqlite";
}

void PrintTo(Driver driver, std::ostream* os)
{
    *os << (driver == Driver::Pg ? "PostgreSQL" : "SQLite");
}

TempDatabase::TempDatabase(Driver driver)
    : m_driver(driver)
{
    if (driver == Driver::Sqlite) {
        m_folder = std::make_unique<QTemporaryDir>();
        m_connectionString = QStringLiteral("DRIVER=SQLite3;Database=%1;FKSupport=1;")
                                 .arg(m_folder->filePath(QStringLiteral("test.db")));
        m_available = m_folder->isValid();
        return;
    }
    m_pgServer = PgServer();
    if (m_pgServer.isEmpty()) {
        m_skipReason = QStringLiteral("KIV_TEST_PG is not set: no PostgreSQL server");
        return;
    }
    static std::atomic<int> counter{0};
    m_pgDatabase = QStringLiteral("kivtest_%1_%2_%3")
                       .arg(getpid())
                       .arg(counter++)
                       .arg(QRandomGenerator::global()->bounded(1000000));
    RawConnection admin(m_pgServer + QStringLiteral("DATABASE=postgres;"));
    if (!admin.open()) {
        ADD_FAILURE() << "cannot reach the test server: " << admin.error().toStdString();
        return;
    }
    if (!admin.Run(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase))) {
        ADD_FAILURE() << "cannot create a test database: " << admin.error().toStdString();
        return;
    }
    m_connectionString = m_pgServer + QStringLiteral("DATABASE=%1;").arg(m_pgDatabase);
    m_available = true;
}

TempDatabase::~TempDatabase()
{
    if (m_pgDatabase.isEmpty() || !m_available)
        return;
    RawConnection admin(m_pgServer + QStringLiteral("DATABASE=postgres;"));
    if (admin.open())
        admin.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
}

bool TempDatabase::Exec(const QString& sql) const
{
    RawConnection c(m_connectionString);
    if (!c.open() || !c.Run(sql)) {
        ADD_FAILURE() << "statement failed: " << sql.toStdString() << "\n"
                      << c.error().toStdString();
        return false;
    }
    return true;
}

QList<QStringList> TempDatabase::Query(const QString& sql) const
{
    QList<QStringList> rows;
    RawConnection c(m_connectionString);
    if (!c.open() || !c.Run(sql, &rows))
        ADD_FAILURE() << "query failed: " << sql.toStdString() << "\n" << c.error().toStdString();
    return rows;
}

QString TempDatabase::ExactReal(const QString& column) const
{
    return m_driver == Driver::Sqlite ? QStringLiteral("quote(%1)").arg(column)
                                      : QStringLiteral("CAST(%1 AS TEXT)").arg(column);
}

QString TempDatabase::Scalar(const QString& sql) const
{
    const QList<QStringList> rows = Query(sql);
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

void DriverTest::SetUp()
{
    db = std::make_unique<TempDatabase>(GetParam());
    if (!db->Available())
        GTEST_SKIP() << db->SkipReason().toStdString();
}

} // namespace kivtest
