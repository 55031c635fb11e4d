#pragma once

#include "db/ITypeNameProvider.h"

#include <QtGlobal>

// The data source a definition writes its upgrade statements for: its type
// names, its capability masks and a way to read a count from it.
class ISchemaTarget : public ITypeNameProvider
{
public:
    // A 32-bit SQLGetInfo answer (SQL_ALTER_TABLE, SQL_DROP_TABLE, ...).
    // Raises CDBException when the driver cannot answer.
    virtual quint32 GetInfoMask(quint16 infoType) = 0;

    // First column of the first row of a query, as an integer. False when
    // the query failed (the user has been shown why) or gave no value.
    virtual bool RunScalar(const QString& sql, qint64* value) = 0;
};
