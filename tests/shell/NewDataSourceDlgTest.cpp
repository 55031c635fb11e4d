/*
 * Drives the New Datasource dialog once per database driver, from the choice of a driver or DSN to
 * a connected source, and checks what reaches the connect string, the settings and the database.
 * Some tests own the dialog and pass its result to the list themselves; others start from the
 * tree, which runs the dialog through a handler that fills it in. Both ways share the same
 * helpers, which look for widgets in the fixture's dialog pointer, so that pointer must be set
 * before a helper is called. The scripted prompter stands in for the user's file choices and
 * answers and collects the messages shown.
 */
#include "shell/dialogs/CNewDataSourceDlg.h"

#include "platform/ui/CDialogRunner.h"
#include "shell/CItemListModel.h"
#include "shell/CLeftView.h"
#include "shell/CRightList.h"

#include "db/CConnectString.h"
#include "db/CDataSources.h"
#include "db/CDriverManager.h"
#include "platform/CProfile.h"
#include "platform/CSecret.h"
#include "model/CSample.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <QApplication>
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

// The characters ";", "{" and "}" have a meaning in an ODBC connect string, so this password
// survives only if it is quoted: in braces, with the closing brace inside it doubled, as
// {p;w}}d{x}.
const QString kPassword = QStringLiteral("p;w}d{x");

// The parameter is the driver under test. The base class provides db, the test's own database,
// which the tests also use to look at the stored data past the program's connection.
class NewDataSourceDlgTest : public DriverTest
{
protected:
    // The base goes first; the fixture's own list is then installed as the program's data sources,
    // so the tree and the samples work on the list the tests inspect.
    void SetUp() override
    {
        DriverTest::SetUp();
        SetDataSources(&list);
    }
    // The views are destroyed here, while the list is still installed; left to the fixture's
    // destructor, they would outlive that.
    void TearDown() override
    {
        tree.reset();
        rightList.reset();
        SetDataSources(nullptr);
    }

