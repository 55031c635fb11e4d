/*
 * Stores three samples, a specification and a mix through one data source and hands back the ids a
 * test needs to reach them. The samples go first, because the mix names them by the ids their
 * saves give. The specification follows, and the mix links it by its id. A save that fails is
 * reported but does not stop the rest, so Store returns a blend either way.
 */
#pragma once

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/support/InitialSieves.h"

#include <QString>
#include <gtest/gtest.h>
#include <cstdint>

namespace kivtest {

// A stored mix "Blend" of three graded samples, Gravel 40 %, Sand 40 % and
// Filler 20 %, on the 19.1 and 4.75 mm sieves, linking the specification
// "Base course", which it misses: a fit moves its proportions.
struct StoredBlend
{
    int32_t gravel = 0;
    int32_t sand = 0;
    int32_t filler = 0;
    int32_t mix = 0;

    static StoredBlend Store(uint8_t ds)
    {
        StoredBlend blend;
        blend.gravel = StoreGraded(ds, QStringLiteral("Gravel"), 600.0, 300.0);
        blend.sand = StoreGraded(ds, QStringLiteral("Sand"), 0.0, 150.0);
        blend.filler = StoreGraded(ds, QStringLiteral("Filler"), 0.0, 0.0);
        CSpec spec(ds, 0, true);
        spec.SetName(QStringLiteral("Base course"));
        spec.AddSieve(kSieve19, 0.9, 0.7);
        spec.AddSieve(kSieve4, 0.6, 0.4);
        EXPECT_TRUE(spec.Save());
        CMix mix(ds, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        mix.AddSample(blend.gravel, 0.4, CMix::NoColour, false);
        mix.AddSample(blend.sand, 0.4, CMix::NoColour, false);
        mix.AddSample(blend.filler, 0.2, CMix::NoColour, false);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve4);
        mix.AddSpec(spec.GetId());
        EXPECT_TRUE(mix.Save());
        blend.mix = mix.GetId();
        return blend;
    }

    // Both masses are what stays on a sieve out of a gross mass of 1000. Gravel with 600 and 300
    // leaves 100 to pass both.
    static int32_t StoreGraded(uint8_t ds, const QString& name, double on19, double on4)
    {
        CSample sample(ds, 0, true);
        sample.SetName(name);
        sample.SetGrossMass(1000.0);
        sample.AddSieve(kSieve19, on19);
        sample.AddSieve(kSieve4, on4);
        EXPECT_TRUE(sample.Save());
        return sample.GetId();
    }
};

} // namespace kivtest
