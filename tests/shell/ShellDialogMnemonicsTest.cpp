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
#include "tests/support/Mnemonics.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <memory>

namespace {

using namespace kivtest;

class ShellDialogMnemonicsTest : public testing::Test
{
protected:
    void SetUp() override { SetDataSources(&sources); }
    void TearDown() override { SetDataSources(nullptr); }

    ScriptedPrompter prompter;
    CDataSources sources;
};

// The explorer's dialogs, the preferences on each of their tabs: each
// letter underlined by one shown control, and Alt with a label's letter
// takes the focus into its field.
TEST_F(ShellDialogMnemonicsTest, EachLetterReachesOneControl)
{
    const uint8_t ds =
        sources.Add(QStringLiteral("Lab"), QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/kiv.db"), false);
    CUpdateCheck check;
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        { "Sieve",
          [&] {
              auto dialog = std::make_unique<CEditSieveDlg>(sources, prompter);
              dialog->Init(CSieve(ds, 0, true));
              return dialog;
          } },
        { "Fluid",
          [&] {
              auto dialog = std::make_unique<CEditOtherDlg>(prompter);
              dialog->Init(COther(0, 0, true));
              return dialog;
          } },
        { "NewFolder", [] { return std::make_unique<CNewGroupDlg>(); } },
        { "RenameFolder", [] { return std::make_unique<CRenameGroupDlg>(); } },
        { "RequiredFields", [] { return std::make_unique<CManageReqdFieldsDlg>(); } },
        { "Preferences", [&] { return std::make_unique<CPrefsSheet>(prompter); } },
        { "About", [] { return std::make_unique<CAboutDlg>(); } },
        { "UpdateAvailable", [] { return std::make_unique<CUpdateAvailableDlg>(0x02000400u); } },
        { "UpdateCheck", [&] { return std::make_unique<CUpdateCheckDlg>(check); } },
        { "EmailNotice", [] { return std::make_unique<CEmailNoticeDlg>(); } },
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make();
        ShowActive(dialog.get());
        auto* tabs = dialog->findChild<QTabWidget*>();
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            SCOPED_TRACE(testing::Message() << "tab " << tab);
            if (tabs)
                tabs->setCurrentIndex(tab);
            ExpectMnemonicsReachOneControl(dialog.get());
        }
    }
}

// New Datasource with each source it offers chosen (a DSN, when the driver
// manager has one, and every driver): its shown rows change with the
// choice, the letters stay one per control and reach their fields.
TEST_F(ShellDialogMnemonicsTest, NewDatasourceLettersReachOneControlForEverySource)
{
    CNewDataSourceDlg dialog;
    ShowActive(&dialog);
    auto* dsns = Control<QComboBox>(&dialog, "dsnCombo");
    if (dsns->count() > 0) {
        SCOPED_TRACE("DSN");
        Control<QRadioButton>(&dialog, "dsnChoice")->setChecked(true);
        ExpectMnemonicsReachOneControl(&dialog);
    }
    auto* drivers = Control<QComboBox>(&dialog, "driverCombo");
    ASSERT_GT(drivers->count(), 0);
    for (int i = 0; i < drivers->count(); ++i) {
        SCOPED_TRACE(drivers->itemText(i).toStdString());
        drivers->setCurrentIndex(i);
        Control<QRadioButton>(&dialog, "driverChoice")->setChecked(true);
        ExpectMnemonicsReachOneControl(&dialog);
    }
}

// With SQLite chosen in the driver list, Alt+F and a path typed: the path
// is in File, and the driver list's type-ahead never saw the letters.
TEST_F(ShellDialogMnemonicsTest, AltFTakesThePathTypedAfterIt)
{
    CNewDataSourceDlg dialog;
    ShowActive(&dialog);
    auto* drivers = Control<QComboBox>(&dialog, "driverCombo");
    const int sqlite = drivers->findData(QStringLiteral("SQLite3"));
    ASSERT_GE(sqlite, 0);
    drivers->setCurrentIndex(sqlite);
    drivers->setFocus(Qt::TabFocusReason);
    KeyStrokeLanded(Qt::Key_F, Qt::AltModifier);
    const QString path = QStringLiteral("postgres.db");
    for (const QChar c : path)
        KeyStroke(Qt::Key(c.toUpper().unicode()));
    KeyStrokesLanded();
    EXPECT_EQ(Control<QLineEdit>(&dialog, "fileEdit")->text(), path);
    EXPECT_EQ(drivers->currentText(), QStringLiteral("SQLite3"));
}

} // namespace
