#pragma once

#include "db/CTableCatalogRecordset.h"

// SQLPrimaryKeys: the key columns of one table.
class CPrimaryKeyInfo : public CTableCatalogRecordset
{
public:
    explicit CPrimaryKeyInfo(CODBCDatabase* db) : CTableCatalogRecordset(db) {}

    QString m_tableCat;
    QString m_tableSchem;
    QString m_tableName;
    QString m_columnName;
    int m_keySeq = 0;
    QString m_pkName;

protected:
    SQLRETURN Call(SQLHSTMT statement) override;
    void ReadRow() override;
};
