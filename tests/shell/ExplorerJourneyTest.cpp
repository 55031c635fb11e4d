/*
 * Takes the running explorer through three journeys: sorting, column widths and view modes; which
 * commands are enabled in which state; and a delete that meets a sample used by a mix. Rows are
 * inserted directly with SQL, so a test selects a node or refreshes before it reads the list.
 * Commands run by id through the frame's command table, and UpdateActions comes before enabled
 * states are read.
 */
#include "db/CDataSources.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "res/StringTable.h"
#include "shell/CItemListModel.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CRightList.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/ExplorerJourney.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QHeaderView>
#include <QListView>
#include <QStandardItem>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class ExplorerJourneyTest : public kivtest::ExplorerJourney
{
};

TEST_F(ExplorerJourneyTest, ListsSortsAndSwitchesViewModes)
{
    // Before a node is selected the list shows the data sources. Column 0 has the width SetUp
    // stored; column 1 has none stored and gets 150.
    EXPECT_EQ(Names(), QStringList{ "Local" });
    EXPECT_EQ(details->columnWidth(0), 220);
    EXPECT_EQ(details->columnWidth(1), 150);
    ExpandLocal();
    Sql("INSERT INTO kiv_samples VALUES (11, 'beta', 1.0, 0.0, 'N')");
    Sql("INSERT INTO kiv_samples VALUES (12, 'Alpha', 1.0, 0.0, 'N')");
    Sql("INSERT INTO kiv_samples VALUES (13, 'gamma', 1.0, 0.0, 'N')");
    Sql("INSERT INTO kiv_sample_groups VALUES (3, 'Quarry')");
    tree->SelectNode(ds, 1, 0);
    EXPECT_EQ(Names().first(), "Quarry");
    // Three samples and one folder, as the new database brings no samples of its own.
    EXPECT_EQ(Names().size(), 4);
    EXPECT_EQ(frame->findChild<QLabel*>("schemaVersionPane")->text(), "Schema: 2.0.3");

    // A click on the heading sorts; the folder stays first.
    details->header()->sectionClicked(0);
    const QStringList once = Names();
    details->header()->sectionClicked(0);
    EXPECT_EQ(once.first(), "Quarry");
    EXPECT_EQ(Names().first(), "Quarry");
    // The folder is at 0 and the samples at 1 to 3, so the second click must give the samples in
    // reverse. If the first gave Alpha, beta, gamma, the second gives gamma, beta, Alpha; the
    // check holds whichever direction comes first.
    EXPECT_EQ(Names().mid(1), QStringList({ once[3], once[2], once[1] }));

    // A resized column is stored under the listing's key.
    details->setColumnWidth(0, 180);
    // Read back at once, so the width is stored by the resize itself. This listing's key differs
    // from the sources' "R0", so the two widths are kept apart.
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("CRightList"), QStringLiteral("10"), 0), 180);

    frame->resize(820, 420);
    // Shown first, because a child of a hidden window reports isVisible() as false.
    frame->show();
    frame->grab().save(QDir::temp().filePath("kiv-explorer-details.png"));
    // The first element spells out std::tuple so that the list's type can be deduced; the other
    // braces convert to it. Small icons and list share ListMode, so only the checked action tells
    // them apart here.
    for (const auto& [id, mode, name] : { std::tuple{ ID_VIEW_LARGEICON, QListView::IconMode, "large" },
                                          { ID_VIEW_SMALLICON, QListView::ListMode, "small" },
                                          { ID_VIEW_LIST, QListView::ListMode, "list" } }) {
        frame->Commands().Execute(id);
        auto* icons = list->findChild<QListView*>("iconView");
        EXPECT_TRUE(icons->isVisible());
        EXPECT_EQ(icons->viewMode(), mode);
        EXPECT_TRUE(Action(id)->isChecked());
        frame->grab().save(QDir::temp().filePath(QStringLiteral("kiv-explorer-%1.png").arg(name)));
    }
    // The loop ended in list mode, so this is that mode's icon size.
    EXPECT_EQ(list->findChild<QListView*>("iconView")->iconSize().width(), 18);
    frame->Commands().Execute(ID_VIEW_DETAILS);
    EXPECT_TRUE(details->isVisible());
}

