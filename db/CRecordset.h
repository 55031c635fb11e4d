#pragma once

#include "db/CDBVariant.h"
#include "db/CRowBlock.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <sql.h>

class CODBCDatabase;

// A forward-only, read-only query on a connection. Open runs the query and
// stands on the first row (IsEOF when there is none); MoveNext goes on.
// Each row's values are read as the row is reached, so they can be asked
// for in any order and more than once. Errors raise CDBException.
//
// A query whose columns all have bounded buffers (numbers, short texts) is
// fetched a block of rows at a time into bound columns (CRowBlock); any
// other result, and a catalogue call's, a row at a time with SQLGetData.
// The values are the same either way.
//
//     CRecordset rs(db);
//     rs.Open("SELECT id, name FROM kiv_sieves WHERE name = ?", { name });
//     for (; !rs.IsEOF(); rs.MoveNext())
//         use(rs.GetFieldValue(0).ToInt(), rs.GetFieldValue(1).ToText());
//
// GUI thread only; the connection must outlive the recordset.
class CRecordset
{
public:
    explicit CRecordset(CODBCDatabase* db);
    ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Runs a query, with values for its "?" markers (see CODBCDatabase::ExecuteSQL).
    void Open(const QString& sql, const QVariantList& params = {});
    // Reads the result of a catalogue call (SQLTablesW, SQLColumnsW,
    // SQLGetTypeInfoW, ...) that `run` makes on the new statement handle.
    void Open(const std::function<SQLRETURN(SQLHSTMT)>& run);
    void Close();

    bool IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }
    bool IsEOF() const { return m_bEOF; }
    void MoveNext();

    // Number of columns of the result.
    short GetODBCFieldCount() const { return short(m_types.size()); }
    // The value of a column of the current row, by 0-based position; a
    // position out of range, or no current row, gives a null value.
    void GetFieldValue(short index, CDBVariant& value) const;
    CDBVariant GetFieldValue(short index) const;
    // The value of a column selected through CODBCDatabase::SelectReal: the
    // double it holds, every bit of it, or null.
    CDBVariant GetRealValue(short index) const;

private:
    void Start(SQLRETURN rc, bool bBlocks);
    void BindBlock(const QList<CRowBlock::Column>& columns);
    void Fetch();
    void FetchFromBlock();
    CDBVariant ReadColumn(SQLUSMALLINT column, SQLSMALLINT sqlType);
    [[noreturn]] void Fail(SQLRETURN rc);

    CODBCDatabase* m_pDatabase;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    bool m_bEOF = true;
    QList<SQLSMALLINT> m_types;   // described SQL type per column
    QList<CDBVariant> m_row;
    CRowBlock m_block;
    SQLULEN m_nBlockRow = 0; // the current row's place in the block
};
