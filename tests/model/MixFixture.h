#pragma once

#include "tests/model/MixTestStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivtest {

// The stored items of the mix tests, in data source 1:
// - sieves of 10, 5, 2 and 1 mm;
// - sample kDrySample: 1000 of solids, no fluid, passing 1.0, 0.8, 0.5, 0.2,
//   unit cost 10;
// - sample kWetSample: gross 1100 with 100 of water (dry fraction 10/11),
//   passing 0.9, 0.5, 0.2, 0.05, unit cost 20;
// - sample kNoMassSample: gross mass 0 (its dry fraction is 0);
// - fluids water (unit cost 0.5) and bitumen (unit cost 100);
// - mix kInnerMix: kWetSample 0.8 wet and bitumen 0.2; mix kNestingMix
//   contains kInnerMix; kEmptyMix has no constituent.
class MixFixture : public testing::Test
{
public:
    enum : int32_t {
        k10mm = 101, k5mm = 102, k2mm = 103, k1mm = 104,
        kDrySample = 11, kWetSample = 12, kNoMassSample = 13,
        kWater = 1, kBitumen = 2,
        kInnerMix = 21, kNestingMix = 22, kEmptyMix = 23, kMissing = 99,
    };

protected:
    MixTestStore store{ { { k10mm, 10.0f }, { k5mm, 5.0f }, { k2mm, 2.0f }, { k1mm, 1.0f } } };

    MixFixture()
    {
        store.samples[kDrySample] = { 1000.0, 10.0, { { k10mm, 0.0 }, { k5mm, 200.0 }, { k2mm, 300.0 }, { k1mm, 300.0 } }, {} };
        store.samples[kWetSample] = { 1100.0, 20.0, { { k10mm, 100.0 }, { k5mm, 400.0 }, { k2mm, 300.0 }, { k1mm, 150.0 } },
                                      { { kWater, 100.0 } } };
        store.samples[kNoMassSample] = { 0.0, 5.0, { { k10mm, 0.0 }, { k5mm, 0.0 } }, {} };
        store.fluidCosts = { { kWater, 0.5 }, { kBitumen, 100.0 } };
        store.mixes[kInnerMix] = { {}, { { kWetSample, 0.8 } }, { { kBitumen, 0.2 } }, {}, {} };
        store.mixes[kNestingMix] = { { { kInnerMix, 0.5 } }, { { kDrySample, 0.5 } }, {}, {}, {} };
        store.mixes[kEmptyMix] = {};
    }

    // A new mix of the store's data source.
    static std::unique_ptr<CMix> NewMix()
    {
        return std::make_unique<CMix>(MixTestStore::Source, 0, true);
    }
    // The stored mix of that id, unloaded.
    static std::unique_ptr<CMix> StoredMix(int32_t id)
    {
        return std::make_unique<CStoredMix>(MixTestStore::Source, id, false);
    }
};

} // namespace kivtest
