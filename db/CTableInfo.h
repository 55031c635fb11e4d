#pragma once

#include "db/CCatalogRecordset.h"

// SQLTables for a table-name pattern, every table type.
class CTableInfo : public CCatalogRecordset
{
public:
    explicit CTableInfo(CODBCDatabase* db) : CCatalogRecordset(db) {}

    QString m_tableNamePattern; // parameter

    QString m_tableCat;
    QString m_tableSchem;
    QString m_tableName;
    QString m_tableType;
    QString m_remarks;

protected:
    SQLRETURN Call(SQLHSTMT statement) override;
    void ReadRow() override;
};
