#include "platform/CArchiveClass.h"
#include "tests/platform/ArchiveTestClasses.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

std::unique_ptr<CArchiveObject> MakeLeaf()
{
    return std::make_unique<CTestLeaf>();
}

TEST(ArchiveClassTest, RegisteredClassesAreFoundByName)
{
    EXPECT_EQ(CArchiveClass::Find("CTestLeaf"), &CTestLeaf::s_class);
    EXPECT_EQ(CArchiveClass::Find("CTestNode"), &CTestNode::s_class);
    EXPECT_EQ(CArchiveClass::Find("ctestleaf"), nullptr);
    EXPECT_EQ(CArchiveClass::Find(""), nullptr);
}

TEST(ArchiveClassTest, VersionableFlagIsKeptApartFromTheSchema)
{
    EXPECT_EQ(CTestNode::s_class.GetSchema(), 2);
    EXPECT_TRUE(CTestNode::s_class.IsVersionable());
    EXPECT_EQ(CTestLeaf::s_class.GetSchema(), 1);
    EXPECT_FALSE(CTestLeaf::s_class.IsVersionable());
}

TEST(ArchiveClassTest, FactoryMakesAnEmptyObjectOfTheClass)
{
    const std::unique_ptr<CArchiveObject> object = CTestNode::s_class.CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&object->GetArchiveClass(), &CTestNode::s_class);
}

TEST(ArchiveClassTest, UnregistersWhenDestroyed)
{
    {
        const CArchiveClass temporary("CTemporary", 1, MakeLeaf);
        EXPECT_EQ(CArchiveClass::Find("CTemporary"), &temporary);
    }
    EXPECT_EQ(CArchiveClass::Find("CTemporary"), nullptr);
}

TEST(ArchiveClassTest, NameOfSixtyThreeCharactersIsAccepted)
{
    const char* name = "C123456789012345678901234567890123456789012345678901234567890XY";
    const CArchiveClass longest(name, 1, MakeLeaf);
    EXPECT_EQ(CArchiveClass::Find(name), &longest);
}

struct BadClassCase
{
    const char* name;
    uint32_t schema;
};

class ArchiveBadClassTest : public testing::TestWithParam<BadClassCase> {};

TEST_P(ArchiveBadClassTest, IsRefused)
{
    EXPECT_THROW(CArchiveClass(GetParam().name, GetParam().schema, MakeLeaf), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveBadClassTest,
    testing::Values(BadClassCase{"CTestLeaf", 1},                       // registered already
                    BadClassCase{"", 1},                                // empty
                    BadClassCase{"C123456789012345678901234567890123456789012345678901234567890XYZ",
                                 1},                                    // 64 characters
                    BadClassCase{"C Space", 1}, BadClassCase{"C\xC3\xA9", 1},
                    BadClassCase{"CReserved", 0xFFFF},                  // the format's "not serialisable"
                    BadClassCase{"CWide", 0x10001}));

} // namespace
