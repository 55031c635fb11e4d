/*
 * Checks how CFieldArray finds, copies, subtracts, reorders and serializes the CField objects it
 * holds. Fields builds an array from a short list, and Describe flattens one into strings so that
 * a single assertion covers content and order. The write test and the read test share
 * TwoFieldBytes, which holds both directions of Serialize to one layout.
 */
#include "model/CFieldArray.h"
#include "platform/CArchive.h"
#include "tests/platform/ByteBuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

CField Field(int32_t id, uint16_t type, const char* name, const char* value = "")
{
    return CField(id, type, QString::fromUtf8(name), QString::fromUtf8(value), false);
}

CFieldArray Fields(std::initializer_list<CField> fields)
{
    // The elements of an initializer_list are const and end with the caller's expression, so the
    // array needs copies of its own.
    CFieldArray array;
    for (const CField& field : fields)
        array.AddCopy(field);
    return array;
}

// "name:value" of every field, in order.
QStringList Describe(const CFieldArray& array)
{
    QStringList parts;
    for (int i = 0; i < array.GetSize(); ++i)
        parts << array.GetAt(i)->GetName() + u':' + array.GetAt(i)->GetValue();
    return parts;
}

TEST(FieldArrayTest, FindMatchesNameAndTypeExactly)
{
    const CFieldArray array = Fields({ Field(1, 1, "Source"), Field(2, 3, "Date"),
                                       Field(3, 1, "Date") });
    // Id 9 belongs to no element, so a match here shows that Find ignores the id. The result is a
    // position, not an id.
    EXPECT_EQ(array.Find(Field(9, 1, "Date")), 2);   // type decides between the two
    EXPECT_EQ(array.Find(Field(9, 3, "Date")), 1);
    EXPECT_EQ(array.Find(Field(9, 1, "source")), -1); // case-sensitive
    EXPECT_EQ(array.FindById(3), 2);
    EXPECT_EQ(array.FindById(4), -1);
}

TEST(FieldArrayTest, KeepsDuplicatesAndCopiesDeeply)
{
    CFieldArray array = Fields({ Field(1, 1, "A", "x"), Field(1, 1, "A", "x") });
    EXPECT_EQ(array.GetSize(), 2);
    CFieldArray copy(array);
    copy.GetAt(0)->SetValue(QStringLiteral("changed"));
    EXPECT_EQ(Describe(array), (QStringList{ "A:x", "A:x" }));
    EXPECT_NE(copy.GetAt(0), array.GetAt(0));
}

TEST(FieldArrayTest, AssignmentReplacesTheTargetsFields)
{
    CFieldArray target = Fields({ Field(1, 1, "Old") });
    const CFieldArray source = Fields({ Field(2, 1, "New", "1"), Field(3, 2, "Mass", "2") });
    target = source;
    EXPECT_EQ(Describe(target), (QStringList{ "New:1", "Mass:2" }));
    // Self-assignment must not empty the array before reading from it.
    target = target;
    EXPECT_EQ(target.GetSize(), 2);
}

TEST(FieldArrayTest, SubtractionRemovesOneMatchPerField)
{
    CFieldArray array = Fields({ Field(1, 1, "A", "1"), Field(2, 1, "B"), Field(3, 1, "A", "2"),
                                 Field(4, 2, "A") });
    // The first "A" of type 1 goes and the second, "A:2", stays, as one subtracted field takes out
    // one match. "C" matches nothing, and the last "A" has type 2.
    array -= Fields({ Field(9, 1, "A"), Field(9, 1, "C") });
    EXPECT_EQ(Describe(array), (QStringList{ "B:", "A:2", "A:" }));
    // Here the list being read is also the one that shrinks, and it must still end up empty.
    array -= array;
    EXPECT_EQ(array.GetSize(), 0);
}

TEST(FieldArrayTest, RemoveAndSwapKeepTheRestInOrder)
{
    CFieldArray array = Fields({ Field(1, 1, "A"), Field(2, 1, "B"), Field(3, 1, "C") });
    array.Swap(0, 2);
    array.RemoveAt(1);
    EXPECT_EQ(Describe(array), (QStringList{ "C:", "A:" }));
}

// Count, then each field with its class record: the first one introduces
// CField (index 1, the object takes 2), the second refers back to it.
QByteArray TwoFieldBytes()
{
    // Each string follows its length byte. The tag 0x8001 is the class bit 0x8000 plus class index
    // 1.
    return ByteBuilder()
        .U16(2)
        .NewClass(1, "CField")
        .U32(1).U8(4).Raw("Type").U8(6).Raw("Gravel").U16(1).U32(1)
        .U16(0x8001)
        .U32(7).U8(4).Raw("Mass").U8(4).Raw("12.5").U16(2).U32(0);
}

TEST(FieldArrayTest, WritesTheObjectArrayForm)
{
    CFieldArray array = Fields({ CField(1, 1, QStringLiteral("Type"), QStringLiteral("Gravel"), true),
                                 CField(7, 2, QStringLiteral("Mass"), QStringLiteral("12.5"), false) });
    CArchive ar;
    array.Serialize(ar);
    EXPECT_EQ(ar.GetData().toHex(), TwoFieldBytes().toHex());
}

TEST(FieldArrayTest, ReadsTheObjectArrayForm)
{
    CArchive ar(TwoFieldBytes());
    CFieldArray array;
    array.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    EXPECT_EQ(Describe(array), (QStringList{ "Type:Gravel", "Mass:12.5" }));
    EXPECT_TRUE(array.GetAt(0)->IsSystem());
    EXPECT_EQ(array.GetAt(1)->GetFieldTypeId(), 7);
}

TEST(FieldArrayTest, RefusesAnotherClassInItsArray)
{
    // The count promises one object, but its record names a class that is not a field, so the read
    // has to throw.
    CArchive ar(ByteBuilder().U16(1).NewClass(1, "CFieldArray").U16(0));
    CFieldArray array;
    EXPECT_THROW(array.Serialize(ar), CArchiveException);
}

} // namespace
