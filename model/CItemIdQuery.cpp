/*
 * Appends one unloaded item for each row the queries give. A single try block spans the whole
 * list, so a database error in one query also skips those after it.
 */
#include "model/CItemIdQuery.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CItemArray.h"

bool CItemIdQuery::AddItems(uint8_t dataSource, std::initializer_list<Query> queries, CItemArray& items)
{
    try {
        for (const Query& query : queries) {
            CRecordset rs(GetDataSources()->GetDatabase(dataSource));
            for (rs.Open(query.sql); !rs.IsEOF(); rs.MoveNext())
                items.Add(dataSource, query.kind, rs.GetFieldValue(0).ToInt());
        }
        return true;
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
}
