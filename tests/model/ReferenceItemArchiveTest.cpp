#include "model/CDSDoc.h"
#include "model/COther.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

ByteBuilder& Text(ByteBuilder& b, const char* text)
{
    return b.U8(static_cast<uint8_t>(std::strlen(text))).Raw(text);
}

// The common item part with no custom fields.
ByteBuilder& CommonPart(ByteBuilder& b, uint8_t group, uint32_t id, const char* name)
{
    b.U8(0).U8(group).U32(id);
    return Text(b, name).U16(0);
}

ByteBuilder& F32(ByteBuilder& b, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return b.U32(bits);
}

ByteBuilder& F64(ByteBuilder& b, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return b.U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}

ByteBuilder& Doubles(ByteBuilder& b, std::initializer_list<double> values)
{
    b.U16(static_cast<uint16_t>(values.size()));
    for (double v : values)
        F64(b, v);
    return b;
}

ByteBuilder& SieveBody(ByteBuilder& b, uint32_t id, float size, const char* metric, const char* mesh)
{
    CommonPart(b, 0, id, metric);
    F32(b, size);
    Text(b, metric);
    return Text(b, mesh);
}

TEST(FluidArchiveTest, WritesAndReadsTheCost)
{
    ByteBuilder expected;
    CommonPart(expected, 2, 77, "Bitumen");
    F64(expected, 12.25);

    CArchive in(expected.Bytes());
    COther fluid(0, 0, false);
    fluid.Serialize(in);
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(fluid.GetName(), QStringLiteral("Bitumen"));
    EXPECT_EQ(fluid.GetId(), 77);
    EXPECT_EQ(fluid.GetGroupId(), 2);
    EXPECT_DOUBLE_EQ(fluid.GetCost(), 12.25);
    EXPECT_FALSE(fluid.IsModified());

    CArchive out;
    fluid.Serialize(out);
    EXPECT_EQ(out.GetData().toHex(), expected.Bytes().toHex());
}

// A sieve in an array carries its schema in its class record.
struct SieveSchemaCase
{
    uint16_t schema;
    const char* metric;
    const char* mesh;
};

class SieveArchiveSchema : public testing::TestWithParam<SieveSchemaCase>
{
};

TEST_P(SieveArchiveSchema, ReadsTheNamesOfItsSchema)
{
    const SieveSchemaCase& c = GetParam();
    ByteBuilder bytes;
    bytes.NewClass(c.schema, "CSieve");
    CommonPart(bytes, 0, 8, "75um");
    F32(bytes, 0.075f);
    if (c.schema == 2)
        Text(Text(bytes, "75 micron"), "No. 200");

    CArchive ar(bytes.Bytes());
    std::unique_ptr<CSieve> sieve = ar.ReadObject<CSieve>({ &CSieve::s_class });
    ASSERT_TRUE(sieve);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(sieve->GetMetricName(), QString::fromUtf8(c.metric));
    EXPECT_EQ(sieve->GetMeshName(), QString::fromUtf8(c.mesh));
    // The float of the file comes back as the decimal it stands for.
    EXPECT_EQ(sieve->GetSize(), 0.075);
    EXPECT_FALSE(sieve->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Schemas, SieveArchiveSchema,
    testing::Values(SieveSchemaCase{ 2, "75 micron", "No. 200" },
                    SieveSchemaCase{ 1, "75um", "#200" }),
    [](const testing::TestParamInfo<SieveSchemaCase>& info) {
        return "Schema" + std::to_string(info.param.schema);
    });

TEST(SieveArchiveTest, WritesSchemaTwoWithBothNames)
{
    CSieve sieve(0, 0, true);
    sieve.SetId(31);
    sieve.SetName(QStringLiteral("4.00mm"));
    sieve.SetMeshName(QStringLiteral("#5"));
    sieve.SetSize(4.0);
    CArchive ar;
    ar.WriteObject(&sieve);
    ByteBuilder expected;
    expected.NewClass(2, "CSieve");
    CommonPart(expected, 0, 31, "4.00mm");
    F32(expected, 4.0f);
    Text(Text(expected, "4.00mm"), "#5");
    EXPECT_EQ(ar.GetData().toHex(), expected.Bytes().toHex());
}

// A specification of three sieves (2, 20 and 5 mm, not in size order) and
// one fluid; unset and negative limits travel as they are.
QByteArray SpecBytes()
{
    ByteBuilder b;
    CommonPart(b, 1, 500, "Base course");
    b.U16(3).NewClass(2, "CSieve");             // class index 1, object 2
    SieveBody(b, 27, 2.0f, "2.00mm", "#10");
    b.U16(0x8001);                              // object 3
    SieveBody(b, 43, 20.0f, "20.0mm", "3/4\"");
    b.U16(0x8001);                              // object 4
    SieveBody(b, 31, 5.0f, "5.00mm", "#4");
    Doubles(b, { 0.5, CSpec::UnsetLimit, 0.8 });
    Doubles(b, { CSpec::UnsetLimit, 0.9, 0.4 });
    b.U16(1).NewClass(1, "COther");             // class index 5, object 6
    CommonPart(b, 0, 2, "Bitumen");
    F64(b, 3.5);
    Doubles(b, { -1.0 });
    Doubles(b, { 0.045 });
    b.U16(1).U32(CSpec::PercentOfSolids);
    return b;
}

TEST(SpecArchiveTest, ReadsLimitsAsStoredAndSortsOnFirstUse)
{
    CArchive ar(SpecBytes());
    CSpec spec(0, 0, false);
    spec.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(spec.GetName(), QStringLiteral("Base course"));
    EXPECT_FALSE(spec.IsModified());
    ASSERT_EQ(spec.GetSieveCount(), 3);
    const int32_t order[] = { 43, 31, 27 };
    const double max[] = { 1.0, 0.8, 0.5 };  // the 20 mm sieve's unset upper limit is 1.0
    const double min[] = { 0.9, 0.4, 0.0 };  // the 2 mm sieve's unset lower limit is 0.0
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spec.GetSieve(i)->GetId(), order[i]);
        EXPECT_DOUBLE_EQ(spec.GetSieveMax(i), max[i]) << i;
        EXPECT_DOUBLE_EQ(spec.GetSieveMin(i), min[i]) << i;
    }
    EXPECT_EQ(static_cast<CSieve*>(spec.GetSieve(0))->GetMeshName(), QStringLiteral("3/4\""));
    ASSERT_EQ(spec.GetFluidCount(), 1);
    EXPECT_EQ(spec.GetFluid(0)->GetName(), QStringLiteral("Bitumen"));
    EXPECT_DOUBLE_EQ(spec.GetFluid(0)->GetCost(), 3.5);
    EXPECT_DOUBLE_EQ(spec.GetFluidMax(0), -1.0);
    EXPECT_DOUBLE_EQ(spec.GetFluidMin(0), 0.045);
    EXPECT_EQ(spec.GetFluidSpecType(0), CSpec::PercentOfSolids);
    EXPECT_FALSE(spec.IsModified());
}

