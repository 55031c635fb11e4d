#include "platform/ui/CDialogRunner.h"
#include "tests/dialogs/EditorDialogs.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowOnScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace kivtest;

// The editors' dialogs on a source whose sample, specification and mix
// lists each offer the overlong name.
class DialogsOnScreenTest : public EditorDialogTest
{
protected:
    void SetUp() override
    {
        EditorDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (14, '%1', 1000.0, 0.0, 'N')").arg(kOverlongName));
        db->Exec(QStringLiteral("INSERT INTO kiv_specs VALUES (33, '%1')").arg(kOverlongName));
        db->Exec(QStringLiteral("INSERT INTO kiv_mixes VALUES (24, '%1')").arg(kOverlongName));
    }
};

// On 1024 x 768 at the desktop's font and at 1.5 times it, and on 1400 x
// 900 at 1.5 times it, every editor's dialog opens as the program opens it
// wholly on the screen, its minimum within the screen too, and cuts none of
// its texts but the overlong name, which its lists let scroll.
TEST_P(DialogsOnScreenTest, EveryDialogOpensWhollyOnTheSmallScreens)
{
    if (RanOnSmallScreens())
        return;
    for (const auto& [name, make] : AllEditorDialogs()) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make(prompter, items);
        QStringList faults;
        const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog& shown) {
            ShowActive(&shown);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            faults = OnScreenFaults(shown, kOverlongName);
            SaveShot(shown, QStringLiteral("onscreen-") + QString::fromLatin1(name));
            shown.reject();
            return int(QDialog::Rejected);
        });
        CDialogRunner::Run(*dialog);
        CDialogRunner::SetHandler(previous);
        EXPECT_EQ(faults.join(u'|').toStdString(), "");
    }
}

// Where a window lies is the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, DialogsOnScreenTest, testing::Values(Driver::Sqlite), DriverParamName);

} // namespace
