#pragma once

#include "model/CRowWriter.h"

#include <QHash>
#include <QSet>
#include <cstdint>
#include <memory>
#include <vector>

class CPreparedStatement;

// The rows a restore writes into its freshly made schema, gathered per
// table and inserted up to kBatchRows at a time by one prepared statement
// with bound values, instead of a query and an insert per row. Only rows
// whose keys the table did not hold when the restore first touched it are
// gathered (the schema's own reference rows are still updated in place), and
// deletes from tables that were empty then have nothing to delete.
//
// While an object lives, CRowWriter hands it the rows of its data source.
// Rows go in when the first table (the items' own rows) has a batch, or any
// table kMaxRows, with those of every other table, in the order the tables
// were first touched (an item's own row before its links), so rows always
// follow the rows they refer to. A batch the database refuses is written again row by row the way a
// single save writes it, so the user sees the error of the row at fault.
// What is gathered when the object goes away without a Flush is dropped
// (the restore failed or was stopped, and its transaction rolls back).
class CRestoreRows
{
public:
    static constexpr int kBatchRows = 100;
    // Rows gathered for one table at most (an item's many rows of a kind).
    static constexpr int kMaxRows = 50 * kBatchRows;

    enum Mode { Upsert, Plain };

    explicit CRestoreRows(uint8_t dataSource);
    ~CRestoreRows();
    CRestoreRows(const CRestoreRows&) = delete;
    CRestoreRows& operator=(const CRestoreRows&) = delete;

    // The object gathering rows of ds, if any.
    static CRestoreRows* Active(uint8_t dataSource);

    // Whether the row's keys were not in its table when the restore first
    // touched the table; false when that could not be read (shown).
    bool IsNew(const CRowWriter::Row& row, bool* isNew);
    // Whether the table was empty then; false when that could not be read.
    bool StartedEmpty(const QString& table, bool* empty);
    // The item whose rows come next (its name, told when one is refused).
    void SetItem(const QString& name) { m_strItem = name; }
    // Whether a write failed and the user was told the item of its row.
    bool HasToldFailedItem() const { return m_bToldFailedItem; }
    // Gathers a new row, written as Mode says when it has to go in alone.
    // False when a write this caused failed.
    bool Add(const CRowWriter::Row& row, Mode mode);
    // Writes everything gathered; false when a row could not be written.
    bool Flush();

private:
    struct Table
    {
        int order = 0;
        bool empty = true;
        bool keysRead = false;
        QSet<QString> keys;
    };
    struct Pending
    {
        CRowWriter::Row row;
        Mode mode;
        QString item;
    };
    struct Buffer
    {
        QString table;
        int order = 0;
        QStringList keyColumns;
        QStringList valueColumns;
        std::vector<Pending> rows;
        std::unique_ptr<CPreparedStatement> full;
    };

    bool ReadTable(const QString& table, const QStringList* keyColumns);
    bool InsertChunk(Buffer& buffer, size_t start, size_t count);
    void Drop();

    uint8_t m_nDataSource;
    CRestoreRows* m_pOuter;
    QString m_strItem;
    bool m_bToldFailedItem = false;
    QHash<QString, Table> m_tables;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    QHash<QString, std::vector<Buffer*>> m_bufferOf;
};
