#include "tests/support/RawConnection.h"

#include <sqlext.h>
#include <string>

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

} // namespace

RawConnection::RawConnection(const QString& connectionString)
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

RawConnection::~RawConnection()
{
    if (m_open)
        SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

bool RawConnection::Run(const QString& sql, QList<QStringList>* rows)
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

} // namespace kivtest
