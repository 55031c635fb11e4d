/*
 * Checks how a mix keeps its constituents, the values held beside them and its sieve and
 * specification links, and which changes mark it as modified. The tests on a loaded mix start from
 * stored mix 40, which the MixContents constructor puts in the fixture's store and reads back; the
 * others build a new mix or store one of their own. Nothing here clears the modified mark, so
 * calls that must not raise it come before the one that does. Removals and refused additions run
 * from tables, where a new case is one more row.
 */
#include "tests/model/MixFixture.h"

namespace {

using kivtest::CStoredMix;
using kivtest::MixFixture;

// A loaded mix of the store with a contained mix, two samples and a fluid:
// constituent indexes 0 (kInnerMix), 1 (kDrySample), 2 (kWetSample),
// 3 (water).
class MixContents : public MixFixture
{
protected:
    // The five lists of a stored mix are its contained mixes, samples, fluids, sieves and
    // specifications, and a constituent's entry gives id, proportion, dry flag and colour.
    // kWetSample alone is flagged dry and alone has no colour, which the tests on flags and
    // colours rely on. The proportions sum to 1, so loading has nothing to rescale and leaves the
    // mix unmarked.
    MixContents()
    {
        store.mixes[40] = { { { kInnerMix, 0.1, false, 0x0000FF } },
                            { { kDrySample, 0.4, false, 0x00FF00 }, { kWetSample, 0.3, true } },
                            { { kWater, 0.2, false, 0xFF0000 } },
                            { k5mm, k1mm },
                            {} };
        mix = StoredMix(40);
        // IsEmpty() makes the mix read its contents from the store; without it the tests would
        // begin with an unloaded mix.
        EXPECT_FALSE(mix->IsEmpty());
    }
    std::unique_ptr<CMix> mix;
};

// The graded indexes are the same sequence without the fluids at its end. A mix or sample
// therefore has one index in both, while kWater is 3 among all constituents and not found among
// the graded ones.
TEST_F(MixContents, IndexSpacesCountMixesThenSamplesThenFluids)
{
    ASSERT_EQ(mix->GetConstituentCount(), 4);
    ASSERT_EQ(mix->GetGradedConstituentCount(), 3);
    const int32_t ids[] = { kInnerMix, kDrySample, kWetSample, kWater };
    const double proportions[] = { 0.1, 0.4, 0.3, 0.2 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mix->GetConstituent(i)->GetId(), ids[i]) << i;
        EXPECT_NEAR(mix->GetProportion(i), proportions[i], 1e-15) << i;
        EXPECT_TRUE(mix->GetLock(i)) << i;
        EXPECT_EQ(mix->IndexOfConstituent(ids[i]), i);
    }
    EXPECT_EQ(mix->GetConstituent(0)->GetKind(), KindMix);
    EXPECT_EQ(mix->GetConstituent(3)->GetKind(), KindFluid);
    EXPECT_EQ(mix->GetGradedConstituent(2)->GetId(), kWetSample);
    EXPECT_EQ(mix->IndexOfGradedConstituent(kWater), -1);
    EXPECT_EQ(mix->IndexOfGradedConstituent(kWetSample), 2);
    EXPECT_EQ(mix->IndexOfConstituent(kMissing), -1);
    EXPECT_FALSE(mix->GetIsDry(1));
    EXPECT_TRUE(mix->GetIsDry(2));
    EXPECT_FALSE(mix->GetIsDry(3)); // a fluid
    EXPECT_FALSE(mix->GetIsDry(4)); // beyond
    EXPECT_FALSE(mix->GetLock(4));
    EXPECT_EQ(mix->GetColour(4), 0u);
    // Index 3 is the water among all constituents but one past the end of the graded ones, so the
    // answer is 0 and not the water's 0xFF0000.
    EXPECT_EQ(mix->GetGradedConstituentColour(3), 0u);
    EXPECT_EQ(mix->GetMixList()->GetSize(), 1);
    // This index counts samples alone: 1 is kWetSample, which is constituent 2.
    EXPECT_EQ(mix->GetSampleProportion(1), 0.3);
    EXPECT_EQ(mix->GetSieves().GetSize(), 2);
    EXPECT_FALSE(mix->IsModified());
}

