#include "shell/dialogs/CNewDataSourceDlg.h"
#include "tests/shell/ExplorerDialogs.h"
#include "tests/support/Mnemonics.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace kivtest;

using ShellDialogMnemonicsTest = ExplorerDialogTest;

// The explorer's dialogs, the preferences on each of their tabs: each
// letter underlined by one shown control, and Alt with a label's letter
// takes the focus into its field.
TEST_F(ShellDialogMnemonicsTest, EachLetterReachesOneControl)
{
    const uint8_t ds =
        sources.Add(QStringLiteral("Lab"), QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/kiv.db"), false);
    CUpdateCheck check;
    for (const auto& [name, make] : ExplorerDialogs(sources, prompter, check, ds)) {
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
