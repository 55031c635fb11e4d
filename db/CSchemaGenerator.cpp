#include "db/CSchemaGenerator.h"

#include "db/CDBException.h"
#include "db/CDriverInfo.h"
#include "db/CDriverTypes.h"
#include "db/CODBCDatabase.h"
#include "db/CSchemaCatalog.h"
#include "db/CSchemaDefn.h"
#include "db/CSchemaDropper.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"
#include "platform/StatusText.h"

#include <sqlext.h>

namespace {

bool AskToContinue(const CDBException& e)
{
    return CPrompter::Get().MessageBox(CStringTable::Format(35480, { e.GetErrorText() }),
                                       CPrompter::YesNo, CPrompter::Question)
           == CPrompter::IDYES;
}

QList<const CForeignKeyDefn*> KeysOf(const CSchemaDefn& schema, const CTableDefn& table)
{
    QList<const CForeignKeyDefn*> keys;
    for (int i = 0; i < schema.GetForeignKeyCount(); ++i)
        if (schema.GetForeignKey(i).GetTable() == table.GetName())
            keys << &schema.GetForeignKey(i);
    return keys;
}

void DropExisting(CODBCDatabase& db, const CSchemaDefn& wanted, const CSchemaDefn& existing,
                  quint32 alterMask)
{
    const auto isWanted = [&](const QString& table) { return wanted.Find(CTableDefn(table)) >= 0; };
    if (alterMask & (SQL_AT_DROP_TABLE_CONSTRAINT_CASCADE | SQL_AT_DROP_TABLE_CONSTRAINT_RESTRICT))
        for (int i = 0; i < existing.GetForeignKeyCount(); ++i)
            if (isWanted(existing.GetForeignKey(i).GetTable()))
                db.TryExecuteSQL(CSchemaDropper::GetDropKeySQL(existing.GetForeignKey(i)));
    for (int i : existing.GetTablesInDropOrder())
        if (isWanted(existing.GetTable(i).GetName()))
            db.TryExecuteSQL(QStringLiteral("DROP TABLE ")
                             + CSchemaDropper::QuoteIdentifier(existing.GetTable(i).GetName()));
}

void WriteInitialRows(CODBCDatabase& db, const QStringList& rows)
{
    // Inside a transaction all at once when none fails (rows that went in
    // before one failed are undone), else one by one to count the failures.
    if (db.GetTransDepth() > 0) {
        try {
            db.RunAlone([&] {
                for (const QString& row : rows)
                    db.ExecuteSQL(row);
            });
            return;
        } catch (const CDBException&) {
        }
    }
    int failed = 0;
    QString firstError;
    for (const QString& row : rows) {
        try {
            db.RunAlone([&] { db.ExecuteSQL(row); });
        } catch (const CDBException& e) {
            if (failed++ == 0)
                firstError = e.GetErrorText();
        }
    }
    if (failed)
        CPrompter::Get().MessageBox(
            CStringTable::Format(35601, { QString::number(failed), QString::number(rows.size()),
                                          firstError }),
            CPrompter::OK, CPrompter::Warning);
}

} // namespace

bool CSchemaGenerator::Generate(CODBCDatabase& db, const CSchemaDefn& wanted, int version)
{
    CWaitCursor wait;
    SetStatusText(QStringLiteral("Generating Schema..."));
    const auto finish = [](bool result) {
        SetStatusText(QString());
        return result;
    };

    CSchemaDefn existing;
    quint32 alterMask = 0;
    try {
        existing = CSchemaCatalog::Read(db);
        alterMask = CDriverInfo::GetMask(db, SQL_ALTER_TABLE);
    } catch (const CDBException& e) {
        ReportDBException(e);
        return finish(false);
    }
    // Drivers that cannot add constraints to a table (SQLite) get them
    // inside CREATE TABLE.
    const bool keysInside = !(alterMask & (SQL_AT_ADD_CONSTRAINT | SQL_AT_ADD_TABLE_CONSTRAINT));
    DropExisting(db, wanted, existing, alterMask);

    CDriverTypes types(db);
    bool complete = true;
    bool stopped = false;
    QStringList initialRows;
    // Runs one create step unless the user has stopped; a failure asks
    // whether to go on with the next definition.
    const auto create = [&](const auto& step) {
        if (stopped)
            return;
        try {
            db.RunAlone(step);
        } catch (const CDBException& e) {
            complete = false;
            stopped = !AskToContinue(e);
        }
    };
    for (int i = 0; i < wanted.GetTableCount(); ++i) {
        const CTableDefn& table = wanted.GetTable(i);
        create([&] {
            if (keysInside) {
                db.ExecuteSQL(table.GetCreateSQLWithKeys(types, KeysOf(wanted, table)));
            } else {
                db.ExecuteSQL(table.GetCreateSQL(types));
                if (table.HasPrimaryKey())
                    db.ExecuteSQL(table.GetPrimaryKeySQL());
            }
            initialRows += table.GetInitialRows();
        });
    }
    for (int i = 0; i < wanted.GetViewCount(); ++i) {
        const CViewDefn& view = wanted.GetView(i);
        create([&] {
            db.TryExecuteSQL(QStringLiteral("DROP VIEW ") + view.GetName());
            db.ExecuteSQL(view.GetCreateSQL(types));
        });
    }
    if (!keysInside)
        for (int i = 0; i < wanted.GetForeignKeyCount(); ++i)
            create([&] { db.ExecuteSQL(wanted.GetForeignKey(i).GetCreateSQL(types)); });

    bool versioned = false;
    if (complete) {
        versioned = db.TryExecuteSQL(
            QStringLiteral("INSERT INTO kiv_version (vers_num, vers_details) VALUES (%1, 'Kiv')").arg(version));
    }
    // A readable version table passes every later check, so one without its
    // row goes: the check then compares the structure and finds what is
    // missing.
    if (!versioned)
        db.TryExecuteSQL(QStringLiteral("DROP TABLE kiv_version"));
    if (!stopped)
        WriteInitialRows(db, initialRows);
    return finish(versioned);
}
