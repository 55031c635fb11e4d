#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>

// Writes one row of an item the way every item class does: a query for the
// row decides between an update and an insert. Values go in as bound
// parameters. Database errors are shown to the user.
class CRowWriter
{
public:
    struct Statement
    {
        QString sql;
        QVariantList params;
    };

    // False when the query or the statement failed.
    static bool Write(uint8_t dataSource, const QString& selectSql, const Statement& update,
                      const Statement& insert);
    // Whether a query finds a row: true or false in *exists; the result is
    // false when the query failed.
    static bool Exists(uint8_t dataSource, const QString& selectSql, bool* exists);
};
