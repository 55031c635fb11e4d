/*
 * Runs the GoogleTest tests under a QApplication, on the offscreen platform unless the environment
 * names another.
 */
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    // Must come before the QApplication, which reads the variable in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(KIV_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("KIV"));
    kivtest::KeepUpdateCheckLocal();
    return RUN_ALL_TESTS();
}
