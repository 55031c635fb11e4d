#include "editors/dialogs/CAddMixDlg.h"
#include "editors/dialogs/CAddOtherDlg.h"
#include "editors/dialogs/CAddOtherDlgWithMass.h"
#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CAddSieveDlg.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CAddSieveWithMassDlg.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "editors/dialogs/CManageFieldsDlg.h"
#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/dialogs/CManageMixesDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "platform/ui/CContextHelp.h"
#include "res/CHelpMap.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct HelpCase
{
    std::unique_ptr<QDialog> dialog;
    const char* topic;
    bool bHelpButton; // the context-help button in the title bar
};

// Every dialog opens its own help topic; the limit dialogs carry the
// title bar's context-help button.
TEST(DialogHelp, EachDialogHasItsTopic)
{
    kivtest::ScriptedPrompter prompter;
    HelpCase cases[] = {
        { std::make_unique<CEditGrossMassDlg>(prompter), "values.html#initial-mass", false },
        { std::make_unique<CEditMassRetDlg>(prompter), "values.html#mass-retained", false },
        { std::make_unique<CEditItemContentDlg>(prompter), "values.html#fluid-content", false },
        { std::make_unique<CEditOtherPercDlg>(prompter), "values.html#fluid-percentage", false },
        { std::make_unique<CEditPresievedSieveDlg>(prompter), "values.html#sieve-data", false },
        { std::make_unique<CEditSieveSpecDlg>(prompter), "values.html#sieve-limits", true },
        { std::make_unique<CEditOtherSpecDlg>(prompter), "values.html#fluid-limits", true },
        { std::make_unique<CAddOtherDlgWithMass>(prompter), "values.html#add-fluid-mass", false },
        { std::make_unique<CAddSieveWithMassDlg>(prompter), "values.html#add-sieve-mass", false },
        { std::make_unique<CAddSieveSpecDlg>(prompter), "values.html#add-sieve-spec", true },
        { std::make_unique<CAddOtherSpecDlg>(prompter), "values.html#add-fluid-spec", true },
        { std::make_unique<CManageFieldsDlg>(), "values.html#choose-fields", false },
        { std::make_unique<CAddSampleDlg>(), "lists.html#add-sample", false },
        { std::make_unique<CAddMixDlg>(), "lists.html#add-mix", false },
        { std::make_unique<CAddOtherDlg>(), "lists.html#add-fluid", false },
        { std::make_unique<CAddSieveDlg>(), "lists.html#add-sieve", false },
        { std::make_unique<CAddSpecDlg>(), "lists.html#add-spec", false },
        { std::make_unique<CManageFluidsDlg>(), "lists.html#choose-fluids", false },
        { std::make_unique<CManageSievesDlg>(), "lists.html#choose-sieves", false },
        { std::make_unique<CManageSpecsDlg>(), "lists.html#choose-specs", false },
        { std::make_unique<CManageSamplesDlg>(), "lists.html#choose-samples", false },
        { std::make_unique<CManageMixesDlg>(), "lists.html#choose-mixes", false },
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.topic);
        EXPECT_EQ(CHelpMap::Topic(CContextHelp::HelpIdOf(c.dialog.get())), QLatin1String(c.topic));
        EXPECT_EQ(c.dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint), c.bHelpButton);
    }
}

} // namespace
