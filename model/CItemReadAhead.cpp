/*
 * Reads all headers and detail rows of a data source in bulk and keeps them by id, so that single
 * items can be answered from memory. Read must succeed before the object is put in force for its
 * source; the static lookups then find it through g_inForce until Drop or its destructor withdraws
 * it. Pointers they return lead into that object and must not outlive it.
 */
#include "model/CItemReadAhead.h"

#include "db/CDBException.h"
#include "db/CDataSources.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"

#include <array>
#include <initializer_list>

namespace {

// Not owning. With 256 slots every uint8_t data source is a valid index.
std::array<const CItemReadAhead*, 256> g_inForce{};

} // namespace

CItemReadAhead::CItemReadAhead(uint8_t ds)
    : m_nDataSource(ds)
{
}

CItemReadAhead::~CItemReadAhead()
{
    // Another object may have taken the slot since, and that one must stay in force.
    if (g_inForce[m_nDataSource] == this)
        g_inForce[m_nDataSource] = nullptr;
}

bool CItemReadAhead::Read()
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(m_nDataSource);
    if (!db)
        return false;
    // The kinds' own classes say which columns their rows have.
    const CSample sample(m_nDataSource, 0, false);
    const CMix mix(m_nDataSource, 0, false);
    const CSpec spec(m_nDataSource, 0, false);
    const COther fluid(m_nDataSource, 0, false);
    const CSieve sieve(m_nDataSource, 0, false);
    try {
        for (const CItem* kindItem : std::initializer_list<const CItem*>{ &sieve, &fluid, &spec, &sample, &mix })
            m_headers[kindItem->GetKind()] = CItemHeaders::ReadRows(*db, *kindItem, {}, CItemHeaders::Reading::Whole);
        // The sieves' headers are read above.
        CSample::ReadDetailRows(*db, m_nDataSource, {}, m_samples, nullptr);
        CSpec::ReadDetailRows(*db, {}, m_specs);
        CMix::ReadDetailRows(*db, {}, m_mixes);
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
    // Set only after every read has succeeded, so partly filled rows are never put in force.
    g_inForce[m_nDataSource] = this;
    return true;
}

void CItemReadAhead::Drop(uint8_t ds)
{
    g_inForce[ds] = nullptr;
}

const CItemReadAhead* CItemReadAhead::InForce(uint8_t ds)
{
    return g_inForce[ds];
}

template <class Rows>
const Rows* CItemReadAhead::RowsOf(const CRowsById<Rows>& rows, int32_t id)
{
    // An id without rows gets this shared empty set, which keeps null for the case that nothing is
    // in force.
    static const Rows none;
    const auto found = rows.find(id);
    return found == rows.end() ? &none : &found->second;
}

const CItemHeaders::Rows* CItemReadAhead::Headers(uint8_t ds, uint8_t kind)
{
    const CItemReadAhead* ahead = InForce(ds);
    return ahead && kind >= KindSample && kind <= KindSieve ? &ahead->m_headers[kind] : nullptr;
}

const CSampleRows* CItemReadAhead::SampleRows(uint8_t ds, int32_t id)
{
    const CItemReadAhead* ahead = InForce(ds);
    return ahead ? RowsOf(ahead->m_samples, id) : nullptr;
}

const CSpecRows* CItemReadAhead::SpecRows(uint8_t ds, int32_t id)
{
    const CItemReadAhead* ahead = InForce(ds);
    return ahead ? RowsOf(ahead->m_specs, id) : nullptr;
}

const CMixRows* CItemReadAhead::MixRows(uint8_t ds, int32_t id)
{
    const CItemReadAhead* ahead = InForce(ds);
    return ahead ? RowsOf(ahead->m_mixes, id) : nullptr;
}
