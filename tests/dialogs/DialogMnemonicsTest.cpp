#include "tests/dialogs/EditorDialogs.h"
#include "tests/support/Mnemonics.h"

#include <gtest/gtest.h>

namespace {

using namespace kivtest;

using DialogMnemonicsTest = EditorDialogTest;

// Every editor's dialog: each letter underlined by one shown control, and
// Alt with a label's letter takes the focus into its field.
TEST_P(DialogMnemonicsTest, EachLetterReachesOneControl)
{
    for (const auto& [name, make] : AllEditorDialogs()) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make(prompter, items);
        ShowActive(dialog.get());
        ExpectMnemonicsReachOneControl(dialog.get());
    }
}

// The letters are the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, DialogMnemonicsTest, testing::Values(Driver::Sqlite), DriverParamName);

} // namespace