    // Finds a widget by its type and object name. A missing one is recorded as a failure but does
    // not stop the test, and null is returned.
    template <typename T>
    T* Child(const char* name) const
    {
        T* child = dialog->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // This member hides the free function of the same name, hence the qualified call.
    void Type(const char* name, const QString& text) const { kivtest::Type(Child<QLineEdit>(name), text); }
    // The driver under test, picked as a keyboard user does: its choice
    // clicked, then the arrow keys in the list from its top.
    void ChooseDriver() const
    {
        const QString driver = DriverName();
        kivtest::Click(Child<QRadioButton>("driverChoice"));
        QComboBox* combo = Child<QComboBox>("driverCombo");
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_Home);
        // The count bounds the key presses, so a driver missing from the list ends the loop and
        // fails the assertion below instead of looping forever.
        for (int i = 0; i < combo->count() && combo->currentText() != driver; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), driver);
        EXPECT_TRUE(Child<QRadioButton>("driverChoice")->isChecked());
    }
    // The names must match the driver list's entries exactly, since ChooseDriver compares them
    // with the combo's text.
    QString DriverName() const
    {
        switch (GetParam()) {
        case Driver::Pg:
            return QStringLiteral("PostgreSQL Unicode");
        case Driver::PgAnsi:
            return QStringLiteral("PostgreSQL ANSI");
        default:
            return QStringLiteral("SQLite3");
        }
    }
    // The server's fields typed in, the database the test's own.
    void TypeServer() const
    {
        // The variable holds a connect string for the server, from which the fields are taken by
        // key. The database name comes from db instead, so the source made and db's own connection
        // see the same data. The password is left to the caller.
        const QString server = qEnvironmentVariable("KIV_TEST_PG");
        Type("serverEdit", CConnectString::Find(server, QStringLiteral("SERVER")));
        Type("portEdit", CConnectString::Find(server, QStringLiteral("PORT")));
        Type("databaseEdit", CConnectString::Find(db->ConnectionString(), QStringLiteral("DATABASE")));
        Type("userEdit", CConnectString::Find(server, QStringLiteral("UID")));
    }
    // Found by its text. Null comes with a recorded failure, so callers test the pointer before
    // using it.
    QPushButton* OkButton() const
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "OK")
                return button;
        ADD_FAILURE() << "no OK button";
        return nullptr;
    }
    // The password with ";" and "}" reaches the driver whole, and the
    // settings hold only its token.
    void ExpectStoredAsToken()
    {
        // List positions start at 1, so the count is also the position of the source added last.
        const CDataSourceInfo& info = *list.GetInfo(list.GetCount());
        EXPECT_TRUE(info.GetConnectString().contains("PWD={p;w}}d{x};"));
        list.SaveToRegistry();
        // The file is read directly below, so pending settings have to be written out first.
        CProfile::Flush();
        QFile settings(CProfile::FilePath());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        // The part before the first brace is searched for, because quoting leaves it unchanged: it
        // would be found whether the password had been written plain or in braces.
        EXPECT_FALSE(QString::fromUtf8(settings.readAll()).contains(QStringLiteral("p;w")));
        const QString stored = CProfile::GetArray(QStringLiteral("DataSources")).last().value("connect").toString();
        EXPECT_TRUE(CSecret::IsProtected(CConnectString::Find(stored, QStringLiteral("PWD"))))
            << stored.toStdString();
        // Loading the settings back shows that the token still yields the original password, not
        // merely that the password was hidden.
        list.LoadFromRegistry();
        EXPECT_EQ(list.GetInfo(list.GetCount())->GetPWD(), kPassword);
    }
    bool OkEnabled() const { return OkButton() && OkButton()->isEnabled(); }
    // New Datasource from the tree, the dialog filled in for the driver
    // under test (SQLite's database in file) and OK pressed.
    bool NewFromTheTree(const QString& file)
    {
        // The handler is called with the dialog while NewDataSource is still running, and its
        // return value serves as the dialog's result. The previous handler is put back afterwards,
        // since this one refers to local variables.
        const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog& shown) {
            // The fixture's helpers look into the dialog shown, which the tree owns.
            dialog.reset(static_cast<CNewDataSourceDlg*>(&shown));
            ChooseDriver();
            if (GetParam() == Driver::Sqlite)
                Type("fileEdit", file);
            else
                TypeServer();
            Type("nameEdit", QStringLiteral("Site"));
            if (QPushButton* ok = OkButton())
                kivtest::Click(ok);
            // The pointer was only borrowed, and without the release the dialog would be destroyed
            // twice. A failed assertion in ChooseDriver returns from that helper alone, so this
            // line is still reached.
            dialog.release();
            return shown.result();
        });
        rightList = std::make_unique<CRightList>();
        tree = std::make_unique<CLeftView>();
        // The two views are linked in both directions before the tree is first filled and used.
        tree->SetRightList(rightList.get());
        rightList->SetLeftView(tree.get());
        tree->OnInitialUpdate();
        tree->show();
        const bool made = tree->NewDataSource();
        CDialogRunner::SetHandler(previous);
        return made;
    }

    // Files are handed out from its files queue and questions answered from answers; messages
    // keeps what the user was told, which the assertions print on failure.
    kivtest::ScriptedPrompter prompter;
    CDataSources list;
    // Owned by the fixture in tests that create it, but only lent to it inside NewFromTheTree.
    std::unique_ptr<CNewDataSourceDlg> dialog;
    std::unique_ptr<CRightList> rightList;
    std::unique_ptr<CLeftView> tree;
};