TEST(SpecArchiveTest, WritesWhatItRead)
{
    CArchive in(SpecBytes());
    CSpec spec(0, 0, false);
    spec.Serialize(in);
    CArchive out;
    spec.Serialize(out);
    EXPECT_EQ(out.GetData().toHex(), SpecBytes().toHex());
}

TEST(SpecArchiveTest, KeepsUnsetMarkersAfterTheyWereResolved)
{
    CArchive in(SpecBytes());
    CSpec spec(0, 0, false);
    spec.Serialize(in);
    for (int i = 0; i < spec.GetSieveCount(); ++i) {
        spec.GetSieveMax(i);
        spec.GetSieveMin(i);
    }
    CArchive out;
    spec.Serialize(out);
    CArchive again(out.GetData());
    CSpec copy(0, 0, false);
    copy.Serialize(again);
    ASSERT_EQ(copy.GetSieveCount(), 3);
    EXPECT_DOUBLE_EQ(copy.GetSieveMax(0), 1.0);
    EXPECT_EQ(copy.GetSieve(0)->GetId(), 43);
    // The marker itself is still in the bytes: 20 mm's upper limit is set
    // by nothing but its position.
    const QByteArray unset = QByteArray::fromHex("00000000000026c0"); // -11.0
    EXPECT_EQ(out.GetData().count(unset), 2);
}

// Damaged files: a sieve list holding another kind, limit arrays of another
// length than their list.
TEST(SpecArchiveTest, RefusesAFluidAmongTheSieves)
{
    ByteBuilder b;
    CommonPart(b, 0, 1, "x");
    b.U16(1).NewClass(1, "COther");
    CommonPart(b, 0, 2, "Water");
    F64(b, 0.0);
    CArchive ar(b.Bytes());
    CSpec spec(0, 0, false);
    EXPECT_THROW(spec.Serialize(ar), CArchiveException);
}

TEST(SpecArchiveTest, RefusesLimitsThatDoNotMatchTheSieves)
{
    ByteBuilder b;
    CommonPart(b, 0, 1, "x");
    b.U16(1).NewClass(2, "CSieve");
    SieveBody(b, 27, 2.0f, "2.00mm", "#10");
    Doubles(b, { 0.5, 0.6 });
    CArchive ar(b.Bytes());
    CSpec spec(0, 0, false);
    EXPECT_THROW(spec.Serialize(ar), CArchiveException);
}

// An element count as the framework writes it: 16 bits, or 0xFFFF and 32.
ByteBuilder& Count(ByteBuilder& b, size_t n)
{
    return n < 0xFFFF ? b.U16(static_cast<uint16_t>(n)) : b.U16(0xFFFF).U32(static_cast<uint32_t>(n));
}

