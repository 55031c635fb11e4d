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

// Datasource > Restore from File while editors of the source are open, one
// of them with an unsaved edit: the file is chosen before any editor is
// asked about or closed.
class RestoreWithEditorsTest : public ExplorerUserTest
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
        prompter->files = { file };
        ASSERT_TRUE(Pick(ID_DATASOURCE_BACKUP));
        ASSERT_TRUE(QFileInfo::exists(file));
        StoreSample(ds, QStringLiteral("Filler"));

        ClickNode(ds, KindSample);
        sand = OpenByDoubleClick(QStringLiteral("Sand"));
        gravel = OpenByDoubleClick(QStringLiteral("Gravel"));
        ASSERT_TRUE(sand && gravel);
        name = kivtest::Control<QLineEdit>(sand, "nameField");
        kivtest::Type(name, QStringLiteral("Sand 2"));
        ASSERT_EQ(name->text(), QStringLiteral("Sand 2"));
        prompter->messages.clear();
        prompter->fileStarts.clear();
    }

    int Samples() const { return Count(QStringLiteral("Lab"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples")); }

    const QString confirmation = CStringTable::Load(33010);
    const QString save = QStringLiteral("Save changes before closing?");
    QTemporaryDir m_files;
    const QString file = m_files.filePath(QStringLiteral("lab.bak"));
    uint8_t ds = 0;
    QPointer<CEditItemFrame> sand;
    QPointer<CEditItemFrame> gravel;
    QLineEdit* name = nullptr;
};

TEST_F(RestoreWithEditorsTest, CancelAtTheFileKeepsEveryEditorAsItWas)
{
    ClickNode(ds);
    prompter->answers = { P::IDYES };
    prompter->files = { QString() };
    EXPECT_TRUE(Pick(ID_DATASOURCE_RESTORE));

    EXPECT_EQ(prompter->fileStarts.size(), 1) << "the file was asked for";
    EXPECT_EQ(prompter->messages, QStringList{ confirmation }) << "no editor was asked about";
    ASSERT_TRUE(sand && gravel) << "every editor stays open";
    EXPECT_EQ(list->GetEditorCount(), 2);
    EXPECT_TRUE(sand->isVisible() && gravel->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Sand 2")) << "with its edit";
    // Which is asked about when it closes.
    prompter->answers = { P::IDCANCEL };
    EXPECT_FALSE(sand->close());
    EXPECT_EQ(prompter->messages.count(save), 1);
    EXPECT_EQ(Samples(), 3) << "nothing restored";
}

TEST_F(RestoreWithEditorsTest, TheChosenFileThenTheEditorsQuestionThenTheRestore)
{
    ClickNode(ds);
    // Yes to go on, No to saving the edited sample, Yes to the file's
    // content.
    prompter->answers = { P::IDYES, P::IDNO, P::IDYES };
    prompter->files = { file };
    int filesAskedAtTheQuestion = -1;
    int editorsAtTheQuestion = -1;
    prompter->onMessage = [&](const QString& text) {
        if (text != save)
            return;
        filesAskedAtTheQuestion = int(prompter->fileStarts.size());
        editorsAtTheQuestion = list->GetEditorCount();
    };
    EXPECT_TRUE(Pick(ID_DATASOURCE_RESTORE));
    Settle();
    prompter->onMessage = {};

    ASSERT_EQ(prompter->messages.count(save), 1) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(prompter->messages.first(), confirmation);
    EXPECT_EQ(filesAskedAtTheQuestion, 1) << "the file was chosen before the editor was asked about";
    EXPECT_EQ(editorsAtTheQuestion, 2) << "nothing closed before the answer";
    EXPECT_EQ(prompter->fileStarts.size(), 1) << "the file was asked for once";
    EXPECT_FALSE(sand || gravel) << "the editors closed for the restore";
    EXPECT_EQ(Samples(), 2) << "the backup's content";
    EXPECT_EQ(Count(QStringLiteral("Lab"),
                    QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Sand'")),
              1);
    EXPECT_EQ(prompter->statusTexts.last(), CStringTable::Format(35902, { QStringLiteral("Lab"), file }));
}

} // namespace
