#pragma once

#include <QString>
#include <QVariantList>
#include <memory>
#include <sql.h>

class CBoundParameters;
class CODBCDatabase;

// A statement that writes (an INSERT, an UPDATE), prepared once on a
// connection and run again with new values, so the driver parses it once;
// the markers stay bound between runs, and only those whose binding
// changes are bound again.
// Parameters as CODBCDatabase::ExecuteSQL takes them. Errors are raised as
// CDBException; the statement stays usable after one.
class CPreparedStatement
{
public:
    CPreparedStatement(CODBCDatabase& db, const QString& sql);
    ~CPreparedStatement();
    CPreparedStatement(const CPreparedStatement&) = delete;
    CPreparedStatement& operator=(const CPreparedStatement&) = delete;

    void Execute(const QVariantList& params);

private:
    CODBCDatabase& m_db;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::unique_ptr<CBoundParameters> m_params;
};
