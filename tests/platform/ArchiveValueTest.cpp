/*
 * Checks the archive's scalar, count, array and string forms against bytes spelled out by hand in
 * hex. The tables pair a value with its bytes: one test writes the value and compares, another
 * reads the same bytes and checks that nothing is left over. As the reading tests start from the
 * table and not from the writer's output, equal mistakes in both directions cannot cancel out. The
 * error tables hold damaged input and the cause that reading it must report.
 */
#include "platform/CArchive.h"
#include "tests/platform/ThrownCause.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// --- scalars ---------------------------------------------------------------

struct ScalarCase
{
    // Becomes part of the test's name, so it must be unique in its suite and made of letters,
    // digits or underscores.
    const char* name;
    // The value's type is hidden behind the two functions, so one suite can hold bytes, integers,
    // floats and bools together.
    std::function<void(CArchive&)> write;
    std::function<void(CArchive&)> readAndCheck;
    QByteArray bytes;
};

// Builds a case for one value. Both lambdas keep their own copy of it, since they run long after
// this call has returned. The type T picks the archive operator under test, which is why the table
// casts its integers: uint16_t(0x1234) must take two bytes, 34 12.
template <class T>
ScalarCase Scalar(const char* name, T value, QByteArray bytes)
{
    return {name, [value](CArchive& ar) { ar << value; },
            [value](CArchive& ar) {
                T read{};
                ar >> read;
                // Exact comparison is right for floats too, since the value must come back bit for
                // bit.
                EXPECT_EQ(read, value);
            },
            bytes};
}

class ArchiveScalarTest : public testing::TestWithParam<ScalarCase> {};

TEST_P(ArchiveScalarTest, WritesLittleEndian)
{
    CArchive ar;
    GetParam().write(ar);
    EXPECT_EQ(ar.GetData().toHex(), GetParam().bytes.toHex());
}

