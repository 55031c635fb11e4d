// The folder lists of CDataSources. They hand back folder objects of the
// item model, so they live with the model (which links the data layer) and
// the data layer never depends on the model.

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CItem.h"
#include "model/CItemGroupArray.h"

namespace {

// One folder per row of the kind's folder table, its name read with it; after
// an error (shown) the folders read before it.
CItemGroupArray ReadGroups(CDataSources& sources, uint8_t ds, uint8_t kind)
{
    CItemGroupArray groups;
    QString groupTable, memberTable, idColumn, nameColumn;
    CDataSources::GetGroupTables(kind, groupTable, memberTable, idColumn, nameColumn);
    CODBCDatabase* db = sources.GetDatabase(ds);
    if (groupTable.isEmpty() || !db)
        return groups;
    try {
        CRecordset rs(db);
        rs.Open(QStringLiteral("SELECT %1, %2 FROM %3").arg(idColumn, nameColumn, groupTable));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            groups.Add(ds, kind, uint8_t(rs.GetFieldValue(0).ToInt() & 0xFF));
            groups.GetAt(groups.GetSize() - 1)->TakeName(rs.GetFieldValue(1).ToText());
        }
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return groups;
}

} // namespace

CItemGroupArray CDataSources::GetSampleGroups(uint8_t ds)
{
    return ReadGroups(*this, ds, KindSample);
}

CItemGroupArray CDataSources::GetMixGroups(uint8_t ds)
{
    return ReadGroups(*this, ds, KindMix);
}

CItemGroupArray CDataSources::GetSpecGroups(uint8_t ds)
{
    return ReadGroups(*this, ds, KindSpec);
}

CItemGroupArray CDataSources::GetFluidGroups(uint8_t ds)
{
    return ReadGroups(*this, ds, KindFluid);
}

CItemGroupArray CDataSources::GetSieveGroups(uint8_t ds)
{
    return ReadGroups(*this, ds, KindSieve);
}

CItemGroupArray CDataSources::GetGroups(uint8_t ds, uint8_t kind)
{
    switch (kind) {
    case KindSample: return GetSampleGroups(ds);
    case KindMix: return GetMixGroups(ds);
    case KindSpec: return GetSpecGroups(ds);
    case KindFluid: return GetFluidGroups(ds);
    case KindSieve: return GetSieveGroups(ds);
    default: return {};
    }
}
