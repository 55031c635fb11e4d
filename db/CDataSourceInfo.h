#pragma once

#include <QString>

// The description of one data source: its display name and its connection
// attributes. DSN, UID and PWD hold plain values; DRIVER is kept as written
// (braces included, "{PostgreSQL Unicode}"); every other attribute is kept
// in m_strOther as KEY=value texts each ended by ";", in the order met.
// The password is held in clear in memory only: it leaves the program in
// the connection string handed to the driver, and in the settings file only
// in protected form (GetStoredConnectString).
class CDataSourceInfo
{
public:
    CDataSourceInfo(const QString& name, const QString& dsn, const QString& driver,
                    const QString& uid, const QString& pwd, const QString& other, bool bLocal);

    // A description made from a connection string: attributes split at ";"
    // (braced values kept whole), "ODBC..." attributes dropped, DSN=, DRIVER=,
    // UID= and PWD= (or psqlODBC's Password=) recognised without regard to
    // case (the last one wins), empty attributes skipped. A protected password is turned back into
    // clear text; one that cannot be (another user's key) counts as no
    // password and is kept as it was for the next save.
    static CDataSourceInfo FromConnectString(const QString& name, const QString& connectString,
                                             bool bLocal);

    const QString& GetName() const { return m_strName; }
    QString GetDSN() const { return m_strDSN; }
    QString GetDriver() const { return m_strDriver; }
    QString GetUID() const { return m_strUID; }
    QString GetPWD() const { return m_strPWD; }
    QString GetOtherAttributes() const { return m_strOther; }
    bool IsLocal() const { return m_bLocal; }

    void SetName(const QString& name) { m_strName = name; }
    void SetDSN(const QString& dsn) { m_strDSN = dsn; }
    void SetDriver(const QString& driver) { m_strDriver = driver; }
    void SetUID(const QString& uid) { m_strUID = uid; }
    void SetPWD(const QString& pwd);
    // Whether the stored password is a token this user's key cannot open
    // (the settings came from another account or the key file was lost).
    bool IsPWDUnreadable() const { return m_strPWD.isEmpty() && !m_strUnreadablePWD.isEmpty(); }
    // Replaces all other attributes.
    void SetOtherAttributes(const QString& other) { m_strOther = other; }

    // The packed schema version of the source, -1 until it has been read.
    int GetSchemaVersion() const { return m_nSchemaVersion; }
    void SetSchemaVersion(int version) { m_nSchemaVersion = version; }

    // DSN, DRIVER, UID and PWD when not empty, in that order, then the
    // other attributes. This is what the driver gets: the password in clear.
    QString GetConnectString() const;
    // The same with the password in protected form, for the settings file.
    QString GetStoredConnectString() const;

    // The value of an attribute of the connection string, "" when absent.
    QString GetConnectAttribute(const QString& key) const;
    // DRIVER, DSN, UID and PWD or PASSWORD (any case) set their fields; any other key
    // replaces its first attribute among the others, or is added at the end.
    void SetConnectAttribute(const QString& key, const QString& value);

    // Takes over the attributes of the connection string completed by the
    // driver: each of DSN, driver and UID that is not empty there, and the
    // other attributes as a whole when there are any. The password stays
    // the one given (the driver's completed form is its own encoding).
    void MergeCompleted(const QString& completedConnectString);

private:
    QString BuildConnectString(const QString& pwdText) const;

    QString m_strName;
    QString m_strDSN;
    QString m_strDriver;
    QString m_strUID;
    QString m_strPWD;
    QString m_strOther;
    bool m_bLocal;
    int m_nSchemaVersion = -1;
    // A stored password that could not be decrypted here, written back as it was.
    QString m_strUnreadablePWD;
};
