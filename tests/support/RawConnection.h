#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <sql.h>

namespace kivtest {

// One raw ODBC connection, just enough for the fixtures and their checks,
// independent of the code under test.
class RawConnection
{
public:
    explicit RawConnection(const QString& connectionString);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open() const { return m_open; }
    QString error() const { return m_error; }

    // Runs sql; fills rows when it returns any (values as texts, NULL as
    // "<null>"). False with error() on failure.
    bool Run(const QString& sql, QList<QStringList>* rows = nullptr);

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_open = false;
    QString m_error;
};

} // namespace kivtest
