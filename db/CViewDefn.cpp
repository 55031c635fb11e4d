/*
 * Replaces the table's CREATE with fixed text, asking for no type names.
 */
#include "db/CViewDefn.h"

QString CViewDefn::GetCreateSQL(ITypeNameProvider&) const
{
    return QStringLiteral("CREATE VIEW");
}
