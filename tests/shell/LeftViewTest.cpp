/*
 * Drives the explorer's tree the way a user would, through dialogs, context menus, in-place edits
 * and drag events, then checks both the nodes shown and the rows stored. The fixture joins a list
 * and a tree on top of the data source that its base class prepares, and the tests run once per
 * database driver. Replies are laid down beforehand, for dialogs through a handler and for
 * questions through the prompter. The steps of a test depend on their order, because later blocks
 * use the folders and samples that earlier ones left behind.
 */
#include "shell/CLeftView.h"

#include "model/CSample.h"
#include "model/ItemContainers.h"
#include "platform/ui/CDialogRunner.h"
#include "res/StringTable.h"
#include "shell/dialogs/CGroupNameDlg.h"
#include "shell/CRightList.h"
#include "tests/shell/ExplorerSource.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

using kivtest::ExplorerSourceTest;

// Answers the folder dialogs with a name, as a user types it and presses OK.
class FolderDialogAnswer
{
public:
    // The handler holds a pointer to this object, so the object has to outlive the dialogs it
    // answers and may not be moved while it is installed. SetHandler returns the handler it
    // replaces, which is kept for the destructor.
    explicit FolderDialogAnswer(QString name)
        : m_previous(CDialogRunner::SetHandler([this, name = std::move(name)](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("nameEdit");
            edit->setText(name);
            // The dialog's own OK button is used, so its checks on the name run as they would for
            // a user.
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            okEnabled = ok->isEnabled();
            if (okEnabled)
                ok->click();
            // The result stays Rejected, its starting value, unless the click on OK accepted the
            // dialog. A greyed button and a refused name both end that way.
            return dialog.result();
        }))
    {
    }
    ~FolderDialogAnswer() { CDialogRunner::SetHandler(m_previous); }
    // Whether OK was enabled once the name had been entered. It is also false when no dialog came
    // up at all.
    bool okEnabled = false;

private:
    CDialogRunner::Handler m_previous;
};

