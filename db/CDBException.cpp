/*
 * Collects the diagnostic records of a failed ODBC call into one exception and shows such
 * exceptions to the user. FromHandle reads the records and passes text, SQLSTATE and native code
 * to the constructor. Redact may then mask a secret, which has to happen before ReportDBException
 * displays the text and raises the module's error counter.
 */
#include "db/CDBException.h"

#include "db/CODBCText.h"
#include "platform/CPrompter.h"

#include <QStringList>
#include <sqlext.h>

CDBException::CDBException(SQLRETURN retCode, const QString& errorText, const QString& sqlState,
                           SQLINTEGER nativeError)
    : m_nRetCode(retCode)
    , m_strError(errorText)
    , m_strSqlState(sqlState)
    , m_nNativeError(nativeError)
    , m_utf8(errorText.toUtf8())
{
}

// Call it before any other ODBC function uses the handle, since that would discard the records.
CDBException CDBException::FromHandle(SQLRETURN retCode, SQLSMALLINT handleType, SQLHANDLE handle)
{
    QStringList lines;
    QString firstState;
    SQLINTEGER firstNative = 0;
    if (handle != SQL_NULL_HANDLE) {
        SQLWCHAR state[6] = {};
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // Records count from 1. A message longer than the buffer comes back cut with
        // SQL_SUCCESS_WITH_INFO and is still kept.
        for (SQLSMALLINT record = 1;; ++record) {
            const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                                SQL_MAX_MESSAGE_LENGTH + 1, &length);
            if (!SQL_SUCCEEDED(rc))
                break;
            if (record == 1) {
                firstState = CODBCText::FromWide(state);
                firstNative = native;
            }
            lines << CODBCText::FromWide(message).trimmed();
        }
    }
    if (lines.isEmpty()) {
        lines << (retCode == SQL_INVALID_HANDLE
                      ? QStringLiteral("The database connection is not open.")
                      : QStringLiteral("The database reported an error without a description "
                                       "(ODBC return code %1).").arg(retCode));
    }
    return CDBException(retCode, lines.join(u'\n'), firstState, firstNative);
}

void CDBException::Redact(const QString& secret)
{
    // Replacing an empty text would insert the stars between all characters.
    if (secret.isEmpty() || !m_strError.contains(secret))
        return;
    m_strError.replace(secret, QStringLiteral("****"));
    // what() returns these bytes, so without the rebuild the secret would stay readable there.
    m_utf8 = m_strError.toUtf8();
}

namespace {

quint64 g_reportedErrors = 0;

} // namespace

void ReportDBException(const CDBException& e)
{
    ++g_reportedErrors;
    CPrompter::Get().MessageBox(e.GetErrorText(), CPrompter::OK, CPrompter::Error);
}

quint64 GetReportedDBErrorCount()
{
    return g_reportedErrors;
}
