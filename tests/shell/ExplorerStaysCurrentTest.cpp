/*
 * Drives the explorer with clicks, keys, commands and dropped files, and checks that the tree, the
 * list and the open editors follow without help. A test usually adds sources and samples, clicks a
 * node to list them, acts, and then compares names, cells or editor counts. Dialogs are answered
 * by a handler installed before the command is picked, and questions and file choices by the
 * scripted prompter. Settle() is called where the result is to be read after pending work. An
 * explicit F5 appears only where the refresh itself is part of the case.
 */
#include "model/CItemDocument.h"
#include "res/StringTable.h"
#include "shell/dialogs/CNewDataSourceDlg.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

namespace {

using kivtest::ExplorerUserTest;
using P = CPrompter;

// After each command the tree and the list show what it did.
class ExplorerStaysCurrentTest : public ExplorerUserTest
{
protected:
    QString Cell(const QString& name, int column) const
    {
        // Found by name, so the sort order does not matter.
        return list->Model().index(RowOf(name), column).data().toString();
    }
    bool Offered(int command)
    {
        // Enabled states are computed here, so the answer fits the present selection.
        frame->UpdateActions();
        return frame->Commands().Action(command)->isEnabled();
    }
    bool HasRenameField() const
    {
        const QLineEdit* field = ShownView()->findChild<QLineEdit*>();
        // A line edit may exist in the view without being shown, so being found is not enough.
        return field && field->isVisible();
    }
    // An item file of a sample stored in source ds.
    QString WriteItemFile(uint8_t ds, const QString& name)
    {
        const QString path = m_files.filePath(name + QStringLiteral(".orx"));
        CItemDocument doc;
        // The sample is stored first, because the document refers to it by the id StoreSample
        // returns.
        doc.SetItemRef(ds, KindSample, StoreSample(ds, name));
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir m_files;
};

TEST_F(ExplorerStaysCurrentTest, ANewDataSourceIsListedAndStoredAtOnceAndAFailedOneKeepsTheDialog)
{
    ClickNode(0);
    const QString good = m_files.filePath(QStringLiteral("site.db"));
    // The folder in this path does not exist, so no database can be created there.
    const QString bad = m_files.filePath(QStringLiteral("no such folder/site.db"));
    int shown = 0;
    // Runs once for each time the dialog is shown. The first pass enters the bad path, the second
    // corrects only the path; both accept, so a second showing can only come from the failure.
    CDialogRunner::SetHandler([&](QDialog& dialog) {
        ++shown;
        auto* file = kivtest::Control<QLineEdit>(&dialog, "fileEdit");
        auto* name = kivtest::Control<QLineEdit>(&dialog, "nameEdit");
        if (shown == 1) {
            auto* combo = kivtest::Control<QComboBox>(&dialog, "driverCombo");
            combo->setCurrentIndex(combo->findData(QStringLiteral("SQLite3")));
            kivtest::Type(name, QStringLiteral("Site"));
            kivtest::Type(file, bad);
        } else {
            // What was typed is still there, the reason told.
            EXPECT_EQ(name->text(), QStringLiteral("Site"));
            EXPECT_EQ(file->text(), bad);
            EXPECT_FALSE(prompter->messages.isEmpty());
            kivtest::Type(file, good);
        }
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(Pick(ID_DATASOURCE_NEW));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Names().last(), QStringLiteral("Site"));
    EXPECT_EQ(Cell(QStringLiteral("Site"), 1), QStringLiteral("2.0.3"));
    EXPECT_TRUE(Offered(ID_EDIT_REFRESH));
    // Read from the profile while the application still runs, so the entry must have been written
    // by the command and not at exit.
    QStringList stored;
    for (const QVariantMap& entry : CProfile::GetArray(QStringLiteral("DataSources")))
        stored << entry.value(QStringLiteral("name")).toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Site"))) << stored.join(u',').toStdString();
}

TEST_F(ExplorerStaysCurrentTest, ASourceConnectedFromTheTreeShowsItsVersionInTheSourcesListing)
{
    const uint8_t a = AddSource(QStringLiteral("A"), false);
    // Forgets the version, so the listing has to show Unknown until a connection reads it.
    app->GetDataSources().GetInfo(a)->SetSchemaVersion(-1);
    ClickNode(0);
    PressInList(Qt::Key_F5); // the sources' listing reads again
    EXPECT_EQ(Cell(QStringLiteral("A"), 1), QStringLiteral("Unknown"));
    tree->expand(tree->FindNode(a, 0, 0)->index());
    Settle();
    ASSERT_TRUE(app->GetDataSources().IsConnected(a));
    // No F5 since the connect: the listing has to update the cell by itself.
    EXPECT_EQ(Cell(QStringLiteral("A"), 1), QStringLiteral("2.0.3"));
}

TEST_F(ExplorerStaysCurrentTest, ANewFolderIsListedInItsKindAtOnce)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    CDialogRunner::SetHandler([](QDialog& dialog) {
        kivtest::Type(dialog.findChild<QLineEdit*>(), QStringLiteral("Pit"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(Pick(ID_FOLDER_NEW));
    // The folder comes before the sample, as folders are listed first.
    EXPECT_EQ(Names(), (QStringList{ QStringLiteral("Pit"), QStringLiteral("Sand") }));
    // The source had no folders, so the new one is expected under id 1.
    ASSERT_NE(tree->FindNode(a, KindSample, 1), nullptr);
}

TEST_F(ExplorerStaysCurrentTest, BackupAndRestoreStartInTheDocumentsFolderAndSayWhatTheyDid)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const uint8_t b = AddSource(QStringLiteral("B"));
    AddSampleFolder(a, 1, QStringLiteral("Pit"));
    StoreSample(a, QStringLiteral("Sand"), 1);
    const QString file = m_files.filePath(QStringLiteral("a.bak"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Backup and restore are expected to start in this folder, so it has to exist on the test
    // machine.
    ASSERT_TRUE(QDir().mkpath(documents));

    ClickNode(a);
    prompter->files = { file };
    ASSERT_TRUE(Pick(ID_DATASOURCE_BACKUP));
    // The proposed name comes from the source, A.bak; the script then picks its own file, a.bak in
    // the temporary folder.
    EXPECT_EQ(prompter->fileStarts, QStringList{ QDir(documents).filePath(QStringLiteral("A.bak")) });
    EXPECT_EQ(prompter->statusTexts.last(), CStringTable::Format(35901, { QStringLiteral("A"), file }));

    // Restored into B, whose samples are listed.
    ClickNode(b, KindSample);
    // B is empty beforehand, so whatever is listed later came from the backup.
    ASSERT_TRUE(Names().isEmpty());
    prompter->files = { file };
    // Restoring asks two questions, and both are accepted.
    prompter->answers = { P::IDYES, P::IDYES };
    ASSERT_TRUE(Pick(ID_DATASOURCE_RESTORE));
    // The restore starts in the folder itself, without proposing a file name.
    EXPECT_EQ(prompter->fileStarts.last(), documents);
    EXPECT_EQ(prompter->statusTexts.last(), CStringTable::Format(35902, { QStringLiteral("B"), file }));
    ASSERT_NE(tree->FindNode(b, KindSample, 1), nullptr);
    // Sand is missing here because it lies inside the folder; it shows once Pit is opened.
    EXPECT_EQ(Names(), QStringList{ QStringLiteral("Pit") });
    // Its folder row opens the folder.
    ASSERT_TRUE(ClickRow(QStringLiteral("Pit")));
    PressInList(Qt::Key_Return);
    NodeKey current;
    ASSERT_TRUE(tree->GetSelection(&current));
    // The folder keeps the id 1 it had in A.
    EXPECT_EQ(current, NodeKey(b, KindSample, 1));
    EXPECT_EQ(Names(), QStringList{ QStringLiteral("Sand") });
}

TEST_F(ExplorerStaysCurrentTest, TheNameColumnFitsTheNamesUnlessTheUserSetItsWidth)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const QString name = QStringLiteral("River sand from the north pit, washed twice");
    StoreSample(a, name);
    ClickNode(a, KindSample);
    auto* details = list->findChild<QTreeView*>(QStringLiteral("detailsView"));
    // Strictly wider than the text in the view's own font, which leaves room for the icon and
    // margins.
    EXPECT_GT(details->columnWidth(0), QFontMetrics(details->font()).horizontalAdvance(name));
    // Stands for the user's own resize, which the refresh below must not measure over.
    details->setColumnWidth(0, 120);
    PressInList(Qt::Key_F5);
    EXPECT_EQ(details->columnWidth(0), 120);
}

TEST_F(ExplorerStaysCurrentTest, EnterOpensTheSelectedItems)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    StoreSample(a, QStringLiteral("Gravel"));
    ClickNode(a, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    // Adds to the selection, so Return acts on both rows and opens two editors.
    ASSERT_TRUE(ClickRow(QStringLiteral("Gravel"), true));
    PressInList(Qt::Key_Return);
    EXPECT_EQ(list->GetEditorCount(), 2);
}

TEST_F(ExplorerStaysCurrentTest, DeleteIsOfferedForItemRowsOnly)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    AddSampleFolder(a, 1, QStringLiteral("Pit"));
    StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    ASSERT_TRUE(ClickRow(QStringLiteral("Pit")));
    EXPECT_FALSE(Offered(ID_EDIT_DELETE));
    // The folder row stays selected as well; one item row among the selected is enough to offer
    // the delete.
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand"), true));
    EXPECT_TRUE(Offered(ID_EDIT_DELETE));
}

TEST_F(ExplorerStaysCurrentTest, ASlowSecondClickStartsNoRename)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    // Longer than the double-click interval, so the two clicks count as separate ones.
    const int slow = QApplication::doubleClickInterval() + 100;
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    QTest::qWait(slow);
    ASSERT_TRUE(ClickRow(QStringLiteral("Sand")));
    // Waits again, because a rename started by a click would begin with a delay and could be
    // missed by an immediate check.
    QTest::qWait(slow);
    EXPECT_FALSE(HasRenameField());
    // F2 still renames.
    PressInList(Qt::Key_F2);
    EXPECT_TRUE(HasRenameField());
}

TEST_F(ExplorerStaysCurrentTest, TheStartupWindowForgetsAnEditorThatClosed)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    ASSERT_NE(app->OpenDocumentFile(WriteItemFile(a, QStringLiteral("Sand"))), nullptr);
    ASSERT_NE(app->m_pStartupFrame, nullptr);
    // The startup window is the editor and not the explorer, which the static_cast below relies
    // on.
    ASSERT_NE(app->m_pStartupFrame, frame);
    ASSERT_TRUE(static_cast<CEditItemFrame*>(app->m_pStartupFrame.data())->CloseFrame());
    Settle();
    EXPECT_EQ(list->GetEditorCount(), 0);
    EXPECT_EQ(app->m_pStartupFrame, nullptr);
}

TEST_F(ExplorerStaysCurrentTest, ItemFilesDroppedOnTheExplorerOpen)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const QString sand = WriteItemFile(a, QStringLiteral("Sand"));
    const QString gravel = WriteItemFile(a, QStringLiteral("Gravel"));
    QMimeData other;
    // An address without the item file extension, to be refused as soon as it enters.
    other.setUrls({ QUrl::fromLocalFile(m_files.filePath(QStringLiteral("notes.txt"))) });
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(sand), QUrl::fromLocalFile(gravel) });
    // Item views receive their drag and drop events on the viewport.
    QWidget* target = ShownView()->viewport();
    const QPoint at = target->rect().center();
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &other, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
    // A drop follows an accepted enter, so the events are sent in that order.
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    Settle();
    EXPECT_EQ(list->GetEditorCount(), 2);
}

} // namespace

