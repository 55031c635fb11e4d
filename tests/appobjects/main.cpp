#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

// The tests make their application objects themselves, one after another.
int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
