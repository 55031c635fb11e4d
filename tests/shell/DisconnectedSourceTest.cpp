#include "res/StringTable.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/DragUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/StoredBlend.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {

using kivtest::ExplorerUserTest;

constexpr unsigned kDeleteSelected = 35526;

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
    // No delete was asked about, no dialog opened, and the source stays
    // disconnected.
    void ExpectNothingAskedNorOpened() const
    {
        EXPECT_FALSE(Asked(kDeleteSelected)) << prompter->messages.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'|').toStdString();
        EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    }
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
    ExpectNothingAskedNorOpened();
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

// The menu a right click on a node brings: its entries (separators
// left out) and whether each is offered; the entry of that text is
// clicked when one is named.
struct ShownMenu
{
    QStringList entries;
    QList<bool> enabled;
};

ShownMenu RightClickNode(CLeftView& tree, QStandardItem* node, const QString& click = {})
{
    ShownMenu shown;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        watch.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            shown.entries << action->text();
            shown.enabled << action->isEnabled();
            if (action->text() == click)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    watch.start();
    const QPoint at = tree.visualRect(node->index()).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree.viewport(), &request);
    ExplorerUserTest::Settle();
    return shown;
}

// Disconnected, the source's menu in the tree still offers Remove
// Datasource, enabled as the Datasource menu's entry is, and it removes the
// source; the status bar no longer shows its schema version.
TEST_F(DisconnectedSourceTest, ItsMenuOffersRemoveDatasourceAndTheSchemaPaneIsCleared)
{
    auto* pane = frame->findChild<QLabel*>(QStringLiteral("schemaVersionPane"));
    frame->UpdateActions();
    EXPECT_EQ(pane->text(), QStringLiteral("Schema: 2.0.3"));
    ASSERT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
    ASSERT_FALSE(app->GetDataSources().IsConnected(a));
    frame->UpdateActions();
    EXPECT_EQ(pane->text(), QString()) << "cleared once its source is disconnected";

    const uint8_t sources = app->GetDataSources().GetCount();
    const ShownMenu shown = RightClickNode(*tree, tree->FindNode(a, 0, 0), QStringLiteral("&Remove Datasource"));
    EXPECT_EQ(shown.entries, (QStringList{ "&Connect", "&Disconnect", "Da&ta", "&New Datasource...",
                                           "&Remove Datasource" }));
    EXPECT_EQ(shown.enabled, (QList<bool>{ true, false, true, true, true }));
    EXPECT_EQ(app->GetDataSources().GetCount(), sources - 1) << "Remove Datasource removed nothing";
    EXPECT_EQ(tree->FindNode(sources, 0, 0), nullptr);
}

// The source disconnected while its mixes were listed, one selected: the
// list shows none of them, and Refresh, Select All, Delete and Rename from
// the keyboard show, ask and write nothing, without connecting.
TEST_F(DisconnectedSourceTest, ItsMixListShowsNothingAndItsKeysWriteNothing)
{
    const int32_t mix = kivtest::StoredBlend::Store(a).mix;
    ClickNode(a, KindMix);
    ASSERT_TRUE(ClickRow(QStringLiteral("Blend")));
    const auto stored = [this] {
        return Db(QStringLiteral("A")).Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_samples")) + u','
               + Db(QStringLiteral("A")).Scalar(QStringLiteral("SELECT MIN(mix_name) FROM kiv_mixes"));
    };
    const QString mixesBefore = stored();
    ASSERT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
    EXPECT_FALSE(Names().contains(QStringLiteral("Blend"))) << Names().join(u',').toStdString();
    StrikeInList(Qt::Key_F5);
    StrikeInList(Qt::Key_A, Qt::ControlModifier);
    StrikeInList(Qt::Key_Delete);
    StrikeInList(Qt::Key_F2);
    EXPECT_FALSE(Names().contains(QStringLiteral("Blend"))) << Names().join(u',').toStdString();
    EXPECT_EQ(EditorOf(a, KindMix, mix), nullptr);
    ExpectNothingAskedNorOpened();
    EXPECT_EQ(stored(), mixesBefore);

    // Connected again, then its connection gone while the tree still shows
    // the branch: a click on its Mixes node lists none of them and does not
    // connect it.
    tree->SelectNode(a, 0, 0);
    ASSERT_TRUE(Pick(ID_DATASOURCE_CONNECT));
    ClickNode(a, KindSample);
    app->GetDataSources().Disconnect(a);
    ClickNode(a, KindMix);
    EXPECT_TRUE(Names().isEmpty()) << Names().join(u',').toStdString();
    EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_EQ(stored(), mixesBefore);
}

// Samples of another source dropped on the Samples node of a source whose
// connection went while the tree still shows its branch: the no-drop
// cursor, nothing written, the source left disconnected.
TEST_F(DisconnectedSourceTest, ADropOnItWritesNothing)
{
    const uint8_t b = AddSource(QStringLiteral("B"));
    StoreSample(b, QStringLiteral("Filler"));
    app->GetDataSources().Disconnect(a);
    ASSERT_NE(tree->FindNode(a, KindSample, 0), nullptr);
    ClickNode(b, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("Filler")));
    const int samples = Count(QStringLiteral("A"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples"));
    Qt::DropAction shown = Qt::CopyAction;
    bool dropped = true;
    int drags = 0;
    CRightList::SetDragRunner([&](QDrag& drag) {
        ++drags;
        const QPoint at = tree->visualRect(tree->FindNode(a, KindSample, 0)->index()).center();
        const kivtest::Drag over{ *drag.mimeData(), at, Qt::CopyAction | Qt::MoveAction };
        shown = over.Over(tree->viewport());
        dropped = over.DropOn(tree->viewport());
        return Qt::IgnoreAction;
    });
    QAbstractItemView* view = ShownView();
    const QPoint from = view->visualRect(list->Model().index(RowOf(QStringLiteral("Filler")), 0)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), from + QPoint(QApplication::startDragDistance() + 4, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(QApplication::startDragDistance() + 4, 0));
    CRightList::SetDragRunner({});
    Settle();

    ASSERT_EQ(drags, 1);
    EXPECT_EQ(shown, Qt::IgnoreAction);
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(app->GetDataSources().IsConnected(a));
    EXPECT_EQ(Count(QStringLiteral("A"), QStringLiteral("SELECT COUNT(*) FROM kiv_samples")), samples);
}

} // namespace
