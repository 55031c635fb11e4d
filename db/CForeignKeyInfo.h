#pragma once

#include "db/CTableCatalogRecordset.h"

// SQLForeignKeys given only the primary-key side: the foreign keys, of any
// table, that reference one table.
class CForeignKeyInfo : public CTableCatalogRecordset
{
public:
    explicit CForeignKeyInfo(CODBCDatabase* db) : CTableCatalogRecordset(db) {}

    QString m_pktableCat;
    QString m_pktableSchem;
    QString m_pktableName;
    QString m_pkcolumnName;
    QString m_fktableCat;
    QString m_fktableSchem;
    QString m_fktableName;
    QString m_fkcolumnName;
    int m_keySeq = 0;
    int m_updateRule = 0;
    int m_deleteRule = 0;
    QString m_fkName;
    QString m_pkName;
    int m_deferrability = 0;

protected:
    SQLRETURN Call(SQLHSTMT statement) override;
    void ReadRow() override;
};
