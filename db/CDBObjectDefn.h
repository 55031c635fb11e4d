#pragma once

#include <QString>
#include <QStringList>

class ISchemaTarget;
class ITypeNameProvider;

// One database object as the program describes it before touching a data
// source. Each kind writes its own SQL.
class CDBObjectDefn
{
public:
    virtual ~CDBObjectDefn() = default;

    // The statement that creates the object. Type names come from the
    // provider, whose driver errors pass through as CDBException.
    virtual QString GetCreateSQL(ITypeNameProvider& types) const = 0;

    // Called on what the source holds, with what the program wants: appends
    // the statements that turn one into the other. False when the source
    // allows no such change.
    virtual bool GetUpgradeSQL(ISchemaTarget& target, const CDBObjectDefn* wanted,
                               QStringList& statements) const = 0;

    virtual QString GetName() const = 0;

    // Whether this object serves as the other one (see each kind).
    virtual bool IsSameAs(const CDBObjectDefn* other) const = 0;

protected:
    CDBObjectDefn() = default;
    CDBObjectDefn(const CDBObjectDefn&) = default;
    CDBObjectDefn& operator=(const CDBObjectDefn&) = default;
};
