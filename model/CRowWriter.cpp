#include "model/CRowWriter.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"

bool CRowWriter::Write(uint8_t dataSource, const QString& selectSql, const Statement& update,
                       const Statement& insert)
{
    bool exists = false;
    if (!Exists(dataSource, selectSql, &exists))
        return false;
    const Statement& statement = exists ? update : insert;
    return GetDataSources()->ExecuteSQL(dataSource, statement.sql, statement.params);
}

bool CRowWriter::Exists(uint8_t dataSource, const QString& selectSql, bool* exists)
{
    try {
        CRecordset rs(GetDataSources()->GetDatabase(dataSource));
        rs.Open(selectSql);
        *exists = !rs.IsEOF();
        return true;
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
}
