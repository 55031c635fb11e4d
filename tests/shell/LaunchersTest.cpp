/*
 * Checks the tree's commands that create new items, without showing a wizard or a dialog. A
 * factory hands out a scripted mix wizard, and a dialog handler answers every dialog with
 * Accepted. The wizard notes the state of its mix in a record as it is destroyed, and the tests
 * read that record once the command has returned.
 */
#include "shell/CLeftView.h"

#include "model/CMix.h"
#include "shell/CRightList.h"
#include "wizards/ICreationWizard.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/shell/ExplorerSource.h"

#include <QDialog>

namespace {

using kivtest::ExplorerSourceTest;

// What the scripted wizard's mix looked like when the explorer let go of it.
struct WizardRecord
{
    uint8_t folder = 0;
    QList<double> proportions;
    bool finished = false;
};

// A mix wizard whose user puts two samples in at 1 and 3 and finishes.
class ScriptedMixWizard final : public ICreationWizard
{
public:
    ScriptedMixWizard(WizardRecord& record, QList<int32_t> samples)
        : m_record(record), m_samples(std::move(samples))
    {
    }
    // The mix belongs to the wizard and goes with it, so this is the last moment to copy its
    // folder and proportions. CreateItem must have run before, because the mix does not exist
    // until then.
    ~ScriptedMixWizard() override
    {
        m_record.folder = m_mix->GetGroupId();
        for (int i = 0; i < m_mix->GetConstituentCount(); ++i)
            m_record.proportions << m_mix->GetProportion(i);
    }
    void CreateItem(uint8_t ds) override
    {
        m_mix = std::make_unique<CMix>(ds, 0, true);
        m_mix->SetName(QStringLiteral("Blend"));
        double proportion = 1.0;
        for (int32_t id : m_samples) {
            m_mix->AddSample(id, proportion, 0xFF, false);
            proportion += 2.0;
        }
    }
    CItem* GetItem() override { return m_mix.get(); }
    QDialog& Sheet() override { return m_sheet; }

private:
    WizardRecord& m_record;
    QList<int32_t> m_samples;
    std::unique_ptr<CMix> m_mix;
    QDialog m_sheet;
};

class LaunchersTest : public ExplorerSourceTest
{
protected:
    void SetUp() override
    {
        ExplorerSourceTest::SetUp();
        if (IsSkipped())
            return;
        // Tree and list refer to each other, so both links are set before the tree is filled.
        tree.SetRightList(&list);
        list.SetLeftView(&tree);
        tree.OnInitialUpdate();
        AddSample(11, QStringLiteral("Sand"));
        AddSample(12, QStringLiteral("Gravel"));
        AddFolder(QStringLiteral("mix"), 2, QStringLiteral("Roads"));
        // The factory captures the fixture, which is why TearDown replaces it with an empty one.
        // Kinds other than mixes get no wizard.
        ICreationWizard::SetFactory([this](uint8_t kind, QWidget*) -> std::unique_ptr<ICreationWizard> {
            if (kind != KindMix)
                return nullptr;
            return std::make_unique<ScriptedMixWizard>(record, QList<int32_t>{ 11, 12 });
        });
        // The handler in force before is kept so that TearDown can put it back for other tests.
        previous = CDialogRunner::SetHandler([](QDialog&) { return int(QDialog::Accepted); });
    }
    void TearDown() override
    {
        list.CloseAllEditors();
        CDialogRunner::SetHandler(previous);
        ICreationWizard::SetFactory({});
        ExplorerSourceTest::TearDown();
    }

    WizardRecord record;
    CDialogRunner::Handler previous;
    CRightList list;
    CLeftView tree;
};

// The new mix is filed in the folder of the node and equalised before it is
// handed to the list (which opens it where the application's editors exist).
TEST_P(LaunchersTest, NewMixIsFiledAndEqualised)
{
    ASSERT_TRUE(tree.NewMix(ds, 2));
    EXPECT_EQ(record.folder, 2);
    // The proportions went in as 1 and 3. Scaling them to a sum of 1 would give 0.25 and 0.75, so
    // two halves show that they were made equal.
    EXPECT_EQ(record.proportions, (QList<double>{ 0.5, 0.5 }));
}

TEST_P(LaunchersTest, NothingRunsWhenTheSourceCannotBeConnected)
{
    if (GetParam() != kivtest::Driver::Sqlite)
        GTEST_SKIP() << "a missing folder is a SQLite case";
    // The source is closed first so that the next command has to connect again, now with a path
    // whose folder does not exist.
    sources.Disconnect(ds);
    sources.GetInfo(ds)->SetOtherAttributes(QStringLiteral("Database=/nonexistent/dir/x.db;NoCreat=1;"));
    EXPECT_FALSE(tree.NewSieve(ds, 0));
    EXPECT_FALSE(tree.NewMix(ds, 0));
    // The record is filled when a wizard is destroyed, so an empty list shows that no mix was
    // built.
    EXPECT_TRUE(record.proportions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, LaunchersTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
