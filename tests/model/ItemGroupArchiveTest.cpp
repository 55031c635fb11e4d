#include "model/CItemGroupArray.h"
#include "platform/CArchive.h"
#include "tests/platform/ByteBuilder.h"

#include <gtest/gtest.h>

namespace {

// Two folders: the first introduces the class (index 1, object 2), the
// second refers back to it.
QByteArray TwoFolderBytes()
{
    return ByteBuilder()
        .U16(2)
        .NewClass(1, "CItemGroup")
        .U8(3).U8(7).Raw("O'Brien").U8(1)
        .U16(0x8001)
        .U8(254).U8(0).U8(5);
}

TEST(ItemGroupArchiveTest, ReadsFoldersOfNoDataSourceWithTheirNames)
{
    CArchive ar(TwoFolderBytes());
    CItemGroupArray groups;
    groups.Serialize(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0);
    ASSERT_EQ(groups.GetSize(), 2);
    EXPECT_EQ(groups.GetAt(0)->GetGroupId(), 3);
    EXPECT_EQ(groups.GetAt(0)->GetKind(), 1);
    EXPECT_EQ(groups.GetAt(0)->GetDataSource(), 0);
    EXPECT_EQ(groups.GetAt(0)->GetName(), QStringLiteral("O'Brien"));
    EXPECT_EQ(groups.GetAt(1)->GetGroupId(), 254);
    EXPECT_EQ(groups.GetAt(1)->GetKind(), 5);
    EXPECT_EQ(groups.GetAt(1)->GetName(), QString());
}

TEST(ItemGroupArchiveTest, WritesTheFoldersItRead)
{
    CArchive in(TwoFolderBytes());
    CItemGroupArray groups;
    groups.Serialize(in);
    CArchive out;
    groups.Serialize(out);
    EXPECT_EQ(out.GetData().toHex(), TwoFolderBytes().toHex());
}

TEST(ItemGroupArchiveTest, CopiesMakeNewFolders)
{
    CArchive ar(TwoFolderBytes());
    CItemGroupArray groups;
    groups.Serialize(ar);
    CItemGroupArray copy(groups);
    CItemGroupArray assigned;
    assigned.Add(1, 2, 9);
    assigned = groups;
    for (const CItemGroupArray* other : { &copy, &assigned }) {
        ASSERT_EQ(other->GetSize(), 2);
        EXPECT_NE(other->GetAt(0), groups.GetAt(0));
        EXPECT_EQ(other->GetAt(1)->GetGroupId(), 254);
        EXPECT_EQ(other->GetAt(1)->GetKind(), 5);
        // A folder of no data source cannot read its name again.
        EXPECT_EQ(other->GetAt(0)->GetName(), QStringLiteral("O'Brien"));
    }
}

} // namespace
