#pragma once

#include "db/CTableDefn.h"

// A view: a table definition whose CREATE is the bare "CREATE VIEW". The
// program defines no view of its own; a view read from a data source is
// only ever dropped.
class CViewDefn : public CTableDefn
{
public:
    using CTableDefn::CTableDefn;

    QString GetCreateSQL(ITypeNameProvider& types) const override;
};
