/*
 * Starts the application for each test on a known profile and without a local database file, and
 * offers helpers to act on the running explorer. SetUp writes the profile before the application
 * is created and deletes the database file last. A test then calls ExpandLocal, which connects the
 * source and so creates the database again, before it inserts rows with Sql.
 */
#pragma once

#include "db/CDataSources.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "shell/CItemListModel.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CRightList.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QFile>
#include <QStandardItem>
#include <QTreeView>
#include <gtest/gtest.h>

namespace kivtest {

// The explorer of the program on its local source, driven through its
// commands and checked on screen and in the database.
class ExplorerJourney : public testing::Test
{
protected:
    void SetUp() override
    {
        kivtest::ClearShellProfile();
        CProfile::WriteArray(QStringLiteral("DataSources"), {});
        for (const QString& key : CProfile::Keys(QStringLiteral("CRightList")))
            CProfile::RemoveValue(QStringLiteral("CRightList"), key);
        // The only stored column width: 220 for the first column of the sources' listing.
        CProfile::WriteInt(QStringLiteral("CRightList"), QStringLiteral("R0"), 220);
        app = std::make_unique<CKivApp>(QStringList{});
        // After the application's own prompter, so the script answers.
        prompter = std::make_unique<kivtest::ScriptedPrompter>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        tree = frame->GetLeftView();
        list = frame->GetRightList();
        details = list->findChild<QTreeView*>("detailsView");
        ds = app->GetDataSources().GetLocalIndex();
        ASSERT_NE(ds, 0);
        // A fresh local database each time.
        app->GetDataSources().Disconnect(ds);
        // Deleted after the disconnect, so that no open connection still uses the file.
        QFile::remove(app->GetDataSources().GetInfo(ds)->GetConnectAttribute(QStringLiteral("Database")));
    }

    // A failed ASSERT leaves only this helper; the test itself goes on.
    void Sql(const QString& sql) { ASSERT_TRUE(app->GetDataSources().ExecuteSQL(ds, sql)) << sql.toStdString(); }
    QAction* Action(int id) { return frame->Commands().Action(id); }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < list->Model().rowCount(); ++row)
            names << list->Model().index(row, 0).data().toString();
        return names;
    }
    // Replaces the selection. A name that is not listed is skipped without a failure.
    void SelectRows(const QStringList& names)
    {
        details->clearSelection();
        for (int row = 0; row < list->Model().rowCount(); ++row)
            if (names.contains(list->Model().index(row, 0).data().toString()))
                details->selectionModel()->select(list->Model().index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void ExpandLocal()
    {
        // Expanding the source's node is what connects it; if that fails, the prompter's messages
        // tell why.
        tree->expand(tree->FindNode(ds, 0, 0)->index());
        ASSERT_TRUE(app->GetDataSources().IsConnected(ds)) << prompter->messages.join('\n').toStdString();
    }

    std::unique_ptr<CKivApp> app;
    std::unique_ptr<kivtest::ScriptedPrompter> prompter;
    // Borrowed from the application, not owned here.
    CMainFrame* frame = nullptr;
    CLeftView* tree = nullptr;
    CRightList* list = nullptr;
    QTreeView* details = nullptr;
    uint8_t ds = 0;
};

} // namespace kivtest
