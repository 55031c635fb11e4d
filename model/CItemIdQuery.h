#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

class CItemArray;

// Reads the ids that queries give in their first column into unloaded
// items of the queries' kinds, the way GetUsers finds the items that link
// another.
class CItemIdQuery
{
public:
    struct Query
    {
        QString sql;
        uint8_t kind;
    };

    // Runs the queries in order, adding an item of the data source per row;
    // false at a database error (shown), the items found before it kept.
    static bool AddItems(uint8_t dataSource, std::initializer_list<Query> queries, CItemArray& items);
};
