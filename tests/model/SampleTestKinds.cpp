#include "tests/model/SampleTestKinds.h"

namespace kivtest {

namespace {

constexpr uint8_t kStandIns[] = { KindSpec, KindFluid, KindSieve };

template <uint8_t Kind>
std::unique_ptr<CItem> Make(uint8_t dataSource, int32_t id, bool bNew)
{
    if constexpr (Kind == KindSieve)
        return std::make_unique<CSizedTestSieve>(dataSource, id, bNew);
    else
        return std::make_unique<CTestItem>(Kind, dataSource, id, bNew);
}

// Paired by index with kStandIns and m_previous, so all three must keep the same order and length.
constexpr CItemFactory::Maker kMakers[] = { Make<KindSpec>, Make<KindFluid>, Make<KindSieve> };

} // namespace

std::map<int32_t, double>& CSizedTestSieve::Sizes()
{
    static std::map<int32_t, double> sizes;
    return sizes;
}

int& CSizedTestSieve::HeaderLoads()
{
    static int loads = 0;
    return loads;
}

double CSizedTestSieve::GetSize()
{
    if (NeedsHeaderLoad())
        LoadHeader();
    // Data source 0 skips this check, so its sieves reach the table even with no header loaded.
    if (!m_bHeaderLoaded && GetDataSource() != 0)
        return 0.0f;
    const auto it = Sizes().find(GetId());
    return it == Sizes().end() ? 0.0f : it->second;
}

bool CSizedTestSieve::LoadHeader()
{
    ++HeaderLoads();
    // Set before the base load runs, so an id outside the table counts as not stored.
    storedExists = Sizes().count(GetId()) != 0;
    return CTestItem::LoadHeader();
}

SampleTestKinds::SampleTestKinds(std::map<int32_t, double> sizes)
{
    CSizedTestSieve::Sizes() = std::move(sizes);
    CSizedTestSieve::HeaderLoads() = 0;
    for (int i = 0; i < 3; ++i)
        m_previous[i] = CItemFactory::Register(
            kStandIns[i], { &CTestItem::ClassOfKind(kStandIns[i]), kMakers[i] });
}

SampleTestKinds::~SampleTestKinds()
{
    for (int i = 0; i < 3; ++i)
        CItemFactory::Register(kStandIns[i], m_previous[i]);
}

std::vector<int32_t> Ids(const CItemArray& items)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < items.GetSize(); ++i)
        ids.push_back(items.GetAt(i)->GetId());
    return ids;
}

} // namespace kivtest
