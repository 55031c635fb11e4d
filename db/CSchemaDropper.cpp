#include "db/CSchemaDropper.h"

#include "db/CDBException.h"
#include "db/CForeignKeyDefn.h"
#include "db/CODBCDatabase.h"
#include "db/CSchemaCatalog.h"
#include "db/CSchemaDefn.h"
#include "db/CTableDefn.h"

namespace {

constexpr int kPasses = 3;

// The tables of held that own defines, in an order the keys allow.
QList<int> OwnTables(const CSchemaDefn& held, const CSchemaDefn& own)
{
    QList<int> tables;
    for (int i : held.GetTablesInDropOrder())
        if (own.Find(CTableDefn(held.GetTable(i).GetName())) >= 0)
            tables << i;
    return tables;
}

} // namespace

QString CSchemaDropper::QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CSchemaDropper::GetDropKeySQL(const CForeignKeyDefn& key)
{
    return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
        .arg(QuoteIdentifier(key.GetTable()), QuoteIdentifier(key.GetName()));
}

bool CSchemaDropper::Drop(CODBCDatabase& db, const CSchemaDefn& own)
{
    try {
        CSchemaDefn held = CSchemaCatalog::Read(db);
        const auto isOwn = [&](const QString& table) { return own.Find(CTableDefn(table)) >= 0; };
        for (int i = 0; i < held.GetForeignKeyCount(); ++i) {
            const CForeignKeyDefn& key = held.GetForeignKey(i);
            if (isOwn(key.GetTable()))
                db.TryExecuteSQL(GetDropKeySQL(key));
        }
        for (int pass = 0; pass < kPasses; ++pass) {
            const QList<int> tables = OwnTables(held, own);
            if (tables.isEmpty())
                return true;
            // A drop that fails is tried again in the next pass or shows in the result.
            for (int i : tables)
                db.TryExecuteSQL(QStringLiteral("DROP TABLE ") + QuoteIdentifier(held.GetTable(i).GetName()));
            held = CSchemaCatalog::Read(db);
        }
        return OwnTables(held, own).isEmpty();
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
}
