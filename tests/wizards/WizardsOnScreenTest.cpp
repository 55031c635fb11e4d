#include "platform/ui/CDialogRunner.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowOnScreen.h"
#include "tests/wizards/WizardRoads.h"
#include "tests/wizards/WizardSource.h"

namespace {

using namespace kivtest;

// The wizards on a source whose specification and sample lists each offer
// the overlong name.
class WizardsOnScreenTest : public WizardSourceTest
{
protected:
    void SetUp() override
    {
        WizardSourceTest::SetUp();
        if (IsSkipped())
            return;
        db->Exec(QStringLiteral("INSERT INTO kiv_specs VALUES (33, '%1')").arg(kOverlongName));
        db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (14, '%1', 1000.0, 0.0, 'N')").arg(kOverlongName));
    }
};

// On 1024 x 768 at the desktop's font and at 1.5 times it, and on 1400 x
// 900 at 1.5 times it, every wizard opens as the program opens it wholly on
// the screen, its minimum within the screen too, and every page of it
// keeps the wizard there and cuts none of its texts but the overlong name,
// which its lists let scroll.
TEST_P(WizardsOnScreenTest, EveryPageOfEveryWizardLiesWhollyOnTheSmallScreens)
{
    if (RanOnSmallScreens())
        return;
    for (const WizardCase& c : kWizards) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWizardSheet> wizard = c.make();
        wizard->CreateItem(ds);
        const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog&) {
            WizardDriver user(*wizard);
            user.Start();
            for (int steps = 0; steps < 30; ++steps) {
                SCOPED_TRACE(testing::Message() << "page " << user.Id());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                EXPECT_EQ(OnScreenFaults(*wizard, kOverlongName).join(u'|').toStdString(), "");
                SaveShot(*wizard, QStringLiteral("onscreen-%1-%2").arg(QString::fromLatin1(c.name)).arg(user.Id()));
                if (user.Id() == wizard->pageIds().last())
                    break;
                Step(user, c.bPercentages);
            }
            EXPECT_EQ(user.Id(), wizard->pageIds().last());
            wizard->reject();
            return int(QDialog::Rejected);
        });
        CDialogRunner::Run(wizard->Sheet());
        CDialogRunner::SetHandler(previous);
    }
}

// Where a window lies is the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, WizardsOnScreenTest, testing::Values(Driver::Sqlite), DriverParamName);

} // namespace
