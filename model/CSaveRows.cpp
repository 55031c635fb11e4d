#include "model/CSaveRows.h"

#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "db/CRecordset.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

CSaveRows* s_pActive = nullptr;

// "(a = 1 AND b = 2)", one of the rows a statement names.
QString KeyTerm(const QStringList& columns, const QList<int32_t>& keys)
{
    return u'(' + CRowWriter::KeyCondition(columns, keys) + u')';
}

// The type a bound value takes in a list of rows whose columns have no type
// of their own; empty when the value does not tell.
QString SqlType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return QStringLiteral("INTEGER");
    case QMetaType::LongLong:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::QString:
        return QStringLiteral("VARCHAR");
    default:
        return {};
    }
}

} // namespace

CSaveRows::CSaveRows(uint8_t dataSource) : m_nDataSource(dataSource), m_pOuter(s_pActive)
{
    s_pActive = this;
}

CSaveRows::~CSaveRows()
{
    s_pActive = m_pOuter;
}

CSaveRows* CSaveRows::Active(uint8_t dataSource)
{
    return s_pActive && !s_pActive->m_bFlushed && s_pActive->m_nDataSource == dataSource ? s_pActive : nullptr;
}

void CSaveRows::Write(const CRowWriter::Row& row, bool upsert)
{
    Step step;
    step.upsert = upsert;
    step.row = row;
    m_steps.push_back(std::move(step));
}

void CSaveRows::Delete(const QString& table, const QString& ownerColumn, int32_t ownerId, const QString& keptColumn,
                       const QList<int32_t>& kept)
{
    Step step;
    step.isDelete = true;
    step.row.table = table;
    step.ownerColumn = ownerColumn;
    step.ownerId = ownerId;
    step.keptColumn = keptColumn;
    step.kept = kept;
    m_steps.push_back(std::move(step));
}

void CSaveRows::WriteInOrder(const QString& table, const QString& ownerColumn, int32_t ownerId,
                             const std::vector<CRowWriter::Row>& rows)
{
    Delete(table, ownerColumn, ownerId, {}, {});
    m_steps.back().inOrder = true;
    for (const CRowWriter::Row& row : rows)
        Write(row, false);
}

bool CSaveRows::Flush()
{
    m_bFlushed = true;
    if (m_steps.empty())
        return true;
    CODBCDatabase* db = GetDataSources()->GetDatabase(m_nDataSource);
    std::vector<Plan> plans;
    if (!db || !MakePlans(plans))
        return WriteOneByOne();
    try {
        db->RunAlone([&] { WriteAll(*db, plans); });
        return true;
    } catch (const CDBException&) {
        // Undone: written again row by row, so the error shown is the row's own.
        return WriteOneByOne();
    }
}

bool CSaveRows::WriteOneByOne() const
{
    for (const Step& step : m_steps) {
        const bool written = step.isDelete
            ? CRowWriter::DeleteNow(m_nDataSource, step.row.table, step.ownerColumn, step.ownerId, step.keptColumn,
                                    step.kept)
            : step.upsert ? CRowWriter::WriteNow(m_nDataSource, step.row)
                          : CRowWriter::InsertNow(m_nDataSource, step.row);
        if (!written)
            return false;
    }
    return true;
}

bool CSaveRows::MakePlans(std::vector<Plan>& plans) const
{
    // Each table with the key columns of its rows (a table only deleted
    // from: the columns its deletes name).
    QHash<QString, size_t> planOf;
    for (const Step& step : m_steps) {
        if (!planOf.contains(step.row.table)) {
            planOf.insert(step.row.table, plans.size());
            plans.push_back({ step.row.table, {}, false, {} });
        }
        Plan& plan = plans[planOf.value(step.row.table)];
        plan.steps.push_back(&step);
        plan.inOrder = plan.inOrder || step.inOrder;
        if (!step.isDelete && plan.keyColumns.isEmpty())
            plan.keyColumns = step.row.keyColumns;
    }
    for (Plan& plan : plans) {
        for (const Step* step : plan.steps) {
            if (step->isDelete && plan.keyColumns.isEmpty()) {
                plan.keyColumns << step->ownerColumn;
                if (!step->keptColumn.isEmpty() && step->keptColumn != step->ownerColumn)
                    plan.keyColumns << step->keptColumn;
            }
            const bool fits = step->isDelete
                ? plan.keyColumns.contains(step->ownerColumn)
                      && (step->kept.isEmpty() || plan.keyColumns.contains(step->keptColumn))
                : step->row.keyColumns == plan.keyColumns;
            if (!fits)
                return false;
        }
    }
    return true;
}

