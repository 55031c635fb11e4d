#include "tests/support/SchemaRows.h"

#include "db/CKivSchema.h"
#include "db/CSchemaDefn.h"
#include "db/CTableDefn.h"

#include <QStringList>
#include <algorithm>

namespace kivtest {

std::map<std::string, std::string> SchemaRows(const TempDatabase& database, QString (*cell)(const QString&))
{
    std::map<std::string, std::string> rows;
    const CSchemaDefn& schema = *GetSchemaDefn();
    for (int i = 0; i < schema.GetCount(); ++i) {
        if (!dynamic_cast<const CTableDefn*>(schema.GetAt(i)))
            continue;
        const QString table = schema.GetAt(i)->GetName();
        QStringList texts;
        for (QStringList row : database.Query(QStringLiteral("SELECT * FROM %1").arg(table))) {
            if (cell)
                std::transform(row.begin(), row.end(), row.begin(), cell);
            texts << row.join(u'|');
        }
        texts.sort();
        rows[table.toStdString()] = texts.join(u'\n').toStdString();
    }
    return rows;
}

} // namespace kivtest
