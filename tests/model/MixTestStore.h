#pragma once

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/model/SampleTestKinds.h"

#include <map>
#include <utility>
#include <vector>

namespace kivtest {

// Items the mix tests keep "stored" in data source 1, by id. Samples, mixes,
// specifications and fluids made by id (as a mix makes its constituents) read themselves
// from here lazily, as they would from a database; sieves have the sizes of
// CSizedTestSieve's table.
struct StoredSample
{
    double grossMass = 0.0;
    double cost = 0.0;
    std::vector<std::pair<int32_t, double>> sieves; // id, mass retained
    std::vector<std::pair<int32_t, double>> fluids; // id, mass
};

struct StoredShare
{
    int32_t id;
    double proportion;
    bool isDry = false;
    COLORREF colour = CMix::NoColour;
};

struct StoredSpec
{
    struct Sieve
    {
        int32_t id;
        double max;
        double min;
    };
    struct Fluid
    {
        int32_t id;
        double max;
        double min;
        CSpec::OtherSpecType type = CSpec::PercentOfTotal;
    };
    std::vector<Sieve> sieves;
    std::vector<Fluid> fluids;
};

struct StoredMix
{
    std::vector<StoredShare> mixes;
    std::vector<StoredShare> samples;
    std::vector<StoredShare> fluids;
    std::vector<int32_t> sieves;
    std::vector<int32_t> specs;
};

class MixTestStore
{
public:
    static constexpr uint8_t Source = 1;

    explicit MixTestStore(std::map<int32_t, double> sieveSizes);
    ~MixTestStore();
    MixTestStore(const MixTestStore&) = delete;
    MixTestStore& operator=(const MixTestStore&) = delete;

    // The store of the test that runs.
    static MixTestStore& Current();

    std::map<int32_t, StoredSample> samples;
    std::map<int32_t, StoredMix> mixes;
    std::map<int32_t, StoredSpec> specs;
    std::map<int32_t, double> fluidCosts;
    int mixLoads = 0;

private:
    SampleTestKinds m_sieves;
    CItemFactory::Kind m_previous[4];
};

class CStoredSample final : public CSample
{
public:
    using CSample::CSample;
    bool LoadHeader() override;
    bool LoadDetails() override;
};

class CStoredMix final : public CMix
{
public:
    using CMix::CMix;
    bool LoadHeader() override;
    bool LoadDetails() override;
};

class CStoredSpec final : public CSpec
{
public:
    using CSpec::CSpec;
    bool LoadHeader() override;
    bool LoadDetails() override;
};

class CStoredFluid final : public CTestItem
{
public:
    CStoredFluid(uint8_t dataSource, int32_t id, bool bNew) : CTestItem(KindFluid, dataSource, id, bNew) {}
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CStoredFluid>(*this); }
    double GetCost() override;
};

} // namespace kivtest
