/*
 * Runs CKivApp's start-up inside the test process and checks the windows, the stored profile and
 * the messages that result. The profile is cleared before each test, and a test that needs stored
 * values writes them before InitInstance(), which reads them. A ScriptedPrompter takes the place
 * of real dialogs: it records messages and hands out prepared file choices. ExitInstance() is
 * called only where the test looks at what is stored at exit.
 */
#include "editors/CEditItemFrame.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "model/CItemFactory.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "shell/CKivApp.h"
#include "shell/CMainFrame.h"
#include "shell/CMainFramePlacement.h"
#include "shell/CRightList.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");

class StartupTest : public testing::Test
{
protected:
    // Each test gets its own fixture and so its own folder, which is removed with its files when
    // the fixture goes.
    QTemporaryDir dir;
    void SetUp() override { kivtest::ClearShellProfile(); }

    // Returns the path of a file that exists but cannot be loaded as an item. The QFile destructor
    // closes it, so the bytes are on disk before the caller uses the path.
    QString WriteDamaged()
    {
        const QString path = dir.filePath(QStringLiteral("damaged.orx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01not an item");
        return path;
    }
};

TEST_F(StartupTest, FirstStartWritesRunCountZeroAndShowsTheExplorer)
{
    CKivApp app({ QStringLiteral("-nologo") });
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    // The default of -5 tells a missing entry from a stored 0.
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("RunCount"), -5), 0);
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    EXPECT_EQ(app.m_pStartupFrame, app.GetMainFrame());
    // Closing the last window must not end the event loop by itself.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // The local source is on the list, and stored at exit.
    EXPECT_EQ(app.GetDataSources().GetName(app.GetDataSources().GetLocalIndex()), "Local");
    app.ExitInstance();
    EXPECT_FALSE(CProfile::GetArray(QStringLiteral("DataSources")).isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(StartupTest, EveryStartRaisesRunCount)
{
    // A stored 6 becomes 7, whereas a missing entry becomes 0, as in the first start above.
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"), 6);
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(CProfile::GetInt(kSettings, QStringLiteral("RunCount"), -5), 7);
}

TEST_F(StartupTest, DamagedFileIsReportedThenTheExplorerShows)
{
    const QString path = WriteDamaged();
    CKivApp app({ path });
    // Must exist before InitInstance(), which reports the damaged file while it runs.
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Failed to open document.")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[0].contains(path));
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
}

// A good item file of any name opens in the editor of its kind byte; the
// explorer stays hidden and the editor is the start-up window.
TEST_F(StartupTest, ItemFileOfAnyNameOpensWithTheTemplateOfItsKind)
{
    const QString path = dir.filePath(QStringLiteral("x.dat"));
    {
        // The document gets a bare pointer, so the item is declared first and destroyed last. The
        // block ends both before the program starts, which leaves the file as the only source of
        // the item.
        const std::unique_ptr<CItem> mix = CItemFactory::Create(2, 0, 77, false);
        CItemDocument doc;
        doc.SetItem(mix.get());
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CKivApp app({ QStringLiteral("-nologo"), path });
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    EXPECT_FALSE(app.GetMainFrame()->isVisible());
    ASSERT_EQ(app.GetMainFrame()->GetRightList()->GetEditorCount(), 1);
    ASSERT_NE(app.m_pStartupFrame, nullptr);
    EXPECT_NE(app.m_pStartupFrame, app.GetMainFrame());
    EXPECT_EQ(app.GetDocTemplate(4), nullptr);
    // The file heads the recent files.
    EXPECT_EQ(app.GetRecentFiles().Files(), QStringList{ path });
    // The list is already in the profile here, without waiting for ExitInstance().
    EXPECT_EQ(CProfile::GetString(QStringLiteral("Recent File List"), QStringLiteral("File1")), path);
}

TEST_F(StartupTest, AfterAStartWithAFileTheEditorShowsTheExplorerAtItsPlacement)
{
    const QString path = dir.filePath(QStringLiteral("mix.orx"));
    {
        const std::unique_ptr<CItem> mix = CItemFactory::Create(2, 0, 77, false);
        CItemDocument doc;
        doc.SetItem(mix.get());
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // Stored before the start. The explorer stays hidden at first, so the placement has to take
    // effect when it is shown later.
    CMainFramePlacement stored;
    stored.normal = QRect(QPoint(30, 90), QSize(720, 520));
    stored.Write();
    CKivApp app({ QStringLiteral("-nologo"), path });
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* explorer = app.GetMainFrame();
    ASSERT_FALSE(explorer->isVisible());
    auto* editor = qobject_cast<CEditItemFrame*>(app.m_pStartupFrame.data());
    ASSERT_NE(editor, nullptr);
    // Brings the enabled states up to date before the action is checked and triggered.
    editor->Commands().UpdateActions();
    QAction* show = editor->Commands().Action(ID_WINDOW_EXPLORER);
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(CMainFramePlacement::Of(*explorer).normal, stored.normal);
}

// Embedded and automated starts end at once: nothing could reach them.
TEST_F(StartupTest, EmbeddingEndsWithoutWindowOrSourceCheck)
{
    const QList<QVariantMap> stored = { QVariantMap{ { "name", "Kept" } } };
    // One stored source serves as the witness: the start leaves the list in memory empty, and
    // writing that at exit would lose it.
    CProfile::WriteArray(QStringLiteral("DataSources"), stored);
    CKivApp app({ QStringLiteral("-Embedding") });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(app.GetDataSources().GetCount(), 0);
    // A list never loaded is not written over the stored one.
    app.ExitInstance();
    EXPECT_EQ(CProfile::GetArray(QStringLiteral("DataSources")).size(), 1);
}

TEST_F(StartupTest, OpenDocumentPathsLoseOnlyEnclosingQuotesAndFollowLinks)
{
    // The name has quotes of its own, so removing every quote instead of the outer pair would give
    // a different path.
    const QString target = dir.filePath(QStringLiteral("a \"b\" c.orx"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(target).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("link.orx"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(CKivApp::NormaliseDocumentPath(QLatin1Char('"') + target + QLatin1Char('"')), target);
    EXPECT_EQ(CKivApp::NormaliseDocumentPath(target), target);
    EXPECT_EQ(CKivApp::NormaliseDocumentPath(link), target);
    // The name alone has 250 + 4 = 254 characters and no such file exists, yet the path must come
    // back unshortened.
    const QString longName = dir.filePath(QString(250, QLatin1Char('n')) + QStringLiteral(".orx"));
    EXPECT_EQ(CKivApp::NormaliseDocumentPath(longName), longName);
    // A relative path is completed from the current directory.
    EXPECT_EQ(CKivApp::NormaliseDocumentPath(QStringLiteral("rel/x.orx")),
              QDir::current().absoluteFilePath(QStringLiteral("rel/x.orx")));
}

TEST_F(StartupTest, OpenFileAsksForAFileAndReportsOneThatFails)
{
    CKivApp app({});
    kivtest::ScriptedPrompter prompter;
    ASSERT_TRUE(app.InitInstance());
    QAction* open = app.GetMainFrame()->Commands().Action(ID_FILE_OPEN);
    ASSERT_TRUE(open->isEnabled());
    // One answer is used for each trigger, in this order: the empty string stands for a cancelled
    // dialog, then comes the folder.
    prompter.files = { QString(), dir.path() };
    open->trigger(); // cancelled: nothing
    EXPECT_TRUE(prompter.messages.isEmpty());
    open->trigger(); // a folder: told, never read
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Failed to open document."));
}

TEST_F(StartupTest, RecentFilesShowInTheFileMenu)
{
    // Neither file is created, so the menu is filled from the stored paths alone.
    CProfile::WriteString(QStringLiteral("Recent File List"), QStringLiteral("File1"), dir.filePath("one.orx"));
    CProfile::WriteString(QStringLiteral("Recent File List"), QStringLiteral("File2"), dir.filePath("two.orx"));
    CKivApp app({});
    ASSERT_TRUE(app.InitInstance());
    CCommandTable& commands = app.GetMainFrame()->Commands();
    // The text is the position as mnemonic plus the file name without its folder.
    EXPECT_EQ(commands.Action(ID_FILE_MRU_FILE1)->text(), "&1 one.orx");
    EXPECT_EQ(commands.Action(ID_FILE_MRU_FILE2)->text(), "&2 two.orx");
    EXPECT_FALSE(commands.Action(ID_FILE_MRU_FILE3)->isVisible());
    // A recent file that is gone leaves the list.
    kivtest::ScriptedPrompter prompter;
    // Opening the missing one.orx drops it, and two.orx moves up from File2 to File1 both in
    // memory and in the profile.
    commands.Action(ID_FILE_MRU_FILE1)->trigger();
    EXPECT_EQ(app.GetRecentFiles().Files(), QStringList{ dir.filePath("two.orx") });
    EXPECT_EQ(CProfile::GetString(QStringLiteral("Recent File List"), QStringLiteral("File1")), dir.filePath("two.orx"));
}

} // namespace
