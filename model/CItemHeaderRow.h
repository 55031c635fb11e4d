#pragma once

#include "db/CDBVariant.h"
#include "model/CFieldArray.h"

#include <QList>
#include <cstdint>
#include <vector>

// One item's header as stored: what CItem::TakeHeaderRow takes over.
struct CItemHeaderRow
{
    std::vector<CDBVariant> values;   // the kind's HeaderColumns, in order
    CFieldArray fields;               // in their stored order
    QList<int32_t> missingFieldTypes; // fields whose type row is gone
    uint8_t groupId = 0;              // 0 when in no folder
    bool bNameOnly = false;           // of the values, only the name was read
};