namespace {

// Renamed in place to a longer name, the name column is measured again as
// a refresh measures it, so the new name shows whole; a width the user set
// stays through a rename as through a refresh.
TEST_F(ExplorerStaysCurrentTest, ARenameMeasuresTheNameColumnAgain)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    auto* details = list->findChild<QTreeView*>(QStringLiteral("detailsView"));
    // Renames as a user would: F2 opens the field, the old name is replaced and Return commits it.
    // A failed ASSERT leaves only the lambda. The final check needs the sample to be the only row.
    const auto rename = [&](const QString& from, const QString& to) {
        ASSERT_TRUE(ClickRow(from));
        kivtest::KeyStrokeLanded(Qt::Key_F2);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "F2 started no rename";
        field->selectAll();
        QTest::keyClicks(field, to);
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        Settle();
        ASSERT_EQ(Names(), QStringList{ to });
    };
    const QString longer = QStringLiteral("River sand 0-4 washed twice, from the north pit");
    rename(QStringLiteral("Sand"), longer);
    EXPECT_GT(details->columnWidth(0), QFontMetrics(details->font()).horizontalAdvance(longer));

    details->setColumnWidth(0, 120);
    // The name grows again, so measuring anew would widen the column; 120 shows that the set width
    // was kept.
    rename(longer, longer + QStringLiteral(" again"));
    EXPECT_EQ(details->columnWidth(0), 120);
}

