// New Datasource as the program runs it, at the desktop's font and at one
// 1.5 times larger, gone through every source a user can choose (the DSN
// and each installed driver, SQLite again after a server's): the dialog
// keeps one size, its rows stand together under the choices with no blank
// band where another source's rows were, and a new database file chosen in
// the documents folder shows whole in the File field.
#include "shell/dialogs/CNewDataSourceDlg.h"

#include "db/CDataSources.h"
#include "db/CDriverManager.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/DocumentsFolder.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using namespace kivtest;

// The fields of the dialog's rows, top to bottom as a user reads them.
constexpr const char* kRowFields[] = { "dsnCombo",     "driverCombo", "fileEdit",     "serverEdit", "portEdit",
                                       "databaseEdit", "userEdit",    "passwordEdit", "nameEdit" };

std::string Text(const QSize& size)
{
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

class NewDataSourceDlgSizeTest : public testing::TestWithParam<double>
{
protected:
    void SetUp() override
    {
        SetDataSources(&sources);
        documents = SetDocumentsFolder(true);
        // One DSN of the user's, so that its choice is there too.
        QFile ini(folder.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Lab gradings]\nDriver=SQLite3\nDatabase=%1\n")
                      .arg(folder.filePath(QStringLiteral("dsn.db")))
                      .toUtf8());
        ini.close();
        qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("ODBCINI");
        SetDataSources(nullptr);
    }

    // The source chosen as a user does: its choice clicked, then the driver
    // picked in its list.
    static void Choose(QDialog& dialog, const QString& driver)
    {
        if (driver.isEmpty()) {
            Click(Control<QRadioButton>(&dialog, "dsnChoice"));
        } else {
            Click(Control<QRadioButton>(&dialog, "driverChoice"));
            auto* combo = Control<QComboBox>(&dialog, "driverCombo");
            combo->setCurrentIndex(combo->findData(driver));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    // Where a row shown is further from the one above it than the layout's
    // spacing puts it: a blank band, as "after <field>: <height>".
    static QStringList BlankBands(QDialog& dialog)
    {
        int spacing = dialog.layout()->spacing();
        for (const QFormLayout* form : dialog.findChildren<QFormLayout*>())
            spacing = std::max(spacing, form->verticalSpacing());
        QList<std::pair<QRect, QString>> rows;
        for (const char* name : kRowFields) {
            QWidget* field = Control<QWidget>(&dialog, name);
            // The file's field shares its row with its buttons.
            if (field && QLatin1String(name) == QLatin1String("fileEdit"))
                field = field->parentWidget();
            if (field && field->isVisibleTo(&dialog))
                rows.append({ QRect(field->mapTo(&dialog, QPoint(0, 0)), field->size()), QString::fromLatin1(name) });
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
        QStringList bands;
        // A row's label may stand a little taller than its field.
        const int allowed = 2 * spacing + 4;
        for (qsizetype i = 1; i < rows.size(); ++i)
            if (const int gap = rows[i].first.top() - rows[i - 1].first.bottom() - 1; gap > allowed)
                bands << QStringLiteral("after %1: %2 px").arg(rows[i - 1].second).arg(gap);
        return bands;
    }

    CDataSources sources;
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    QString documents;
};

TEST_P(NewDataSourceDlgSizeTest, KeepsOneSizeWithThePathWholeAndTheRowsPacked)
{
    const QString font = GetParam() == 1.0 ? QStringLiteral("default") : QStringLiteral("large");
    ScaledFont scaled(GetParam());
    QStringList choices{ QString() }; // the DSN
    for (const char* driver : { "SQLite3", "PostgreSQL Unicode", "PostgreSQL ANSI" })
        if (CDriverManager::GetDrivers().contains(QLatin1String(driver)))
            choices << QString::fromLatin1(driver);
    ASSERT_TRUE(choices.contains(QStringLiteral("SQLite3")));
    choices << QStringLiteral("SQLite3"); // back from the servers' rows
    const QString path = QDir(documents).filePath(QStringLiteral("Lab gradings 2026.db"));

    CNewDataSourceDlg dialog;
    int runs = 0;
    const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog& shown) {
        ++runs;
        ShowActive(&shown);
        QApplication::processEvents();
        const QSize size = shown.size();
        for (const QString& choice : choices) {
            const QString name = choice.isEmpty() ? QStringLiteral("DSN") : choice;
            SCOPED_TRACE(name.toStdString());
            Choose(shown, choice);
            if (choice == QStringLiteral("SQLite3") && Control<QLineEdit>(&shown, "fileEdit")->text().isEmpty()) {
                prompter.files.push_back(path);
                Click(Control<QPushButton>(&shown, "newFileButton"));
                EXPECT_EQ(Control<QLineEdit>(&shown, "fileEdit")->text(), path);
                SaveShot(shown, QStringLiteral("newdatasource-sqlite-") + font);
            }
            EXPECT_EQ(Text(shown.size()), Text(size)) << "the dialog changed its size";
            EXPECT_EQ(BlankBands(shown), QStringList());
            EXPECT_EQ(CutTexts(shown), QStringList());
        }
        SaveShot(shown, QStringLiteral("newdatasource-last-") + font);
        return int(QDialog::Rejected);
    });
    CDialogRunner::Run(dialog);
    CDialogRunner::SetHandler(previous);
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Fonts, NewDataSourceDlgSizeTest, testing::Values(1.0, 1.5),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? "DefaultFont" : "LargerFont";
                         });

} // namespace
