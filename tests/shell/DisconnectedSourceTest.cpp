#include "res/StringTable.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"

#include <QAbstractItemView>

namespace {

using kivtest::ExplorerUserTest;

// A source the user disconnected while its samples were listed: the list
// shows nothing of it, and no command (menu, shortcut or key) reads or
// changes its database until the user connects it again.
class DisconnectedSourceTest : public ExplorerUserTest
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        a = AddSource(QStringLiteral("A"));
        AddSampleFolder(a, 1, QStringLiteral("Pit"));
        StoreSample(a, QStringLiteral("Sand"));
        StoreSample(a, QStringLiteral("Gravel"), 1);
        ClickNode(a, KindSample);
        ASSERT_EQ(Names(), QStringList({ "Pit", "Sand" }));
        ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
        // Whatever would be asked is answered Yes; a dialog that would open
        // is noted and closed.
        prompter->defaultAnswer = CPrompter::IDYES;
        CDialogRunner::SetHandler([this](QDialog& dialog) {
            dialogs << dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        before = StoredRows();
    }

    // Every row of the source's samples, folders and memberships.
    QString StoredRows() const
    {
        QStringList rows;
        for (const char* table : { "kiv_samples", "kiv_sample_groups", "kiv_sample_group_samples" })
            rows << Db(QStringLiteral("A"))
                        .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        rows << Db(QStringLiteral("A")).Scalar(QStringLiteral("SELECT MIN(sample_name) FROM kiv_samples"));
        return rows.join(u',');
    }
    // The names of the source's items and folders the list shows.
    QStringList ItemsShown() const
    {
        QStringList shown;
        for (const QString& name : Names())
            if (QStringList({ "Pit", "Sand", "Gravel" }).contains(name))
                shown << name;
        return shown;
    }
    bool Asked(unsigned message) const { return prompter->messages.contains(CStringTable::Load(message)); }
    // A key struck as a keyboard delivers it, in the list's shown view.
    void StrikeInList(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        ShownView()->setFocus();
        kivtest::KeyStrokeLanded(key, modifiers);
        Settle();
    }

    uint8_t a = 0;
    QString before;
    QStringList dialogs;
};

constexpr unsigned kDeleteSelected = 35526;

TEST_F(DisconnectedSourceTest, ItsListShowsNoItemAndNoCommandReachesIt)
{
    ASSERT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
    ASSERT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_TRUE(ItemsShown().isEmpty()) << Names().join(u',').toStdString();
    EXPECT_TRUE(list->GetSelectedItems().IsEmpty());

    frame->UpdateActions();
    const int itemCommands[] = { ID_EDIT_DELETE,     ID_EDIT_RENAME,      ID_EDIT_COPY,     ID_EDIT_CUT,
                                 ID_EDIT_PASTE,      ID_EDIT_SELECT_ALL,  ID_EDIT_REFRESH,  ID_EDIT_CHOOSE_FIELDS,
                                 ID_FILE_NEW_SAMPLE, ID_FILE_NEW_MIX,     ID_FILE_NEW_SPEC, ID_FILE_NEW_FLUID,
                                 ID_FILE_NEW_SIEVE,  ID_FOLDER_NEW,       ID_FOLDER_DELETE, ID_FOLDER_RENAME };
    for (int id : itemCommands) {
        EXPECT_FALSE(frame->Commands().Action(id)->isEnabled()) << id;
        EXPECT_FALSE(Pick(id)) << id;
    }
    // From the keyboard: Delete, Select All then Delete, Rename, Paste.
    StrikeInList(Qt::Key_Delete);
    StrikeInList(Qt::Key_A, Qt::ControlModifier);
    StrikeInList(Qt::Key_Delete);
    StrikeInList(Qt::Key_F2);
    StrikeInList(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(Asked(kDeleteSelected)) << prompter->messages.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'|').toStdString();
    EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_EQ(StoredRows(), before);

    // Connected again by the user, the source shows its items again.
    tree->SelectNode(a, 0, 0);
    ASSERT_TRUE(Pick(ID_DATASOURCE_CONNECT));
    ClickNode(a, KindSample);
    EXPECT_EQ(Names(), QStringList({ "Pit", "Sand" }));
}

// The road a stopped fit resumes disconnects without a command the window
// brings its states up to date after: the Delete key that comes before the
// next update still deletes nothing.
TEST_F(DisconnectedSourceTest, TheDeleteKeyRightAfterADisconnectDeletesNothing)
{
    frame->UpdateActions();
    ASSERT_TRUE(frame->Commands().Action(ID_EDIT_DELETE)->isEnabled());
    ASSERT_TRUE(tree->DisconnectDataSource(a));
    StrikeInList(Qt::Key_Delete);
    EXPECT_FALSE(Asked(kDeleteSelected)) << prompter->messages.join(u'|').toStdString();
    EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_EQ(StoredRows(), before);
    EXPECT_TRUE(ItemsShown().isEmpty()) << Names().join(u',').toStdString();
}

// Its items copied before the disconnect are not read for a paste into
// another source until the user connects it again.
TEST_F(DisconnectedSourceTest, ItsCopiedItemsPasteNowhereUntilItIsConnected)
{
    const uint8_t b = AddSource(QStringLiteral("B"));
    StrikeInList(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
    ClickNode(b, KindSample);
    frame->UpdateActions();
    EXPECT_FALSE(frame->Commands().Action(ID_EDIT_PASTE)->isEnabled());
    StrikeInList(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Names().isEmpty()) << Names().join(u',').toStdString();
    EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_EQ(Count(QStringLiteral("B"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples")), 0);

    tree->SelectNode(a, 0, 0);
    ASSERT_TRUE(Pick(ID_DATASOURCE_CONNECT));
    ClickNode(b, KindSample);
    StrikeInList(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList{ "Sand" });
}

} // namespace
