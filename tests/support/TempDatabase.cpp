#include "tests/support/TempDatabase.h"

#include <QRandomGenerator>
#include <atomic>
#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

namespace kivtest {

namespace {

std::u16string Wide(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

QString DiagnosticText(SQLSMALLINT type, SQLHANDLE handle)
{
    QString text;
    SQLWCHAR state[6];
    SQLWCHAR message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRecW(type, handle, i, state, &native, message,
                                           1024, &length) == SQL_SUCCESS; ++i)
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(message)) + u'\n';
    return text.trimmed();
}

// One raw ODBC connection, just enough for the fixture and its checks.
class RawConnection
{
public:
    explicit RawConnection(const QString& connectionString)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        std::u16string cs = Wide(connectionString);
        SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, reinterpret_cast<SQLWCHAR*>(cs.data()),
                                         SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        m_open = SQL_SUCCEEDED(rc);
        if (!m_open)
            m_error = DiagnosticText(SQL_HANDLE_DBC, m_dbc);
    }
    ~RawConnection()
    {
        if (m_open)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    bool open() const { return m_open; }
    QString error() const { return m_error; }

    // Runs sql; fills rows when it returns any. False with error() on failure.
    bool Run(const QString& sql, QList<QStringList>* rows = nullptr)
    {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
        std::u16string text = Wide(sql);
        SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            m_error = DiagnosticText(SQL_HANDLE_STMT, stmt);
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            return false;
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
            QStringList row;
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                SQLWCHAR buffer[4096];
                SQLLEN indicator = 0;
                SQLGetData(stmt, c, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
                row << (indicator == SQL_NULL_DATA
                            ? QStringLiteral("<null>")
                            : QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer)));
            }
            if (rows)
                rows->append(row);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return true;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_open = false;
    QString m_error;
};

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
