#pragma once

#include "model/CFieldArray.h"
#include "model/CItemArray.h"

#include <cstdint>

// The item lists of a data source and the operations on whole stored items
// that need the item classes: listing the items of a kind in a folder, the
// custom-field types and required fields, duplicating an item, and the drop
// of an item onto a folder. They hand back item objects of the model, so
// they live with the model (which links the data layer), never in db/.
//
// Folder argument of the lists: 0 = items in no folder, 255 = all items,
// 1 to 254 = that folder. List elements are items in row order. A
// database error is shown and the elements read before it are returned.
//
// Every function works on the application's data-source list
// (GetDataSources()). GUI thread only.
class CItemLists
{
public:
    // Each item comes with its header read as a list shows it (name, folder,
    // custom fields with their values; a sieve's whole header; a sample's
    // or fluid's other header values are read when first asked for), in at
    // most four statements whatever the number of items, so showing the
    // names sends nothing more.
    static CItemArray GetSamples(uint8_t ds, uint8_t group);
    static CItemArray GetMixes(uint8_t ds, uint8_t group);
    static CItemArray GetSpecs(uint8_t ds, uint8_t group);
    static CItemArray GetFluids(uint8_t ds, uint8_t group);
    // By size, smallest first when bAscending.
    static CItemArray GetSieves(uint8_t ds, uint8_t group, bool bAscending);
    // The list of a kind (1 to 5; sieves largest first, the others by id)
    // as unloaded items, for a caller that loads every item whole anyway
    // (the backup, whose file is then the same for the same content in
    // whatever order a source's table holds the rows).
    static CItemArray GetUnloaded(uint8_t ds, uint8_t kind, uint8_t group);
    // The explorer list's fill: the list of a kind (1 to 5; sieves largest
    // first; empty for another), as the lists above read it.
    static CItemArray GetItems(uint8_t ds, uint8_t kind, uint8_t group);

    // Every custom-field type of the source (empty before schema 2.0.0).
    static CFieldArray GetFieldTypes(uint8_t ds, bool bSystemOnly);
    // The field types new items of kind 1 to 3 must carry (empty for
    // another kind and before schema 2.0.0).
    static CFieldArray GetRequiredFields(uint8_t ds, uint8_t kind, bool bSystemOnly);

    // Saves a complete copy of the item (contents, fields, folder and name)
    // under a new id in the same source; the new id, 0 on failure. The
    // folder argument is not used.
    static int32_t DuplicateItem(uint8_t ds, uint8_t kind, uint8_t group, int32_t id);
    // The drop of an item from the explorer list onto a folder or kind node.
    // In the same source and folder a move does nothing and a copy asks
    // first; in another folder a move refiles and a copy duplicates into
    // it; into another source the item is copied whether moved or not.
    // False when the copy or filing failed. dstKind is not used.
    static bool CopyOrMoveItem(uint8_t srcDs, uint8_t kind, uint8_t srcGroup, uint8_t dstDs,
                               uint8_t dstKind, uint8_t dstGroup, int32_t id, bool bMove);
};