TEST_P(ArchiveScalarTest, ReadsLittleEndian)
{
    CArchive ar(GetParam().bytes);
    GetParam().readAndCheck(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

// Dropping the last byte leaves a value one byte short, and for a one-byte value leaves no input
// at all. The read has to throw, so the comparison inside readAndCheck is not reached.
TEST_P(ArchiveScalarTest, TruncatedValueIsDamaged)
{
    CArchive ar(GetParam().bytes.chopped(1));
    EXPECT_EQ(ThrownCause([&] { GetParam().readAndCheck(ar); }), CArchiveException::EndOfFile);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ArchiveScalarTest,
    testing::Values(
        Scalar("Byte", uint8_t(0xAB), QByteArray::fromHex("ab")),
        Scalar("Word", uint16_t(0x1234), QByteArray::fromHex("3412")),
        Scalar("LongNegative", int32_t(-2), QByteArray::fromHex("feffffff")),
        Scalar("Long", int32_t(0x12345678), QByteArray::fromHex("78563412")),
        Scalar("Dword", uint32_t(0xDEADBEEF), QByteArray::fromHex("efbeadde")),
        Scalar("Float", 1.5f, QByteArray::fromHex("0000c03f")),
        Scalar("FloatFraction", -0.1f, QByteArray::fromHex("cdccccbd")),
        Scalar("Double", 0.1, QByteArray::fromHex("9a9999999999b93f")),
        Scalar("DoubleUnsetLimit", -11.0, QByteArray::fromHex("00000000000026c0")),
        Scalar("BoolTrue", true, QByteArray::fromHex("01")),
        Scalar("BoolFalse", false, QByteArray::fromHex("00"))),
    [](const auto& info) { return std::string(info.param.name); });

// The data asked for in the middle of writing is what was written so far,
// and writing goes on after it, past the first block of room.
TEST(ArchiveDataTest, HoldsWhatWasWrittenWhenAskedAndAfter)
{
    CArchive ar;
    QByteArray expected;
    // The 3000 rounds write 40890 bytes: four for the number, one for the length and six to nine
    // for the name in each round.
    for (int32_t i = 0; i < 3000; ++i) {
        ar << i << QStringLiteral("name %1").arg(i);
        const QByteArray name = QStringLiteral("name %1").arg(i).toLatin1();
        // The expected number is taken apart by shifts, lowest byte first: 700 is 0x2BC and gives
        // bc 02 00 00.
        for (int b = 0; b < 4; ++b)
            expected += char((i >> (8 * b)) & 0xFF);
        // One length byte is enough, as the longest name, "name 2999", has nine characters.
        expected += char(name.size());
        expected += name;
        // Asking after the first round and again in the middle shows that GetData neither ends the
        // writing nor disturbs what comes later. The assertion stops the loop at the first
        // difference.
        if (i == 0 || i == 700) {
            ASSERT_EQ(ar.GetData(), expected) << i;
        }
    }
    EXPECT_EQ(ar.GetData(), expected);
    CArchive read(ar.GetData());
    int32_t first = -1;
    QString firstName;
    read >> first >> firstName;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(firstName, QStringLiteral("name 0"));
}

TEST(ArchiveBoolTest, AnyNonZeroByteIsTrue)
{
    CArchive ar(QByteArray::fromHex("02"));
    // Starts as false, so a true can come from nowhere but the archive.
    bool value = false;
    ar >> value;
    EXPECT_TRUE(value);
}

// --- counts ----------------------------------------------------------------

struct CountCase
{
    uint32_t count;
    QByteArray bytes;
};

class ArchiveCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ArchiveCountTest, WritesWordOrEscapedDword)
{
    CArchive ar;
    ar.WriteCount(GetParam().count);
    EXPECT_EQ(ar.GetData().toHex(), GetParam().bytes.toHex());
}

TEST_P(ArchiveCountTest, ReadsWordOrEscapedDword)
{
    CArchive ar(GetParam().bytes);
    // Zero bytes for each element switches off the check against the bytes left, so even 70000 is
    // accepted with nothing after it.
    EXPECT_EQ(ar.ReadCount(0), GetParam().count);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

// The word 0xFFFF announces a DWORD, so 0xFFFE is the largest count that fits in a word and 0xFFFF
// itself needs the long form. 70000 is 0x11170, stored as ff ff and then 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Values, ArchiveCountTest,
                         testing::Values(CountCase{0, QByteArray::fromHex("0000")},
                                         CountCase{3, QByteArray::fromHex("0300")},
                                         CountCase{0xFFFE, QByteArray::fromHex("feff")},
                                         CountCase{0xFFFF, QByteArray::fromHex("ffffffff0000")},
                                         CountCase{70000, QByteArray::fromHex("ffff70110100")}));

TEST(ArchiveCountLimitTest, CountMustFitInTheBytesLeft)
{
    // Two elements of eight bytes need 16 bytes after the count. Fifteen and one more just fit,
    // while fifteen alone must throw.
    const QByteArray fifteen(15, '\0');
    CArchive fits(QByteArray::fromHex("0200") + fifteen + '\0');
    EXPECT_EQ(fits.ReadCount(8), 2u);

    CArchive short1(QByteArray::fromHex("0200") + fifteen);
    EXPECT_THROW(short1.ReadCount(8), CArchiveException);

    // A huge count in a small file allocates nothing.
    CArchive huge(QByteArray::fromHex("ffffffffffff") + fifteen);
    // The count is 4294967295, and even at one byte each the 15 bytes left cannot hold it.
    EXPECT_THROW(huge.ReadCount(1), CArchiveException);
}

// --- scalar arrays ---------------------------------------------------------

TEST(ArchiveArrayTest, DoublesAreCountThenValues)
{
    const QByteArray bytes = QByteArray::fromHex("0200" "000000000000e03f" "00000000000026c0");
    CArchive out;
    out.WriteArray(QList<double>{0.5, -11.0});
    EXPECT_EQ(out.GetData().toHex(), bytes.toHex());

    CArchive in(bytes);
    // The list starts with a value of its own, to show that reading replaces the content and does
    // not append to it.
    QList<double> values{9.0};
    // The second argument is the count that the array must have, here the same as the stored one.
    in.ReadArray(values, 2);
    EXPECT_EQ(values, (QList<double>{0.5, -11.0}));
}

TEST(ArchiveArrayTest, LongsAreCountThenValues)
{
    const QByteArray bytes = QByteArray::fromHex("0200" "01000000" "ffffffff");
    CArchive out;
    out.WriteArray(std::vector<int32_t>{1, -1});
    EXPECT_EQ(out.GetData().toHex(), bytes.toHex());

    CArchive in(bytes);
    std::vector<int32_t> values;
    in.ReadArray(values);
    EXPECT_EQ(values, (std::vector<int32_t>{1, -1}));
}

struct ArrayErrorCase
{
    const char* name;
    QByteArray bytes;
    // The count the caller demands, or -1 to accept whatever count is stored.
    qsizetype expectedCount;
    CArchiveException::Cause cause;
};

class ArchiveArrayErrorTest : public testing::TestWithParam<ArrayErrorCase> {};

TEST_P(ArchiveArrayErrorTest, IsDamaged)
{
    CArchive ar(GetParam().bytes);
    QList<double> values;
    EXPECT_EQ(ThrownCause([&] { ar.ReadArray(values, GetParam().expectedCount); }),
              GetParam().cause);
}

// NotParallel has all the bytes its count of 1 needs, and fails because 2 was demanded.
// ShorterThanCount promises two doubles and holds one. HugeCount uses the escaped form for
// 2147483647 elements with eight bytes behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveArrayErrorTest,
    testing::Values(
        ArrayErrorCase{"NotParallel", QByteArray::fromHex("0100000000000000e03f"), 2,
                       CArchiveException::BadCount},
        ArrayErrorCase{"ShorterThanCount", QByteArray::fromHex("0200000000000000e03f"), -1,
                       CArchiveException::EndOfFile},
        ArrayErrorCase{"HugeCount", QByteArray::fromHex("ffffffffff7f000000000000e03f"), -1,
                       CArchiveException::EndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

// --- strings ---------------------------------------------------------------

QString Letters(int length)
{
    // The letters a to z repeat, each one byte in Latin-1, so the length in characters is also the
    // number of bytes after the prefix.
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar('a' + i % 26);
    return text;
}

struct StringLengthCase
{
    int length;
    QByteArray prefix;
};

class ArchiveStringLengthTest : public testing::TestWithParam<StringLengthCase> {};

TEST_P(ArchiveStringLengthTest, WritesLengthFormThenBytes)
{
    CArchive ar;
    ar << Letters(GetParam().length);
    const QByteArray expected = GetParam().prefix + Letters(GetParam().length).toLatin1();
    // Sizes are compared first, so a wrong length form stops the test before the long contents are
    // compared.
    ASSERT_EQ(ar.GetData().size(), expected.size());
    EXPECT_EQ(ar.GetData(), expected);
}

TEST_P(ArchiveStringLengthTest, ReadsLengthFormThenBytes)
{
    CArchive ar(GetParam().prefix + Letters(GetParam().length).toLatin1());
    QString text;
    ar >> text;
    EXPECT_EQ(text, Letters(GetParam().length));
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

// Lengths up to 254 take one byte. From 255 on, ff leads to a word, as in ff ff 00. In that word
// 0xFFFE is taken as the mark for Unicode text and 0xFFFF leads to a DWORD, so 65533 is the
// longest length in the word form, and 65534 is written as ff ff ff fe ff 00 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringLengthTest,
    testing::Values(StringLengthCase{0, QByteArray::fromHex("00")},
                    StringLengthCase{3, QByteArray::fromHex("03")},
                    StringLengthCase{254, QByteArray::fromHex("fe")},
                    StringLengthCase{255, QByteArray::fromHex("ffff00")},
                    StringLengthCase{65533, QByteArray::fromHex("fffdff")},
                    StringLengthCase{65534, QByteArray::fromHex("fffffffeff0000")},
                    StringLengthCase{70000, QByteArray::fromHex("ffffff70110100")}),
    [](const auto& info) { return std::to_string(info.param.length); });

// One text and its stored form, used by the suite that goes both ways and by the one that only
// reads.
struct StringCase
{
    const char* name;
    QString text;
    QByteArray bytes;
};

// Shared by both reading suites. The check for bytes left over catches a reader that gets the text
// right but stops too early, which would shift everything read after it.
void ExpectReads(const StringCase& c)
{
    CArchive ar(c.bytes);
    QString text;
    ar >> text;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

class ArchiveStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringTest, Writes)
{
    CArchive ar;
    ar << GetParam().text;
    EXPECT_EQ(ar.GetData().toHex(), GetParam().bytes.toHex());
}

TEST_P(ArchiveStringTest, Reads)
{
    ExpectReads(GetParam());
}

// Forms that the framework's readers accept though our writer never makes them.
class ArchiveStringReadOnlyTest : public testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringReadOnlyTest, Reads)
{
    ExpectReads(GetParam());
}

QString RepeatedOmega(int count)
{
    return QString(count, QChar(0x03A9));
}

QByteArray OmegaUnits(int count)
{
    // Gives the UTF-16 units of the same text, low byte first: U+03A9 is a9 03.
    QByteArray units;
    for (int i = 0; i < count; ++i)
        units += QByteArray::fromHex("a903");
    return units;
}

// Text goes out as one byte for each character where the code page allows it: the euro sign is 80,
// as in Windows-1252. One character outside it turns the whole string into UTF-16 behind the mark
// ff fe ff, so in MixedUnicode the euro sign becomes ac 20. The length then counts units and not
// characters, which gives 2 for the surrogate pair, and it has its own long form: 300 is ff 2c 01.
INSTANTIATE_TEST_SUITE_P(
    Texts, ArchiveStringTest,
    testing::Values(
        StringCase{"Micro", QString(QChar(0x00B5)), QByteArray::fromHex("01b5")},
        StringCase{"Euro", QString(QChar(0x20AC)), QByteArray::fromHex("0180")},
        StringCase{"InchMark", QStringLiteral("1/4\""), QByteArray::fromHex("04312f3422")},
        StringCase{"Omega", QString(QChar(0x03A9)), QByteArray::fromHex("fffeff01a903")},
        StringCase{"MixedUnicode", QStringLiteral("a") + QChar(0x20AC) + QChar(0x03A9),
                   QByteArray::fromHex("fffeff036100ac20a903")},
        StringCase{"SurrogatePair", QString::fromUcs4(U"\U0001F600"),
                   QByteArray::fromHex("fffeff023dd800de")},
        StringCase{"UnicodeWordLength", RepeatedOmega(300),
                   QByteArray::fromHex("fffeffff2c01") + OmegaUnits(300)}),
    [](const auto& info) { return std::string(info.param.name); });

// A reader must follow the length form it finds, even where a shorter one would do. The byte 81
// has no character in Windows-1252 and is read as U+0081.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStringReadOnlyTest,
    testing::Values(
        StringCase{"UnicodeMarkedAscii", QStringLiteral("abc"),
                   QByteArray::fromHex("fffeff03610062006300")},
        StringCase{"WordLengthForShortText", QStringLiteral("abc"),
                   QByteArray::fromHex("ff0300616263")},
        StringCase{"DwordLengthForShortText", QStringLiteral("abc"),
                   QByteArray::fromHex("ffffff03000000616263")},
        StringCase{"UndefinedCodePageByte", QString(QChar(0x0081)), QByteArray::fromHex("0181")}),
    [](const auto& info) { return std::string(info.param.name); });

struct StringErrorCase
{
    const char* name;
    QByteArray bytes;
    CArchiveException::Cause cause;
};

class ArchiveStringErrorTest : public testing::TestWithParam<StringErrorCase> {};

TEST_P(ArchiveStringErrorTest, IsDamaged)
{
    CArchive ar(GetParam().bytes);
    QString text;
    EXPECT_EQ(ThrownCause([&] { ar >> text; }), GetParam().cause);
}

// LongerThanBytes promises five bytes and holds three. HalfUnit promises two units, thus four
// bytes, and holds three. CutInLength ends after the first byte of the length word. MarkerTwice is
// no matter of missing bytes: the Unicode mark may stand once, so a second one is a bad format.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveStringErrorTest,
    testing::Values(
        StringErrorCase{"Empty", {}, CArchiveException::EndOfFile},
        StringErrorCase{"LongerThanBytes", QByteArray::fromHex("05616263"),
                        CArchiveException::EndOfFile},
        StringErrorCase{"HugeDwordLength", QByteArray::fromHex("ffffffffffffff616263"),
                        CArchiveException::EndOfFile},
        StringErrorCase{"HugeUnicodeLength", QByteArray::fromHex("fffeffffffffffffff6100"),
                        CArchiveException::EndOfFile},
        StringErrorCase{"HalfUnit", QByteArray::fromHex("fffeff02410042"),
                        CArchiveException::EndOfFile},
        StringErrorCase{"MarkerTwice", QByteArray::fromHex("fffefffffeff0161"),
                        CArchiveException::BadFormat},
        StringErrorCase{"CutInLength", QByteArray::fromHex("ffff"), CArchiveException::EndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveExceptionTest, SaysTheFileIsDamaged)
{
    const CArchiveException e(CArchiveException::EndOfFile);
    EXPECT_STREQ(e.what(), "The file is damaged or is not a KIV file.");
    EXPECT_EQ(CArchiveException::Message(), QStringLiteral("The file is damaged or is not a KIV file."));
}

} // namespace
