/*
 * Runs a folder browser on a tree widget against a database, once for each driver, and checks what
 * it lists, how clicks and keys move through it, and how many statements a refill sends. SetUp
 * adds two folders and four samples, one of them in a folder, and binds the browser to the list.
 * The tests then read the list's entries by key: a folder has its id negated, an item its id as it
 * is, and the entry leading up has -256. Nothing is listed until a test calls Refill or
 * OpenFolder.
 */
#include "panes/CItemFolderBrowser.h"

#include "db/CODBCDatabase.h"
#include "model/CItem.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/support/ServerStatementLog.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

class ItemFolderBrowserTest : public kivtest::ReferenceDatabaseTest
{
protected:
    void SetUp() override
    {
        ReferenceDatabaseTest::SetUp();
        // A skip in the base class returns only from the base's SetUp, so this one must stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        Exec("INSERT INTO kiv_sample_groups VALUES (4, 'Quarry')");
        Exec("INSERT INTO kiv_sample_groups VALUES (5, 'Pit')");
        Exec("INSERT INTO kiv_samples VALUES (101, 'Alpha', 1.0, 0.0, 'N')");
        Exec("INSERT INTO kiv_samples VALUES (102, 'Bravo', 1.0, 0.0, 'N')");
        Exec("INSERT INTO kiv_samples VALUES (103, 'Charlie', 1.0, 0.0, 'N')");
        Exec("INSERT INTO kiv_samples VALUES (104, 'Delta', 1.0, 0.0, 'N')");
        // Charlie is the only sample put in a folder here. Pit stays empty, which the test of an
        // empty folder needs.
        Exec("INSERT INTO kiv_sample_group_samples VALUES (4, 103)");
        list.resize(300, 400);
        browser = std::make_unique<CItemFolderBrowser>(&list, KindSample);
        browser->SetDataSource(ds);
    }
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    void Exec(const QString& sql) const { ASSERT_TRUE(db->Exec(sql)) << qPrintable(sql); }
    void Exec(const char* sql) const { Exec(QString::fromLatin1(sql)); }

    // Each entry as "text:key".
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            entries << QStringLiteral("%1:%2").arg(list.topLevelItem(i)->text(0)).arg(
                list.topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return entries;
    }
    QTreeWidgetItem* Row(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << qPrintable(text);
        // With no match, value(0) gives a null pointer where an index would be out of range.
        return found.value(0);
    }
    QPoint At(QTreeWidgetItem* row) const { return list.visualItemRect(row).center(); }
    void DoubleClick(QTreeWidgetItem* row, Qt::KeyboardModifiers keys = {})
    {
        kivtest::DoubleClickAt(list.viewport(), At(row), keys);
    }
    // The count runs on over the life of the connection, so only the difference between two
    // readings tells what a step sent.
    quint64 Statements() const { return sources.GetDatabase(ds)->GetStatementCount(); }

    // Declared before the browser so that it is destroyed after it: the browser is built on a
    // pointer to this list.
    QTreeWidget list;
    std::unique_ptr<CItemFolderBrowser> browser;
};

TEST_P(ItemFolderBrowserTest, TheTopLevelShowsTheFoldersThenTheItemsInNoFolder)
{
    browser->Refill();
    EXPECT_EQ(Entries(), (QStringList{ "Quarry:-4", "Pit:-5", "Alpha:101", "Bravo:102", "Delta:104" }));
    EXPECT_TRUE(list.isHeaderHidden());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_P(ItemFolderBrowserTest, DoubleClicksOpenFoldersAndTheUpEntryGoesBack)
{
    browser->Refill();
    QSignalSpy opened(browser.get(), &CItemFolderBrowser::FolderOpened);
    QSignalSpy activated(browser.get(), &CItemFolderBrowser::ItemsActivated);
    // An item selected as well: the folder, first in the list, decides.
    list.show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, At(Row("Bravo")));
    // Control adds the folder to the selection; a plain click would first drop Bravo and leave
    // nothing to decide between.
    DoubleClick(Row("Quarry"), Qt::ControlModifier);
    EXPECT_EQ(browser->GetFolder(), 4);
    EXPECT_EQ(Entries(), (QStringList{ ":-256", "Charlie:103" }));
    EXPECT_TRUE(browser->GetSelectedIds().isEmpty());
    EXPECT_EQ(opened.size(), 1);
    DoubleClick(list.topLevelItem(0));
    EXPECT_EQ(browser->GetFolder(), 0);
    EXPECT_EQ(list.topLevelItemCount(), 5);
    DoubleClick(Row("Delta"));
    EXPECT_EQ(activated.size(), 1);
    EXPECT_EQ(browser->GetSelectedIds(), QList<int32_t>{ 104 });
    EXPECT_EQ(browser->GetFolder(), 0);
}

