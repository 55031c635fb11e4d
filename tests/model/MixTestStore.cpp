/*
 * Replaces four item kinds in CItemFactory with subclasses that fill themselves from in-memory
 * maps, and registers the former kinds again when the store is destroyed. A load override looks
 * its id up in the current store, returns false if the id is absent, and otherwise passes the
 * stored rows to the item's own Add methods. The items find the maps through one global pointer,
 * so a store has to be alive whenever one of them loads.
 */
#include "tests/model/MixTestStore.h"

#include "model/CItemFactory.h"

namespace kivtest {

namespace {

MixTestStore* g_current = nullptr;

// Entry i here, kKinds[i] and m_previous[i] belong together, so a new kind needs the same position
// in all three and a higher bound in both loops.
constexpr uint8_t kStandIns[] = { KindSample, KindMix, KindFluid, KindSpec };

template <class Item>
std::unique_ptr<CItem> Make(uint8_t dataSource, int32_t id, bool bNew)
{
    return std::make_unique<Item>(dataSource, id, bNew);
}

const CItemFactory::Kind kKinds[] = {
    { &CSample::s_class, Make<CStoredSample> },
    { &CMix::s_class, Make<CStoredMix> },
    { &CTestItem::ClassOfKind(KindFluid), Make<CStoredFluid> },
    { &CSpec::s_class, Make<CStoredSpec> },
};

} // namespace

MixTestStore::MixTestStore(std::map<int32_t, double> sieveSizes)
    : m_sieves(std::move(sieveSizes))
{
    for (int i = 0; i < 4; ++i)
        m_previous[i] = CItemFactory::Register(kStandIns[i], kKinds[i]);
    g_current = this;
}

MixTestStore::~MixTestStore()
{
    g_current = nullptr;
    for (int i = 0; i < 4; ++i)
        CItemFactory::Register(kStandIns[i], m_previous[i]);
}

MixTestStore& MixTestStore::Current()
{
    return *g_current;
}

bool CStoredSample::LoadHeader()
{
    const auto it = MixTestStore::Current().samples.find(GetId());
    if (it == MixTestStore::Current().samples.end())
        return false;
    SetName(QStringLiteral("Sample %1").arg(GetId()));
    SetGrossMass(it->second.grossMass);
    SetCost(it->second.cost);
    m_bHeaderLoaded = true;
    // Cleared after the setters, so that a change they flag does not make a freshly loaded item
    // look edited.
    SetModified(false);
    return true;
}

bool CStoredSample::LoadDetails()
{
    if (!LoadHeader())
        return false;
    // at() cannot throw here, because LoadHeader has just found the id.
    const StoredSample& stored = MixTestStore::Current().samples.at(GetId());
    for (const auto& [id, mass] : stored.sieves)
        AddSieve(id, mass);
    for (const auto& [id, mass] : stored.fluids)
        AddFluid(id, mass, NoColour);
    SetDetailsModified(false);
    SetNew(false);
    m_bDetailsLoaded = true;
    return true;
}

bool CStoredMix::LoadHeader()
{
    if (!MixTestStore::Current().mixes.count(GetId()))
        return false;
    SetName(QStringLiteral("Mix %1").arg(GetId()));
    m_bHeaderLoaded = true;
    SetModified(false);
    return true;
}

bool CStoredMix::LoadDetails()
{
    // Counted before the lookup, so a load that fails for an unknown id counts too.
    ++MixTestStore::Current().mixLoads;
    if (!LoadHeader())
        return false;
    const StoredMix& stored = MixTestStore::Current().mixes.at(GetId());
    for (const StoredShare& s : stored.mixes)
        AddMix(s.id, s.proportion, s.colour, s.isDry);
    for (const StoredShare& s : stored.fluids)
        AddFluid(s.id, s.proportion, s.colour);
    for (const StoredShare& s : stored.samples)
        AddSample(s.id, s.proportion, s.colour, s.isDry);
    for (int32_t id : stored.sieves)
        AddSieve(id);
    for (int32_t id : stored.specs)
        AddSpec(id);
    m_bDetailsLoaded = true;
    SetDetailsModified(false);
    SetNew(false);
    // Runs once every constituent is in, since scaling needs the whole sum, and after the flags
    // are cleared, so anything it flags as modified stays flagged.
    NormaliseProportions();
    return true;
}

bool CStoredSpec::LoadHeader()
{
    if (!MixTestStore::Current().specs.count(GetId()))
        return false;
    SetName(QStringLiteral("Specification %1").arg(GetId()));
    m_bHeaderLoaded = true;
    SetModified(false);
    return true;
}

bool CStoredSpec::LoadDetails()
{
    if (!LoadHeader())
        return false;
    const StoredSpec& stored = MixTestStore::Current().specs.at(GetId());
    for (const StoredSpec::Sieve& s : stored.sieves)
        AddSieve(s.id, s.max, s.min);
    for (const StoredSpec::Fluid& f : stored.fluids)
        AddFluid(f.id, f.max, f.min, f.type);
    m_bDetailsLoaded = true;
    SetDetailsModified(false);
    SetNew(false);
    return true;
}

double CStoredFluid::GetCost()
{
    const auto& costs = MixTestStore::Current().fluidCosts;
    const auto it = costs.find(GetId());
    // An id without an entry costs 0, and find() does not add one to the map.
    return it == costs.end() ? 0.0 : it->second;
}

} // namespace kivtest
