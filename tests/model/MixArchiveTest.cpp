#include "model/CMix.h"
#include "platform/CArchive.h"
#include "tests/model/TestItem.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using kivtest::CTestItem;
using kivtest::CTestSieve;

// Kinds 1, 3, 4 and 5 are plain test items with a short file form (the
// common part; sieves add their size), so the bytes of a mix can be written
// by hand. Mixes stay mixes.
class MixArchiveKinds
{
public:
    MixArchiveKinds()
    {
        for (uint8_t kind : { KindSample, KindSpec, KindFluid, KindSieve })
            m_previous[kind] = CItemFactory::Register(kind, { &CTestItem::ClassOfKind(kind), Make });
    }
    ~MixArchiveKinds()
    {
        for (uint8_t kind : { KindSample, KindSpec, KindFluid, KindSieve })
            CItemFactory::Register(kind, m_previous[kind]);
    }

private:
    static std::unique_ptr<CItem> Make(uint8_t, int32_t, bool) { return nullptr; }
    CItemFactory::Kind m_previous[6];
};

ByteBuilder& Common(ByteBuilder& b, uint8_t group, uint32_t id, const char* name)
{
    return b.U8(0).U8(group).U32(id).U8(static_cast<uint8_t>(strlen(name))).Raw(name).U16(0);
}

ByteBuilder& F64(ByteBuilder& b, double value)
{
    char bytes[8];
    std::memcpy(bytes, &value, 8); // the build machine is little-endian, like the format
    return b.Raw(QByteArrayView(bytes, 8));
}

// "Blend A" (folder 3, id 7001): a 10 mm sieve link, water 0.1 in red, no
// specification, sample "Sand" 0.6 dry with no colour yet, and contained mix
// "Inner" 0.3 in blue, which holds sample "Gravel" 1.0 in green.
// Indexes: CTestSieve 1, sieve 2, CTestOther 3, water 4, CTestSample 5,
// Sand 6, CMix 7, Inner 8, Gravel 9.
QByteArray BlendA(double sandProportion = 0.6, uint16_t sandProportionCount = 1,
                  uint32_t sandColour = 0xFFFFFFFF)
{
    ByteBuilder b;
    Common(b, 3, 7001, "Blend A");
    b.U16(1).NewClass(2, "CTestSieve");
    Common(b, 0, 101, "10 mm");
    const float size = 10.0f;
    char sizeBytes[4];
    std::memcpy(sizeBytes, &size, 4);
    b.Raw(QByteArrayView(sizeBytes, 4));
    b.U16(1).NewClass(1, "CTestOther");
    Common(b, 0, 1, "Water");
    F64(b.U16(1), 0.1);
    b.U16(1).U32(0x0000FF);
    b.U16(0);
    b.U16(1).NewClass(1, "CTestSample");
    Common(b, 0, 11, "Sand");
    b.U16(sandProportionCount);
    for (int i = 0; i < sandProportionCount; ++i)
        F64(b, sandProportion);
    b.U16(1).U32(1);
    b.U16(1).U32(sandColour);
    b.U16(1).NewClass(1, "CMix");
    Common(b, 0, 21, "Inner");
    b.U16(0).U16(0).U16(0).U16(0).U16(0);
    b.U16(1).U16(0x8000 | 5);
    Common(b, 0, 12, "Gravel");
    F64(b.U16(1), 1.0);
    b.U16(1).U32(0);
    b.U16(1).U32(0x00FF00);
    b.U16(0).U16(0).U16(0).U16(0);
    F64(b.U16(1), 0.3);
    b.U16(1).U32(0);
    b.U16(1).U32(0xFF0000);
    return b;
}

class MixArchive : public testing::Test
{
protected:
    MixArchiveKinds kinds;

    static CMix Read(const QByteArray& bytes)
    {
        CMix mix(0, 0, false);
        CArchive ar(bytes);
        mix.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0);
        return mix;
    }
};

