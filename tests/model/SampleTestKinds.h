#pragma once

#include "tests/model/TestItem.h"

#include <map>
#include <vector>

namespace kivtest {

// A test sieve whose size comes from a table by id, so that sieves made by
// id (as a sample makes them) have sizes without a database. A sieve whose id
// the table lacks cannot be read: its header load fails and its size is 0,
// as for a sieve missing from its data source. Header loads are counted
// across all objects.
class CSizedTestSieve final : public CTestItem, public ISieveSize
{
public:
    CSizedTestSieve(uint8_t dataSource, int32_t id, bool bNew)
        : CTestItem(KindSieve, dataSource, id, bNew)
    {
    }

    static std::map<int32_t, double>& Sizes();
    static int& HeaderLoads();

    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CSizedTestSieve>(*this); }
    double GetSize() override;
    ISieveSize* AsSieveSize() override { return this; }
    bool LoadHeader() override;
};

// For its lifetime, sieves are CSizedTestSieve over the given table, and
// fluids and specifications are plain test items; samples stay samples.
class SampleTestKinds
{
public:
    explicit SampleTestKinds(std::map<int32_t, double> sizes);
    ~SampleTestKinds();
    SampleTestKinds(const SampleTestKinds&) = delete;
    SampleTestKinds& operator=(const SampleTestKinds&) = delete;

private:
    CItemFactory::Kind m_previous[3];
};

// The ids of the items, in order.
std::vector<int32_t> Ids(const CItemArray& items);

} // namespace kivtest
