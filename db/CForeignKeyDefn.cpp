#include "db/CForeignKeyDefn.h"

#include "db/ISchemaTarget.h"

#include <typeinfo>

CForeignKeyDefn::CForeignKeyDefn(const QString& referencingTable, const QString& column,
                                 const QString& referencedTable, const QString& name)
    : m_name(name), m_table(referencingTable), m_referencedTable(referencedTable), m_column(column)
{
}

QString CForeignKeyDefn::GetName() const
{
    if (!m_name.isEmpty())
        return m_name;
    return QStringLiteral("fk_") + m_table + u'_' + m_column + u'_' + m_referencedTable;
}

QString CForeignKeyDefn::GetConstraintSQL() const
{
    return QStringLiteral("CONSTRAINT ") + GetName() + QStringLiteral(" FOREIGN KEY (") + m_column
           + QStringLiteral(") REFERENCES ") + m_referencedTable;
}

QString CForeignKeyDefn::GetCreateSQL(ITypeNameProvider&) const
{
    return QStringLiteral("ALTER TABLE ") + m_table + QStringLiteral(" ADD ") + GetConstraintSQL();
}

QString CForeignKeyDefn::GetDropSQL() const
{
    return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(m_table, GetName());
}

bool CForeignKeyDefn::GetUpgradeSQL(ISchemaTarget& target, const CDBObjectDefn*,
                                    QStringList& statements) const
{
    statements.append(GetDropSQL());
    statements.append(GetCreateSQL(target));
    return true;
}

bool CForeignKeyDefn::IsSameAs(const CDBObjectDefn* other) const
{
    if (!other || typeid(*other) != typeid(CForeignKeyDefn))
        return false;
    const auto* key = static_cast<const CForeignKeyDefn*>(other);
    return m_column.compare(key->m_column, Qt::CaseInsensitive) == 0
           && m_table.compare(key->m_table, Qt::CaseInsensitive) == 0
           && m_referencedTable.compare(key->m_referencedTable, Qt::CaseInsensitive) == 0;
}