TEST_F(MixArchive, ReadsEverythingItsConstituentsHold)
{
    CArchive ar(BlendA());
    CMix mix(2, 0, true);
    mix.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(mix.GetDataSource(), 0);
    EXPECT_FALSE(mix.IsModified());
    EXPECT_FALSE(mix.NeedsDetailsLoad());
    EXPECT_EQ(mix.GetName(), QStringLiteral("Blend A"));
    EXPECT_EQ(mix.GetGroupId(), 3);
    EXPECT_EQ(mix.GetId(), 7001);
    ASSERT_EQ(mix.GetConstituentCount(), 3);
    const int32_t ids[] = { 21, 11, 1 };
    const double proportions[] = { 0.3, 0.6, 0.1 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mix.GetConstituent(i)->GetId(), ids[i]);
        EXPECT_EQ(mix.GetProportion(i), proportions[i]);
        EXPECT_TRUE(mix.GetLock(i));
    }
    EXPECT_FALSE(mix.GetIsDry(0));
    EXPECT_TRUE(mix.GetIsDry(1));
    EXPECT_EQ(mix.GetColour(0), 0xFF0000u);
    EXPECT_EQ(mix.GetColour(2), 0x0000FFu);
    EXPECT_EQ(mix.GetMix(0)->GetName(), QStringLiteral("Inner"));
    auto* inner = static_cast<CMix*>(mix.GetMix(0));
    ASSERT_EQ(inner->GetConstituentCount(), 1);
    EXPECT_EQ(inner->GetSample(0)->GetName(), QStringLiteral("Gravel"));
    EXPECT_EQ(inner->GetColour(0), 0x00FF00u);
    ASSERT_EQ(mix.GetSieves().GetSize(), 1);
    EXPECT_EQ(mix.GetSieves().GetAt(0)->GetName(), QStringLiteral("10 mm"));
    EXPECT_TRUE(mix.GetSpecList()->IsEmpty());
    // A read colour that is none is chosen when it is first read: the
    // first of the table that no other constituent has (the fluid is red).
    EXPECT_EQ(mix.GetColour(1), CColourFactory::TableEntry(1));
    EXPECT_FALSE(mix.IsModified());
}

TEST_F(MixArchive, WritesTheBytesItRead)
{
    CMix mix = Read(BlendA());
    CArchive ar;
    mix.Serialize(ar);
    EXPECT_EQ(ar.GetData().toHex().toStdString(), BlendA().toHex().toStdString());
}

TEST_F(MixArchive, WritesAMixBuiltInMemory)
{
    CMix mix = Read(BlendA());
    auto copy = mix.Clone();
    CArchive ar;
    copy->Serialize(ar);
    // The copy of a mix of no data source holds its constituents whole; the
    // sample's colour was chosen (in the original too) when it was copied.
    EXPECT_EQ(ar.GetData().toHex().toStdString(),
              BlendA(0.6, 1, CColourFactory::TableEntry(1)).toHex().toStdString());
    EXPECT_EQ(mix.GetColour(1), CColourFactory::TableEntry(1));
}

TEST_F(MixArchive, DamagedFilesAreRefused)
{
    // Two proportions for one sample.
    {
        CMix mix(0, 0, false);
        CArchive ar(BlendA(0.6, 2));
        EXPECT_THROW(mix.Serialize(ar), CArchiveException);
    }
    // A proportion that is not a number.
    {
        CMix mix(0, 0, false);
        CArchive ar(BlendA(std::numeric_limits<double>::quiet_NaN()));
        EXPECT_THROW(mix.Serialize(ar), CArchiveException);
    }
    // A fluid where the sieves belong.
    {
        ByteBuilder b;
        Common(b, 0, 1, "Bad");
        b.U16(1).NewClass(1, "CTestOther");
        Common(b, 0, 1, "Water");
        CMix mix(0, 0, false);
        CArchive ar(b);
        EXPECT_THROW(mix.Serialize(ar), CArchiveException);
    }
}

TEST_F(MixArchive, ReadingReplacesWhatTheMixHeld)
{
    CMix mix = Read(BlendA());
    CArchive ar(BlendA());
    mix.Serialize(ar);
    EXPECT_EQ(mix.GetConstituentCount(), 3);
    EXPECT_EQ(mix.GetSieves().GetSize(), 1);
}

} // namespace
