#include "tests/support/Mnemonics.h"
#include "tests/wizards/WizardRoads.h"
#include "tests/wizards/WizardSource.h"

namespace {

using kivtest::WizardDriver;

using PageMnemonicsTest = kivtest::WizardSourceTest;

// On every page, the wizard's own buttons among its controls, each letter
// is underlined by one shown control, and Alt with a label's letter takes
// the focus into its field.
TEST_P(PageMnemonicsTest, EachLetterReachesOneControl)
{
    for (const kivtest::WizardCase& c : kivtest::kWizards) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWizardSheet> wizard = c.make();
        wizard->CreateItem(ds);
        WizardDriver user(*wizard);
        user.Start();
        for (int steps = 0; steps < 30; ++steps) {
            SCOPED_TRACE(testing::Message() << "page " << user.Id());
            kivtest::ExpectMnemonicsReachOneControl(wizard.get());
            if (user.Id() == wizard->pageIds().last())
                break;
            Step(user, c.bPercentages);
        }
        EXPECT_EQ(user.Id(), wizard->pageIds().last());
    }
}

// The buttons' own letters press them: Alt+D adds the entry selected in
// Available, Alt+E on the name page goes on to the next page.
TEST_P(PageMnemonicsTest, TheButtonsLettersPressThem)
{
    CWizNewSample wizard;
    wizard.CreateItem(ds);
    WizardDriver user(wizard);
    user.Start();
    Advance(user, CWizNewSample::Specs);
    user.Select("availableList", { 0 });
    const QString first = user.Texts("availableList").first();
    user.Find<QWidget>("availableList")->setFocus(Qt::TabFocusReason);
    kivtest::KeyStrokeLanded(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return user.Texts("selectedList") == QStringList{ first }; }))
        << user.Texts("selectedList").join(u',').toStdString();
    EXPECT_EQ(user.Id(), CWizNewSample::Specs);

    Advance(user, CWizNewSample::InitialDetails);
    user.Type("nameEdit", QStringLiteral("Lettered"));
    kivtest::KeyStrokeLanded(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return user.Id() == CWizNewSample::DEChoose; })) << user.Id();
}

// The letters are the widgets', whatever the driver.
INSTANTIATE_TEST_SUITE_P(Drivers, PageMnemonicsTest, testing::Values(kivtest::Driver::Sqlite),
                         kivtest::DriverParamName);

} // namespace
