/*
 * Pairs a printable name with a factory for each dialog, so that a test can run the same checks
 * over them. ExplorerDialogs() builds no dialog itself; a dialog is constructed when its factory
 * is called, from the objects captured when the table was filled. The fixture holds sources and a
 * prompter that can be passed in, and keeps the sources registered through SetDataSources while a
 * test runs.
 */
#pragma once

#include "db/CDataSources.h"
#include "editors/CEmailNoticeDlg.h"
#include "model/COther.h"
#include "model/CSieve.h"
#include "shell/CUpdateCheck.h"
#include "shell/dialogs/CAboutDlg.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "shell/dialogs/CManageReqdFieldsDlg.h"
#include "shell/dialogs/CNewDataSourceDlg.h"
#include "shell/dialogs/CNewGroupDlg.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "shell/dialogs/CRenameGroupDlg.h"
#include "shell/dialogs/CUpdateAvailableDlg.h"
#include "shell/dialogs/CUpdateCheckDlg.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kivtest {

using MakeExplorerDialog = std::function<std::unique_ptr<QDialog>()>;

// The explorer's dialogs, by name, as it opens them: a new sieve of source
// ds, a new fluid, the preferences...; each made while the sources, the
// prompter and the update check live.
inline std::vector<std::pair<const char*, MakeExplorerDialog>> ExplorerDialogs(CDataSources& sources,
                                                                              CPrompter& prompter,
                                                                              CUpdateCheck& check, uint8_t ds)
{
    return {
        { "Sieve",
          [&sources, &prompter, ds] {
              // Init runs before the dialog is handed over, so the caller gets it already filled.
              // The derived unique_ptr converts to unique_ptr<QDialog> on return, and the caller
              // then owns the dialog.
              auto dialog = std::make_unique<CEditSieveDlg>(sources, prompter);
              dialog->Init(CSieve(ds, 0, true));
              return dialog;
          } },
        { "Fluid",
          [&prompter] {
              auto dialog = std::make_unique<CEditOtherDlg>(prompter);
              dialog->Init(COther(0, 0, true));
              return dialog;
          } },
        { "NewFolder", [] { return std::make_unique<CNewGroupDlg>(); } },
        { "RenameFolder", [] { return std::make_unique<CRenameGroupDlg>(); } },
        { "RequiredFields", [] { return std::make_unique<CManageReqdFieldsDlg>(); } },
        { "Preferences", [&prompter] { return std::make_unique<CPrefsSheet>(prompter); } },
        { "About", [] { return std::make_unique<CAboutDlg>(); } },
        { "UpdateAvailable", [] { return std::make_unique<CUpdateAvailableDlg>(0x02000400u); } },
        { "UpdateCheck", [&check] { return std::make_unique<CUpdateCheckDlg>(check); } },
        { "EmailNotice", [] { return std::make_unique<CEmailNoticeDlg>(); } },
    };
}

// The explorer's sources while a test lives, and a scripted prompter.
class ExplorerDialogTest : public testing::Test
{
protected:
    void SetUp() override { SetDataSources(&sources); }
    // gtest calls TearDown before it destroys the fixture, so the registered pointer is cleared
    // while sources still exists.
    void TearDown() override { SetDataSources(nullptr); }

    // Members are destroyed in reverse order, so the prompter outlives the sources.
    ScriptedPrompter prompter;
    CDataSources sources;
};

} // namespace kivtest
