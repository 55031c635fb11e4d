#include "platform/CArchive.h"
#include "tests/platform/ArchiveTestClasses.h"
#include "tests/platform/ByteBuilder.h"
#include "tests/platform/ThrownCause.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Objects = std::vector<std::unique_ptr<CTestObject>>;

QString Describe(const Objects& objects)
{
    QStringList parts;
    for (const auto& object : objects)
        parts << object->Describe();
    return parts.join(QLatin1Char(','));
}

Objects ReadAll(const QByteArray& bytes, const CArchiveClassList& allowed = CTestNode::ChildClasses())
{
    CArchive ar(bytes);
    Objects objects = ar.ReadObjectArray<CTestObject>(allowed);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    return objects;
}

QByteArray WriteAll(const Objects& objects)
{
    CArchive ar;
    ar.WriteObjectArray(objects);
    return ar.GetData();
}

std::optional<CArchiveException::Cause> ReadCause(const QByteArray& bytes,
                                                  const CArchiveClassList& allowed)
{
    CArchive ar(bytes);
    return ThrownCause([&] { ar.ReadObjectArray<CTestObject>(allowed); });
}

// --- well-formed object arrays: read, then written back byte for byte -----

struct ObjectCase
{
    const char* name;
    QByteArray bytes;
    const char* description;
};

class ArchiveObjectTest : public testing::TestWithParam<ObjectCase> {};

TEST_P(ArchiveObjectTest, Reads)
{
    EXPECT_EQ(Describe(ReadAll(GetParam().bytes)), QString::fromUtf8(GetParam().description));
}

TEST_P(ArchiveObjectTest, WritesTheSameBytes)
{
    EXPECT_EQ(WriteAll(ReadAll(GetParam().bytes)).toHex(), GetParam().bytes.toHex());
}

