#include "model/CSample.h"
#include "platform/CArchive.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

ByteBuilder& F64(ByteBuilder& b, double value)
{
    char bytes[8];
    std::memcpy(bytes, &value, 8); // the build machine is little-endian, like the format
    return b.Raw(QByteArrayView(bytes, 8));
}

// "Pit" (folder 2, id 0x01020304) with nothing in its lists: the common part,
// then six empty arrays (fluids, fluid masses, colours, sieves, masses
// retained, specifications), the gross mass, the cost and, from schema 2, the
// presieved flag. sieveMasses is the count of masses retained written.
QByteArray EmptyLists(uint16_t schema, double gross = 1100.0, uint16_t sieveMasses = 0)
{
    ByteBuilder b;
    b.NewClass(schema, "CSample");
    b.U8(0).U8(2).U32(0x01020304).U8(3).Raw("Pit").U16(0); // no custom fields
    b.U16(0).U16(0).U16(0).U16(0).U16(sieveMasses);
    for (int i = 0; i < sieveMasses; ++i)
        F64(b, 1.0);
    b.U16(0);
    F64(b, gross);
    F64(b, 2.5);
    if (schema == 2)
        b.U32(1);
    return b;
}

std::unique_ptr<CSample> Read(const QByteArray& bytes)
{
    CArchive ar(bytes);
    std::unique_ptr<CSample> sample = ar.ReadObject<CSample>({ &CSample::s_class });
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    return sample;
}

TEST(SampleArchive, WritesSchemaTwoWithThePresievedFlag)
{
    CSample sample(3, 0x01020304, true);
    sample.SetName(QStringLiteral("Pit"));
    sample.SetGroupId(2);
    sample.SetGrossMass(1100.0);
    sample.SetCost(2.5);
    sample.SetPresieved(true);
    CArchive ar;
    ar.WriteObject(&sample);
    EXPECT_EQ(ar.GetData().toHex(), EmptyLists(2).toHex());
}

TEST(SampleArchive, ReadsSchemaTwo)
{
    const auto sample = Read(EmptyLists(2));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->GetDataSource(), 0);
    EXPECT_EQ(sample->GetId(), 0x01020304);
    EXPECT_EQ(sample->GetName(), QStringLiteral("Pit"));
    EXPECT_EQ(sample->GetGroupId(), 2);
    EXPECT_EQ(sample->GetGrossMass(), 1100.0);
    EXPECT_EQ(sample->GetCost(), 2.5);
    EXPECT_TRUE(sample->IsPresieved());
    EXPECT_FALSE(sample->IsModified());
    EXPECT_EQ(sample->GetSieveCount(), 0);
}

// Files written before the flag existed end after the cost.
TEST(SampleArchive, ReadsSchemaOneAsNotPresieved)
{
    const auto sample = Read(EmptyLists(1));
    ASSERT_TRUE(sample);
    EXPECT_FALSE(sample->IsPresieved());
    EXPECT_EQ(sample->GetGrossMass(), 1100.0);
    EXPECT_EQ(sample->GetCost(), 2.5);
}

// The top-level item of an item file has no class record: nothing is read
// after the cost and the flag stays as it was.
TEST(SampleArchive, WithoutStoredSchemaReadsNoFlag)
{
    QByteArray bytes = EmptyLists(1);
    bytes.remove(0, ByteBuilder().NewClass(1, "CSample").Bytes().size());
    CArchive ar(bytes);
    CSample sample(0, 0, false);
    sample.SetPresieved(true);
    sample.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_TRUE(sample.IsPresieved());
}

TEST(SampleArchive, DamagedFilesAreRefused)
{
    const struct { const char* name; QByteArray bytes; CArchiveException::Cause cause; } cases[] = {
        { "unknown schema", EmptyLists(3), CArchiveException::BadSchema },
        { "masses without sieves", EmptyLists(2, 1100.0, 1), CArchiveException::BadCount },
        { "gross mass not a number", EmptyLists(2, std::numeric_limits<double>::quiet_NaN()),
          CArchiveException::BadFormat },
        { "gross mass infinite", EmptyLists(2, std::numeric_limits<double>::infinity()),
          CArchiveException::BadFormat },
        { "cut short", EmptyLists(2).left(40), CArchiveException::EndOfFile },
    };
    for (const auto& c : cases) {
        CArchive ar(c.bytes);
        try {
            ar.ReadObject<CSample>({ &CSample::s_class });
            ADD_FAILURE() << c.name << ": read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), c.cause) << c.name;
        }
    }
}

} // namespace