class LeftViewTest : public ExplorerSourceTest
{
protected:
    void SetUp() override
    {
        ExplorerSourceTest::SetUp();
        // A skip in the base's SetUp returns only from that function, so this one has to notice it
        // and stop as well.
        if (IsSkipped())
            return;
        // The two views refer to each other, so both links are set before the tree is first
        // filled.
        tree.SetRightList(&list);
        list.SetLeftView(&tree);
        tree.OnInitialUpdate();
        tree.resize(300, 900);
        tree.show();
        // The kind nodes have a place on screen only while the source above them is open, and the
        // drop test aims at those places.
        tree.expand(tree.FindNode(ds, 0, 0)->index());
    }
    // Gives the texts of the node's direct children from top to bottom. A node that does not exist
    // gives an empty list, just like a node without folders.
    QStringList FolderNodes(uint8_t source, uint8_t kind) const
    {
        QStringList names;
        const QStandardItem* node = tree.FindNode(source, kind, 0);
        for (int i = 0; node && i < node->rowCount(); ++i)
            names << node->child(i)->text();
        return names;
    }
    // Looks the action up by its object name, so id 32798 is searched as "command32798". A failed
    // assertion leaves only this helper, and the calling test goes on.
    void Trigger(QMenu* menu, int id)
    {
        auto* action = menu->findChild<QAction*>(QStringLiteral("command%1").arg(id));
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    CRightList list;
    CLeftView tree;
};

TEST_P(LeftViewTest, FolderNames)
{
    {
        // An empty name cannot be confirmed.
        FolderDialogAnswer answer{ QString() };
        EXPECT_FALSE(tree.NewFolder(ds, KindSample, 0));
        EXPECT_FALSE(answer.okEnabled);
    }
    {
        FolderDialogAnswer answer(QStringLiteral("Pit"));
        EXPECT_TRUE(tree.NewFolder(ds, KindSample, 0));
    }
    EXPECT_EQ(FolderNodes(ds, KindSample), QStringList{ "Pit" });
    {
        // The same name again in the kind: refused, the dialog stays open.
        FolderDialogAnswer answer(QStringLiteral("Pit"));
        EXPECT_FALSE(tree.NewFolder(ds, KindSample, 0));
        // Looking at message 0 also shows that the two attempts before this one raised no message
        // of their own.
        EXPECT_EQ(prompter.messages.value(0), "This name is already in use.  Please choose a unique name.");
    }
    {
        // Another kind may have it.
        FolderDialogAnswer answer(QStringLiteral("Pit"));
        EXPECT_TRUE(tree.NewFolder(ds, KindSieve, 0));
    }
    EXPECT_EQ(FolderNodes(ds, KindSieve), QStringList{ "Pit" });
    // Two folders are called Pit by now, yet this table counts one, so the Sieves folder was not
    // stored among the sample groups.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_sample_groups WHERE group_name = 'Pit'"), 1);

    // Rename from a Sieves folder's menu while the Samples node stays
    // selected: the folder of the menu is renamed.
    tree.SelectNode(ds, KindSample, 0);
    const QStandardItem* sieveFolder = tree.FindNode(ds, KindSieve, 0)->child(0);
    // The key is read from the node before the rename and is used again at the end of the test to
    // delete the folder, so it must not depend on the folder's name.
    const NodeKey folderKey(sieveFolder->data(Qt::UserRole).toUInt());
    {
        FolderDialogAnswer answer(QStringLiteral("Meshes"));
        std::unique_ptr<QMenu> menu(tree.CreateContextMenu(folderKey));
        Trigger(menu.get(), 32798);
    }
    EXPECT_EQ(FolderNodes(ds, KindSieve), QStringList{ "Meshes" });
    EXPECT_EQ(FolderNodes(ds, KindSample), QStringList{ "Pit" });
    NodeKey selected;
    ASSERT_TRUE(tree.GetSelection(&selected));
    // The command ran on the folder whose menu was opened, and the selection is still the Samples
    // node from before.
    EXPECT_EQ(selected, NodeKey(ds, KindSample, 0));

    // In place: judged by uniqueness alone.
    QStandardItem* pit = tree.FindNode(ds, KindSample, 0)->child(0);
    ASSERT_NE(pit, nullptr);
    tree.show();
    tree.expand(pit->index().parent());
    tree.edit(pit->index());
    // The view creates the edit field when editing starts, so it can be found only after the call
    // to edit.
    auto* field = tree.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // With the old text selected, the typed name replaces "Pit" and is not added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Gravel"));
    QTest::keyClick(field, Qt::Key_Return);
    // The rename runs once the edit has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Count("SELECT COUNT(*) FROM kiv_sample_groups WHERE group_name = 'Gravel'") == 1; }));
    EXPECT_EQ(FolderNodes(ds, KindSample), QStringList{ "Gravel" });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_sample_groups WHERE group_name = 'Gravel'"), 1);

    // The menu's Delete Folder: the folder goes, its items stay.
    std::unique_ptr<QMenu> menu(tree.CreateContextMenu(folderKey));
    Trigger(menu.get(), 32797);
    EXPECT_TRUE(FolderNodes(ds, KindSieve).isEmpty());
}

// One drop of sample 11: where it lands, whether Ctrl is held, and the action the tree should
// choose. IgnoreAction means that the move has to be refused, and then no drop is sent.
struct DropCase
{
    const char* name;
    // Read only when target is 0; the other targets fix their kind themselves.
    uint8_t targetKind;
    int target;   // 0 the kind node, 1 folder 3 of the source, 2 the other source's kind node, 3 the source's node
    bool ctrl;
    Qt::DropAction effect;
};

// The cases share one database and run in the order of the table. The copy needs the sample to be
// in folder 3 already, which the move before it brings about.
TEST_P(LeftViewTest, Drops)
{
    const uint8_t other = AddSecondSource();
    tree.AddDataSourceNode(other);
    tree.expand(tree.FindNode(other, 0, 0)->index());
    AddSample(11, QStringLiteral("Sand"));
    AddFolder(QStringLiteral("sample"), 3, QStringLiteral("Pit"));
    // The folder did not come in through the tree, so the tree is told to fill the Samples node
    // again before folder 3 is looked up.
    tree.FillFolders(ds, KindSample);
    tree.expand(tree.FindNode(ds, KindSample, 0)->index());
    const DropCase cases[] = {
        { "onto mixes", KindMix, 0, false, Qt::IgnoreAction },
        { "onto the source", 0, 3, false, Qt::IgnoreAction },
        { "into a folder", KindSample, 1, false, Qt::MoveAction },
        { "copy in the same folder", KindSample, 1, true, Qt::CopyAction },
        { "into another source", KindSample, 2, false, Qt::MoveAction },
    };
    // What the list's drags carry: this process's private MIME type.
    const std::unique_ptr<QMimeData> dragData(NewItemDragData());
    const QMimeData& data = *dragData;
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with sample 11 as the only dragged item, whatever the previous drop
        // left in this shared list.
        g_dragItems.RemoveAll();
        g_dragItems.Add(ds, KindSample, 11);
        QStandardItem* node = c.target == 0 ? tree.FindNode(ds, c.targetKind, 0)
                            : c.target == 1 ? tree.FindNode(ds, KindSample, 3)
                            : c.target == 2 ? tree.FindNode(other, KindSample, 0)
                                            : tree.FindNode(ds, 0, 0);
        ASSERT_NE(node, nullptr);
        const QPoint at = tree.visualRect(node->index()).center();
        // Confirms that the point really hits the node. A collapsed or scrolled-off node would let
        // the events land somewhere else and spoil the case.
        ASSERT_EQ(tree.indexAt(at), node->index()) << at.x() << "," << at.y();
        const Qt::KeyboardModifiers keys = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
        // A drag reaches a widget by entering it first.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(tree.viewport(), &enter);
        // Copy and move are both offered, so the resulting action is the tree's own choice from
        // the target and the Ctrl key.
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        // Drag events for an item view are delivered to its viewport, not to the view itself.
        QCoreApplication::sendEvent(tree.viewport(), &move);
        EXPECT_EQ(move.isAccepted(), c.effect != Qt::IgnoreAction);
        if (c.effect == Qt::IgnoreAction)
            continue;
        EXPECT_EQ(move.dropAction(), c.effect);
        prompter.answers = { CPrompter::IDYES };
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(tree.viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    g_dragItems.RemoveAll();
    // Moved into the folder, copied there once more, and into the other source.
    EXPECT_EQ(db->Scalar("SELECT group_id FROM kiv_sample_group_samples WHERE samples_id = 11"), "3");
    // There is one sample at first. The move into folder 3 adds no row, the copy adds the second,
    // and the drop on the other source leaves both in place although its action is a move, which
    // makes 2 here and 1 there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_samples"), 2);
    EXPECT_EQ(Count(*secondDb, "SELECT COUNT(*) FROM kiv_samples WHERE sample_name = 'Sand'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_samples WHERE samples_id = 11"), 1);
}

// With the sources numbered 1 to 4, taking out number 2 makes C number 2 and Local number 3, and
// number 4 no longer exists. The nodes and the folders below them have to follow.
TEST_P(LeftViewTest, RemovingASourceRenumbersTheLaterNodes)
{
    QTemporaryDir folder;
    const auto file = [&](const char* name) {
        return QStringLiteral("DRIVER=SQLite3;Database=%1;FKSupport=1;").arg(folder.filePath(name));
    };
    sources.Add(QStringLiteral("B"), file("b.db"), false);
    const uint8_t c = sources.Add(QStringLiteral("C"), file("c.db"), false);
    const uint8_t local = sources.Add(QStringLiteral("Local"), file("l.db"), true);
    for (uint8_t n : { uint8_t(2), c, local })
        tree.AddDataSourceNode(n);
    // C is the one that gets a schema and a folder, so there is something below its node to be
    // carried over to the new number.
    ASSERT_TRUE(sources.Connect(c));
    ASSERT_TRUE(sources.GenerateSchema(c));
    ASSERT_TRUE(sources.CreateGroup(c, KindSieve, 0, QStringLiteral("Coarse")));
    tree.FillFolders(c, KindSieve);
    // The folder's number lies above the low 16 bits of the packed key, so a key of 0x00010203
    // would give 1.
    const uint8_t group = tree.FindNode(c, KindSieve, 0)->child(0)->data(Qt::UserRole).toUInt() >> 16;

    // The local source cannot be removed. The count of 3 below shows that this attempt took
    // nothing away.
    EXPECT_FALSE(tree.RemoveDataSource(local));
    EXPECT_TRUE(tree.RemoveDataSource(2));
    EXPECT_EQ(sources.GetCount(), 3);
    // The folder is looked up under the source's new number with its own number unchanged.
    ASSERT_NE(tree.FindNode(2, KindSieve, group), nullptr);
    EXPECT_EQ(tree.FindNode(2, KindSieve, group)->text(), "Coarse");
    EXPECT_EQ(tree.FindNode(2, 0, 0)->text(), "C");
    EXPECT_EQ(tree.FindNode(3, 0, 0)->text(), "Local");
    EXPECT_EQ(tree.FindNode(4, 0, 0), nullptr);
    // The local source's menu offers no removal.
    std::unique_ptr<QMenu> menu(tree.CreateContextMenu(NodeKey(3, 0, 0)));
    // The entry is absent from the menu, not merely greyed out.
    EXPECT_EQ(menu->findChild<QAction*>("command32795"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drivers, LeftViewTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
