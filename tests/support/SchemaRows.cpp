#include "tests/support/SchemaRows.h"

#include "db/CKivSchema.h"
#include "db/CSchemaDefn.h"
#include "db/CTableDefn.h"

#include <QStringList>
#include <algorithm>
#include <sqlext.h>

namespace kivtest {

std::map<std::string, std::string> SchemaRows(const TempDatabase& database, QString (*cell)(const QString&))
{
    std::map<std::string, std::string> rows;
    const CSchemaDefn& schema = *GetSchemaDefn();
    for (int i = 0; i < schema.GetTableCount(); ++i) {
        const CTableDefn& table = schema.GetTable(i);
        QStringList reals;
        for (int c = 0; c < table.GetFieldCount(); ++c)
            if (table.GetField(c).GetType() == SQL_REAL)
                reals << database.ExactReal(table.GetField(c).GetName());
        const QString columns = (QStringList{ QStringLiteral("*") } + reals).join(u',');
        QStringList texts;
        for (QStringList row : database.Query(QStringLiteral("SELECT %1 FROM %2").arg(columns, table.GetName()))) {
            const qsizetype width = row.size() - reals.size();
            if (cell)
                std::transform(row.begin(), row.begin() + width, row.begin(), cell);
            for (qsizetype c = width; c < row.size(); ++c) {
                bool number = false;
                const double value = row[c].toDouble(&number);
                if (number)
                    row[c] = QString::number(value, 'g', 17);
            }
            texts << row.join(u'|');
        }
        texts.sort();
        rows[table.GetName().toStdString()] = texts.join(u'\n').toStdString();
    }
    return rows;
}

} // namespace kivtest
