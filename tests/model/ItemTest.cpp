/*
 * Checks the rules an item follows in memory: when a setter counts as a change, what makes two
 * items the same, when the header is read and what a copy takes along. No database is involved.
 * CTestItem answers a load from its stored... members and counts the header loads, and a scripted
 * prompter answers the questions. Tests of the change rule put a value in, clear the modified
 * mark, set the second value and look at the mark again.
 */
#include "tests/model/TestItem.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDateTime>
#include <set>
#include <gtest/gtest.h>

namespace {

using kivtest::CTestItem;

// --- the change rule ------------------------------------------------------

struct ChangeCase
{
    const char* name;
    double held;
    double value;
    bool change;
};

// Both tests below run on the same cases, so the bare comparison and the field setter that relies
// on it cannot drift apart.
class ChangeRuleTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeRuleTest, RealValues)
{
    EXPECT_EQ(CItem::IsChange(GetParam().held, GetParam().value), GetParam().change);
}

TEST_P(ChangeRuleTest, NumberFieldsMarkOnlyARealChange)
{
    // Data source 0 stands for an item from a file, so no getter or setter here sets off a load.
    CTestItem item(KindSample, 0, 1, false);
    CField field(1, CField::Number, QStringLiteral("Mass"), {}, false);
    field.SetNumberValue(GetParam().held);
    item.AddField(field);
    // Adding the field counts as a change itself. The mark is cleared so that only SetFieldNumber
    // can set it again.
    item.SetModified(false);
    item.SetFieldNumber(0, GetParam().value);
    EXPECT_EQ(item.IsModified(), GetParam().change);
}

// The cases place the tolerance between 0.9e-5 and 2e-5: from 2.5 to 2.499991 is no change, from
// 2.5 to 2.50002 is one. The exact limit is not pinned down. The tolerance is absolute, so a step
// from 0 to 0.0001 counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeRuleTest,
    testing::Values(ChangeCase{ "Same", 2.5, 2.5, false },
                    ChangeCase{ "WithinAbove", 2.5, 2.5 + 0.5e-5, false },
                    ChangeCase{ "WithinBelow", 2.5, 2.5 - 0.9e-5, false },
                    ChangeCase{ "BeyondAbove", 2.5, 2.5 + 2e-5, true },
                    ChangeCase{ "BeyondBelow", 2.5, 2.5 - 2e-5, true },
                    ChangeCase{ "Other", 2.5, 7.0, true },
                    ChangeCase{ "FromZero", 0.0, 1e-4, true }),
    [](const auto& info) { return std::string(info.param.name); });

// --- texts, dates and field removal -------------------------------------------

struct TextChange
{
    const char* name;
    const char* held;
    const char* value;
    bool change;
};

// Serves names and text fields alike. Unlike numbers, texts have no tolerance: a different case or
// an emptied text is a change.
class TextChangeTest : public testing::TestWithParam<TextChange> {};

TEST_P(TextChangeTest, NamesCompareExactly)
{
    CTestItem item(KindSample, 0, 1, false);
    item.SetName(QString::fromUtf8(GetParam().held));
    item.SetModified(false);
    item.SetName(QString::fromUtf8(GetParam().value));
    EXPECT_EQ(item.IsModified(), GetParam().change);
    // The new name must be held whether or not it counted as a change.
    EXPECT_EQ(item.GetName(), QString::fromUtf8(GetParam().value));
}