TEST_P(ArchiveObjectTest, EveryTruncationIsDamaged)
{
    const QByteArray& bytes = GetParam().bytes;
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(ReadCause(bytes.left(size), CTestNode::ChildClasses()),
                  CArchiveException::EndOfFile)
            << "size " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveObjectTest,
    testing::Values(
        ObjectCase{"Empty", ByteBuilder().U16(0), ""},
        // Class 1, object 2; the second leaf refers to class 1.
        ObjectCase{"TwoObjectsOfOneClass",
                   ByteBuilder().U16(2).NewClass(1, "CTestLeaf").U32(7).U16(0x8001).U32(8),
                   "Leaf(7),Leaf(8)"},
        // Node class 1, node 2, leaf class 3, leaf 4, leaf 5.
        ObjectCase{"NestedObjectsFollowTheirOwner",
                   ByteBuilder().U16(1).NewClass(2, "CTestNode").U8(1).Raw("a").U16(2)
                       .NewClass(1, "CTestLeaf").U32(1).U16(0x8003).U32(2),
                   "Node(a)[Leaf(1),Leaf(2)]"},
        // Leaf class 1, leaf 2, node class 3, node 4, leaf 5, node 6.
        ObjectCase{"ClassIndexesCountObjects",
                   ByteBuilder().U16(3).NewClass(1, "CTestLeaf").U32(5)
                       .NewClass(2, "CTestNode").U8(0).U16(1).U16(0x8001).U32(6)
                       .U16(0x8003).U8(1).Raw("b").U16(0),
                   "Leaf(5),Node()[Leaf(6)],Node(b)[]"},
        ObjectCase{"UnicodeNameInObject",
                   ByteBuilder().U16(1).NewClass(2, "CTestNode").U8(0xFF).U16(0xFFFE).U8(1)
                       .U16(0x03A9).U16(0),
                   "Node(\xCE\xA9)[]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveObjectFormTest, BigClassTagForSmallIndexIsRead)
{
    const QByteArray bytes = ByteBuilder().U16(2).NewClass(1, "CTestLeaf").U32(7)
                                 .U16(0x7FFF).U32(0x80000001).U32(8);
    EXPECT_EQ(Describe(ReadAll(bytes)), QStringLiteral("Leaf(7),Leaf(8)"));
}

// --- the big-index escape --------------------------------------------------

struct BigIndexCase
{
    int leaves;       // leaves before the two nodes
    bool escaped;     // the node class's index needs 0x7FFF + DWORD
};

class ArchiveBigIndexTest : public testing::TestWithParam<BigIndexCase> {};

// leaves: class 1, objects 2 .. leaves + 1; node class leaves + 2.
QByteArray ManyObjects(int leaves, bool escaped)
{
    ByteBuilder b;
    b.U16(static_cast<uint16_t>(leaves + 2)).NewClass(1, "CTestLeaf").U32(0);
    for (int i = 1; i < leaves; ++i)
        b.U16(0x8001).U32(i);
    const uint32_t nodeClass = leaves + 2;
    b.NewClass(2, "CTestNode").U8(0).U16(0);
    if (escaped)
        b.U16(0x7FFF).U32(0x80000000u | nodeClass);
    else
        b.U16(static_cast<uint16_t>(0x8000 | nodeClass));
    b.U8(0).U16(0);
    return b;
}

TEST_P(ArchiveBigIndexTest, ReadsAndWritesTheClassReference)
{
    const QByteArray bytes = ManyObjects(GetParam().leaves, GetParam().escaped);
    const Objects objects = ReadAll(bytes);
    ASSERT_EQ(objects.size(), size_t(GetParam().leaves + 2));
    EXPECT_EQ(objects[GetParam().leaves - 1]->Describe(),
              QStringLiteral("Leaf(%1)").arg(GetParam().leaves - 1));
    EXPECT_EQ(objects.back()->Describe(), QStringLiteral("Node()[]"));
    EXPECT_TRUE(WriteAll(objects) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArchiveBigIndexTest,
                         testing::Values(BigIndexCase{32764, false},  // class index 0x7FFE
                                         BigIndexCase{32765, true},   // class index 0x7FFF
                                         BigIndexCase{40000, true}),
                         [](const auto& info) { return std::to_string(info.param.leaves); });

// --- damaged object records -----------------------------------------------

struct DamagedCase
{
    const char* name;
    QByteArray bytes;
    CArchiveException::Cause cause;
    bool leavesOnly = false; // only CTestLeaf allowed
};

class ArchiveDamagedObjectTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(ArchiveDamagedObjectTest, IsRefused)
{
    const CArchiveClassList leaves{&CTestLeaf::s_class};
    EXPECT_EQ(ReadCause(GetParam().bytes, GetParam().leavesOnly ? leaves : CTestNode::ChildClasses()),
              GetParam().cause);
}

QByteArray OneLeaf()
{
    return ByteBuilder().U16(2).NewClass(1, "CTestLeaf").U32(7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveDamagedObjectTest,
    testing::Values(
        DamagedCase{"UnknownClass", ByteBuilder().U16(1).NewClass(1, "CUnknown").U32(0),
                    CArchiveException::UnknownClass},
        DamagedCase{"ClassNotAllowed", ByteBuilder().U16(1).NewClass(2, "CTestNode").U8(0).U16(0),
                    CArchiveException::ClassNotAllowed, true},
        DamagedCase{"OtherSchemaOfFixedClass", ByteBuilder().U16(1).NewClass(2, "CTestLeaf").U32(0),
                    CArchiveException::BadSchema},
        DamagedCase{"ClassNotSeenYet", ByteBuilder().U16(1).U16(0x8005), CArchiveException::BadIndex},
        DamagedCase{"ClassIndexZero", ByteBuilder().U16(1).U16(0x8000), CArchiveException::BadIndex},
        DamagedCase{"ClassIndexOfAnObject", ByteBuilder().Raw(OneLeaf()).U16(0x8002),
                    CArchiveException::BadIndex},
        DamagedCase{"BigClassNotSeenYet", ByteBuilder().U16(1).U16(0x7FFF).U32(0x80000005),
                    CArchiveException::BadIndex},
        DamagedCase{"ObjectReadBefore", ByteBuilder().Raw(OneLeaf()).U16(0x0002), CArchiveException::BadIndex},
        DamagedCase{"ObjectNotSeenYet", ByteBuilder().U16(1).U16(0x0009), CArchiveException::BadIndex},
        DamagedCase{"ObjectIndexOfAClass", ByteBuilder().Raw(OneLeaf()).U16(0x0001),
                    CArchiveException::BadIndex},
        DamagedCase{"BigObjectIndex", ByteBuilder().U16(1).U16(0x7FFF).U32(0x00009000),
                    CArchiveException::BadIndex},
        DamagedCase{"NullElement", ByteBuilder().U16(1).U16(0), CArchiveException::BadFormat},
        DamagedCase{"NameLongerThanBytes", ByteBuilder().U16(1).U16(0xFFFF).U16(1).U16(0xFF00).Raw("CTest"),
                    CArchiveException::EndOfFile},
        DamagedCase{"CountLongerThanBytes", ByteBuilder().U16(0xFFFF).U32(0xFFFFFFFF).U16(0),
                    CArchiveException::EndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveAllowedClassTest, ClassMetBeforeIsStillCheckedWhereItIsUsed)
{
    const QByteArray bytes = ByteBuilder().U16(1).NewClass(2, "CTestNode").U8(0).U16(0)
                                 .U16(0x8001).U8(0).U16(0);
    CArchive ar(bytes);
    ar.ReadObjectArray<CTestObject>(CTestNode::ChildClasses());
    EXPECT_EQ(ThrownCause([&] { ar.ReadObject({&CTestLeaf::s_class}); }),
              CArchiveException::ClassNotAllowed);
}

// --- null objects and the writer's own choices ----------------------------

TEST(ArchiveNullObjectTest, IsTheNullTag)
{
    CArchive out;
    out.WriteObject(nullptr);
    EXPECT_EQ(out.GetData().toHex(), QByteArray("0000"));

    CArchive in(QByteArray::fromHex("0000"));
    EXPECT_EQ(in.ReadObject(CTestNode::ChildClasses()), nullptr);
    EXPECT_EQ(in.GetBytesLeft(), 0);
}

TEST(ArchiveWriterTest, SameObjectTwiceIsWrittenInFullTwice)
{
    CTestLeaf leaf(3);
    CArchive ar;
    ar.WriteObject(&leaf);
    ar.WriteObject(&leaf);
    EXPECT_EQ(ar.GetData().toHex(),
              ByteBuilder().NewClass(1, "CTestLeaf").U32(3).U16(0x8001).U32(3).Bytes().toHex());
}

TEST(ArchiveWriterTest, WritesArraysOfPlainPointers)
{
    CTestLeaf a(1), b(2);
    CArchive ar;
    ar.WriteObjectArray(QList<CTestLeaf*>{&a, &b});
    EXPECT_EQ(ar.GetData().toHex(),
              ByteBuilder().U16(2).NewClass(1, "CTestLeaf").U32(1).U16(0x8001).U32(2).Bytes().toHex());
}

// --- nesting ---------------------------------------------------------------

// An array holding one node that holds one node ... depth nodes in all.
QByteArray NestedNodes(int depth)
{
    ByteBuilder b;
    b.U16(1).NewClass(2, "CTestNode").U8(0);
    for (int level = 1; level < depth; ++level)
        b.U16(1).U16(0x8001).U8(0);
    b.U16(0);
    return b;
}

TEST(ArchiveNestingTest, DepthUpToTheLimitIsReadAndWritten)
{
    const QByteArray bytes = NestedNodes(CArchive::MaxDepth);
    EXPECT_EQ(WriteAll(ReadAll(bytes)).toHex(), bytes.toHex());
}

TEST(ArchiveNestingTest, DeeperIsDamaged)
{
    EXPECT_EQ(ReadCause(NestedNodes(CArchive::MaxDepth + 1), CTestNode::ChildClasses()),
              CArchiveException::TooDeep);
}

// --- stored schemas ---------------------------------------------------------

struct SchemaCase
{
    uint16_t storedSchema;
    const char* description;
};

class ArchiveSchemaTest : public testing::TestWithParam<SchemaCase> {};

TEST_P(ArchiveSchemaTest, VersionableClassSeesTheStoredSchema)
{
    // Schema 1 of a node has no children; the leaf bytes after it then
    // belong to the next element.
    ByteBuilder b;
    b.U16(1).NewClass(GetParam().storedSchema, "CTestNode").U8(1).Raw("n");
    if (GetParam().storedSchema != 1)
        b.U16(0);
    CArchive ar(b);
    const Objects objects = ar.ReadObjectArray<CTestObject>(CTestNode::ChildClasses());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(static_cast<const CTestNode&>(*objects[0]).m_readSchema, GetParam().storedSchema);
    EXPECT_EQ(objects[0]->Describe(), QString::fromUtf8(GetParam().description));
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Schemas, ArchiveSchemaTest,
                         testing::Values(SchemaCase{1, "Node(n)[]"}, SchemaCase{2, "Node(n)[]"},
                                         SchemaCase{3, "Node(n)[]"}));

TEST(ArchiveSchemaTest, BackReferenceKeepsTheStoredSchema)
{
    const QByteArray bytes = ByteBuilder().U16(2).NewClass(1, "CTestNode").U8(0).U16(0x8001).U8(0);
    const Objects objects = ReadAll(bytes);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(static_cast<const CTestNode&>(*objects[1]).m_readSchema, 1u);
}

TEST(ArchiveSchemaTest, ObjectWithoutClassRecordHasNone)
{
    CArchive ar(ByteBuilder().U8(1).Raw("t").U16(0));
    CTestNode node;
    node.Serialize(ar);
    EXPECT_EQ(node.m_readSchema, CArchive::NoSchema);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

TEST(ArchiveSchemaTest, SetObjectSchemaReadsAnObjectWithoutRecordAsThatSchema)
{
    CArchive ar(ByteBuilder().U8(1).Raw("t"));
    ar.SetObjectSchema(1);
    CTestNode node;
    node.Serialize(ar);
    EXPECT_EQ(node.m_readSchema, 1u);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

TEST(ArchiveSchemaTest, IsHandedOutOnceAndRestoredAfterANestedObject)
{
    CArchive ar(ByteBuilder().NewClass(1, "CTestLeaf").U32(4));
    ar.SetObjectSchema(7);
    EXPECT_NE(ar.ReadObject(CTestNode::ChildClasses()), nullptr);
    EXPECT_EQ(ar.GetObjectSchema(), 7u);
    EXPECT_EQ(ar.GetObjectSchema(), CArchive::NoSchema);
}

// --- a small archive of every kind of value --------------------------------

TEST(ArchiveTruncationTest, EveryCutOfAMixedArchiveIsDamaged)
{
    const QByteArray bytes = ByteBuilder().U8(1).U8(2).U8(0xB5).U8(0x80)
                                 .U16(1).Raw(QByteArray::fromHex("000000000000e03f"))
                                 .U32(42).Raw(OneLeaf()).U16(0x8001).U32(8);
    const auto read = [](CArchive& ar) {
        uint8_t kind;
        QString name;
        QList<double> masses;
        int32_t id;
        ar >> kind >> name;
        ar.ReadArray(masses);
        ar >> id;
        return Describe(ar.ReadObjectArray<CTestObject>(CTestNode::ChildClasses()));
    };
    CArchive whole(bytes);
    EXPECT_EQ(read(whole), QStringLiteral("Leaf(7),Leaf(8)"));
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        CArchive ar(bytes.left(size));
        EXPECT_THROW(read(ar), CArchiveException) << "size " << size;
    }
}

} // namespace
