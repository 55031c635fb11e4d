#include "model/CItemArray.h"
#include "model/CSieveArray.h"
#include "platform/CArchive.h"
#include "tests/model/TestItem.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

namespace {

using kivtest::CTestItem;
using kivtest::CTestSieve;

// The common part of an item: a byte 0 for the data source, the folder id,
// the id, the name, then the field array (count, fields with class records).
ByteBuilder& CommonPart(ByteBuilder& b, uint8_t group, uint32_t id, const char* name)
{
    return b.U8(0).U8(group).U32(id).U8(static_cast<uint8_t>(strlen(name))).Raw(name);
}

QByteArray ItemWithOneField()
{
    ByteBuilder b;
    CommonPart(b, 4, 0x01020304, "Pit run")
        .U16(1)
        .NewClass(1, "CField")
        .U32(5).U8(8).Raw("Customer").U8(4).Raw("Acme").U16(1).U32(1);
    return b;
}

TEST(ItemArchiveTest, WritesTheCommonPart)
{
    CTestItem item(KindSample, 3, 0x01020304, true);
    item.SetName(QStringLiteral("Pit run"));
    item.SetGroupId(4);
    item.AddField(CField(5, CField::Text, QStringLiteral("Customer"), QStringLiteral("Acme"), true));
    CArchive ar;
    item.Serialize(ar);
    EXPECT_EQ(ar.GetData().toHex(), ItemWithOneField().toHex());
}

TEST(ItemArchiveTest, ReadsTheCommonPartAsAnItemOfNoSource)
{
    CArchive ar(ItemWithOneField());
    CTestItem item(KindSample, 3, 0, true);
    item.SetModified(true);
    item.SetDetailsModified(true);
    item.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(item.GetDataSource(), 0);
    EXPECT_FALSE(item.IsModified());
    EXPECT_FALSE(item.NeedsDetailsLoad());
    EXPECT_EQ(item.GetId(), 0x01020304);
    EXPECT_EQ(item.GetGroupId(), 4);
    EXPECT_EQ(item.GetName(), QStringLiteral("Pit run"));
    ASSERT_EQ(item.GetFieldCount(), 1);
    EXPECT_EQ(item.GetFieldDisplayValue(0), QStringLiteral("Acme"));
    EXPECT_EQ(item.headerLoads + item.detailsLoads, 0);
}

TEST(ItemArchiveTest, AnUnloadedItemIsReadBeforeItIsWritten)
{
    CTestItem item(KindSample, 3, 9, false);
    item.storedName = QStringLiteral("stored");
    CArchive ar;
    item.Serialize(ar);
    EXPECT_EQ(item.detailsLoads, 1);
    ByteBuilder expected;
    CommonPart(expected, 0, 9, "stored").U16(0);
    EXPECT_EQ(ar.GetData().toHex(), expected.Bytes().toHex());
}

TEST(ItemArchiveTest, AnItemWithoutIdKeepsIdZeroInTheFile)
{
    CTestItem item(KindSample, 0, 0, true);
    CArchive ar;
    item.Serialize(ar);
    ByteBuilder expected;
    CommonPart(expected, 0, 0, "").U16(0);
    EXPECT_EQ(ar.GetData().toHex(), expected.Bytes().toHex());
}

// An array of two sieves and a sample: class records for the first of each
// class, a back-reference for the second sieve (class index 1; objects and
// classes share one counter: sieve class 1, object 2, field-less sieve
// object 3, sample class 4).
QByteArray ArrayBytes()
{
    ByteBuilder b;
    b.U16(3).NewClass(2, "CTestSieve");
    CommonPart(b, 0, 11, "2.36mm").U16(0).Raw(QByteArray::fromHex("00001740")); // 2.359375f
    b.U16(0x8001);
    CommonPart(b, 2, 12, "75um").U16(0).Raw(QByteArray::fromHex("0000a03d")); // 0.078125f
    b.NewClass(1, "CTestSample");
    CommonPart(b, 0, 13, "S").U16(0);
    return b;
}

class ItemArrayArchiveTest : public testing::Test
{
protected:
    kivtest::TestKinds kinds;
};

TEST_F(ItemArrayArchiveTest, WritesItsItemsWithClassRecords)
{
    CItemArray array;
    CTestSieve first(1, 11, false, 2.359375f);
    first.SetName(QStringLiteral("2.36mm"));
    CTestSieve second(1, 12, false, 0.078125f);
    second.SetName(QStringLiteral("75um"));
    second.SetGroupId(2);
    CTestItem sample(KindSample, 1, 13, false);
    sample.SetName(QStringLiteral("S"));
    array.AddCopy(&first);
    array.AddCopy(&second);
    array.AddCopy(&sample);
    CArchive ar;
    array.Serialize(ar);
    EXPECT_EQ(ar.GetData().toHex(), ArrayBytes().toHex());
}

TEST_F(ItemArrayArchiveTest, ReadsItemsOfTheRegisteredClasses)
{
    CArchive ar(ArrayBytes());
    CItemArray array;
    array.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    ASSERT_EQ(array.GetSize(), 3);
    auto* sieve = dynamic_cast<CTestSieve*>(array.GetAt(1));
    ASSERT_NE(sieve, nullptr);
    EXPECT_FLOAT_EQ(sieve->GetSize(), 0.078125f);
    EXPECT_EQ(sieve->GetGroupId(), 2);
    EXPECT_EQ(array.GetAt(2)->GetKind(), KindSample);
    EXPECT_EQ(array.GetAt(2)->GetDataSource(), 0);
}

TEST_F(ItemArrayArchiveTest, ASieveArrayHasTheItemArraysForm)
{
    ByteBuilder b;
    b.NewClass(1, "CSieveArray").U16(1).NewClass(2, "CTestSieve");
    CommonPart(b, 0, 11, "2.36mm").U16(0).Raw(QByteArray::fromHex("00001740"));
    CArchive ar(b.Bytes());
    const std::unique_ptr<CItemArray> sieves = ar.ReadObject<CItemArray>({ &CSieveArray::s_class });
    ASSERT_NE(dynamic_cast<CSieveArray*>(sieves.get()), nullptr);
    ASSERT_EQ(sieves->GetSize(), 1);
    EXPECT_EQ(sieves->GetAt(0)->GetId(), 11);
    CArchive out;
    out.WriteObject(sieves.get());
    EXPECT_EQ(out.GetData().toHex(), b.Bytes().toHex());
}

TEST_F(ItemArrayArchiveTest, RefusesAClassThatIsNoItem)
{
    CArchive ar(ByteBuilder().U16(1).NewClass(1, "CField").U32(1).U8(0).U8(0).U16(1).U32(0));
    CItemArray array;
    EXPECT_THROW(array.Serialize(ar), CArchiveException);
}

} // namespace
