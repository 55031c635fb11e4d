/*
 * Cancels three wizards on each of their pages and checks that the database's table counts end as
 * they began. Each round makes a new wizard, walks it to the page with a driver and cancels there,
 * so no round inherits an earlier one's choices. The test runs once per database driver.
 */
#include "tests/wizards/WizardSource.h"
#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"
#include "wizards/CWizNewSpec.h"

#include <functional>

namespace {

struct Wizard
{
    const char* name;
    std::function<std::unique_ptr<CWizardSheet>()> make;
    // The loop takes page ids from 0 to pages - 1, so this is the last id plus one.
    int pages;
};

const Wizard kWizards[] = {
    { "sample", [] { return std::make_unique<CWizNewSample>(); }, CWizNewSample::Last + 1 },
    { "mix", [] { return std::make_unique<CWizNewMix>(); }, CWizNewMix::Last + 1 },
    { "specification", [] { return std::make_unique<CWizNewSpec>(); }, CWizNewSpec::Last + 1 },
};

class CancelTest : public kivtest::WizardSourceTest
{
};

// Cancel on any page, after whatever the user chose, stores nothing.
TEST_P(CancelTest, CancelOnEveryPageLeavesNoRows)
{
    // Counted once for the whole run: a difference at the end does not say which round left the
    // row.
    const QStringList before = TableCounts();
    for (const Wizard& kind : kWizards) {
        for (int page = 0; page < kind.pages; ++page) {
            SCOPED_TRACE(std::string(kind.name) + " page " + std::to_string(page));
            std::unique_ptr<CWizardSheet> wizard = kind.make();
            wizard->CreateItem(ds);
            kivtest::WizardDriver user(*wizard);
            user.Start();
            // The percentage pages lie off the mass road.
            const bool percentages = kind.pages == CWizNewSample::Last + 1
                                     && (page == CWizNewSample::DEPOther || page == CWizNewSample::DEPSieve);
            Advance(user, page, percentages);
            user.Cancel();
            EXPECT_EQ(wizard->result(), QDialog::Rejected);
            EXPECT_FALSE(wizard->isVisible());
        }
    }
    EXPECT_EQ(TableCounts(), before);
}

INSTANTIATE_TEST_SUITE_P(Drivers, CancelTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
