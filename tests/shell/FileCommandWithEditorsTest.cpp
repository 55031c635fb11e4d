#include "db/CDataSourceInfo.h"
#include "db/CDataSources.h"
#include "db/CKivSchema.h"
#include "model/CDataSourceBackup.h"
#include "res/StringTable.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

namespace {

using kivtest::ExplorerUserTest;
using P = CPrompter;

// The commands that replace a source's content through a backup file.
enum class Command { Restore, Upgrade };

std::string CommandName(const testing::TestParamInfo<Command>& info)
{
    return info.param == Command::Restore ? "Restore" : "Upgrade";
}

void PrintTo(Command command, std::ostream* out)
{
    *out << CommandName(testing::TestParamInfo<Command>(command, 0));
}

// Datasource > Restore from File or Datasource > Upgrade while editors of
// the source are open, one of them with an unsaved edit: the file is chosen
// before any editor is asked about or closed.
class FileCommandWithEditorsTest : public ExplorerUserTest, public testing::WithParamInterface<Command>
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        ds = AddSource(QStringLiteral("Lab"));
        ASSERT_NE(ds, 0);
        StoreSample(ds, QStringLiteral("Sand"));
        StoreSample(ds, QStringLiteral("Gravel"));
        // The backup to restore holds the two samples; a third is stored
        // after it.
        ClickNode(ds);
        prompter->files = { restoreFile };
        ASSERT_TRUE(Pick(ID_DATASOURCE_BACKUP));
        ASSERT_TRUE(QFileInfo::exists(restoreFile));
        StoreSample(ds, QStringLiteral("Filler"));
        if (GetParam() == Command::Upgrade) {
            // A source that says it holds the schema before the current one
            // is offered the upgrade.
            ASSERT_TRUE(app->GetDataSources().ExecuteSQL(
                ds, QStringLiteral("UPDATE kiv_version SET vers_num = %1").arg(kOlderSchema)));
            app->GetDataSources().GetInfo(ds)->SetSchemaVersion(-1);
        }

        ClickNode(ds, KindSample);
        sand = OpenByDoubleClick(QStringLiteral("Sand"));
        gravel = OpenByDoubleClick(QStringLiteral("Gravel"));
        ASSERT_TRUE(sand && gravel);
        name = kivtest::Control<QLineEdit>(sand, "nameField");
        kivtest::Type(name, QStringLiteral("Sand 2"));
        ASSERT_EQ(name->text(), QStringLiteral("Sand 2"));
        prompter->messages.clear();
        prompter->fileStarts.clear();
        ClickNode(ds);
    }
    static constexpr int kOlderSchema = 0x20002;

    bool Run() { return Pick(GetParam() == Command::Restore ? ID_DATASOURCE_RESTORE : ID_DATASOURCE_UPGRADE); }
    QString Confirmation() const { return CStringTable::Load(GetParam() == Command::Restore ? 33010 : 35567); }
    // The file the user picks: the backup to restore, or a new name for the
    // upgrade's backup (the dialog adds the extension).
    QString Chosen() const { return GetParam() == Command::Restore ? restoreFile : m_files.filePath(QStringLiteral("upgrade")); }
    // Where the file question starts: the folder of the backups, or for the
    // upgrade's backup a file named after the source.
    QString Start() const
    {
        return GetParam() == Command::Restore ? CDataSourceBackup::BackupFolder()
                                              : CDataSourceBackup::SuggestedBackupPath(ds);
    }

    int Samples() const { return Count(QStringLiteral("Lab"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples")); }
    int StoredVersion() const { return Count(QStringLiteral("Lab"), QStringLiteral("SELECT vers_num FROM kiv_version")); }

    const QString save = QStringLiteral("Save changes before closing?");
    QTemporaryDir m_files;
    const QString restoreFile = m_files.filePath(QStringLiteral("lab.bak"));
    const QString upgradeFile = m_files.filePath(QStringLiteral("upgrade.bak"));
    uint8_t ds = 0;
    QPointer<CEditItemFrame> sand;
    QPointer<CEditItemFrame> gravel;
    QLineEdit* name = nullptr;
};

TEST_P(FileCommandWithEditorsTest, CancelAtTheFileKeepsEveryEditorAsItWas)
{
    prompter->answers = { P::IDYES };
    prompter->files = { QString() };
    EXPECT_TRUE(Run());

    EXPECT_EQ(prompter->fileStarts, QStringList{ Start() }) << "the file was asked for";
    EXPECT_EQ(prompter->messages, QStringList{ Confirmation() }) << "no editor was asked about";
    ASSERT_TRUE(sand && gravel) << "every editor stays open";
    EXPECT_EQ(list->GetEditorCount(), 2);
    EXPECT_TRUE(sand->isVisible() && gravel->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Sand 2")) << "with its edit";
    // Which is asked about when it closes.
    prompter->answers = { P::IDCANCEL };
    EXPECT_FALSE(sand->close());
    EXPECT_EQ(prompter->messages.count(save), 1);
    EXPECT_EQ(Samples(), 3) << "nothing restored";
    EXPECT_EQ(StoredVersion(), GetParam() == Command::Upgrade ? kOlderSchema : CKivSchema::CurrentVersion)
        << "nothing upgraded";
    EXPECT_FALSE(QFileInfo::exists(upgradeFile));
}

TEST_P(FileCommandWithEditorsTest, TheChosenFileThenTheEditorsQuestionThenTheCommand)
{
    // Yes to go on, No to saving the edited sample, Yes to the file's
    // content.
    prompter->answers = { P::IDYES, P::IDNO, P::IDYES };
    prompter->files = { Chosen() };
    int filesAskedAtTheQuestion = -1;
    int editorsAtTheQuestion = -1;
    prompter->onMessage = [&](const QString& text) {
        if (text != save)
            return;
        filesAskedAtTheQuestion = int(prompter->fileStarts.size());
        editorsAtTheQuestion = list->GetEditorCount();
    };
    EXPECT_TRUE(Run());
    Settle();
    prompter->onMessage = {};

    ASSERT_EQ(prompter->messages.count(save), 1) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(prompter->messages.first(), Confirmation());
    EXPECT_EQ(filesAskedAtTheQuestion, 1) << "the file was chosen before the editor was asked about";
    EXPECT_EQ(editorsAtTheQuestion, 2) << "nothing closed before the answer";
    EXPECT_EQ(prompter->fileStarts, QStringList{ Start() }) << "the file was asked for once";
    EXPECT_FALSE(sand || gravel) << "the editors closed for the command";
    EXPECT_EQ(Count(QStringLiteral("Lab"),
                    QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Sand'")),
              1);
    EXPECT_EQ(StoredVersion(), CKivSchema::CurrentVersion);
    if (GetParam() == Command::Restore) {
        EXPECT_EQ(Samples(), 2) << "the backup's content";
        EXPECT_EQ(prompter->statusTexts.last(), CStringTable::Format(35902, { QStringLiteral("Lab"), restoreFile }));
    } else {
        EXPECT_EQ(Samples(), 3) << "the source's rows, upgraded";
        EXPECT_TRUE(QFileInfo::exists(upgradeFile)) << "the backup stays on disk, with its extension";
        EXPECT_EQ(prompter->statusTexts.last(),
                  CStringTable::Format(35903, { QStringLiteral("Lab"), QStringLiteral("2.0.3") }));
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FileCommandWithEditorsTest, testing::Values(Command::Restore, Command::Upgrade),
                         CommandName);

} // namespace
