#include "platform/ui/IsHighColourDisplay.h"

#include <gtest/gtest.h>

namespace {

// The test screen (offscreen platform) has a true-colour depth.
TEST(IsHighColourDisplay, TrueColourScreenCounts)
{
    EXPECT_TRUE(IsHighColourDisplay());
}

} // namespace