// A specification file by its parts: the sieves' ids, one size for all of
// them, one value for every limit, one fluid's cost.
QByteArray SpecFile(const std::vector<uint32_t>& sieveIds, float size, double limit, double cost)
{
    ByteBuilder b;
    CommonPart(b, 0, 600, "Envelope");
    Count(b, sieveIds.size());
    for (size_t i = 0; i < sieveIds.size(); ++i) {
        if (i == 0)
            b.NewClass(2, "CSieve");
        else
            b.U16(0x8001);
        SieveBody(b, sieveIds[i], size, "x", "y");
    }
    for (int side = 0; side < 2; ++side) {
        Count(b, sieveIds.size());
        for (size_t i = 0; i < sieveIds.size(); ++i)
            F64(b, limit);
    }
    b.U16(1).NewClass(1, "COther");
    CommonPart(b, 0, 2, "Bitumen");
    F64(b, cost);
    Doubles(b, { limit });
    Doubles(b, { limit });
    return b.U16(1).U32(CSpec::PercentOfTotal).Bytes();
}

struct SpecFileCase
{
    const char* name;
    std::vector<uint32_t> sieveIds;
    float size;
    double limit;
    double cost;
    bool damaged;
};

class SpecFileTest : public testing::TestWithParam<SpecFileCase>
{
};

// Read as they stand (no sieve dropped, no id given) and written back byte
// for byte, or refused as damaged: numbers that are not finite would make
// every fit and envelope NaN.
TEST_P(SpecFileTest, IsReadAndWrittenAsItStandsOrRefused)
{
    const SpecFileCase& c = GetParam();
    const QByteArray bytes = SpecFile(c.sieveIds, c.size, c.limit, c.cost);
    CArchive in(bytes);
    CSpec spec(0, 0, false);
    if (c.damaged) {
        EXPECT_THROW(spec.Serialize(in), CArchiveException);
        return;
    }
    spec.Serialize(in);
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(spec.GetSieveCount(), int(c.sieveIds.size()));
    CArchive out;
    spec.Serialize(out);
    EXPECT_EQ(out.GetData(), bytes);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Files, SpecFileTest,
    testing::Values(SpecFileCase{ "Plain", { 27, 43 }, 2.0f, 0.5, 3.5, false },
                    SpecFileCase{ "SieveTwice", { 27, 27 }, 2.0f, 0.5, 3.5, false },
                    SpecFileCase{ "TwoSievesOfIdZero", { 0, 0 }, 2.0f, 0.5, 3.5, false },
                    SpecFileCase{ "UnsetLimits", { 27, 43 }, 2.0f, CSpec::UnsetLimit, 3.5, false },
                    SpecFileCase{ "NaNSize", { 27 }, float(kNaN), 0.5, 3.5, true },
                    SpecFileCase{ "InfiniteSize", { 27 }, float(kInf), 0.5, 3.5, true },
                    SpecFileCase{ "NaNLimit", { 27 }, 2.0f, kNaN, 3.5, true },
                    SpecFileCase{ "InfiniteLimit", { 27 }, 2.0f, -kInf, 3.5, true },
                    SpecFileCase{ "NaNCost", { 27 }, 2.0f, 0.5, kNaN, true },
                    SpecFileCase{ "InfiniteCost", { 27 }, 2.0f, 0.5, kInf, true }),
    [](const testing::TestParamInfo<SpecFileCase>& info) { return std::string(info.param.name); });

// A 4 MB specification of 131,070 sieves: read in one pass (its speed is
// measured in bench/), every sieve kept.
TEST(SpecArchiveTest, ReadsAVeryLongSieveList)
{
    std::vector<uint32_t> ids(131070);
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = uint32_t(i + 1);
    const QByteArray bytes = SpecFile(ids, 2.0f, 0.5, 3.5);
    CArchive in(bytes);
    CSpec spec(0, 0, false);
    spec.Serialize(in);
    EXPECT_EQ(spec.GetSieveCount(), 131070);
    CArchive out;
    spec.Serialize(out);
    EXPECT_EQ(out.GetData().size(), bytes.size());
}

// Each array of a backup file takes only its own kind: a sieve where the
// mixes stand is a damaged file, not one mix.
TEST(BackupArchiveTest, AnItemOfAnotherKindInAnArrayIsDamage)
{
    CSieve sieve(0, 27, false);
    sieve.SetName(QStringLiteral("2.00mm"));
    CDSDoc right;
    right.m_sieves.AddCopy(&sieve);
    CDSDoc read;
    read.ReadBytes(right.WriteBytes());
    EXPECT_EQ(read.m_sieves.GetSize(), 1);

    CDSDoc wrong;
    wrong.m_mixes.AddCopy(&sieve);
    CDSDoc refused;
    EXPECT_THROW(refused.ReadBytes(wrong.WriteBytes()), CArchiveException);
}

} // namespace
