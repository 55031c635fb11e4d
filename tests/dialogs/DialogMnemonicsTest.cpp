#include "editors/dialogs/CAddMixDlg.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CManageMixesDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "tests/dialogs/EditorDialogs.h"
#include "tests/support/Mnemonics.h"

#include <gtest/gtest.h>

namespace {

using namespace kivtest;

using DialogMnemonicsTest = EditorDialogTest;

// A list dialog opened on the item of the editor that offers it.
template <class T, class Item>
MakeDialog OnItem(std::unique_ptr<Item> Items::* which)
{
    return [which](CPrompter&, Items& items) {
        auto dialog = std::make_unique<T>();
        dialog->SetItem((items.*which).get());
        return dialog;
    };
}

// The list dialogs the tab order's table leaves to the other editors.
const std::pair<const char*, MakeDialog> kOtherListDialogs[] = {
    { "AddSamples", OnItem<CAddSampleDlg>(&Items::mix) },
    { "AddMixes", OnItem<CAddMixDlg>(&Items::mix) },
    { "AddSpecifications", OnItem<CAddSpecDlg>(&Items::mix) },
    { "ChooseSieves", OnItem<CManageSievesDlg>(&Items::spec) },
    { "ChooseSpecifications", OnItem<CManageSpecsDlg>(&Items::sample) },
    { "ChooseSamples", OnItem<CManageSamplesDlg>(&Items::mix) },
    { "ChooseMixes", OnItem<CManageMixesDlg>(&Items::mix) },
};

// Every editor's dialog: each letter underlined by one shown control, and
// Alt with a label's letter takes the focus into its field.
TEST_P(DialogMnemonicsTest, EachLetterReachesOneControl)
{
    std::vector<std::pair<const char*, MakeDialog>> dialogs;
    for (const TabCase& c : kEditorDialogs)
        dialogs.emplace_back(c.name, c.make);
    dialogs.insert(dialogs.end(), std::begin(kOtherListDialogs), std::end(kOtherListDialogs));
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make(prompter, items);
        ShowActive(dialog.get());
        ExpectMnemonicsReachOneControl(dialog.get());
    }
}

// The letters are the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, DialogMnemonicsTest, testing::Values(Driver::Sqlite), DriverParamName);

} // namespace
