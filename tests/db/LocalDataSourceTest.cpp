#include "db/CDataSources.h"
#include "db/CLocalDataSource.h"
#include "platform/CProfile.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("DataSources");

class LocalDataSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CProfile::WriteArray(kSection, {});
        QFile::remove(CLocalDataSource::DatabasePath());
    }

    void StoreLocal(const QString& connect)
    {
        CProfile::WriteArray(kSection, { { { QStringLiteral("name"), QStringLiteral("Local") },
                                           { QStringLiteral("connect"), connect },
                                           { QStringLiteral("local"), true } } });
    }

    kivtest::ScriptedPrompter prompter;
    CDataSources list;
};

TEST_F(LocalDataSourceTest, FirstStartGivesOneLocalSourceWhoseDatabaseOpens)
{
    const QString path = CLocalDataSource::DatabasePath();
    EXPECT_TRUE(path.endsWith(QLatin1String("/kiv.db")));
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetLocalIndex(), 1);
    const CDataSourceInfo* info = list.GetInfo(1);
    EXPECT_EQ(info->GetName(), QStringLiteral("Local"));
    EXPECT_EQ(info->GetDriver(), QStringLiteral("SQLite3"));
    EXPECT_EQ(info->GetConnectAttribute(QStringLiteral("Database")), path);
    EXPECT_EQ(info->GetConnectString(),
              QStringLiteral("DRIVER=SQLite3;Database=%1;FKSupport=1;").arg(path));
    EXPECT_FALSE(list.IsConnected(1)); // nothing is opened at start-up

    ASSERT_TRUE(list.Connect(1)) << prompter.messages.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)); // the driver made the file
    EXPECT_TRUE(list.ExecuteSQL(1, QStringLiteral("CREATE TABLE probe (a INTEGER)")));

    list.SaveToRegistry();
    const QList<QVariantMap> stored = CProfile::GetArray(kSection);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value(QStringLiteral("name")).toString(), QStringLiteral("Local"));
    EXPECT_TRUE(stored[0].value(QStringLiteral("local")).toBool());

    // The next start finds the entry and leaves it as it is.
    CDataSources next;
    const QString saved = stored[0].value(QStringLiteral("connect")).toString();
    EXPECT_TRUE(CLocalDataSource::Verify(next));
    ASSERT_EQ(next.GetCount(), 1);
    EXPECT_EQ(next.GetInfo(1)->GetConnectString(), saved);
}

// A data folder named in letters outside Latin-1 holds the database the
// driver opens, under its own name and no other.
TEST_F(LocalDataSourceTest, DataFolderOutsideLatin1OpensExactlyItsDatabase)
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Щебень 田"));
    qputenv("XDG_DATA_HOME", folder.toUtf8());
    const QString path = CLocalDataSource::DatabasePath();
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    EXPECT_TRUE(path.startsWith(folder));
    ASSERT_TRUE(list.Connect(1)) << prompter.messages.join(u'\n').toStdString();
    EXPECT_TRUE(list.ExecuteSQL(1, QStringLiteral("CREATE TABLE probe (a INTEGER)")));
    list.Disconnect(1);
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{ "kiv.db" });
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{ QStringLiteral("Щебень 田") });
}

TEST_F(LocalDataSourceTest, EntryWhoseFileIsGoneIsPointedAtTheFileHere)
{
    StoreLocal(QStringLiteral("DRIVER=SQLite3;Database=/no/such/folder/kiv.db;FKSupport=1;"));
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    ASSERT_EQ(list.GetCount(), 1);
    const CDataSourceInfo* info = list.GetInfo(1);
    EXPECT_EQ(info->GetConnectAttribute(QStringLiteral("Database")), CLocalDataSource::DatabasePath());
    EXPECT_EQ(info->GetConnectAttribute(QStringLiteral("FKSupport")), QStringLiteral("1"));
    EXPECT_TRUE(list.Connect(1)) << prompter.messages.join(u'\n').toStdString();
}

TEST_F(LocalDataSourceTest, EntryWithoutDatabaseIsPointedAtTheFileHere)
{
    StoreLocal(QStringLiteral("DRIVER=SQLite3;FKSupport=1;"));
    CLocalDataSource::Verify(list);
    EXPECT_EQ(list.GetInfo(1)->GetConnectAttribute(QStringLiteral("Database")),
              CLocalDataSource::DatabasePath());
}

TEST_F(LocalDataSourceTest, EntryNamingAnotherExistingFileKeepsIt)
{
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("mine.db"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString connect = QStringLiteral("DRIVER=SQLite3;Database=%1;FKSupport=1;").arg(other);
    StoreLocal(connect);
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    EXPECT_EQ(list.GetInfo(1)->GetConnectString(), connect);
}

TEST_F(LocalDataSourceTest, EmptyEntryIsFilledIn)
{
    StoreLocal(QString());
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    ASSERT_EQ(list.GetCount(), 1);
    const CDataSourceInfo* info = list.GetInfo(1);
    EXPECT_EQ(info->GetDriver(), QStringLiteral("SQLite3"));
    EXPECT_EQ(info->GetConnectAttribute(QStringLiteral("Database")), CLocalDataSource::DatabasePath());
    EXPECT_EQ(info->GetConnectAttribute(QStringLiteral("FKSupport")), QStringLiteral("1"));
    EXPECT_TRUE(list.Connect(1)) << prompter.messages.join(u'\n').toStdString();
}

TEST_F(LocalDataSourceTest, EntryOfAnotherDriverIsLeftAlone)
{
    const QString connect = QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=lab;DATABASE=kiv;");
    StoreLocal(connect);
    EXPECT_TRUE(CLocalDataSource::Verify(list));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetInfo(1)->GetConnectString(), connect);
}

TEST_F(LocalDataSourceTest, OtherSourcesAreLoadedBesideTheLocalOne)
{
    CProfile::WriteArray(kSection, { { { QStringLiteral("name"), QStringLiteral("Lab") },
                                       { QStringLiteral("connect"), QStringLiteral("DSN=Lab;") },
                                       { QStringLiteral("local"), false } } });
    CLocalDataSource::Verify(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetName(1), QStringLiteral("Lab"));
    EXPECT_EQ(list.GetName(2), QStringLiteral("Local"));
    EXPECT_EQ(list.GetLocalIndex(), 2);
}

} // namespace
