#pragma once

#include <cstdint>
#include <span>

// A Windows colour value 0x00BBGGRR, as stored in the item tables and files.
using COLORREF = uint32_t;

// Hands out chart colours in turn from a fixed table of 153, for the fluids
// and constituents of an item that have no colour chosen yet. Every item owns
// one, made fresh with the item, so each item object starts at the table's
// first colour.
//
// It belongs with the editors' small controls, but it lives here because
// every item holds one and the item model never links the widget library.
class CColourFactory
{
public:
    // Number of colours in the table; the hand-out cycles after the last.
    static constexpr int TableSize = 153;

    CColourFactory() = default;
    virtual ~CColourFactory() = default;

    // The next colour of the table, starting again after the last one.
    COLORREF NextColour();
    // The next colour of the table that taken does not hold, the ones
    // passed over counted as handed out; the next one all the same when
    // taken holds every colour of the table.
    COLORREF NextColour(std::span<const COLORREF> taken);

    // Entry i (0 to TableSize - 1) of the table.
    static COLORREF TableEntry(int i);

private:
    int m_nNext = 0;
};
