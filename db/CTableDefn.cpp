#include "db/CTableDefn.h"

#include "db/CForeignKeyDefn.h"
#include "db/ISchemaTarget.h"

#include <sqlext.h>
#include <typeinfo>

namespace {

// Lists are written with a separator after every entry; the last one goes.
QString CutTrailingSeparators(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u',' || text[end - 1] == u' ' || text[end - 1] == u'\n'))
        --end;
    text.truncate(end);
    return text;
}

QString CloseList(const QString& text)
{
    return CutTrailingSeparators(text) + QStringLiteral(" )");
}

QString DefaultFor(int sqlType)
{
    switch (sqlType) {
    case SQL_INTEGER: return QStringLiteral("DEFAULT 0");
    case SQL_REAL: return QStringLiteral("DEFAULT 0.0");
    case SQL_VARCHAR: return QStringLiteral("DEFAULT ''");
    default: return {};
    }
}

constexpr quint32 kAddColumnBits = SQL_AT_ADD_COLUMN_SINGLE | SQL_AT_ADD_COLUMN_DEFAULT
                                   | SQL_AT_ADD_COLUMN_COLLATION;
constexpr quint32 kDropTableBits = SQL_DT_DROP_TABLE | SQL_DT_RESTRICT | SQL_DT_CASCADE;

} // namespace

CTableDefn::CTableDefn(const QString& name)
    : m_name(name)
{
}

void CTableDefn::AddField(const QString& name, int sqlType, bool key)
{
    AddField(CFieldDefn(name, sqlType, key, false));
}

void CTableDefn::AddField(const CFieldDefn& column)
{
    if (m_fields.size() < NoField)
        m_fields.push_back(column);
}

void CTableDefn::AddInitialRow(const QString& sql)
{
    m_initialRows.append(sql);
}

quint8 CTableDefn::FindField(const QString& column) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].GetName().compare(column, Qt::CaseInsensitive) == 0)
            return quint8(i);
    return NoField;
}

void CTableDefn::SetKey(const QString& column)
{
    const quint8 position = FindField(column);
    if (position != NoField)
        m_fields[position].SetKey(true);
}

QString CTableDefn::GetFieldName(quint8 position) const
{
    return position < m_fields.size() ? m_fields[position].GetName() : QString();
}

bool CTableDefn::HasPrimaryKey() const
{
    for (const CFieldDefn& field : m_fields)
        if (field.IsKey())
            return true;
    return false;
}

QString CTableDefn::PrimaryKeyConstraintSQL() const
{
    QString sql = QStringLiteral("CONSTRAINT pk_") + m_name + QStringLiteral(" PRIMARY KEY (");
    for (const CFieldDefn& field : m_fields)
        if (field.IsKey())
            sql += field.GetName() + QStringLiteral(", ");
    return CloseList(sql);
}

QString CTableDefn::GetPrimaryKeySQL() const
{
    return QStringLiteral("ALTER TABLE ") + m_name + QStringLiteral(" ADD ")
           + PrimaryKeyConstraintSQL();
}

QString CTableDefn::OpenCreateSQL(ITypeNameProvider& types) const
{
    QString sql = QStringLiteral("CREATE TABLE ") + m_name + QStringLiteral(" ( ");
    for (const CFieldDefn& field : m_fields) {
        sql += field.GetName() + u' ' + types.GetTypeName(short(field.GetType()));
        if (!field.IsNullable())
            sql += QStringLiteral(" NOT NULL");
        sql += QStringLiteral(", ");
    }
    return sql;
}

QString CTableDefn::GetCreateSQL(ITypeNameProvider& types) const
{
    return CloseList(OpenCreateSQL(types));
}

QString CTableDefn::GetCreateSQLWithKeys(ITypeNameProvider& types,
                                         const QList<const CForeignKeyDefn*>& foreignKeys) const
{
    QString sql = OpenCreateSQL(types);
    if (HasPrimaryKey())
        sql += PrimaryKeyConstraintSQL() + QStringLiteral(", ");
    for (const CForeignKeyDefn* key : foreignKeys)
        sql += key->GetConstraintSQL() + QStringLiteral(", ");
    return CloseList(sql);
}

bool CTableDefn::IsSameAs(const CDBObjectDefn* other) const
{
    if (!other || typeid(*other) != typeid(CTableDefn))
        return false;
    const auto* table = static_cast<const CTableDefn*>(other);
    for (const CFieldDefn& field : table->m_fields)
        if (FindField(field.GetName()) == NoField)
            return false;
    return true;
}

bool CTableDefn::GetUpgradeSQL(ISchemaTarget& target, const CDBObjectDefn* wanted,
                               QStringList& statements) const
{
    if (IsSameAs(wanted))
        return true;
    const auto* table = dynamic_cast<const CTableDefn*>(wanted);
    if (!table)
        return false;

    if (target.GetInfoMask(SQL_ALTER_TABLE) & kAddColumnBits) {
        for (const CFieldDefn& field : table->m_fields) {
            if (FindField(field.GetName()) != NoField)
                continue;
            QString sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4 ")
                              .arg(m_name, field.GetName(),
                                   target.GetTypeName(short(field.GetType())),
                                   field.IsNullable() ? QStringLiteral("NULL")
                                                      : QStringLiteral("NOT NULL"));
            if (!field.IsNullable())
                sql += DefaultFor(field.GetType());
            statements.append(sql);
        }
        return true;
    }

    const quint32 dropMask = target.GetInfoMask(SQL_DROP_TABLE);
    if (!(dropMask & kDropTableBits))
        return false;
    // A table that holds rows is never dropped.
    qint64 rows = -1;
    if (!target.RunScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_name), &rows) || rows != 0)
        return false;
    statements.append(QStringLiteral("DROP TABLE %1 %2")
                          .arg(m_name, (dropMask & SQL_DT_CASCADE) ? QStringLiteral("CASCADE")
                                                                   : QString()));
    statements.append(table->GetCreateSQL(target));
    if (table->HasPrimaryKey())
        statements.append(table->GetPrimaryKeySQL());
    return true;
}
