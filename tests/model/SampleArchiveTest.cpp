#include "model/CColourFactory.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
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

ByteBuilder& F32(ByteBuilder& b, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return b.U32(bits);
}

ByteBuilder& Text(ByteBuilder& b, const char* text)
{
    return b.U8(static_cast<uint8_t>(std::strlen(text))).Raw(text);
}

// The common item part with no custom fields.
ByteBuilder& Common(ByteBuilder& b, uint8_t group, uint32_t id, const char* name)
{
    return Text(b.U8(0).U8(group).U32(id), name).U16(0);
}

// "Sand" (folder 1, id 500): water 50 without a colour yet, sieves of 10 and
// 5 mm retaining 300 and 450, specification "Envelope" (no limits), gross
// mass 1000, cost 2.5, not presieved. Indexes: CSample 1, the sample 2,
// COther 3, water 4, CSieve 5, the sieves 6 and 7, CSpec 8, the
// specification 9. fluidClass names the class of the fluid's record.
QByteArray Sand(const char* fluidClass = "COther")
{
    ByteBuilder b;
    b.NewClass(2, "CSample");
    Common(b, 1, 500, "Sand");
    b.U16(1).NewClass(1, fluidClass);
    F64(Common(b, 0, 1, "Water"), 0.5);
    F64(b.U16(1), 50.0);
    b.U16(1).U32(0xFFFFFFFF);
    b.U16(2).NewClass(2, "CSieve");
    Text(Text(F32(Common(b, 0, 101, "10mm"), 10.0f), "10mm"), "0.3937\"");
    b.U16(0x8005);
    Text(Text(F32(Common(b, 0, 102, "5mm"), 5.0f), "5mm"), "#4");
    F64(F64(b.U16(2), 300.0), 450.0);
    b.U16(1).NewClass(1, "CSpec");
    Common(b, 0, 900, "Envelope").U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0);
    F64(F64(b, 1000.0), 2.5).U32(0);
    return b;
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

TEST(SampleArchive, ReadsAndWritesItsLists)
{
    auto sample = Read(Sand());
    ASSERT_TRUE(sample);
    CArchive out;
    out.WriteObject(sample.get());
    EXPECT_EQ(out.GetData().toHex(), Sand().toHex());

    ASSERT_EQ(sample->GetFluidCount(), 1);
    EXPECT_EQ(sample->GetFluid(0)->GetName(), QStringLiteral("Water"));
    EXPECT_EQ(sample->GetFluid(0)->GetCost(), 0.5);
    EXPECT_EQ(sample->GetFluidMass(0), 50.0);
    EXPECT_EQ(sample->GetFluidColour(0), CColourFactory::TableEntry(0));
    ASSERT_EQ(sample->GetSieveCount(), 2);
    EXPECT_EQ(sample->GetSieve(1)->GetName(), QStringLiteral("5mm"));
    EXPECT_EQ(sample->GetMassRetained(1), 450.0);
    EXPECT_EQ(sample->GetSieveSize(102), 5.0);
    EXPECT_NEAR(sample->GetFractionPassing(0), 1.0 - 300.0 / 950.0, 1e-12);
    ASSERT_EQ(sample->GetSpecCount(), 1);
    EXPECT_EQ(sample->GetSpec(0)->GetName(), QStringLiteral("Envelope"));
    EXPECT_FALSE(sample->IsPresieved());
}

// A copy of a sample of no data source keeps complete entries: nothing could
// be read for entries known by id only.
TEST(SampleArchive, ACopyOfASampleFromAFileKeepsItsEntries)
{
    auto sample = Read(Sand());
    ASSERT_TRUE(sample);
    auto clone = sample->Clone();
    auto& copy = static_cast<CSample&>(*clone);
    EXPECT_EQ(copy.GetSieveSize(101), 10.0);
    EXPECT_EQ(copy.GetSieve(0)->GetName(), QStringLiteral("10mm"));
    EXPECT_EQ(copy.GetFluid(0)->GetName(), QStringLiteral("Water"));
    EXPECT_EQ(copy.GetSpec(0)->GetName(), QStringLiteral("Envelope"));
    EXPECT_NEAR(copy.GetFractionPassingAtSize(7.0), sample->GetFractionPassingAtSize(7.0), 1e-15);
}

// Inside another item's array (and so inside a backup file) the sample
// carries its schema, so the presieved flag travels.
TEST(SampleArchive, ThePresievedFlagTravelsInsideAnArray)
{
    CItemArray items;
    items.AddCopy(Read(Sand()).get());
    static_cast<CSample*>(items.GetAt(0))->SetPresieved(true);
    CArchive out;
    items.Serialize(out);
    CArchive in(out.GetData());
    CItemArray read;
    read.Serialize(in);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_TRUE(static_cast<CSample*>(read.GetAt(0))->IsPresieved());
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
        { "a sieve among the fluids", Sand("CSieve"), CArchiveException::ClassNotAllowed },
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
