#include "shell/CNewDataSourceDlg.h"

#include "platform/ui/CDialogRunner.h"
#include "shell/CLeftView.h"
#include "shell/CRightList.h"

#include "db/CConnectString.h"
#include "db/CDataSources.h"
#include "platform/CProfile.h"
#include "platform/CSecret.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

using kivtest::Driver;
using kivtest::DriverTest;

const QString kPassword = QStringLiteral("p;w}d{x");

class NewDataSourceDlgTest : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        SetDataSources(&list);
    }
    void TearDown() override { SetDataSources(nullptr); }

    template <typename T>
    T* Child(const char* name) const
    {
        T* child = dialog->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Type(const char* name, const QString& text) const
    {
        QLineEdit* edit = Child<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void ChooseDriver(const QString& driver) const
    {
        QComboBox* combo = Child<QComboBox>("driverCombo");
        const int i = combo->findData(driver);
        ASSERT_GE(i, 0) << driver.toStdString();
        combo->setCurrentIndex(i);
        EXPECT_TRUE(Child<QRadioButton>("driverChoice")->isChecked());
    }
    // The password with ";" and "}" reaches the driver whole, and the
    // settings hold only its token.
    void ExpectStoredAsToken()
    {
        const CDataSourceInfo& info = *list.GetInfo(list.GetCount());
        EXPECT_TRUE(info.GetConnectString().contains("PWD={p;w}}d{x};"));
        list.SaveToRegistry();
        CProfile::Flush();
        QFile settings(CProfile::FilePath());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QString::fromUtf8(settings.readAll()).contains(QStringLiteral("p;w")));
        const QString stored = CProfile::GetArray(QStringLiteral("DataSources")).last().value("connect").toString();
        EXPECT_TRUE(CSecret::IsProtected(CConnectString::Find(stored, QStringLiteral("PWD"))))
            << stored.toStdString();
        list.LoadFromRegistry();
        EXPECT_EQ(list.GetInfo(list.GetCount())->GetPWD(), kPassword);
    }
    bool OkEnabled() const
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "OK")
                return button->isEnabled();
        return false;
    }

    kivtest::ScriptedPrompter prompter;
    CDataSources list;
    std::unique_ptr<CNewDataSourceDlg> dialog;
};

