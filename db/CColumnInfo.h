#pragma once

#include "db/CTableCatalogRecordset.h"

// SQLColumns: every column of the tables matching the parameters.
class CColumnInfo : public CTableCatalogRecordset
{
public:
    explicit CColumnInfo(CODBCDatabase* db) : CTableCatalogRecordset(db) {}

    QString m_tableCat;
    QString m_tableSchem;
    QString m_tableName;
    QString m_columnName;
    int m_dataType = 0;
    QString m_typeName;
    int m_columnSize = 0;
    int m_bufferLength = 0;
    int m_decimalDigits = 0;
    int m_numPrecRadix = 0;
    int m_nullable = 0;
    QString m_remarks;
    QString m_columnDef;
    int m_sqlDataType = 0;
    int m_sqlDatetimeSub = 0;
    int m_charOctetLength = 0;
    int m_ordinalPosition = 0;
    QString m_isNullable;

protected:
    SQLRETURN Call(SQLHSTMT statement) override;
    void ReadRow() override;
};
