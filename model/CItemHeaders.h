#pragma once

#include "model/CItemArray.h"
#include "model/CItemHeaderRow.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CODBCDatabase;

// Headers as stored, read for many items at once: one statement for the
// kind's header rows with their folder memberships and two for the custom
// fields (the field types, then the values), whatever the number of items. An
// item's own header load reads its one header the same way, in a single
// statement with its fields joined.
//
// GUI thread only.
class CItemHeaders
{
public:
    using Row = CItemHeaderRow;
    using Rows = std::unordered_map<int32_t, Row>;

    // What a read of headers takes of each: OneItem the whole header with
    // its fields joined in the same statement, for an item's own load;
    // Whole the whole header, the fields read apart (types, then values);
    // Listed the name, the folder and the fields only, as a list shows them
    // (the kind's other header values are read when first asked for,
    // CItem::LoadHeaderValuesIfDue).
    enum class Reading { OneItem, Whole, Listed };

    // The headers of the items of kindItem's kind and data source that
    // idFilter selects (a condition with %1 for the id column; empty for
    // all), by id. An item in two folders counts in the first met, as does
    // the first header row of a duplicated id. With order, the ids are
    // added there in the order the header rows came. bInNoFolder: idFilter
    // selects items in no folder only, so no membership is read. Raises
    // CDBException.
    static Rows ReadRows(CODBCDatabase& db, const CItem& kindItem, const QString& idFilter, Reading reading,
                         std::vector<int32_t>* order = nullptr, bool bInNoFolder = false);

    // The list of a kind other than sieves, of all its items (group 255) or
    // of those in no folder (0), made from the header statement itself: one
    // scan of the kind's table, as the list's own statement makes, so the
    // items come in that order, each with its header as listed. False, with items
    // left empty, when the statement failed (the error was shown).
    static bool ReadList(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items);

    // Gives the unloaded items of kind and data source ds, listed by the
    // folder argument group (0 = in no folder, 255 = all, 1 to 254 = that
    // folder), their headers as listed (sieves their whole headers,
    // CItem::TakeHeaderRow); an item without a row stays unloaded, so its
    // next reader tries again. Database errors are shown and leave the
    // items unread.
    static void Read(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items);
};
