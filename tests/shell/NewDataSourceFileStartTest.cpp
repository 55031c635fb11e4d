// New Datasource's New Database File and Open Database File buttons, as a
// user presses them with no file chosen yet, through the program's own file
// dialog and the dialog runner: the dialog starts in the documents folder
// when the home has one, else in the home, never in the program's working
// folder, and offers no file name.
#include "shell/dialogs/CNewDataSourceDlg.h"

#include "db/CDataSources.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CQtPrompter.h"
#include "tests/support/DocumentsFolder.h"
#include "tests/shell/DialogUser.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

struct StartCase
{
    const char* name;
    bool bDocuments; // the home holds a Documents folder
    const char* button;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewDataSourceFileStartTest : public testing::TestWithParam<StartCase>
{
protected:
    void SetUp() override
    {
        SetDataSources(&sources);
        CPrompter::Install(&prompter);
        const QString documents = kivtest::SetDocumentsFolder(GetParam().bDocuments);
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
        QDir::setCurrent(QDir::tempPath());
    }
    void TearDown() override
    {
        CDialogRunner::SetHandler({});
        CPrompter::Install(nullptr);
        SetDataSources(nullptr);
    }

    CQtPrompter prompter;
    CDataSources sources;
};

TEST_P(NewDataSourceFileStartTest, StartsInTheDocumentsOrTheHomeWithNoName)
{
    const StartCase& c = GetParam();
    CNewDataSourceDlg dialog;
    kivtest::ShowActive(&dialog);
    auto* combo = kivtest::Control<QComboBox>(&dialog, "driverCombo");
    const int sqlite = combo->findData(QStringLiteral("SQLite3"));
    ASSERT_GE(sqlite, 0);
    combo->setCurrentIndex(sqlite);
    QString folder;
    QString offered;
    int shown = 0;
    CDialogRunner::SetHandler([&](QDialog& files) {
        ++shown;
        auto* fileDialog = qobject_cast<QFileDialog*>(&files);
        if (!fileDialog)
            return int(QDialog::Rejected);
        folder = fileDialog->directory().absolutePath();
        if (auto* edit = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            QTest::qWait(0);
            offered = edit->text();
        }
        return int(QDialog::Rejected);
    });
    kivtest::Click(kivtest::Control<QPushButton>(&dialog, c.button));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(folder, c.bDocuments ? QDir::home().filePath(QStringLiteral("Documents")) : QDir::homePath());
    EXPECT_EQ(offered, QString());
    EXPECT_TRUE(kivtest::Control<QLineEdit>(&dialog, "fileEdit")->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewDataSourceFileStartTest,
                         testing::Values(StartCase{ "NewInDocuments", true, "newFileButton" },
                                         StartCase{ "NewWithoutDocuments", false, "newFileButton" },
                                         StartCase{ "OpenInDocuments", true, "openFileButton" },
                                         StartCase{ "OpenWithoutDocuments", false, "openFileButton" }),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

} // namespace