TEST_F(ExplorerJourneyTest, EnableTable)
{
    tree->SelectNode(ds, 0, 0);
    frame->UpdateActions();
    // Local cannot be removed; nothing of a source that is not connected
    // and whose version is not known.
    EXPECT_FALSE(Action(ID_DATASOURCE_REMOVE)->isEnabled());
    EXPECT_TRUE(Action(ID_DATASOURCE_CONNECT)->isEnabled());
    for (int id : { ID_DATASOURCE_BACKUP, ID_DATASOURCE_RESTORE, ID_DATASOURCE_UPGRADE, ID_FILE_NEW_SAMPLE })
        EXPECT_FALSE(Action(id)->isEnabled()) << id;

    ExpandLocal();
    tree->SelectNode(ds, 2, 0);
    frame->UpdateActions();
    EXPECT_TRUE(Action(ID_DATASOURCE_DISCONNECT)->isEnabled());
    EXPECT_TRUE(Action(ID_DATASOURCE_BACKUP)->isEnabled());
    EXPECT_TRUE(Action(ID_DATASOURCE_RESTORE)->isEnabled());
    // A fresh database already has the current schema, so there is nothing to upgrade.
    EXPECT_FALSE(Action(ID_DATASOURCE_UPGRADE)->isEnabled());
    EXPECT_TRUE(Action(ID_EDIT_CHOOSE_FIELDS)->isEnabled());
    // The New button follows the kind.
    EXPECT_EQ(frame->findChild<QToolButton*>("newButton")->defaultAction(), Action(ID_FILE_NEW_MIX));

    // The source stays connected; only its recorded version changes, and that is enough to offer
    // the upgrade.
    app->GetDataSources().GetInfo(ds)->SetSchemaVersion(0x20001);
    frame->UpdateActions();
    for (int id : { ID_DATASOURCE_BACKUP, ID_DATASOURCE_RESTORE, ID_DATASOURCE_UPGRADE })
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    app->GetDataSources().Disconnect(ds);
    // -1 stands for an unknown version. With the disconnect it brings back the state in which the
    // test began.
    app->GetDataSources().GetInfo(ds)->SetSchemaVersion(-1);
    frame->UpdateActions();
    for (int id : { ID_DATASOURCE_BACKUP, ID_DATASOURCE_RESTORE, ID_DATASOURCE_UPGRADE, ID_EDIT_CHOOSE_FIELDS })
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
}

TEST_F(ExplorerJourneyTest, DeleteGoesOnOrStopsAtASampleInUse)
{
    ExpandLocal();
    // The first run answers the last question with Yes, the second with No. Both begin with the
    // same three samples, so the results can be compared.
    for (int run = 0; run < 2; ++run) {
        // The rows that link mixes to samples go before the mixes and samples they refer to.
        Sql("DELETE FROM kiv_mix_samples");
        Sql("DELETE FROM kiv_mixes");
        Sql("DELETE FROM kiv_samples");
        for (int id : { 21, 22, 23 })
            Sql(QStringLiteral("INSERT INTO kiv_samples VALUES (%1, 'S%1', 1.0, 0.0, 'N')").arg(id));
        Sql("INSERT INTO kiv_mixes VALUES (31, 'Mix')");
        // Only S22, the middle one, is in use, so the delete has work both before and after it.
        Sql("INSERT INTO kiv_mix_samples VALUES (22, 31, 100.0, 0, 'N')");
        tree->SelectNode(ds, 1, 0);
        // Makes the list read the new rows even when the node is already selected, as in the
        // second run.
        frame->Commands().Execute(ID_EDIT_REFRESH);
        SelectRows({ "S21", "S22", "S23" });
        frame->UpdateActions();
        ASSERT_TRUE(Action(ID_EDIT_DELETE)->isEnabled());
        const bool goOn = run == 0;
        // Delete?, unlink from the mix? No, go on?
        prompter->answers = { CPrompter::IDYES, CPrompter::IDNO, goOn ? CPrompter::IDYES : CPrompter::IDNO };
        prompter->messages.clear();
        frame->Commands().Execute(ID_EDIT_DELETE);
        EXPECT_TRUE(prompter->messages.contains(CStringTable::Format(35474, { "delete", "S22" })))
            << prompter->messages.join('\n').toStdString();
        // S21 is deleted and S22 stays in both runs. Going on also deletes S23, which leaves S22;
        // stopping leaves S22 and S23, and S21 is not brought back.
        EXPECT_EQ(Names(), goOn ? QStringList{ "S22" } : (QStringList{ "S22", "S23" }))
            << prompter->messages.join('\n').toStdString();
    }
}

} // namespace
