#include "panes/PaneRoom.h"

#include <gtest/gtest.h>

namespace {

struct Sharing
{
    const char* name;
    int room;
    QList<PaneRoom> panes;
    int elastic;
    QList<int> sizes;
};

class ShareRoomTest : public testing::TestWithParam<Sharing>
{
};

TEST_P(ShareRoomTest, GivesEachPaneItsNeedWhileTheRoomHoldsThem)
{
    const Sharing& c = GetParam();
    EXPECT_EQ(ShareRoom(c.room, c.panes, c.elastic), c.sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ShareRoomTest,
    testing::Values(
        // The elastic pane takes what is left over; without one it stays over.
        Sharing{ "Roomy", 1000, { { 300, 50 }, { 200, 50 }, { 100, 50 } }, 2, { 300, 200, 500 } },
        Sharing{ "RoomyNoElastic", 1000, { { 300, 50 }, { 200, 50 } }, -1, { 300, 200 } },
        Sharing{ "Exact", 600, { { 300, 50 }, { 200, 50 }, { 100, 50 } }, 0, { 300, 200, 100 } },
        // The pane that yields first goes down to its least before the others give.
        Sharing{ "YieldsFirst", 550, { { 300, 50 }, { 200, 50 }, { 100, 40, true } }, 2, { 300, 200, 50 } },
        // Then the others in proportion to what they need above their least.
        Sharing{ "InProportion", 430, { { 300, 50 }, { 150, 100 }, { 100, 40, true } }, 2, { 250, 140, 40 } },
        // What the proportion's rounding leaves goes to the roomiest, the
        // first of equals first.
        Sharing{ "Remainder", 100, { { 50, 0 }, { 50, 0 }, { 50, 0 } }, -1, { 33, 33, 34 } },
        // Below the sum of the leasts each keeps its least.
        Sharing{ "TooSmall", 100, { { 300, 50 }, { 200, 50 } }, 0, { 50, 50 } }),
    [](const testing::TestParamInfo<Sharing>& info) { return std::string(info.param.name); });

} // namespace
