#include "db/CSelectList.h"

#include "db/CKivSchema.h"
#include "db/CODBCDatabase.h"
#include "db/CRecordset.h"
#include "db/CSchemaDefn.h"

#include <sqlext.h>

namespace {

bool IsReal(const CTableDefn* table, const QString& column)
{
    if (!table)
        return false;
    const quint8 position = table->FindField(column);
    return position != CTableDefn::NoField && table->GetField(position).GetType() == SQL_REAL;
}

} // namespace

CSelectList::CSelectList(const CODBCDatabase& db, const QString& table, const QString& alias,
                         const QStringList& columns)
{
    const CSchemaDefn& schema = *GetSchemaDefn();
    const int found = schema.Find(CTableDefn(table));
    const CTableDefn* definition = found >= 0 ? dynamic_cast<const CTableDefn*>(schema.GetAt(found)) : nullptr;
    for (const QString& column : columns) {
        const bool real = IsReal(definition, column);
        m_selected << (real ? db.SelectReal(alias + column) : alias + column);
        m_reals.push_back(real);
    }
}

CDBVariant CSelectList::GetValue(const CRecordset& rs, short first, int i) const
{
    const short column = short(first + i);
    return m_reals[size_t(i)] ? rs.GetRealValue(column) : rs.GetFieldValue(column);
}
