#pragma once

#include "db/CDBObjectDefn.h"

// A single-column foreign key: the referencing table's column references
// the referenced table's primary key.
class CForeignKeyDefn : public CDBObjectDefn
{
public:
    // An empty name gives the derived name fk_<table>_<column>_<referenced>.
    CForeignKeyDefn(const QString& referencingTable, const QString& column,
                    const QString& referencedTable, const QString& name);

    const QString& GetTable() const { return m_table; }
    const QString& GetColumn() const { return m_column; }
    const QString& GetReferencedTable() const { return m_referencedTable; }

    // CONSTRAINT <name> FOREIGN KEY (<column>) REFERENCES <referenced>
    QString GetConstraintSQL() const;
    // ALTER TABLE <table> DROP CONSTRAINT <name>
    QString GetDropSQL() const;

    // ALTER TABLE <table> ADD CONSTRAINT ...
    QString GetCreateSQL(ITypeNameProvider& types) const override;
    bool GetUpgradeSQL(ISchemaTarget& target, const CDBObjectDefn* other,
                       QStringList& statements) const override;
    QString GetName() const override;
    // True when other is a foreign key over the same column and tables,
    // ignoring case; the name does not count.
    bool IsSameAs(const CDBObjectDefn* other) const override;

private:
    QString m_name;
    QString m_table;
    QString m_referencedTable;
    QString m_column;
};
