/*
 * Gathers rows bound for one data source and inserts them in batches, and answers whether a row or
 * table was there before. ReadTable reads a table's keys or count and numbers the tables in the
 * order they are first asked about. Add sorts rows into buffers by table and columns; Flush writes
 * the buffers in that table order through InsertChunk. Instances nest through s_pActive, so they
 * must end in reverse order of their making. Rows still gathered at destruction are discarded, so
 * Flush has to come first.
 */
#include "model/CRestoreRows.h"

#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "db/CPreparedStatement.h"
#include "db/CRecordset.h"
#include "model/CItem.h"

#include <algorithm>

namespace {

CRestoreRows* s_pActive = nullptr;

} // namespace

CRestoreRows::CRestoreRows(uint8_t dataSource) : m_nDataSource(dataSource), m_pOuter(s_pActive)
{
    s_pActive = this;
}

CRestoreRows::~CRestoreRows()
{
    Drop();
    s_pActive = m_pOuter;
}

CRestoreRows* CRestoreRows::Active(uint8_t dataSource)
{
    // Only the innermost instance counts: when it serves another data source, the answer is
    // nullptr even if an outer one would match.
    return s_pActive && s_pActive->m_nDataSource == dataSource ? s_pActive : nullptr;
}

bool CRestoreRows::ReadTable(const QString& table, const QStringList* keyColumns)
{
    Table& state = m_tables[table];
    if (state.order == 0)
        state.order = int(m_tables.size());
    try {
        CRecordset rs(GetDataSources()->GetDatabase(m_nDataSource));
        // Without key columns only the count is read; keysRead stays false, so IsNew can still
        // fetch the keys later.
        if (!keyColumns) {
            rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
            state.empty = rs.IsEOF() || rs.GetFieldValue(0).ToInt() == 0;
            return true;
        }
        rs.Open(QStringLiteral("SELECT %1 FROM %2").arg(keyColumns->join(QLatin1String(", ")), table));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QList<int32_t> keys;
            for (int i = 0; i < keyColumns->size(); ++i)
                keys << rs.GetFieldValue(i).ToInt();
            state.keys.insert(CRowWriter::KeyText(keys));
        }
        state.keysRead = true;
        state.empty = state.keys.isEmpty();
        return true;
    } catch (const CDBException& e) {
        // Forgetting the entry makes the next question read the table again instead of relying on
        // half-read keys.
        m_tables.remove(table);
        ReportDBException(e);
        return false;
    }
}

bool CRestoreRows::IsNew(const CRowWriter::Row& row, bool* isNew)
{
    auto known = m_tables.find(row.table);
    // A table known to be empty needs no key read, since every row is new to it.
    if (known == m_tables.end() || (!known->keysRead && !known->empty)) {
        if (!ReadTable(row.table, &row.keyColumns))
            return false;
        known = m_tables.find(row.table);
    }
    *isNew = known->keys.isEmpty() || !known->keys.contains(CRowWriter::KeyText(row.keys));
    return true;
}

bool CRestoreRows::StartedEmpty(const QString& table, bool* empty)
{
    if (!m_tables.contains(table) && !ReadTable(table, nullptr))
        return false;
    *empty = m_tables[table].empty;
    return true;
}

bool CRestoreRows::Add(const CRowWriter::Row& row, Mode mode)
{
    std::vector<Buffer*>& ofTable = m_bufferOf[row.table];
    const auto same = std::find_if(ofTable.begin(), ofTable.end(), [&](const Buffer* buffer) {
        return buffer->keyColumns == row.keyColumns && buffer->valueColumns == row.columns;
    });
    Buffer* buffer = same != ofTable.end() ? *same : nullptr;
    if (!buffer) {
        auto made = std::make_unique<Buffer>();
        made->table = row.table;
        // The number comes from ReadTable, so the table must have been asked about through IsNew
        // or StartedEmpty before its first row is added.
        made->order = m_tables[row.table].order;
        made->keyColumns = row.keyColumns;
        made->valueColumns = row.columns;
        buffer = made.get();
        ofTable.push_back(buffer);
        // Keeps the buffers sorted: one of order 2 goes behind others of order 2 and before the
        // first of order 3.
        const auto after = std::find_if(m_buffers.begin(), m_buffers.end(),
                                        [&](const auto& other) { return other->order > buffer->order; });
        m_buffers.insert(after, std::move(made));
    }
    buffer->rows.push_back({ row, mode, m_strItem });
    // The first table holds the items' own rows, which the others refer to:
    // when it has a batch, so have the others, mostly.
    const size_t gathered = buffer->rows.size();
    if (gathered >= size_t(kMaxRows))
        return Flush();
    if (gathered < size_t(kBatchRows))
        return true;
    const auto first = std::find_if(m_buffers.begin(), m_buffers.end(),
                                    [](const auto& other) { return !other->rows.empty(); });
    // A later table's full batch waits for the first table with rows; only that one, or a buffer
    // at kMaxRows, starts a flush.
    return first->get() != buffer || Flush();
}

// A refused chunk ends the run and discards everything still gathered; chunks inserted before it
// are not undone here.
bool CRestoreRows::Flush()
{
    for (const auto& buffer : m_buffers) {
        for (size_t start = 0; start < buffer->rows.size(); start += kBatchRows) {
            if (!InsertChunk(*buffer, start, std::min(buffer->rows.size() - start, size_t(kBatchRows)))) {
                Drop();
                return false;
            }
        }
        buffer->rows.clear();
    }
    return true;
}

bool CRestoreRows::InsertChunk(Buffer& buffer, size_t start, size_t count)
{
    QVariantList params;
    params.reserve(qsizetype(count) * (buffer.keyColumns.size() + buffer.valueColumns.size()));
    for (size_t r = start; r < start + count; ++r) {
        const CRowWriter::Row& row = buffer.rows[r].row;
        for (int32_t key : row.keys)
            params << key;
        params << row.values;
    }
    CODBCDatabase& db = *GetDataSources()->GetDatabase(m_nDataSource);
    // Where the driver would parse the prepared INSERT again at every run,
    // the rows are a named list that the INSERT reads.
    const auto sql = [&] {
        return CRowWriter::InsertRowsSql(buffer.table, buffer.keyColumns + buffer.valueColumns, int(count),
                                         db.ReparsesPreparedWrites());
    };
    try {
        // A batch refused is undone alone, and its rows written again.
        db.RunAlone([&] {
            // The SQL text depends on the row count, so only full batches can share a prepared
            // statement; a shorter last chunk is run directly.
            if (count == size_t(kBatchRows)) {
                if (!buffer.full)
                    buffer.full = std::make_unique<CPreparedStatement>(db, sql());
                buffer.full->Execute(params);
            } else {
                db.ExecuteSQL(sql(), params);
            }
        });
        return true;
    } catch (const CDBException&) {
        // Row by row, so that the error shown is the one of the row at fault.
        for (size_t r = start; r < start + count; ++r) {
            const Pending& pending = buffer.rows[r];
            if (!(pending.mode == Upsert ? CRowWriter::WriteNow(m_nDataSource, pending.row)
                                         : CRowWriter::InsertNow(m_nDataSource, pending.row))) {
                // Up to a hundred items' rows were gathered: say whose it is.
                CItem::TellSaveFailed(pending.item);
                m_bToldFailedItem = true;
                return false;
            }
        }
        return true;
    }
}

// Only the rows go; the buffers stay with their order and prepared statement for later rows.
void CRestoreRows::Drop()
{
    for (const auto& buffer : m_buffers)
        buffer->rows.clear();
}
