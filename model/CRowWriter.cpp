#include "model/CRowWriter.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CRestoreRows.h"
#include "model/CSaveRows.h"

namespace {

// The save gathering the rows of the source, if any; while a restore
// gathers them, it takes them instead.
CSaveRows* GatheringSave(uint8_t dataSource)
{
    return CRestoreRows::Active(dataSource) ? nullptr : CSaveRows::Active(dataSource);
}

} // namespace

bool CRowWriter::Write(uint8_t dataSource, const QString& selectSql, const Statement& update,
                       const Statement& insert)
{
    bool exists = false;
    if (!Exists(dataSource, selectSql, &exists))
        return false;
    const Statement& statement = exists ? update : insert;
    return GetDataSources()->ExecuteSQL(dataSource, statement.sql, statement.params);
}

bool CRowWriter::Write(uint8_t dataSource, const Row& row)
{
    return Store(dataSource, row, true);
}

bool CRowWriter::Insert(uint8_t dataSource, const Row& row)
{
    return Store(dataSource, row, false);
}

bool CRowWriter::Store(uint8_t dataSource, const Row& row, bool upsert)
{
    if (CSaveRows* save = GatheringSave(dataSource)) {
        save->Write(row, upsert);
        return true;
    }
    const auto now = [&] { return upsert ? WriteNow(dataSource, row) : InsertNow(dataSource, row); };
    CRestoreRows* restore = CRestoreRows::Active(dataSource);
    if (!restore)
        return now();
    bool isNew = false;
    if (!restore->IsNew(row, &isNew))
        return false;
    return isNew ? restore->Add(row, upsert ? CRestoreRows::Upsert : CRestoreRows::Plain) : now();
}

bool CRowWriter::Delete(uint8_t dataSource, const QString& table, const QString& ownerColumn, int32_t ownerId,
                        const QString& keptColumn, const QList<int32_t>& kept)
{
    CRestoreRows* restore = CRestoreRows::Active(dataSource);
    bool empty = false;
    if (restore && !restore->StartedEmpty(table, &empty))
        return false;
    if (empty)
        return true;
    if (CSaveRows* save = GatheringSave(dataSource)) {
        save->Delete(table, ownerColumn, ownerId, keptColumn, kept);
        return true;
    }
    return DeleteNow(dataSource, table, ownerColumn, ownerId, keptColumn, kept);
}

bool CRowWriter::WriteInOrder(uint8_t dataSource, const QString& table, const QString& ownerColumn, int32_t ownerId,
                              const std::vector<Row>& rows)
{
    if (CSaveRows* save = GatheringSave(dataSource)) {
        save->WriteInOrder(table, ownerColumn, ownerId, rows);
        return true;
    }
    if (!Delete(dataSource, table, ownerColumn, ownerId))
        return false;
    for (const Row& row : rows)
        if (!Insert(dataSource, row))
            return false;
    return true;
}

bool CRowWriter::DeleteNow(uint8_t dataSource, const QString& table, const QString& ownerColumn, int32_t ownerId,
                           const QString& keptColumn, const QList<int32_t>& kept)
{
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, ownerColumn).arg(ownerId);
    if (!kept.isEmpty()) {
        QStringList ids;
        for (int32_t id : kept)
            ids << QString::number(id);
        sql += QStringLiteral(" AND %1 NOT IN (%2)").arg(keptColumn, ids.join(u','));
    }
    return GetDataSources()->ExecuteSQL(dataSource, sql);
}

bool CRowWriter::WriteNow(uint8_t dataSource, const Row& row)
{
    const QString where = KeyCondition(row.keyColumns, row.keys);
    bool exists = false;
    if (!Exists(dataSource,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(row.keyColumns.first(), row.table, where),
                &exists))
        return false;
    if (!exists)
        return InsertNow(dataSource, row);
    if (row.columns.isEmpty())
        return true;
    QStringList sets;
    for (const QString& column : row.columns)
        sets << column + QLatin1String(" = ?");
    return GetDataSources()->ExecuteSQL(
        dataSource, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(row.table, sets.join(QLatin1String(", ")), where),
        row.values);
}

bool CRowWriter::InsertNow(uint8_t dataSource, const Row& row)
{
    QStringList keys;
    for (int32_t key : row.keys)
        keys << QString::number(key);
    QStringList values = keys;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        values << QStringLiteral("?");
    return GetDataSources()->ExecuteSQL(dataSource,
                                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(row.table, (row.keyColumns + row.columns).join(QLatin1String(", ")),
                                                 values.join(QLatin1String(", "))),
                                        row.values);
}

QString CRowWriter::InsertRowsSql(const QString& table, const QStringList& columns, int rows, bool namedList)
{
    const QString tuple = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    const QString values = QStringList(rows, tuple).join(u',');
    const QString names = columns.join(QLatin1String(", "));
    return namedList ? QStringLiteral("WITH r(%2) AS (VALUES %3) INSERT INTO %1 (%2) SELECT %2 FROM r").arg(table, names, values)
                     : QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, names, values);
}

QString CRowWriter::KeyCondition(const QStringList& keyColumns, const QList<int32_t>& keys)
{
    QStringList terms;
    for (qsizetype i = 0; i < keyColumns.size(); ++i)
        terms << QStringLiteral("%1 = %2").arg(keyColumns[i]).arg(keys[i]);
    return terms.join(QLatin1String(" AND "));
}

QString CRowWriter::KeyText(const QList<int32_t>& keys)
{
    QStringList texts;
    for (int32_t key : keys)
        texts << QString::number(key);
    return texts.join(u',');
}

bool CRowWriter::Exists(uint8_t dataSource, const QString& selectSql, bool* exists)
{
    try {
        CRecordset rs(GetDataSources()->GetDatabase(dataSource));
        rs.Open(selectSql);
        *exists = !rs.IsEOF();
        return true;
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
}
