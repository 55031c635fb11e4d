#pragma once

#include "db/ISchemaTarget.h"

#include <QMap>
#include <sqlext.h>

namespace kivtest {

// A data source as the definitions see it, answered from tables: type
// names by SQL type, capability masks by info type, and one scalar value.
class FakeSchemaTarget : public ISchemaTarget
{
public:
    QMap<short, QString> typeNames{ { SQL_INTEGER, QStringLiteral("INTEGER") },
                                    { SQL_VARCHAR, QStringLiteral("VARCHAR(255)") },
                                    { SQL_REAL, QStringLiteral("DOUBLE") } };
    QMap<quint16, quint32> masks;
    bool scalarOk = true;
    qint64 scalar = 0;

    int typeQueries = 0;
    QStringList scalarQueries;

    QString GetTypeName(short sqlType) override
    {
        ++typeQueries;
        return typeNames.value(sqlType, QStringLiteral("TYPE_UNAVAILABLE"));
    }
    quint32 GetInfoMask(quint16 infoType) override { return masks.value(infoType, 0); }
    bool RunScalar(const QString& sql, qint64* value) override
    {
        scalarQueries << sql;
        if (scalarOk)
            *value = scalar;
        return scalarOk;
    }
};

} // namespace kivtest
