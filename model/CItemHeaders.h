#pragma once

#include "model/CItemArray.h"

#include <QString>
#include <cstdint>

// The headers of a whole list read at once: one statement for the kind's
// header rows, one for the folder memberships and one for the custom fields
// with their types and values, whatever the number of items, where the
// items' own LoadHeader would send three or more per item. Each item is
// given its header as its LoadHeader would have read it (TakeHeader); an
// item without a row stays unloaded, so its next reader tries again.
//
// GUI thread only; database errors are shown and leave the items unread.
class CItemHeaders
{
public:
    // items: unloaded items of kind and data source ds, listed by the folder
    // argument group (0 = in no folder, 255 = all, 1 to 254 = that folder).
    static void Read(uint8_t ds, uint8_t kind, uint8_t group, CItemArray& items);
};
