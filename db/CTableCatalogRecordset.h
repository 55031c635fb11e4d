#pragma once

#include "db/CCatalogRecordset.h"

// A catalogue recordset about one table, named by catalogue, schema and
// table name (empty parts are left out of the call).
class CTableCatalogRecordset : public CCatalogRecordset
{
public:
    void SetTable(const QString& catalog, const QString& schema, const QString& table)
    {
        m_catalog = catalog;
        m_schema = schema;
        m_table = table;
    }

    QString m_catalog; // parameters
    QString m_schema;
    QString m_table;

protected:
    using CCatalogRecordset::CCatalogRecordset;
};