// The parameter is the command id of a view mode, so the test covers both the details view and the
// icon view.
class TabIntoTheListTest : public ExplorerStaysCurrentTest, public testing::WithParamInterface<int>
{
};

// Tab from the tree into a list with no row selected: the row that takes
// the focus is selected, so Return opens it.
TEST_P(TabIntoTheListTest, SelectsTheRowThatTakesTheFocusSoReturnOpensIt)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    StoreSample(a, QStringLiteral("Gravel"));
    ClickNode(a, KindSample);
    ASSERT_TRUE(Pick(GetParam()));
    // No widget has the focus while the window is inactive, and key strokes would go nowhere.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_EQ(QApplication::focusWidget(), tree);
    // With a row already selected, the check after Tab would prove nothing.
    ASSERT_TRUE(list->GetSelectedRows().isEmpty());

    kivtest::KeyStrokeLanded(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ShownView());
    // Which row takes the focus is left open, since it may differ between modes; the test only
    // needs it to be a valid one.
    const int current = ShownView()->currentIndex().row();
    ASSERT_GE(current, 0);
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{ current });
    const QString name = list->Model().index(current, 0).data().toString();
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    Settle();
    ASSERT_EQ(list->GetEditorCount(), 1) << "Return opened nothing";
    // A count of one could be the wrong item, so the editor is looked up by the data of the row
    // that had the focus.
    EXPECT_NE(EditorOf(a, KindSample, list->Model().RowData(current)), nullptr) << name.toStdString();
}

// Gives each run a readable name. gtest needs these to be unique and alphanumeric; a further mode
// without its own case would also become "List" and clash.
std::string ViewModeName(const testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case ID_VIEW_DETAILS:
        return "Details";
    case ID_VIEW_LARGEICON:
        return "LargeIcons";
    case ID_VIEW_SMALLICON:
        return "SmallIcons";
    default:
        return "List";
    }
}

INSTANTIATE_TEST_SUITE_P(ViewModes, TabIntoTheListTest,
                         testing::Values(ID_VIEW_DETAILS, ID_VIEW_LARGEICON, ID_VIEW_SMALLICON, ID_VIEW_LIST),
                         ViewModeName);

} // namespace
