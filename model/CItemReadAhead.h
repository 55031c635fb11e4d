#pragma once

#include "model/CItemDetailRows.h"
#include "model/CItemHeaders.h"

#include <cstdint>

// Every stored row of a data source's items, read at once for one operation
// over the whole source (a backup): a few statements per kind instead of
// several per item. While it is in force the items of that source take
// their headers and contents from it (in their own LoadHeader and
// LoadDetails) instead of asking the source, so each reads exactly what its
// own statements would have read, in the same order and with the same
// messages.
//
// In force from a successful Read until it is destroyed or dropped; one per
// data source at a time. GUI thread only.
class CItemReadAhead
{
public:
    explicit CItemReadAhead(uint8_t ds);
    ~CItemReadAhead();
    CItemReadAhead(const CItemReadAhead&) = delete;
    CItemReadAhead& operator=(const CItemReadAhead&) = delete;

    // Reads the rows of every kind and puts them in force; false on a
    // database error (shown), and then nothing is in force.
    bool Read();

    // The stored rows are about to change: what is in force for ds is
    // dropped, and the rest of the operation asks the source again.
    static void Drop(uint8_t ds);

    // What is in force for ds: the headers of a kind, and the contents rows
    // of one item (empty ones for an item that has none); null when no
    // read-ahead is in force for ds.
    static const CItemHeaders::Rows* Headers(uint8_t ds, uint8_t kind);
    static const CSampleRows* SampleRows(uint8_t ds, int32_t id);
    static const CSpecRows* SpecRows(uint8_t ds, int32_t id);
    static const CMixRows* MixRows(uint8_t ds, int32_t id);

private:
    static const CItemReadAhead* InForce(uint8_t ds);
    template <class Rows>
    static const Rows* RowsOf(const CRowsById<Rows>& rows, int32_t id);

    uint8_t m_nDataSource;
    CItemHeaders::Rows m_headers[6]; // by kind, 1 to 5
    CRowsById<CSampleRows> m_samples;
    CRowsById<CSpecRows> m_specs;
    CRowsById<CMixRows> m_mixes;
};
