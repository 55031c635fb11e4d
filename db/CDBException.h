#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <sqltypes.h>

// A database error: the ODBC return code and the text the user sees, built
// from the driver's diagnostic records.
class CDBException : public std::exception
{
public:
    CDBException(SQLRETURN retCode, const QString& errorText, const QString& sqlState = {},
                 SQLINTEGER nativeError = 0);

    // Reads the diagnostic records of a handle (SQL_HANDLE_STMT, _DBC, _ENV).
    static CDBException FromHandle(SQLRETURN retCode, SQLSMALLINT handleType, SQLHANDLE handle);

    SQLRETURN GetRetCode() const { return m_nRetCode; }
    // One line per diagnostic record.
    const QString& GetErrorText() const { return m_strError; }
    // The SQLSTATE of the first record ("42S02", ...), empty when none.
    const QString& GetSqlState() const { return m_strSqlState; }
    // The driver's own error code of the first record (SQLite's result
    // code, ...), 0 when none.
    SQLINTEGER GetNativeError() const { return m_nNativeError; }
    // The connection itself is gone (SQLSTATE class 08: the server ended
    // it, the network failed).
    bool IsConnectionLost() const { return m_strSqlState.startsWith(QLatin1String("08")); }

    // Takes a secret (a password) out of the text before anyone shows it.
    void Redact(const QString& secret);

    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    SQLRETURN m_nRetCode;
    QString m_strError;
    QString m_strSqlState;
    SQLINTEGER m_nNativeError;
    QByteArray m_utf8;
};

// Shows the error text in a message box, OK button only.
void ReportDBException(const CDBException& e);
// How many errors ReportDBException has shown so far: operations that
// report their own errors and go on (the item lists) are seen to have
// failed by a caller that must not take a partial result for a whole one.
quint64 GetReportedDBErrorCount();
