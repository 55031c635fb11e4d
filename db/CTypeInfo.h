#pragma once

#include "db/CCatalogRecordset.h"

// SQLGetTypeInfo: the driver's types for one SQL data type, or for all of
// them (SQL_ALL_TYPES).
class CTypeInfo : public CCatalogRecordset
{
public:
    explicit CTypeInfo(CODBCDatabase* db) : CCatalogRecordset(db) {}

    short m_sqlType = 0; // parameter

    QString m_typeName;
    int m_dataType = 0;
    int m_precision = 0;
    QString m_literalPrefix;
    QString m_literalSuffix;
    QString m_createParams;
    int m_nullable = 0;
    int m_caseSensitive = 0;
    int m_searchable = 0;
    int m_unsignedAttribute = 0;
    int m_money = 0;
    int m_autoIncrement = 0;
    QString m_localTypeName;
    int m_minimumScale = 0;
    int m_maximumScale = 0;

protected:
    SQLRETURN Call(SQLHSTMT statement) override;
    void ReadRow() override;
};
