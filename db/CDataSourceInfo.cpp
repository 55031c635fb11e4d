/*
 * Converts a data source between its connection string and its separate fields. FromConnectString
 * sorts the attributes into fields and opens a protected password, while BuildConnectString joins
 * the fields again, with the clear password for the driver or a protected token for the settings.
 * MergeCompleted parses the string the driver returned in the same way and copies over its
 * non-empty parts.
 */
#include "db/CDataSourceInfo.h"

#include "db/CConnectString.h"
#include "platform/CSecret.h"

CDataSourceInfo::CDataSourceInfo(const QString& name, const QString& dsn, const QString& driver,
                                 const QString& uid, const QString& pwd, const QString& other,
                                 bool bLocal)
    : m_strName(name)
    , m_strDSN(dsn)
    , m_strDriver(driver)
    , m_strUID(uid)
    , m_strPWD(pwd)
    , m_strOther(other)
    , m_bLocal(bLocal)
{
}

CDataSourceInfo CDataSourceInfo::FromConnectString(const QString& name,
                                                   const QString& connectString, bool bLocal)
{
    CDataSourceInfo info(name, {}, {}, {}, {}, {}, bLocal);
    for (const QString& attribute : CConnectString::Split(connectString)) {
        const auto startsWith = [&](QLatin1StringView prefix) {
            return attribute.startsWith(prefix, Qt::CaseInsensitive);
        };
        if (startsWith(QLatin1StringView("ODBC")))
            continue; // the framework's "ODBC;" prefix
        // The prefixes include "=", so a key that merely begins alike, such as DSNAME=, goes to
        // the other attributes. DRIVER is cut after its 7 prefix characters without unquoting,
        // which keeps its braces.
        if (startsWith(QLatin1StringView("DSN=")))
            info.m_strDSN = CConnectString::ValueOf(attribute);
        else if (startsWith(QLatin1StringView("DRIVER=")))
            info.m_strDriver = attribute.mid(7);
        else if (startsWith(QLatin1StringView("UID=")))
            info.m_strUID = CConnectString::ValueOf(attribute);
        else if (startsWith(QLatin1StringView("PWD=")) || startsWith(QLatin1StringView("PASSWORD="))) {
            // psqlODBC's Password= is the same attribute: it is protected
            // like PWD, never kept among the others in clear.
            const QString value = CConnectString::ValueOf(attribute);
            // The last password attribute wins, so a token left by an earlier one must not survive
            // a readable one.
            info.m_strUnreadablePWD.clear();
            if (!CSecret::IsProtected(value)) {
                info.m_strPWD = value; // written in clear by an older version
            } else if (const std::optional<QString> clear = CSecret::Unprotect(value)) {
                info.m_strPWD = *clear;
            } else {
                // IsPWDUnreadable needs an empty m_strPWD; a clear password from an earlier
                // attribute would hide the token.
                info.m_strPWD.clear();
                info.m_strUnreadablePWD = value;
            }
        } else {
            info.m_strOther += attribute + u';';
        }
    }
    return info;
}

// Even an empty password drops the kept token; otherwise the next save would write the old one
// back.
void CDataSourceInfo::SetPWD(const QString& pwd)
{
    m_strPWD = pwd;
    m_strUnreadablePWD.clear();
}

// pwdText is inserted as it comes, so callers pass it already quoted or as a token. m_strOther
// goes last because it may lack a closing ";" after SetConnectAttribute.
QString CDataSourceInfo::BuildConnectString(const QString& pwdText) const
{
    QString out;
    if (!m_strDSN.isEmpty())
        out += QLatin1String("DSN=") + CConnectString::Quote(m_strDSN) + u';';
    if (!m_strDriver.isEmpty())
        out += QLatin1String("DRIVER=") + m_strDriver + u';';
    if (!m_strUID.isEmpty())
        out += QLatin1String("UID=") + CConnectString::Quote(m_strUID) + u';';
    if (!pwdText.isEmpty())
        out += QLatin1String("PWD=") + pwdText + u';';
    return out + m_strOther;
}

QString CDataSourceInfo::GetConnectString() const
{
    return BuildConnectString(CConnectString::QuotePassword(m_strPWD));
}

QString CDataSourceInfo::GetStoredConnectString() const
{
    // Protect gives nothing when no key can be had: then no password is
    // stored rather than one in clear.
    const QString token = m_strPWD.isEmpty() ? m_strUnreadablePWD : CSecret::Protect(m_strPWD);
    return BuildConnectString(token);
}

QString CDataSourceInfo::GetConnectAttribute(const QString& key) const
{
    // Searches the string built for the driver, so the password is found in clear under the key
    // PWD.
    return CConnectString::Find(GetConnectString(), key);
}

void CDataSourceInfo::SetConnectAttribute(const QString& key, const QString& value)
{
    const QString upper = key.toUpper();
    if (upper == QLatin1String("DRIVER"))
        m_strDriver = value;
    else if (upper == QLatin1String("DSN"))
        m_strDSN = value;
    else if (upper == QLatin1String("UID"))
        m_strUID = value;
    else if (upper == QLatin1String("PWD") || upper == QLatin1String("PASSWORD"))
        SetPWD(value);
    else {
        // The new text goes to the end, not to the old place: with "A=1;B=2;", key "a" and value
        // "3" give "B=2;A=3". An empty value writes the key alone, without "=".
        m_strOther = CConnectString::Remove(m_strOther, upper);
        if (!m_strOther.endsWith(u';'))
            m_strOther += u';';
        m_strOther += upper;
        if (!value.isEmpty())
            m_strOther += u'=' + CConnectString::Quote(value);
    }
}

void CDataSourceInfo::MergeCompleted(const QString& completedConnectString)
{
    // The name, local flag and schema version of this object stay untouched; the temporary one
    // only serves to split the string.
    const CDataSourceInfo completed = FromConnectString({}, completedConnectString, false);
    if (!completed.m_strDSN.isEmpty())
        m_strDSN = completed.m_strDSN;
    if (!completed.m_strDriver.isEmpty())
        m_strDriver = completed.m_strDriver;
    if (!completed.m_strUID.isEmpty())
        m_strUID = completed.m_strUID;
    // The password is never taken over: psqlODBC hands it back percent-
    // encoded ("p;w" as "p%3bw"), which is another password, and one that
    // came from the DSN comes from there again at the next connect.
    if (!completed.m_strOther.isEmpty())
        m_strOther = completed.m_strOther;
}