// The driver chosen decides which rows show: a file for SQLite, the server's fields otherwise. OK
// stays disabled until the source is described, and a name is suggested from the file or database,
// so "lab samples.db" gives "lab samples".
TEST_P(NewDataSourceDlgTest, ConnectsWithAPasswordStoredOnlyAsItsToken)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lab samples.db"));
    dialog = std::make_unique<CNewDataSourceDlg>();
    dialog->show();
    EXPECT_EQ(Child<QLineEdit>("passwordEdit")->echoMode(), QLineEdit::Password);
    ChooseDriver();
    if (GetParam() == Driver::Sqlite) {
        EXPECT_TRUE(Child<QLineEdit>("fileEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(Child<QLineEdit>("serverEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(Child<QLineEdit>("passwordEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(OkEnabled());
        prompter.files.push_back(file);
        QTest::mouseClick(Child<QPushButton>("newFileButton"), Qt::LeftButton);
        EXPECT_EQ(Child<QLineEdit>("fileEdit")->text(), file);
        EXPECT_EQ(Child<QLineEdit>("nameEdit")->text(), "lab samples");
    } else {
        EXPECT_FALSE(Child<QLineEdit>("fileEdit")->isVisibleTo(dialog.get()));
        EXPECT_FALSE(OkEnabled());
        TypeServer();
        EXPECT_TRUE(Child<QLineEdit>("nameEdit")->text().startsWith("kivtest_"));
        Type("passwordEdit", kPassword);
    }
    // A name with a separator and quotes must come through unchanged, although both are special
    // characters in connect strings or settings.
    Type("nameEdit", QStringLiteral("Lab; \"2\""));
    EXPECT_TRUE(OkEnabled());

    const CDataSourceInfo info = dialog->GetDataSourceInfo();
    EXPECT_EQ(info.GetName(), "Lab; \"2\"");
    // Zero means that the source was not added; any other value is its number in the list.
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

// Return on "New..." or "Open..." with the focus chooses a file, even with
// OK enabled, the default button that Return in a field presses.
TEST_P(NewDataSourceDlgTest, ReturnOnAFileButtonChoosesAFile)
{
    if (GetParam() != Driver::Sqlite)
        GTEST_SKIP() << "only a file driver has file buttons";
    QTemporaryDir folder;
    dialog = std::make_unique<CNewDataSourceDlg>();
    // Keyboard focus needs an active window, so a plain show() would not do here.
    kivtest::ShowActive(dialog.get());
    ChooseDriver();
    Type("fileEdit", folder.filePath(QStringLiteral("typed.db")));
    Type("nameEdit", QStringLiteral("Typed"));
    ASSERT_TRUE(OkEnabled());
    ASSERT_TRUE(OkButton()->isDefault());
    // The rows follow the tab order: Tab goes from the file field to the first button, and from
    // there to the second.
    const struct
    {
        const char* button;
        const char* from; // Tab leaves it for the button
        const char* file;
    } presses[] = {
        { "newFileButton", "fileEdit", "new.db" },
        { "openFileButton", "newFileButton", "opened.db" },
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        Child<QWidget>(press.from)->setFocus(Qt::TabFocusReason);
        kivtest::KeyStrokeLanded(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Child<QPushButton>(press.button));
        const QString file = folder.filePath(QString::fromLatin1(press.file));
        prompter.files.push_back(file);
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Return pressed OK";
        EXPECT_EQ(Child<QLineEdit>("fileEdit")->text(), file);
        // A file still queued means the button never asked for one. The queue is then emptied, so
        // a leftover is not handed to the next button's pass.
        EXPECT_TRUE(prompter.files.empty()) << "no file was asked for";
        prompter.files.clear();
    }
}

TEST_P(NewDataSourceDlgTest, OffersTheUsersDsns)
{
    if (GetParam() != Driver::Sqlite)
        GTEST_SKIP() << "one driver is enough for the driver manager's list";
    QTemporaryDir folder;
    // The driver manager finds the user's DSNs by the account, not by HOME.
    QFile ini(folder.filePath(QStringLiteral("odbc.ini")));
    // Set before the dialog is created, so that the driver manager reads this file when the DSNs
    // are listed.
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
    // Picking a DSN in the list also selects its radio button and suggests the DSN as the source's
    // name.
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
    // The environment belongs to the whole process, so later tests would otherwise look for a file
    // in a deleted folder.
    qunsetenv("ODBCINI");
}

// New Datasource from the tree, the dialog filled in and OK pressed: the
// source gets its node, is connected with the schema made and its branch
// open, and keeps a sample whose name holds "µm", "€" and a Cyrillic word
// as typed (the bytes the server holds, read by another connection) and
// lists it.
TEST_P(NewDataSourceDlgTest, TheTreeAddsConnectsMakesTheSchemaAndUsesTheSource)
{
    QTemporaryDir folder;
    EXPECT_TRUE(NewFromTheTree(folder.filePath(QStringLiteral("new.db")))) << prompter.messages.join('\n').toStdString();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.IsConnected(1));
    QStandardItem* node = tree->FindNode(1, 0, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(), "Site");
    EXPECT_TRUE(tree->isExpanded(node->index()));
    CDBVariant tables;
    ASSERT_TRUE(list.RunScalar(1, kivtest::IsPg(GetParam())
                                      ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                       "WHERE table_schema = 'public'")
                                      : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
                               &tables));
    // The query does not filter by the program's prefix, so a table added to the schema changes
    // this number.
    EXPECT_EQ(tables.ToInt(), 33);

    const QString name = QStringLiteral("Sand 75µm 12 € щебень");
    CSample sample(1, 0, true);
    sample.SetName(name);
    sample.SetGrossMass(1000.0);
    ASSERT_TRUE(sample.Save()) << prompter.messages.join('\n').toStdString();
    const QString stored = QStringLiteral("SELECT %1 FROM kiv_samples WHERE samples_id = %2")
                               .arg(kivtest::IsPg(GetParam()) ? QStringLiteral("encode(convert_to(sample_name, 'UTF8'), 'hex')")
                                                              : QStringLiteral("lower(hex(sample_name))"))
                               .arg(sample.GetId());
    // Comparing hex of the UTF-8 bytes, for example e282ac for "€", keeps a driver's text
    // conversion from hiding a wrong one on the way in. For SQLite the source is new.db, which is
    // not db's file, so the comparison is made for the servers only.
    if (kivtest::IsPg(GetParam())) {
        EXPECT_EQ(db->Scalar(stored), QString::fromLatin1(name.toUtf8().toHex()));
    }
    // A new object has to fetch the name from the database, not from the sample just saved.
    CSample read(1, sample.GetId(), false);
    ASSERT_TRUE(read.LoadHeader());
    EXPECT_EQ(read.GetName(), name);
    rightList->FillList(1, KindSample, 0);
    QStringList names;
    for (int row = 0; row < rightList->Model().rowCount(); ++row)
        names << rightList->Model().index(row, 0).data().toString();
    EXPECT_TRUE(names.contains(name)) << names.join(u'|').toStdString();
}

// New Datasource on a database where one of the system's tables cannot be
// made (another object holds its name), the user answering No to going on:
// the user is told what failed (the driver's text, then that the schema was
// not made), and neither the list, the tree, the settings nor the database
// keeps anything of the source; the database's own objects stay.
TEST_P(NewDataSourceDlgTest, ASchemaThatCannotBeMadeLeavesNoSourceAndSaysWhatFailed)
{
    // The blocking object differs by database: in PostgreSQL a table also creates a type of its
    // own name, so an existing type is in the way; in SQLite tables and indexes share one set of
    // names.
    const bool pg = kivtest::IsPg(GetParam());
    if (pg) {
        ASSERT_TRUE(db->Exec(QStringLiteral("CREATE TYPE kiv_mixes AS (a integer)")));
    } else {
        ASSERT_TRUE(db->Exec(QStringLiteral("CREATE TABLE lab_notes (a INTEGER)")));
        ASSERT_TRUE(db->Exec(QStringLiteral("CREATE INDEX kiv_mixes ON lab_notes (a)")));
    }
    prompter.answers = { CPrompter::IDNO };
    // The argument matters for SQLite only, where it is db's own file. For a server, TypeServer
    // enters the database itself, so both cases meet the object made above.
    EXPECT_FALSE(NewFromTheTree(CConnectString::Find(db->ConnectionString(), QStringLiteral("Database"))));

    ASSERT_EQ(prompter.messages.size(), 2) << prompter.messages.join('\n').toStdString();
    EXPECT_TRUE(prompter.messages[0].startsWith("There was an error while creating the schema: "));
    EXPECT_TRUE(prompter.messages[0].contains("kiv_mixes")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[1].startsWith("Schema creation failed.")) << prompter.messages[1].toStdString();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(tree->FindNode(1, 0, 0), nullptr);
    // Reading the settings again shows that the source was not left there to return at the next
    // start.
    list.LoadFromRegistry();
    EXPECT_EQ(list.GetCount(), 0);
    // The object made above is not counted, being a type or an index and not a table, and
    // lab_notes lacks the prefix. Zero therefore means that no table of a half-made schema
    // remains.
    const QString ownTables = pg ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                  "table_schema = 'public' AND table_name LIKE 'kiv%'")
                                 : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                                  "name LIKE 'kiv%'");
    EXPECT_EQ(db->Scalar(ownTables), "0");
    // The SQLite query has no filter on the kind of object, so it finds the index.
    EXPECT_EQ(db->Scalar(pg ? QStringLiteral("SELECT COUNT(*) FROM pg_type WHERE typname = 'kiv_mixes'")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'kiv_mixes'")),
              "1");
}

// A new source is offered psqlODBC's Unicode build first: it takes the
// program's texts as they are.
TEST_P(NewDataSourceDlgTest, OffersTheUnicodePostgreSQLDriverFirst)
{
    // Run under the SQLite parameter although it concerns PostgreSQL: listing drivers needs the
    // driver installed but no server.
    if (GetParam() != Driver::Sqlite)
        GTEST_SKIP() << "one driver is enough for the driver manager's list";
    if (!CDriverManager::GetDrivers().contains(QStringLiteral("PostgreSQL Unicode")))
        GTEST_SKIP() << "psqlODBC's Unicode build is not installed";
    dialog = std::make_unique<CNewDataSourceDlg>();
    kivtest::Click(Child<QRadioButton>("driverChoice"));
    // Nothing was picked in the list, so this is the driver the dialog itself preselects.
    EXPECT_EQ(Child<QComboBox>("driverCombo")->currentText(), "PostgreSQL Unicode");
    EXPECT_TRUE(Child<QLineEdit>("serverEdit")->isVisibleTo(dialog.get()));
}

// Each test is run for the drivers EveryDriver returns; those that need only one skip the rest.
INSTANTIATE_TEST_SUITE_P(Drivers, NewDataSourceDlgTest, testing::ValuesIn(kivtest::EveryDriver()),
                         kivtest::DriverParamName);

} // namespace
