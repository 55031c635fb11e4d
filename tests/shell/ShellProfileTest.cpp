#include "platform/CProfile.h"
#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each shell test starts from a fresh profile: what a pane of an earlier
// test stored (the grading grid showing the constituents' columns) is gone,
// and the update check still asks no real server.
TEST(ShellProfile, ClearingForgetsWhatAnyPaneStored)
{
    CProfile::WriteInt(QStringLiteral("GridView"), QStringLiteral("ShowConstit"), 1);
    kivtest::ClearShellProfile();
    EXPECT_FALSE(CProfile::Contains(QStringLiteral("GridView"), QStringLiteral("ShowConstit")));
    EXPECT_EQ(CProfile::GetString(QStringLiteral("Settings"), QStringLiteral("UpdateServer"), QString()),
              QStringLiteral("http://127.0.0.1:9"));
}

} // namespace
