#pragma once

#include "db/CDBObjectDefn.h"
#include "db/CFieldDefn.h"

#include <QList>
#include <vector>

class CForeignKeyDefn;

// A table: its name, its columns in order (at most 255, positions are
// bytes) and the INSERT statements that fill it once it exists.
class CTableDefn : public CDBObjectDefn
{
public:
    // The position FindField gives for a column the table lacks.
    static constexpr quint8 NoField = 255;

    explicit CTableDefn(const QString& name);

    // Appends a NOT NULL column.
    void AddField(const QString& name, int sqlType, bool key);
    // Appends a copy of a column as it stands (as read from a catalogue).
    void AddField(const CFieldDefn& column);

    void AddInitialRow(const QString& sql);
    const QStringList& GetInitialRows() const { return m_initialRows; }

    // Position of the first column of that name, ignoring case; NoField
    // when absent.
    quint8 FindField(const QString& column) const;
    void SetKey(const QString& column);
    QString GetFieldName(quint8 position) const;
    int GetFieldCount() const { return int(m_fields.size()); }
    const CFieldDefn& GetField(int position) const { return m_fields[size_t(position)]; }

    bool HasPrimaryKey() const;
    // ALTER TABLE <name> ADD CONSTRAINT pk_<name> PRIMARY KEY (<keys> )
    QString GetPrimaryKeySQL() const;

    // The CREATE TABLE with the primary key and the given foreign keys
    // inside it, for data sources that cannot add constraints afterwards.
    QString GetCreateSQLWithKeys(ITypeNameProvider& types,
                                 const QList<const CForeignKeyDefn*>& foreignKeys) const;

    QString GetCreateSQL(ITypeNameProvider& types) const override;
    bool GetUpgradeSQL(ISchemaTarget& target, const CDBObjectDefn* wanted,
                       QStringList& statements) const override;
    QString GetName() const override { return m_name; }
    // True when other is a table (not a view) whose every column this table
    // has, by name ignoring case. Types, keys and extra columns don't count.
    bool IsSameAs(const CDBObjectDefn* other) const override;

private:
    QString OpenCreateSQL(ITypeNameProvider& types) const;
    QString PrimaryKeyConstraintSQL() const;

    QStringList m_initialRows;
    QString m_name;
    std::vector<CFieldDefn> m_fields;
};
