#pragma once

#include "db/CRecordset.h"

#include <QString>
#include <string>

class CODBCDatabase;

// Base of the read-only, forward-only recordsets over the ODBC catalogue
// functions (tables, columns, keys, type information) on an open
// connection. Each kind sets its parameters, then Open; rows are read with
// MoveNext until IsEOF, each row's columns copied into the kind's members.
// Driver errors, and a statement that cannot be allocated, raise
// CDBException.
class CCatalogRecordset
{
public:
    virtual ~CCatalogRecordset() = default;
    CCatalogRecordset(const CCatalogRecordset&) = delete;
    CCatalogRecordset& operator=(const CCatalogRecordset&) = delete;

    void Open();
    bool IsEOF() const { return m_recordset.IsEOF(); }
    void MoveNext();
    void Close() { m_recordset.Close(); }

protected:
    explicit CCatalogRecordset(CODBCDatabase* db);

    // Calls the catalogue function on the statement.
    virtual SQLRETURN Call(SQLHSTMT statement) = 0;
    // Copies the current row's columns into the members.
    virtual void ReadRow() = 0;

    // Column values of the current row, by position from 1; NULL reads as
    // "" or 0.
    QString Text(short column) const;
    int Int(short column) const;

    // A catalogue parameter: an empty text is passed as absent (a null
    // pointer), never as an empty name.
    class Name
    {
    public:
        explicit Name(const QString& text);
        SQLWCHAR* Data();
        SQLSMALLINT Length() const;

    private:
        std::u16string m_text;
    };

private:
    void ReadRowIfAny();

    CRecordset m_recordset;
};
