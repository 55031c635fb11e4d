#pragma once

#include "model/CColourFactory.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The contents rows of items as stored, by kind: what each kind's
// LoadDetails takes over, read for one item or for every item of a data
// source at once (CItemReadAhead). Each list is in the order the item's own
// read meets its rows.

struct CSampleRows
{
    struct Sieve
    {
        int32_t id;
        double massRetained;
    };
    struct Fluid
    {
        int32_t id;
        double mass;
        COLORREF colour;
    };
    std::vector<Sieve> sieves;
    std::vector<int32_t> specs;
    std::vector<Fluid> fluids;
};

struct CSpecRows
{
    struct Limit
    {
        int32_t id;
        double max;
        double min;
        int32_t type; // fluid limits only
    };
    std::vector<Limit> sieves;
    std::vector<Limit> fluids;
};

struct CMixRows
{
    struct Constituent
    {
        int32_t id;
        double proportion;
        COLORREF colour;
        bool isDry;
    };
    std::vector<Constituent> mixes;
    std::vector<Constituent> fluids;
    std::vector<Constituent> samples;
    std::vector<int32_t> sieves;
    std::vector<int32_t> specs;
};

// Rows of many items, by item id.
template <class Rows>
using CRowsById = std::unordered_map<int32_t, Rows>;