void CSaveRows::WriteAll(CODBCDatabase& db, const std::vector<Plan>& plans) const
{
    // One query for the keys every table holds of the rows the save names.
    qsizetype widest = 0;
    for (const Plan& plan : plans)
        widest = std::max(widest, plan.keyColumns.size());
    QStringList selects;
    for (size_t t = 0; t < plans.size(); ++t) {
        const Plan& plan = plans[t];
        QStringList owners; // the columns = values that the deletes cover
        QStringList terms;
        for (const Step* p : plan.steps) {
            const Step& step = *p;
            if (step.isDelete) {
                const QString term = QStringLiteral("%1 = %2").arg(step.ownerColumn).arg(step.ownerId);
                if (!terms.contains(term))
                    terms << term;
                owners << term;
            }
        }
        for (const Step* p : plan.steps) {
            const Step& step = *p;
            if (step.isDelete)
                continue;
            bool covered = false;
            for (qsizetype k = 0; k < plan.keyColumns.size() && !covered; ++k)
                covered = owners.contains(QStringLiteral("%1 = %2").arg(plan.keyColumns[k]).arg(step.row.keys[k]));
            if (!covered)
                terms << KeyTerm(plan.keyColumns, step.row.keys);
        }
        // Every column an integer in every part (SQLite types a column by
        // its first value): keys that a table lacks are 0.
        QStringList columns{ QString::number(t) };
        for (qsizetype k = 0; k < widest; ++k)
            columns << (k < plan.keyColumns.size() ? plan.keyColumns[k] : QStringLiteral("0"));
        selects << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(columns.join(QLatin1String(", ")), plan.table, terms.join(QLatin1String(" OR ")));
    }
    std::vector<std::vector<QList<int32_t>>> stored(plans.size());
    {
        CRecordset rs(&db);
        rs.Open(selects.join(QLatin1String(" UNION ALL ")));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const size_t t = size_t(rs.GetFieldValue(0).ToInt());
            QList<int32_t> keys;
            for (qsizetype k = 0; k < plans[t].keyColumns.size(); ++k)
                keys << rs.GetFieldValue(short(k + 1)).ToInt();
            stored[t].push_back(keys);
        }
    }

    for (size_t t = 0; t < plans.size(); ++t) {
        const Plan& plan = plans[t];
        const auto column = [&](const QString& name) { return plan.keyColumns.indexOf(name); };
        // What the deletes take of the stored rows, and what stays.
        QHash<QString, QList<int32_t>> removed;
        QSet<QString> present;
        for (const QList<int32_t>& keys : stored[t]) {
            bool goes = false;
            for (const Step* p : plan.steps) {
                const Step& step = *p;
                goes = goes
                    || (step.isDelete && keys[column(step.ownerColumn)] == step.ownerId
                        && (step.kept.isEmpty() || !step.kept.contains(keys[column(step.keptColumn)])));
            }
            if (goes)
                removed.insert(CRowWriter::KeyText(keys), keys);
            else
                present.insert(CRowWriter::KeyText(keys));
        }
        // New rows are inserted; rows there (also those deleted and written
        // again) are updated, the last write of a row winning.
        std::vector<const CRowWriter::Row*> inserts;
        std::vector<const CRowWriter::Row*> updates;
        QHash<QString, size_t> updateOf;
        for (const Step* p : plan.steps) {
            const Step& step = *p;
            if (step.isDelete)
                continue;
            if (plan.inOrder) {
                inserts.push_back(&step.row);
                continue;
            }
            const QString key = CRowWriter::KeyText(step.row.keys);
            const bool wasRemoved = removed.remove(key) > 0;
            if (!wasRemoved && (!present.contains(key) || !step.upsert)) {
                // A plain insert of a row that is there fails, as alone.
                inserts.push_back(&step.row);
                present.insert(key);
                continue;
            }
            present.insert(key);
            if (step.row.columns.isEmpty())
                continue;
            if (updateOf.contains(key)) {
                updates[updateOf.value(key)] = &step.row;
            } else {
                updateOf.insert(key, updates.size());
                updates.push_back(&step.row);
            }
        }

        if (!removed.isEmpty()) {
            QStringList terms;
            for (const QList<int32_t>& keys : std::as_const(removed))
                terms << KeyTerm(plan.keyColumns, keys);
            terms.sort(); // the same statement whatever the hash's order
            for (qsizetype start = 0; start < terms.size(); start += kBatchRows)
                db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2")
                                  .arg(plan.table, terms.mid(start, kBatchRows).join(QLatin1String(" OR "))));
        }
        // Runs of rows with the same columns, kBatchRows at most.
        const auto inRuns = [](const std::vector<const CRowWriter::Row*>& rows, const auto& write) {
            for (size_t start = 0; start < rows.size();) {
                size_t end = start + 1;
                while (end < rows.size() && end - start < size_t(kBatchRows)
                       && rows[end]->columns == rows[start]->columns)
                    ++end;
                write(std::vector<const CRowWriter::Row*>(rows.begin() + qsizetype(start), rows.begin() + qsizetype(end)));
                start = end;
            }
        };
        inRuns(inserts, [&](const std::vector<const CRowWriter::Row*>& rows) {
            QVariantList params;
            for (const CRowWriter::Row* row : rows) {
                for (int32_t key : row->keys)
                    params << key;
                params << row->values;
            }
            db.ExecuteSQL(CRowWriter::InsertRowsSql(plan.table, plan.keyColumns + rows.front()->columns,
                                                    int(rows.size()), false),
                          params);
        });
        inRuns(updates, [&](const std::vector<const CRowWriter::Row*>& rows) {
            const CRowWriter::Row& first = *rows.front();
            if (rows.size() == 1) {
                QStringList sets;
                for (const QString& c : first.columns)
                    sets << c + QLatin1String(" = ?");
                db.ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(plan.table, sets.join(QLatin1String(", ")),
                                       KeyTerm(plan.keyColumns, first.keys)),
                              first.values);
                return;
            }
            // The rows as a named list that the UPDATE joins by key; the
            // first row's markers give the list's columns their types.
            QStringList names, sets, matches, typed;
            for (qsizetype k = 0; k < plan.keyColumns.size(); ++k) {
                names << QStringLiteral("k%1").arg(k);
                matches << QStringLiteral("%1.%2 = v.k%3").arg(plan.table, plan.keyColumns[k]).arg(k);
                typed << QStringLiteral("CAST(? AS INTEGER)");
            }
            for (qsizetype c = 0; c < first.columns.size(); ++c) {
                names << QStringLiteral("c%1").arg(c);
                sets << QStringLiteral("%1 = v.c%2").arg(first.columns[c]).arg(c);
                const QString type = SqlType(first.values[c]);
                typed << (type.isEmpty() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(type));
            }
            const QString plain = u'(' + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')';
            QStringList tuples{ u'(' + typed.join(u',') + u')' };
            QVariantList params;
            for (const CRowWriter::Row* row : rows) {
                for (int32_t key : row->keys)
                    params << key;
                params << row->values;
                if (row != rows.front())
                    tuples << plain;
            }
            db.ExecuteSQL(QStringLiteral("WITH v(%1) AS (VALUES %2) UPDATE %3 SET %4 FROM v WHERE %5")
                              .arg(names.join(QLatin1String(", ")), tuples.join(u','), plan.table,
                                   sets.join(QLatin1String(", ")), matches.join(QLatin1String(" AND "))),
                          params);
        });
    }
}