TEST_P(NewDataSourceDlgTest, ConnectsWithAPasswordStoredOnlyAsItsToken)
{
    const QString target = db->ConnectionString();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lab samples.db"));
    dialog = std::make_unique<CNewDataSourceDlg>();
    dialog->show();
    EXPECT_EQ(Child<QLineEdit>("passwordEdit")->echoMode(), QLineEdit::Password);
    if (GetParam() == Driver::Sqlite) {
        ChooseDriver(QStringLiteral("SQLite3"));
        EXPECT_TRUE(Child<QLineEdit>("fileEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(Child<QLineEdit>("serverEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(Child<QLineEdit>("passwordEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(OkEnabled());
        prompter.files.push_back(file);
        QTest::mouseClick(Child<QPushButton>("newFileButton"), Qt::LeftButton);
        EXPECT_EQ(Child<QLineEdit>("fileEdit")->text(), file);
        EXPECT_EQ(Child<QLineEdit>("nameEdit")->text(), "lab samples");
    } else {
        ChooseDriver(QStringLiteral("PostgreSQL Unicode"));
        EXPECT_FALSE(Child<QLineEdit>("fileEdit")->isVisibleTo(dialog.get()));
        const QString server = qEnvironmentVariable("KIV_TEST_PG");
        Type("serverEdit", CConnectString::Find(server, QStringLiteral("SERVER")));
        Type("portEdit", CConnectString::Find(server, QStringLiteral("PORT")));
        EXPECT_FALSE(OkEnabled());
        Type("databaseEdit", CConnectString::Find(target, QStringLiteral("DATABASE")));
        Type("userEdit", CConnectString::Find(server, QStringLiteral("UID")));
        EXPECT_TRUE(Child<QLineEdit>("nameEdit")->text().startsWith("kivtest_"));
    }
    if (GetParam() == Driver::Pg)
        Type("passwordEdit", kPassword);
    Type("nameEdit", QStringLiteral("Lab; \"2\""));
    EXPECT_TRUE(OkEnabled());

    const CDataSourceInfo info = dialog->GetDataSourceInfo();
    EXPECT_EQ(info.GetName(), "Lab; \"2\"");
    const uint8_t ds = list.AddAndConnect(info);
    ASSERT_NE(ds, 0) << prompter.messages.join('\n').toStdString();
    EXPECT_TRUE(list.IsConnected(ds));
    if (GetParam() == Driver::Sqlite) {
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(info.GetPWD(), "");
    } else {
        ExpectStoredAsToken();
    }
}

TEST_P(NewDataSourceDlgTest, OffersTheUsersDsns)
{
    if (GetParam() != Driver::Sqlite)
        GTEST_SKIP() << "one driver is enough for the driver manager's list";
    QTemporaryDir folder;
    // The driver manager finds the user's DSNs by the account, not by HOME.
    QFile ini(folder.filePath(QStringLiteral("odbc.ini")));
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[KivTestDsn]\nDriver=SQLite3\nDatabase=%1\nFKSupport=1\n")
                  .arg(folder.filePath("dsn.db"))
                  .toUtf8());
    ini.close();
    dialog = std::make_unique<CNewDataSourceDlg>();
    QComboBox* dsns = Child<QComboBox>("dsnCombo");
    const int i = dsns->findData(QStringLiteral("KivTestDsn"));
    ASSERT_GE(i, 0);
    dsns->setCurrentIndex(i);
    EXPECT_TRUE(Child<QRadioButton>("dsnChoice")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("nameEdit")->text(), "KivTestDsn");
    Type("userEdit", QStringLiteral("lab"));
    Type("passwordEdit", kPassword);
    const CDataSourceInfo info = dialog->GetDataSourceInfo();
    EXPECT_EQ(info.GetDSN(), "KivTestDsn");
    EXPECT_EQ(info.GetUID(), "lab");
    const uint8_t ds = list.AddAndConnect(info);
    EXPECT_NE(ds, 0) << prompter.messages.join('\n').toStdString();
    ExpectStoredAsToken();
    qunsetenv("ODBCINI");
}

// New Datasource from the tree: the source gets its node, is connected with
// the schema made, and its branch is open.
TEST_P(NewDataSourceDlgTest, TheTreeAddsConnectsAndMakesTheSchema)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("new.db"));
    const QString server = qEnvironmentVariable("KIV_TEST_PG");
    const QString target = db->ConnectionString();
    const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog& shown) {
        // The fixture's helpers look into the dialog shown, which the tree owns.
        dialog.reset(static_cast<CNewDataSourceDlg*>(&shown));
        if (GetParam() == Driver::Sqlite) {
            ChooseDriver(QStringLiteral("SQLite3"));
            Type("fileEdit", file);
        } else {
            ChooseDriver(QStringLiteral("PostgreSQL Unicode"));
            Type("serverEdit", CConnectString::Find(server, QStringLiteral("SERVER")));
            Type("portEdit", CConnectString::Find(server, QStringLiteral("PORT")));
            Type("databaseEdit", CConnectString::Find(target, QStringLiteral("DATABASE")));
            Type("userEdit", CConnectString::Find(server, QStringLiteral("UID")));
        }
        Type("nameEdit", QStringLiteral("Site"));
        const bool ok = OkEnabled();
        dialog.release();
        return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    CRightList rightList;
    CLeftView tree;
    tree.SetRightList(&rightList);
    rightList.SetLeftView(&tree);
    tree.OnInitialUpdate();
    tree.show();
    EXPECT_TRUE(tree.NewDataSource()) << prompter.messages.join('\n').toStdString();
    CDialogRunner::SetHandler(previous);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.IsConnected(1));
    QStandardItem* node = tree.FindNode(1, 0, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(), "Site");
    EXPECT_TRUE(tree.isExpanded(node->index()));
    CDBVariant tables;
    ASSERT_TRUE(list.RunScalar(1, GetParam() == Driver::Pg
                                      ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                       "WHERE table_schema = 'public'")
                                      : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
                               &tables));
    EXPECT_EQ(tables.ToInt(), 33);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NewDataSourceDlgTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