TEST_P(TextChangeTest, TextFieldsCompareExactly)
{
    CTestItem item(KindSample, 0, 1, false);
    item.AddField(CField(1, CField::Text, QStringLiteral("Source"),
                         QString::fromUtf8(GetParam().held), false));
    item.SetModified(false);
    item.SetFieldText(0, QString::fromUtf8(GetParam().value));
    EXPECT_EQ(item.IsModified(), GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextChangeTest,
                         testing::Values(TextChange{ "Same", "Gravel", "Gravel", false },
                                         TextChange{ "OtherCase", "Gravel", "gravel", true },
                                         TextChange{ "Other", "Gravel", "Sand", true },
                                         TextChange{ "ToEmpty", "Gravel", "", true }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTest, DateFieldsCompareToTheSecond)
{
    const QDateTime held(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
    CTestItem item(KindSample, 0, 1, false);
    CField field(2, CField::Date, QStringLiteral("Date Taken"), {}, true);
    field.SetDateValue(held);
    item.AddField(field);
    item.SetModified(false);
    // 400 ms after 04:05:06 is still the same second, so nothing changes. The next call starts
    // from held again, not from this value, and gives 04:05:07, which the field text shows as
    // 20010203040507.
    item.SetFieldDate(0, held.addMSecs(400));
    EXPECT_FALSE(item.IsModified());
    item.SetFieldDate(0, held.addSecs(1));
    EXPECT_TRUE(item.IsModified());
    EXPECT_EQ(item.GetFieldText(0), QStringLiteral("20010203040507"));
}

TEST(ItemTest, RemovingAMissingFieldChangesNothing)
{
    CTestItem item(KindSample, 0, 1, false);
    item.AddField(CField(4, CField::Text, QStringLiteral("Source"), {}, true));
    item.SetModified(false);
    // The argument is the id of the field type, not a position: the only field sits at index 0 but
    // is found under 4. A miss returns false and must not leave the item marked as modified.
    EXPECT_FALSE(item.RemoveFieldById(5));
    EXPECT_FALSE(item.IsModified());
    EXPECT_TRUE(item.RemoveFieldById(4));
    EXPECT_TRUE(item.IsModified());
    EXPECT_EQ(item.GetFieldCount(), 0);
}

// --- identity ---------------------------------------------------------------

struct SameCase
{
    const char* name;
    // The source comes before the kind here, while the CTestItem constructor takes the kind first.
    // Both are uint8_t, so a mix-up would compile without complaint.
    uint8_t dataSource, kind;
    int32_t id;
    bool same;
};

class IsSameItemTest : public testing::TestWithParam<SameCase> {};

// Asked from both sides, since the answer must not depend on which item is asked.
TEST_P(IsSameItemTest, ComparesSourceKindAndId)
{
    const CTestItem item(KindSample, 2, 77, false);
    const CTestItem other(GetParam().kind, GetParam().dataSource, GetParam().id, false);
    EXPECT_EQ(item.IsSameItem(&other), GetParam().same);
    EXPECT_EQ(other.IsSameItem(&item), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsSameItemTest,
                         testing::Values(SameCase{ "Same", 2, KindSample, 77, true },
                                         SameCase{ "OtherSource", 3, KindSample, 77, false },
                                         SameCase{ "OtherKind", 2, KindMix, 77, false },
                                         SameCase{ "OtherId", 2, KindSample, 78, false },
                                         SameCase{ "FromAFile", 0, KindSample, 77, false }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTest, AnItemIsGivenItsIdOnFirstRequest)
{
    // Taken before the id is requested, so a clock that ticks in between can only make the id
    // larger. The id starts from the current time in seconds, and a second request returns the
    // same one.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    CTestItem item(KindSample, 0, 0, true);
    const int32_t id = item.GetId();
    EXPECT_GE(id, before);
    EXPECT_EQ(item.GetId(), id);
}

// The loop normally ends well within a second, so the clock alone cannot keep the ids apart. Each
// item is gone before the next is made, so uniqueness cannot depend on comparing living items
// either. The set drops duplicates, which would leave fewer than 50.
TEST(ItemTest, ItemsMadeWithinOneSecondGetDifferentIds)
{
    std::set<int32_t> ids;
    for (int i = 0; i < 50; ++i)
        ids.insert(CTestItem(KindSample, 0, 0, true).GetId());
    EXPECT_EQ(ids.size(), 50u);
}

// Setting the id an item already has must not throw away loaded details, or the next use would
// read them again.
TEST(ItemTest, SetIdWithTheSameIdKeepsTheContents)
{
    CTestItem item(KindSample, 2, 77, false);
    ASSERT_TRUE(item.LoadDetails());
    item.SetId(77);
    EXPECT_TRUE(item.m_bDetailsLoaded);
    EXPECT_FALSE(item.NeedsDetailsLoad());
}

// Another id drops the pending rename from the modified mark and makes the details due for
// loading.
TEST(ItemTest, SetIdWithAnotherIdStandsForAnotherItem)
{
    CTestItem item(KindSample, 2, 77, false);
    ASSERT_TRUE(item.LoadDetails());
    item.SetName(QStringLiteral("renamed"));
    item.SetId(78);
    EXPECT_FALSE(item.IsModified());
    EXPECT_TRUE(item.NeedsDetailsLoad());
    EXPECT_TRUE(item.m_bHeaderLoaded); // the header is not read again by itself
    EXPECT_EQ(item.GetId(), 78);
}

// --- lazy header load -----------------------------------------------------------

TEST(ItemTest, AnUnloadedItemReadsItsHeaderOnce)
{
    CTestItem item(KindSample, 2, 77, false);
    // The stored values must be in place before the first getter, because that is the call that
    // loads the header. The later getters use what it brought, hence one load for three calls.
    item.storedName = QStringLiteral("Pit run");
    item.storedGroup = 4;
    EXPECT_EQ(item.GetName(), QStringLiteral("Pit run"));
    EXPECT_EQ(item.GetGroupId(), 4);
    EXPECT_EQ(item.GetFieldCount(), 0);
    EXPECT_EQ(item.headerLoads, 1);
    EXPECT_FALSE(item.IsModified()); // the setters the load used leave no change
}

// A failed load does not mark the header as loaded, so each of the two getters tries again and
// returns its empty value, "" or 0.
TEST(ItemTest, AFailedHeaderLoadIsTriedAgain)
{
    CTestItem item(KindSample, 2, 77, false);
    item.storedExists = false;
    EXPECT_EQ(item.GetName(), QString());
    EXPECT_EQ(item.GetGroupId(), 0);
    EXPECT_EQ(item.headerLoads, 2);
}

// One reason for not reading the header: the item has no data source, is new and so not stored
// yet, or was changed before it was read.
struct NoLoadCase
{
    const char* name;
    uint8_t dataSource;
    bool bNew;
    bool modifiedFirst;
};

class NoHeaderLoadTest : public testing::TestWithParam<NoLoadCase> {};

TEST_P(NoHeaderLoadTest, ReadsNothing)
{
    CTestItem item(KindSample, GetParam().dataSource, 77, GetParam().bNew);
    // The name is set on an item that was never read. A load by the later getters would overwrite
    // what was typed, so a modified item is left alone.
    if (GetParam().modifiedFirst)
        item.SetName(QStringLiteral("typed"));
    item.GetName();
    item.GetGroupId();
    EXPECT_EQ(item.headerLoads, 0);
    EXPECT_FALSE(item.NeedsDetailsLoad());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoHeaderLoadTest,
                         testing::Values(NoLoadCase{ "FromAFile", 0, false, false },
                                         NoLoadCase{ "New", 2, true, false },
                                         NoLoadCase{ "ChangedBeforeRead", 2, false, true }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTest, ACopyTakesTheStateButReadsNothing)
{
    CTestItem item(KindSpec, 2, 77, false);
    item.storedGroup = 3;
    // Called only to load the header. It has to come before AddField, because a modified item no
    // longer loads its header and the copy would then lack the stored name and folder.
    item.GetName();
    item.AddField(CField(1, CField::Text, QStringLiteral("Type"), QStringLiteral("A"), true));
    const std::unique_ptr<CItem> copy = item.Clone();
    EXPECT_TRUE(copy->IsSameItem(&item));
    EXPECT_EQ(copy->GetName(), QStringLiteral("stored"));
    EXPECT_EQ(copy->GetGroupId(), 3);
    EXPECT_TRUE(copy->IsModified());
    ASSERT_EQ(copy->GetFieldCount(), 1);
    // Different addresses show that the copy has its own field objects, so editing one item's
    // fields leaves the other's alone.
    EXPECT_NE(copy->GetFields().GetAt(0), item.GetFields().GetAt(0));
    EXPECT_EQ(static_cast<CTestItem&>(*copy).headerLoads, 1); // the original's, copied
}

// --- the questions of copying to another data source ---------------------------

TEST(ItemTest, CopyQuestions)
{
    kivtest::ScriptedPrompter prompter;
    // The answers are used up in the order of the three questions below. AskReplaceInTarget passes
    // the button on as it is, so that the caller can tell No from Cancel, while AskCopyMissing
    // turns Yes into true and No into false.
    prompter.answers = { CPrompter::IDNO, CPrompter::IDYES, CPrompter::IDNO };
    CTestItem item(KindSpec, 0, 1, false);
    item.SetName(QStringLiteral("Base course"));
    EXPECT_EQ(CTestItem::AskReplaceInTarget(QStringLiteral("Old name")), CPrompter::IDNO);
    EXPECT_TRUE(item.AskCopyMissing(QStringLiteral("Water")));
    EXPECT_FALSE(item.AskCopyMissing(QStringLiteral("Oil")));
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_EQ(prompter.messages[0],
              QStringLiteral("The item you are trying to copy already exists in the target "
                             "datasource as 'Old name'.\n\nTo replace the item click 'Yes'.\nTo "
                             "create a new copy of the item in the target datasource click "
                             "'No'.\nTo abort the copy operation and remove any dependencies you "
                             "have copied click the 'Cancel' button.\n"));
    EXPECT_EQ(prompter.messages[1],
              QStringLiteral("'Base course' contains 'Water' which is not present in the target "
                             "datasource.  Would you also like to copy 'Water' to the target "
                             "datasource?"));
}

} // namespace
