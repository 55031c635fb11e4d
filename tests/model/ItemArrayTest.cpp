#include "model/ItemContainers.h"
#include "tests/model/TestItem.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using kivtest::CTestItem;
using kivtest::CTestSieve;

struct Key
{
    uint8_t dataSource, kind;
    int32_t id;
};

CItemArray Items(std::initializer_list<Key> keys)
{
    CItemArray array;
    for (const Key& key : keys)
        array.Add(key.dataSource, key.kind, key.id);
    return array;
}

// "source/kind/id" of every element, in order.
QStringList Describe(const CItemArray& array)
{
    QStringList parts;
    for (int i = 0; i < array.GetSize(); ++i) {
        const CItem* item = array.GetAt(i);
        parts << QStringLiteral("%1/%2/%3").arg(item->GetDataSource()).arg(item->GetKind())
                     .arg(item->GetId());
    }
    return parts;
}

class ItemArrayTest : public testing::Test
{
protected:
    kivtest::TestKinds kinds;
};

TEST_F(ItemArrayTest, AddRefusesTheSameItem)
{
    CItemArray array;
    array.Add(2, KindSample, 500);
    array.Add(2, KindSample, 500);
    array.Add(3, KindSample, 500); // another data source
    array.Add(2, KindMix, 500);    // another kind
    array.Add(2, 9, 501);          // no such kind
    EXPECT_EQ(Describe(array), (QStringList{ "2/1/500", "3/1/500", "2/2/500" }));
}

TEST_F(ItemArrayTest, AddCopyRefusesTheSameItemAndLeavesTheArgument)
{
    CItemArray array = Items({ { 2, KindSample, 500 } });
    CTestItem same(KindSample, 2, 500, false);
    array.AddCopy(&same);
    EXPECT_EQ(array.GetSize(), 1);
    CTestItem other(KindSample, 2, 501, false);
    other.SetName(QStringLiteral("typed"));
    array.AddCopy(&other);
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_NE(array.GetAt(1), &other);
    EXPECT_EQ(array.GetAt(1)->GetName(), QStringLiteral("typed"));
}

TEST_F(ItemArrayTest, AnItemWithoutIdIsGivenOneWhenCompared)
{
    CItemArray array = Items({ { 2, KindSample, 500 } });
    CTestItem fresh(KindSample, 2, 0, true);
    array.AddCopy(&fresh);
    EXPECT_NE(fresh.GetId(), 0);
    EXPECT_EQ(array.GetAt(1)->GetId(), fresh.GetId());
}

struct OperatorCase
{
    const char* name;
    std::vector<Key> left, right;
    QStringList sum, difference, afterMinusAssign, afterPlusAssign;
};

class ItemArrayOperatorTest : public testing::TestWithParam<OperatorCase>
{
protected:
    static CItemArray Make(const std::vector<Key>& keys)
    {
        CItemArray array;
        for (const Key& key : keys)
            array.Add(key.dataSource, key.kind, key.id);
        return array;
    }
    kivtest::TestKinds kinds;
};

TEST_P(ItemArrayOperatorTest, Plus)
{
    const CItemArray left = Make(GetParam().left);
    EXPECT_EQ(Describe(left + Make(GetParam().right)), GetParam().sum);
}

TEST_P(ItemArrayOperatorTest, Minus)
{
    const CItemArray left = Make(GetParam().left);
    EXPECT_EQ(Describe(left - Make(GetParam().right)), GetParam().difference);
    EXPECT_EQ(left.GetSize(), static_cast<int>(GetParam().left.size()));
}

TEST_P(ItemArrayOperatorTest, MinusAssign)
{
    CItemArray left = Make(GetParam().left);
    left -= Make(GetParam().right);
    EXPECT_EQ(Describe(left), GetParam().afterMinusAssign);
}

TEST_P(ItemArrayOperatorTest, PlusAssign)
{
    CItemArray left = Make(GetParam().left);
    left += Make(GetParam().right);
    EXPECT_EQ(Describe(left), GetParam().afterPlusAssign);
}

