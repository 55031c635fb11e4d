#include "shell/dialogs/CNewDataSourceDlg.h"

#include "db/CDataSources.h"
#include "model/COther.h"
#include "model/CSieve.h"
#include "platform/UserPreferences.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "shell/dialogs/CNewGroupDlg.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

namespace {

using namespace kivtest;

// A dialog, set up as the user leaves it before the first Tab, and where
// Tab then takes the focus once round.
struct TabCase
{
    const char* name;
    const char* driver;
    const char* first; // the field the user starts in
    QStringList visits;
};

void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewDataSourceTabTest : public testing::TestWithParam<TabCase>
{
protected:
    void SetUp() override { SetDataSources(&sources); }
    void TearDown() override { SetDataSources(nullptr); }

    void Open(const char* driver)
    {
        ShowActive(&dialog);
        auto* combo = Control<QComboBox>(&dialog, "driverCombo");
        const int i = combo->findData(QString::fromLatin1(driver));
        ASSERT_GE(i, 0) << driver;
        combo->setCurrentIndex(i);
    }

    ScriptedPrompter prompter;
    CDataSources sources;
    CNewDataSourceDlg dialog;
};

// Every field in reading order, the display name last before the buttons:
// from Password the next Tab reaches Display name, not OK.
TEST_P(NewDataSourceTabTest, TabVisitsEveryFieldInReadingOrder)
{
    const TabCase& c = GetParam();
    Open(c.driver);
    Control<QWidget>(&dialog, c.first)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabVisits(), c.visits);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NewDataSourceTabTest,
    testing::Values(
        TabCase{ "Server", "PostgreSQL Unicode", "driverCombo",
                 { "serverEdit", "portEdit", "databaseEdit", "userEdit", "passwordEdit", "nameEdit",
                   "Cancel", "driverChoice" } },
        TabCase{ "ServerFromPassword", "PostgreSQL Unicode", "passwordEdit",
                 { "nameEdit", "Cancel", "driverChoice", "driverCombo", "serverEdit", "portEdit",
                   "databaseEdit", "userEdit" } },
        TabCase{ "File", "SQLite3", "driverCombo",
                 { "fileEdit", "newFileButton", "openFileButton", "nameEdit", "Cancel",
                   "driverChoice" } }),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// After the New Database File dialog the focus is on the name it proposed,
// so Return confirms the dialog rather than opening the file dialog again.
TEST_F(NewDataSourceTabTest, AfterTheFileDialogReturnMeansOk)
{
    Open("SQLite3");
    QTemporaryDir folder;
    prompter.files.push_back(folder.filePath(QStringLiteral("lab.db")));
    auto* newFile = Control<QPushButton>(&dialog, "newFileButton");
    newFile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(newFile, Qt::Key_Space);
    auto* name = Control<QLineEdit>(&dialog, "nameEdit");
    EXPECT_EQ(name->text(), QStringLiteral("lab"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->selectedText(), name->text());
    KeyStrokeLanded(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.fileStarts.size(), 1) << "the file dialog came again";
}

// The explorer's dialogs, each from the field it opens in, once round: a
// disabled field or button is no stop (OK of New Folder while no name is
// typed, the symbol while the locale's is used), a group of radio buttons
// one stop, at its checked button.
TEST(ExplorerDialogsTab, VisitsEveryEnabledFieldInReadingOrder)
{
    ScriptedPrompter prompter;
    CDataSources sources;
    SetDataSources(&sources);
    const uint8_t ds =
        sources.Add(QStringLiteral("Lab"), QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/kiv.db"), false);
    const auto round = [] {
        QWidget* first = QApplication::focusWidget();
        QStringList visits{ first ? first->objectName() : QString() };
        return visits + TabVisits();
    };
    {
        CEditSieveDlg dialog{ sources, prompter };
        dialog.Init(CSieve(ds, 0, true));
        ShowActive(&dialog);
        EXPECT_EQ(round(), (QStringList{ "metricNameEdit", "sizeEdit", "okButton", "cancelButton" }));
    }
    {
        CEditOtherDlg dialog(prompter);
        dialog.Init(COther(0, 0, true));
        ShowActive(&dialog);
        EXPECT_EQ(round(), (QStringList{ "nameEdit", "costEdit", "okButton", "cancelButton" }));
    }
    {
        CNewGroupDlg dialog;
        ShowActive(&dialog);
        EXPECT_EQ(round(), (QStringList{ "nameEdit", "Cancel" }));
    }
    for (const bool symbol : { false, true }) {
        SetCurrencySymbol(symbol ? QStringLiteral("$") : QString());
        CPrefsSheet sheet{ prompter };
        ShowActive(&sheet);
        const QStringList visits = symbol ? QStringList{ "qt_tabwidget_tabbar", "symbolCurrencyRadio", "currencyEdit",
                                                         "metricNamesRadio", "okButton", "cancelButton" }
                                          : QStringList{ "qt_tabwidget_tabbar", "localeCurrencyRadio",
                                                         "metricNamesRadio", "okButton", "cancelButton" };
        EXPECT_EQ(round(), visits);
    }
    SetCurrencySymbol(QString());
    SetDataSources(nullptr);
}

} // namespace
