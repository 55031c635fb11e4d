#include "tests/dialogs/EditorDialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace kivtest;

using DialogTabOrderTest = EditorDialogTest;

// From the field the dialog opens in, Tab goes round every enabled field and
// button in reading order.
TEST_P(DialogTabOrderTest, TabVisitsEveryEnabledFieldInReadingOrder)
{
    for (const TabCase& c : kEditorDialogs) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make(prompter, items);
        ShowActive(dialog.get());
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        QStringList visits{ first->objectName() };
        visits += TabVisits();
        EXPECT_EQ(visits, c.visits);
    }
}

// The order is the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, DialogTabOrderTest, testing::Values(Driver::Sqlite), DriverParamName);

} // namespace