TEST_P(ItemArrayOperatorTest, Assign)
{
    CItemArray left = Make(GetParam().left);
    const CItemArray right = Make(GetParam().right);
    left = right;
    EXPECT_EQ(Describe(left), Describe(right));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemArrayOperatorTest,
    testing::Values(
        OperatorCase{ "Disjoint",
                      { { 1, 1, 10 }, { 1, 1, 11 } },
                      { { 1, 1, 12 } },
                      { "1/1/10", "1/1/11", "1/1/12" },
                      { "1/1/10", "1/1/11" },
                      { "1/1/10", "1/1/11" },
                      { "1/1/10", "1/1/11", "1/1/12" } },
        OperatorCase{ "Overlapping",
                      { { 1, 1, 10 }, { 1, 1, 11 }, { 1, 1, 12 } },
                      { { 1, 1, 12 }, { 1, 1, 10 }, { 1, 1, 13 } },
                      { "1/1/10", "1/1/11", "1/1/12", "1/1/13" },
                      { "1/1/11" },
                      { "1/1/11" },
                      { "1/1/10", "1/1/11", "1/1/12", "1/1/13" } },
        // Same ids of another source or kind are other items.
        OperatorCase{ "SameIdsElsewhere",
                      { { 1, 1, 10 }, { 1, 2, 10 } },
                      { { 2, 1, 10 }, { 1, 2, 10 } },
                      { "1/1/10", "1/2/10", "2/1/10" },
                      { "1/1/10" },
                      { "1/1/10" },
                      { "1/1/10", "1/2/10", "2/1/10" } },
        OperatorCase{ "EmptyRight", { { 1, 1, 10 } }, {}, { "1/1/10" }, { "1/1/10" },
                      { "1/1/10" }, { "1/1/10" } },
        OperatorCase{ "EmptyLeft", {}, { { 1, 1, 10 } }, { "1/1/10" }, {}, {}, { "1/1/10" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemArrayTest, OperatorsWithItself)
{
    CItemArray array = Items({ { 1, 1, 10 }, { 1, 3, 11 } });
    EXPECT_TRUE((array - array).IsEmpty());
    const CItemArray sum = array + array;
    EXPECT_EQ(Describe(sum), Describe(array));
    EXPECT_NE(sum.GetAt(0), array.GetAt(0)); // copied
    CItem* first = array.GetAt(0);
    array = array;
    EXPECT_EQ(array.GetAt(0), first); // no self-deletion
    array += array;
    EXPECT_EQ(array.GetSize(), 2);
    array -= array;
    EXPECT_TRUE(array.IsEmpty());
}

TEST_F(ItemArrayTest, CopiesAreDeep)
{
    CItemArray array = Items({ { 1, 1, 10 }, { 1, 5, 11 } });
    array.GetAt(0)->SetName(QStringLiteral("original"));
    CItemArray copy(array);
    CItemArray assigned;
    assigned = array;
    for (const CItemArray* other : { &copy, &assigned }) {
        ASSERT_EQ(other->GetSize(), 2);
        EXPECT_NE(other->GetAt(0), array.GetAt(0));
        EXPECT_NE(dynamic_cast<CTestSieve*>(other->GetAt(1)), nullptr); // the class is kept
        EXPECT_EQ(other->GetAt(0)->GetName(), QStringLiteral("original"));
    }
    copy.GetAt(0)->SetName(QStringLiteral("changed"));
    EXPECT_EQ(array.GetAt(0)->GetName(), QStringLiteral("original"));
}

TEST_F(ItemArrayTest, FindByIdIgnoresKindAndSource)
{
    const CItemArray array = Items({ { 1, 1, 10 }, { 2, 4, 77 } });
    EXPECT_EQ(array.FindById(77), 1);
    EXPECT_TRUE(array.ContainsId(10));
    EXPECT_FALSE(array.ContainsId(11));
    const CTestItem sample(KindSample, 2, 77, false);
    EXPECT_EQ(array.Find(&sample), -1);
}

TEST_F(ItemArrayTest, ReplaceAtPutsAnUnloadedObjectInPlace)
{
    CItemArray array = Items({ { 1, 1, 10 }, { 1, 1, 11 } });
    CTestItem replacement(KindSample, 1, 10, false);
    replacement.SetName(QStringLiteral("not taken"));
    array.ReplaceAt(1, &replacement); // no duplicate test
    EXPECT_EQ(Describe(array), (QStringList{ "1/1/10", "1/1/10" }));
    EXPECT_NE(array.GetAt(1), &replacement);
    EXPECT_TRUE(array.GetAt(1)->NeedsHeaderLoad());
}

TEST_F(ItemArrayTest, CopyAllOfAnEmptyArraySucceeds)
{
    EXPECT_TRUE(CItemArray().CopyAllToDataSource(2, true, true));
}

TEST_F(ItemArrayTest, ClipboardAccessors)
{
    g_itemClipboard.RemoveAll();
    EXPECT_EQ(GetClipboardKind(), 0);
    EXPECT_EQ(GetClipboardDataSource(), 0);
    g_itemClipboard.Add(3, KindSpec, 5);
    g_itemClipboard.Add(3, KindSpec, 6);
    EXPECT_EQ(GetClipboardKind(), KindSpec);
    EXPECT_EQ(GetClipboardDataSource(), 3);
    g_itemClipboard.RemoveAll();
}

// --- sorting sieves -------------------------------------------------------------

CItemArray Sieves(const std::vector<float>& sizes)
{
    CItemArray array;
    int32_t id = 1;
    for (float size : sizes) {
        CTestSieve sieve(1, id++, false, size);
        array.AddCopy(&sieve);
    }
    return array;
}

QStringList Sizes(const CItemArray& array)
{
    QStringList sizes;
    for (int i = 0; i < array.GetSize(); ++i)
        sizes << QString::number(dynamic_cast<ISieveSize*>(array.GetAt(i))->GetSize()) + u'#'
                     + QString::number(array.GetAt(i)->GetId());
    return sizes;
}

struct SortCase
{
    const char* name;
    std::vector<float> sizes;
    bool descending;
    QStringList sorted; // size#id
};

class SortBySizeTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortBySizeTest, OrdersSieves)
{
    CItemArray array = Sieves(GetParam().sizes);
    array.SortBySize(GetParam().descending);
    EXPECT_EQ(Sizes(array), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortBySizeTest,
    testing::Values(
        SortCase{ "Ascending", { 2.0f, 0.075f, 4.75f }, false, { "0.075#2", "2#1", "4.75#3" } },
        SortCase{ "Descending", { 2.0f, 0.075f, 4.75f }, true, { "4.75#3", "2#1", "0.075#2" } },
        SortCase{ "EqualSizesKeepTheirOrder", { 1.0f, 0.5f, 1.0f, 0.5f }, false,
                  { "0.5#2", "0.5#4", "1#1", "1#3" } },
        SortCase{ "EqualSizesKeepTheirOrderDescending", { 1.0f, 0.5f, 1.0f }, true,
                  { "1#1", "1#3", "0.5#2" } },
        SortCase{ "One", { 3.0f }, false, { "3#1" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemArrayTest, SortBySizeLeavesAnArrayThatStartsWithASample)
{
    CItemArray array = Items({ { 1, KindSample, 1 } });
    array.Append(Sieves({ 2.0f, 0.075f }));
    const QStringList before = Describe(array);
    array.SortBySize(false);
    EXPECT_EQ(Describe(array), before);
}

TEST_F(ItemArrayTest, SortBySizeLeavesSievesMixedWithOtherKinds)
{
    CItemArray array = Sieves({ 2.0f, 0.075f });
    array.Add(1, KindSample, 9);
    const QStringList before = Describe(array);
    array.SortBySize(false);
    EXPECT_EQ(Describe(array), before);
}

} // namespace
