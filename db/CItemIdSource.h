#pragma once

#include <cstdint>

// Where new item ids come from. An id is the creation time in whole seconds
// since 1970, but ids never repeat: the next id is the later of now and the
// last id given plus one, so items made within one second get different ids;
// and an id already stored in the kind's table of the item's data source is
// skipped, so a copy never lands on another item's row.
//
// GUI thread only.
class CItemIdSource
{
public:
    // A new id for an item of that kind in that data source (0: an item of
    // no data source, checked against nothing but the ids given before).
    static int32_t Next(uint8_t dataSource, uint8_t kind);
};
