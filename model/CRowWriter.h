#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

// Writes one row of an item the way every item class does: a query for the
// row decides between an update and an insert. Values go in as bound
// parameters. Database errors are shown to the user.
//
// While a restore runs on the data source (CRestoreRows), rows of tables
// that held no such row when it began are handed to it to be inserted many
// at a time, and deletes from tables that were empty then are skipped.
class CRowWriter
{
public:
    struct Statement
    {
        QString sql;
        QVariantList params;
    };

    // A row by its integer key columns and the values of its other columns.
    struct Row
    {
        QString table;
        QStringList keyColumns;
        QList<int32_t> keys;
        QStringList columns;
        QVariantList values;
    };

    // False when the query or the statement failed.
    static bool Write(uint8_t dataSource, const QString& selectSql, const Statement& update,
                      const Statement& insert);
    // The row updated when its keys are there (left as it is when it has no
    // other columns), inserted otherwise.
    static bool Write(uint8_t dataSource, const Row& row);
    // A row the caller knows is not there yet.
    static bool Insert(uint8_t dataSource, const Row& row);
    // Deletes the rows of table whose ownerColumn is ownerId, except those
    // whose keptColumn is one of kept (none when kept is empty).
    static bool Delete(uint8_t dataSource, const QString& table, const QString& ownerColumn, int32_t ownerId,
                       const QString& keptColumn = {}, const QList<int32_t>& kept = {});
    // Write and Insert one row at once, whatever restore runs.
    static bool WriteNow(uint8_t dataSource, const Row& row);
    static bool InsertNow(uint8_t dataSource, const Row& row);
    // Whether a query finds a row: true or false in *exists; the result is
    // false when the query failed.
    static bool Exists(uint8_t dataSource, const QString& selectSql, bool* exists);

private:
    // Write (upsert) or Insert, handed to a running restore when it takes it.
    static bool Store(uint8_t dataSource, const Row& row, bool upsert);
};