TEST_F(MixContents, ColoursThatAreNoneComeFromTheMixesOwnSourceUnmarked)
{
    EXPECT_EQ(mix->GetColour(0), 0x0000FFu);
    EXPECT_EQ(mix->GetColour(3), 0xFF0000u);
    // kWetSample has none: it gets the first colour of the table that no
    // other constituent has (red, green and blue are taken), and keeps it.
    EXPECT_EQ(mix->GetColour(2), CColourFactory::TableEntry(3));
    EXPECT_EQ(mix->GetGradedConstituentColour(2), CColourFactory::TableEntry(3));
    // The index counts samples alone here too, so 0 and 1 are constituents 1 and 2.
    EXPECT_EQ(mix->ValidateSampleColour(0), 0x00FF00u);
    EXPECT_EQ(mix->ValidateSampleColour(1), CColourFactory::TableEntry(3));
    EXPECT_FALSE(mix->IsModified());
    // Setting the colour the constituent already has is no change, which also shows that the mix
    // kept the chosen one.
    mix->SetColour(2, CColourFactory::TableEntry(3));
    EXPECT_FALSE(mix->IsModified());
    mix->SetColour(2, 0x123456);
    EXPECT_TRUE(mix->IsModified());
}

// A change of 5e-6 is stored but is too small to mark the mix. An index beyond the constituents
// and a proportion that is not a number are ignored, so 0.400005 stays in place. The last step
// moves the only fluid, constituent 3, from 0.2 to 0.25, and that does count.
TEST_F(MixContents, ProportionChangesBelowTheToleranceAreNoChange)
{
    mix->SetProportion(1, 0.4 + 5e-6);
    EXPECT_FALSE(mix->IsModified());
    EXPECT_EQ(mix->GetProportion(1), 0.4 + 5e-6);
    mix->SetProportion(7, 0.9);
    EXPECT_FALSE(mix->IsModified());
    mix->SetProportion(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(mix->GetProportion(1), 0.4 + 5e-6);
    EXPECT_FALSE(mix->IsModified());
    mix->SetFluidProportion(0, 0.25);
    EXPECT_TRUE(mix->IsModified());
    EXPECT_EQ(mix->GetProportion(3), 0.25);
}

TEST_F(MixContents, LocksNeverMarkTheMix)
{
    mix->SetLock(1, false);
    EXPECT_FALSE(mix->GetLock(1));
    EXPECT_TRUE(mix->GetLock(2));
    // Index 9 is beyond the four constituents and is ignored.
    mix->SetLock(9, false);
    EXPECT_FALSE(mix->IsModified());
}

TEST_F(MixContents, ExcludeFluidsOnlyForMixesAndSamples)
{
    // The flag is not taken for the water, and kWetSample has it already. Both calls come before
    // the real change at index 0, because once the mix is marked they could no longer be seen to
    // leave it unmarked.
    mix->SetIsDry(3, true);
    mix->SetIsDry(2, true); // unchanged
    EXPECT_FALSE(mix->IsModified());
    EXPECT_FALSE(mix->GetIsDry(3));
    mix->SetIsDry(0, true);
    EXPECT_TRUE(mix->GetIsDry(0));
    EXPECT_TRUE(mix->IsModified());
}

// One removal to try on the mix of MixContents: result is what the callable must return, and left
// lists the ids that must remain, in index order.
struct RemovalCase
{
    const char* name;
    std::function<bool(CMix&)> remove;
    bool result;
    std::vector<int32_t> left;
};

class MixRemoval : public MixContents, public testing::WithParamInterface<RemovalCase>
{
};

TEST_P(MixRemoval, TakesTheConstituentWithItsValues)
{
    const RemovalCase& c = GetParam();
    EXPECT_EQ(c.remove(*mix), c.result);
    std::vector<int32_t> left;
    for (int i = 0; i < mix->GetConstituentCount(); ++i)
        left.push_back(mix->GetConstituent(i)->GetId());
    EXPECT_EQ(left, c.left);
    // A case that leaves all four constituents is a refused removal, which must not mark the mix.
    EXPECT_EQ(mix->IsModified(), c.left.size() < 4);
    // The parallel values moved with their constituents.
    for (int i = 0; i < mix->GetConstituentCount(); ++i) {
        const int32_t id = mix->GetConstituent(i)->GetId();
        EXPECT_EQ(mix->GetIsDry(i), id == kWetSample) << id;
        // The expected values are the loaded ones, looked up by id, so a removal must not rescale
        // what is left: without kInnerMix the others stay at 0.4, 0.3 and 0.2, summing to 0.9.
        // Taking out a constituent but not its proportion would shift the values by one and fail
        // here.
        const double expected = id == kInnerMix ? 0.1 : id == kDrySample ? 0.4 : id == kWetSample ? 0.3 : 0.2;
        EXPECT_NEAR(mix->GetProportion(i), expected, 1e-15) << id;
    }
}

// The lambdas around RemoveConstituentAt return a fixed true, so for index 4, one past the end,
// only the untouched ids show the refusal. RemoveSampleAt and RemoveFluidAt count within their own
// kind: sample 0 is constituent 1 and fluid 0 is constituent 3. RemoveSample finds nothing for the
// water's id, although the mix holds it as a fluid.
const RemovalCase kRemovalCases[] = {
    { "ConstituentAtMix", [](CMix& m) { m.RemoveConstituentAt(0); return true; }, true,
      { MixFixture::kDrySample, MixFixture::kWetSample, MixFixture::kWater } },
    { "ConstituentAtSample", [](CMix& m) { m.RemoveConstituentAt(1); return true; }, true,
      { MixFixture::kInnerMix, MixFixture::kWetSample, MixFixture::kWater } },
    { "ConstituentAtFluid", [](CMix& m) { m.RemoveConstituentAt(3); return true; }, true,
      { MixFixture::kInnerMix, MixFixture::kDrySample, MixFixture::kWetSample } },
    { "ConstituentAtBeyond", [](CMix& m) { m.RemoveConstituentAt(4); return true; }, true,
      { MixFixture::kInnerMix, MixFixture::kDrySample, MixFixture::kWetSample, MixFixture::kWater } },
    { "SampleAt", [](CMix& m) { return m.RemoveSampleAt(0); }, true,
      { MixFixture::kInnerMix, MixFixture::kWetSample, MixFixture::kWater } },
    { "SampleById", [](CMix& m) { return m.RemoveSample(MixFixture::kWetSample); }, true,
      { MixFixture::kInnerMix, MixFixture::kDrySample, MixFixture::kWater } },
    { "SampleByFluidsId", [](CMix& m) { return m.RemoveSample(MixFixture::kWater); }, false,
      { MixFixture::kInnerMix, MixFixture::kDrySample, MixFixture::kWetSample, MixFixture::kWater } },
    { "MixById", [](CMix& m) { return m.RemoveMix(MixFixture::kInnerMix); }, true,
      { MixFixture::kDrySample, MixFixture::kWetSample, MixFixture::kWater } },
    { "FluidAt", [](CMix& m) { return m.RemoveFluidAt(0); }, true,
      { MixFixture::kInnerMix, MixFixture::kDrySample, MixFixture::kWetSample } },
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Removals, MixRemoval, testing::ValuesIn(kRemovalCases),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MixContents, LinksAreRemovedByIdOrIndex)
{
    // The mix links k5mm at 0 and k1mm at 1, so 2 is one past the end. The refused calls come
    // first so that the check after them can show the mix still unmarked.
    EXPECT_FALSE(mix->RemoveSieveAt(2));
    EXPECT_FALSE(mix->RemoveSieveAt(-1));
    EXPECT_FALSE(mix->RemoveSieve(k2mm));
    EXPECT_FALSE(mix->RemoveSpecAt(0));
    EXPECT_FALSE(mix->IsModified());
    EXPECT_TRUE(mix->RemoveSieve(k1mm));
    EXPECT_TRUE(mix->IsModified());
    EXPECT_TRUE(mix->RemoveSieveAt(0));
    EXPECT_EQ(mix->GetSieves().GetSize(), 0);
    // A second link to the same id is refused, so one RemoveSpec takes it out completely and the
    // next finds nothing.
    EXPECT_TRUE(mix->AddSpec(500));
    EXPECT_FALSE(mix->AddSpec(500));
    EXPECT_TRUE(mix->RemoveSpec(500));
    EXPECT_FALSE(mix->RemoveSpec(500));
}

TEST_F(MixFixture, AddingASecondTimeKeepsTheFirst)
{
    auto mix = NewMix();
    mix->AddSample(kDrySample, 0.3, 0x10, false);
    // The repeated call differs from the first in proportion, colour and flag, so a value it
    // overwrote would show below.
    mix->AddSample(kDrySample, 0.7, 0x20, true);
    mix->AddFluid(kWater, 0.1, 0x30);
    mix->AddFluid(kWater, 0.9, 0x40);
    mix->AddSieve(k5mm);
    mix->AddSieve(k5mm);
    ASSERT_EQ(mix->GetConstituentCount(), 2);
    EXPECT_EQ(mix->GetProportion(0), 0.3);
    EXPECT_EQ(mix->GetColour(0), 0x10u);
    EXPECT_FALSE(mix->GetIsDry(0));
    EXPECT_EQ(mix->GetProportion(1), 0.1);
    EXPECT_EQ(mix->GetSieves().GetSize(), 1);
}

struct AddMixCase
{
    const char* name;
    int32_t mixId;
};

class MixAddMixRefused : public MixFixture, public testing::WithParamInterface<AddMixCase>
{
};

TEST_P(MixAddMixRefused, LeavesTheMixUnchanged)
{
    // With the contained mix at 0.0 the proportions still sum to 1, so loading rescales nothing
    // and the mix is unmarked when AddMix is called.
    store.mixes[50] = { {}, { { kDrySample, 1.0 } }, {}, {}, {} };
    store.mixes[50].mixes.push_back({ kInnerMix, 0.0 }); // 50 already holds kInnerMix
    auto mix = StoredMix(50);
    ASSERT_FALSE(mix->IsEmpty());
    ASSERT_EQ(mix->GetConstituentCount(), 2);
    ASSERT_FALSE(mix->IsModified());
    mix->AddMix(GetParam().mixId, 0.5, CMix::NoColour, false);
    EXPECT_EQ(mix->GetConstituentCount(), 2);
    EXPECT_FALSE(mix->IsModified());
}

// A mix that contains a mix cannot be contained in turn, so nesting stops at one level.
const AddMixCase kAddMixCases[] = {
    { "Itself", 50 },
    { "ContainingAMix", MixFixture::kNestingMix },
    { "Empty", MixFixture::kEmptyMix },
    { "NotStored", MixFixture::kMissing },
    { "AlreadyContained", MixFixture::kInnerMix },
};

INSTANTIATE_TEST_SUITE_P(Refusals, MixAddMixRefused, testing::ValuesIn(kAddMixCases),
                         [](const testing::TestParamInfo<AddMixCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MixFixture, AMixOfNoDataSourceContainsNoStoredMix)
{
    // The first argument is the data source. With 0 there is none, so kInnerMix cannot be read
    // from anywhere.
    CMix mix(0, 0, false);
    mix.AddMix(kInnerMix, 1.0, CMix::NoColour, false);
    EXPECT_EQ(mix.GetConstituentCount(), 0);
}

TEST_F(MixFixture, AContainedMixIsKeptAsItWasRead)
{
    auto mix = NewMix();
    // The contents of kInnerMix are read here, before its entry in the store is changed.
    mix->AddMix(kInnerMix, 1.0, CMix::NoColour, false);
    ASSERT_EQ(mix->GetConstituentCount(), 1);
    // Stored later, kInnerMix holds a mix; the one contained here does not.
    store.mixes[kInnerMix].mixes.push_back({ kNestingMix, 0.5 });
    auto* contained = static_cast<CMix*>(mix->GetMix(0));
    // No load is outstanding, so the calls below answer from what was read earlier; a fresh read
    // would find the added mix.
    EXPECT_FALSE(contained->NeedsDetailsLoad());
    EXPECT_TRUE(contained->GetMixList()->IsEmpty());
    EXPECT_EQ(contained->GetConstituentCount(), 2);
}

TEST_F(MixContents, NormaliseAndEqualiseMarkOnlyRealMoves)
{
    // The store's 0.1, 0.4, 0.3, 0.2 already sum to 1.
    mix->NormaliseProportions();
    EXPECT_FALSE(mix->IsModified());
    // Four constituents get 1/4 each, which moves the first from 0.1 to 0.25 and so marks the mix.
    mix->EqualiseProportions();
    EXPECT_TRUE(mix->IsModified());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(mix->GetProportion(i), 0.25, 1e-15);
    auto loaded = StoredMix(40);
    // Called for the load it causes, so that there are constituents for SetProportion to change.
    loaded->IsEmpty();
    loaded->SetProportion(0, 0.0);
    loaded->SetProportion(1, 0.0);
    loaded->SetProportion(2, 0.0);
    loaded->SetProportion(3, 0.0);
    // A sum of 0 cannot be scaled to 1, so the first constituent gets the whole.
    loaded->NormaliseProportions();
    EXPECT_EQ(loaded->GetProportion(0), 1.0); // the contained mix comes first
    EXPECT_EQ(loaded->GetProportion(1), 0.0);
}

// Mix 60 sums to 0.4, so 0.2 becomes 0.5, a real move that marks it. Mix 61 sums to 0.999999, so
// 0.333333 becomes 1/3, a move of about 3e-7 that is below the tolerance and leaves it unmarked.
TEST_F(MixFixture, StoredProportionsAreNormalisedOnLoad)
{
    store.mixes[60] = { {}, { { kDrySample, 0.2 }, { kWetSample, 0.2 } }, {}, {}, {} };
    store.mixes[61] = { {}, { { kDrySample, 0.333333 }, { kWetSample, 0.333333 } }, { { kWater, 0.333333 } }, {}, {} };
    auto scaled = StoredMix(60);
    EXPECT_FALSE(scaled->IsEmpty());
    EXPECT_EQ(scaled->GetProportion(0), 0.5);
    EXPECT_TRUE(scaled->IsModified());
    auto thirds = StoredMix(61);
    EXPECT_FALSE(thirds->IsEmpty());
    EXPECT_NEAR(thirds->GetProportion(2), 1.0 / 3, 1e-15);
    EXPECT_FALSE(thirds->IsModified());
}

TEST_F(MixContents, ACopyHoldsTheSameConstituentsAllLocked)
{
    // One lock is opened so that the copy's locks are seen to be set afresh and not taken over.
    mix->SetLock(1, false);
    auto copy = mix->Clone();
    auto* c = static_cast<CMix*>(copy.get());
    ASSERT_EQ(c->GetConstituentCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->GetConstituent(i)->GetId(), mix->GetConstituent(i)->GetId());
        // The ids agree but the objects differ: the copy has constituents of its own.
        EXPECT_NE(c->GetConstituent(i), mix->GetConstituent(i));
        EXPECT_EQ(c->GetProportion(i), mix->GetProportion(i));
        EXPECT_EQ(c->GetIsDry(i), mix->GetIsDry(i));
        EXPECT_TRUE(c->GetLock(i));
    }
    // A colour that was none is chosen in the original first (the first
    // that no other constituent has), so both agree.
    EXPECT_EQ(c->GetColour(2), CColourFactory::TableEntry(3));
    EXPECT_EQ(mix->GetColour(2), CColourFactory::TableEntry(3));
    EXPECT_EQ(c->GetSieves().GetSize(), 2);
    EXPECT_FALSE(c->IsModified());
    EXPECT_FALSE(c->NeedsDetailsLoad());
}

TEST_F(MixFixture, ACopyOfAnUnloadedMixReadsItsOwnContents)
{
    store.mixes[70] = { {}, { { kDrySample, 1.0 } }, {}, {}, {} };
    auto mix = StoredMix(70);
    // Taken after the mix is made, so that only a load caused by Clone() would change the count.
    const int loads = store.mixLoads;
    auto copy = mix->Clone();
    EXPECT_EQ(store.mixLoads, loads);
    EXPECT_EQ(static_cast<CMix*>(copy.get())->GetConstituentCount(), 0);
    EXPECT_TRUE(copy->NeedsDetailsLoad());
}

// The two invalid mixes lack one thing each: the first has a name but no constituent, the second a
// constituent but no name.
TEST_F(MixContents, IsValidNeedsAConstituentAndAName)
{
    EXPECT_TRUE(mix->IsValid());
    auto empty = NewMix();
    empty->SetName(QStringLiteral("Empty"));
    EXPECT_FALSE(empty->IsValid());
    auto unnamed = NewMix();
    unnamed->AddSample(kDrySample, 1.0, CMix::NoColour, false);
    EXPECT_FALSE(unnamed->IsValid());
}

} // namespace
