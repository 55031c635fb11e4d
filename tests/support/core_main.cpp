/*
 * Runs the GoogleTest tests with a QCoreApplication alive, the user folders isolated and the
 * organization and application names set beforehand.
 */
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kivtest::IsolateUserFolders();
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(KIV_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("KIV"));
    return RUN_ALL_TESTS();
}
