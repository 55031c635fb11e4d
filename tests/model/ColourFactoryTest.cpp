#include "model/CColourFactory.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct EntryCase
{
    int index;
    COLORREF colour;
};

class ColourTableTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ColourTableTest, HoldsTheColour)
{
    EXPECT_EQ(CColourFactory::TableEntry(GetParam().index), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ColourTableTest,
    testing::Values(EntryCase{ 0, 0x0000FF },   // red
                    EntryCase{ 1, 0x00FF00 },   // green
                    EntryCase{ 2, 0xFF0000 },   // blue
                    EntryCase{ 3, 0x00FFFF },   // yellow
                    EntryCase{ 4, 0xFFFF00 },   // cyan
                    EntryCase{ 5, 0xFF00FF },   // magenta
                    EntryCase{ 6, 0xC68284 },   // RGB(132, 130, 198)
                    EntryCase{ 14, 0x008284 },  // RGB(132, 130, 0)
                    EntryCase{ 15, 0xFFEBCD },  // blanchedalmond, digits as written
                    EntryCase{ 16, 0x0000FF },  // blue, drawn red
                    EntryCase{ 33, 0xBDB76B },  // darkkhaki: darkgrey is left out
                    EntryCase{ 40, 0x8FBC8B },  // darkseagreen as the program has it
                    EntryCase{ 74, 0x90EE90 },  // lightgreen
                    EntryCase{ 75, 0xD3D3D3 },  // lightgrey, the one grey spelling kept
                    EntryCase{ 145, 0x9ACD32 }, // yellowgreen
                    EntryCase{ 146, 0xF0F8FF }, // aliceblue, after the wrap
                    EntryCase{ 152, 0xFFE4C4 }), // bisque, the last
    [](const testing::TestParamInfo<EntryCase>& info) {
        return "Entry" + std::to_string(info.param.index);
    });

TEST(ColourFactoryTest, HandsOutTheTableInTurnAndStartsAgain)
{
    CColourFactory factory;
    for (int i = 0; i < CColourFactory::TableSize; ++i)
        ASSERT_EQ(factory.NextColour(), CColourFactory::TableEntry(i)) << "colour " << i;
    EXPECT_EQ(factory.NextColour(), CColourFactory::TableEntry(0)); // the 154th
    EXPECT_EQ(factory.NextColour(), CColourFactory::TableEntry(1));
}

TEST(ColourFactoryTest, TheTakenColoursArePassedOverInTheTablesOrder)
{
    CColourFactory factory;
    const COLORREF taken[] = { CColourFactory::TableEntry(0), CColourFactory::TableEntry(2) };
    EXPECT_EQ(factory.NextColour(taken), CColourFactory::TableEntry(1));
    EXPECT_EQ(factory.NextColour(taken), CColourFactory::TableEntry(3));
    EXPECT_EQ(factory.NextColour(), CColourFactory::TableEntry(4)) << "the one passed over counts";
}

TEST(ColourFactoryTest, WithEveryColourTakenTheNextOneComesAllTheSame)
{
    CColourFactory factory;
    factory.NextColour();
    std::vector<COLORREF> taken;
    for (int i = 0; i < CColourFactory::TableSize; ++i)
        taken.push_back(CColourFactory::TableEntry(i));
    EXPECT_EQ(factory.NextColour(taken), CColourFactory::TableEntry(1));
    EXPECT_EQ(factory.NextColour(), CColourFactory::TableEntry(2));
}

TEST(ColourFactoryTest, EachFactoryStartsAtTheFirstColour)
{
    CColourFactory first;
    first.NextColour();
    CColourFactory second;
    EXPECT_EQ(second.NextColour(), CColourFactory::TableEntry(0));
}

} // namespace