TEST_P(ItemFolderBrowserTest, AnEmptyFolderShowsTheUpEntryAlone)
{
    browser->OpenFolder(5);
    EXPECT_EQ(Entries(), QStringList{ ":-256" });
    EXPECT_EQ(CItemFolderBrowser::FolderOfKey(CItemFolderBrowser::kUpEntry), 0);
    EXPECT_EQ(CItemFolderBrowser::FolderOfKey(-5), 5);
}

TEST_P(ItemFolderBrowserTest, ExcludedItemsAreNeverListed)
{
    CItemArray exclude;
    exclude.Add(ds, KindSample, 102);
    exclude.Add(ds, KindSample, 103);
    // Same id as Alpha but another kind, so Alpha must stay in the list below.
    exclude.Add(ds, KindMix, 101); // another kind: not the sample
    browser->SetExclude(exclude);
    browser->Refill();
    EXPECT_EQ(Entries(), (QStringList{ "Quarry:-4", "Pit:-5", "Alpha:101", "Delta:104" }));
    // Charlie was Quarry's only sample. The folder is still listed with its items excluded, and
    // opens to the up entry alone.
    browser->OpenFolder(4);
    EXPECT_EQ(Entries(), QStringList{ ":-256" });
}

TEST_P(ItemFolderBrowserTest, TheSelectionComesInListOrderWhateverChangedIt)
{
    browser->Refill();
    list.show();
    QSignalSpy changed(browser.get(), &CItemFolderBrowser::SelectionChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, At(Row("Delta")));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, At(Row("Alpha")));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, At(Row("Pit")));
    // Delta was clicked before Alpha, yet 101 comes first, as in the list. Pit is highlighted too
    // but is a folder, so it gives no id.
    EXPECT_EQ(browser->GetSelectedIds(), (QList<int32_t>{ 101, 104 }));
    const CItemArray chosen = browser->GetSelected();
    ASSERT_EQ(chosen.GetSize(), 2);
    EXPECT_EQ(chosen.GetAt(1)->GetKind(), KindSample);
    EXPECT_EQ(chosen.GetAt(1)->GetDataSource(), ds);
    EXPECT_EQ(chosen.GetAt(1)->GetId(), 104);
    EXPECT_EQ(browser->GetListed(104)->GetName(), QStringLiteral("Delta"));
    // Charlie lies in Quarry, and the top level is what is shown.
    EXPECT_EQ(browser->GetListed(103), nullptr);
    // Keys only: the highlighted entries are the selection.
    list.setFocus();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, At(Row("Alpha")));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    // The list runs Quarry, Pit, Alpha, Bravo, Delta: Down moves from Alpha to Bravo, and
    // Shift+Down extends to Delta, giving 102 and 104.
    EXPECT_EQ(browser->GetSelectedIds(), (QList<int32_t>{ 102, 104 }));
    EXPECT_GE(changed.size(), 5);
}

TEST_P(ItemFolderBrowserTest, ARefillSendsFourStatementsWhateverTheNumberOfItems)
{
    QStringList rows, members;
    for (int i = 0; i < 5000; ++i) {
        rows << QStringLiteral("(%1, 'Sample %1', 1.0, 0.0, 'N')").arg(10000 + i);
        // Every tenth sample goes into Quarry, 500 of the 5000, which leaves 4500 at the top
        // level.
        if (i % 10 == 0)
            members << QStringLiteral("(4, %1)").arg(10000 + i);
    }
    Exec(QStringLiteral("INSERT INTO kiv_samples VALUES ") + rows.join(u','));
    Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples VALUES ") + members.join(u','));
    sources.GetSchemaVersion(ds, true); // read once per connection
    // On PostgreSQL what the server received is counted, the driver's own
    // statements included.
    kivtest::ServerStatementLog log(*db);
    // Runs one step and holds it to four statements by the database's own count, and by the
    // server's log too where there is one.
    const auto refill = [&](const std::function<void()>& step) {
        const quint64 before = Statements();
        if (log.Available())
            log.Mark();
        step();
        EXPECT_LE(Statements() - before, 4u);
        if (log.Available()) {
            const kivtest::ServerStatements sent = log.Count();
            EXPECT_LE(sent.statements, 4) << sent.Listing();
        }
    };
    refill([&] { browser->Refill(); });
    // Two folders, the three samples of SetUp outside any folder, and the 4500 new ones.
    EXPECT_EQ(list.topLevelItemCount(), 2 + 3 + 4500);
    refill([&] { browser->OpenFolder(4); });
    // The up entry, Charlie and 500 new samples, so the first new one stands at index 2.
    EXPECT_EQ(list.topLevelItemCount(), 1 + 1 + 500);
    EXPECT_EQ(list.topLevelItem(2)->text(0), QStringLiteral("Sample 10000"));
    // The log must be there exactly when the driver is PostgreSQL; otherwise the server's count
    // above could be left out without notice.
    EXPECT_EQ(db->driver() == kivtest::Driver::Pg, log.Available()) << log.SkipReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemFolderBrowserTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
