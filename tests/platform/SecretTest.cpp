#include "platform/CProfile.h"
#include "platform/CSecret.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString KeyFile()
{
    return CProfile::Folder() + QStringLiteral("/secret.key");
}

void WriteKeyFile(const QByteArray& bytes)
{
    QDir().mkpath(CProfile::Folder());
    QFile file(KeyFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadKeyFile()
{
    QFile file(KeyFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every test starts without a key, as on a new machine.
class SecretTest : public testing::Test
{
protected:
    void SetUp() override { QFile::remove(KeyFile()); }
};

TEST_F(SecretTest, RoundTripsAnyPassword)
{
    const QString passwords[] = {
        QStringLiteral("secret"),
        QString(),
        QStringLiteral("p;w=d{x}y"),
        QStringLiteral("Grüße µ € 中 😀"),
        QString(1000, QLatin1Char('x')),
        QStringLiteral("kivpwd1:looks marked"),
    };
    for (const QString& clear : passwords) {
        const QString token = CSecret::Protect(clear);
        EXPECT_TRUE(CSecret::IsProtected(token)) << token.toStdString();
        EXPECT_EQ(CSecret::Unprotect(token), std::optional<QString>(clear));
    }
}

TEST_F(SecretTest, TokenFitsInAConnectionString)
{
    // Marked, then base64url without padding: nothing the connection-string
    // grammar or the settings file would take apart.
    static const QRegularExpression form(QStringLiteral("^kivpwd1:[A-Za-z0-9_-]+$"));
    for (const QString& clear : { QStringLiteral("a"), QStringLiteral("ab;c=d{e}"),
                                  QString(37, QLatin1Char('=')) }) {
        const QString token = CSecret::Protect(clear);
        EXPECT_TRUE(form.match(token).hasMatch()) << token.toStdString();
        for (const char* bad : { ";", "=", "{", "}" })
            EXPECT_FALSE(token.contains(QLatin1String(bad))) << token.toStdString();
    }
}

TEST_F(SecretTest, SameTextGivesDifferentTokens)
{
    EXPECT_NE(CSecret::Protect(QStringLiteral("pw")), CSecret::Protect(QStringLiteral("pw")));
}

TEST_F(SecretTest, ClearTextIsNotMarked)
{
    EXPECT_FALSE(CSecret::IsProtected(QStringLiteral("secret")));
    EXPECT_FALSE(CSecret::IsProtected(QString()));
    EXPECT_FALSE(CSecret::IsProtected(QStringLiteral("KIVPWD1:abc")));
    EXPECT_EQ(CSecret::Unprotect(QStringLiteral("secret")), std::nullopt);
}

TEST_F(SecretTest, SettingsFileNeverHoldsTheClearPassword)
{
    const QString password = QStringLiteral("Sieve-Pässwort-4711");
    CProfile::WriteString(QStringLiteral("DataSources"), QStringLiteral("Lab"),
                          QStringLiteral("DSN=Lab;UID=me;PWD=%1;").arg(CSecret::Protect(password)));
    CProfile::Flush();
    QFile file(CProfile::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("PWD=kivpwd1:")) << content.constData();
    EXPECT_FALSE(content.contains(password.toUtf8()));
    EXPECT_FALSE(content.contains("4711"));
    EXPECT_FALSE(ReadKeyFile().contains(password.toUtf8()));
}

TEST_F(SecretTest, TokenOfAnotherKeyReadsAsNothing)
{
    const QString token = CSecret::Protect(QStringLiteral("mine"));
    const QByteArray mine = ReadKeyFile();
    ASSERT_EQ(mine.size(), 32);
    QByteArray other = mine;
    other[0] = char(other[0] ^ 1);
    WriteKeyFile(other);
    EXPECT_EQ(CSecret::Unprotect(token), std::nullopt);
    WriteKeyFile(mine);
    EXPECT_EQ(CSecret::Unprotect(token), std::optional<QString>(QStringLiteral("mine")));
}

TEST_F(SecretTest, WithoutAKeyNothingIsReadAndNoKeyIsMade)
{
    const QString token = CSecret::Protect(QStringLiteral("gone"));
    QFile::remove(KeyFile());
    EXPECT_EQ(CSecret::Unprotect(token), std::nullopt);
    EXPECT_FALSE(QFile::exists(KeyFile()));
    // A new key comes with the next protection; the old token stays unreadable.
    const QString fresh = CSecret::Protect(QStringLiteral("new"));
    EXPECT_EQ(CSecret::Unprotect(token), std::nullopt);
    EXPECT_EQ(CSecret::Unprotect(fresh), std::optional<QString>(QStringLiteral("new")));
}

TEST_F(SecretTest, DamagedTokenReadsAsNothing)
{
    const QString token = CSecret::Protect(QStringLiteral("intact password"));
    ASSERT_EQ(CSecret::Unprotect(token), std::optional<QString>(QStringLiteral("intact password")));
    const qsizetype middle = token.size() / 2;
    QString flipped = token;
    flipped[middle] = flipped[middle] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString damaged[] = {
        flipped,
        token.left(token.size() - 4),
        token.left(8 + 20),
        token + QStringLiteral("AAAA"),
        QString(token).insert(middle, QLatin1Char('!')),
        QString(token).insert(middle, QLatin1Char('=')),
        QStringLiteral("kivpwd1:"),
        QStringLiteral("kivpwd1:%%%%"),
    };
    for (const QString& bad : damaged)
        EXPECT_EQ(CSecret::Unprotect(bad), std::nullopt) << bad.toStdString();
}

TEST_F(SecretTest, DamagedKeyFileProtectsNothing)
{
    WriteKeyFile("short");
    EXPECT_EQ(CSecret::Protect(QStringLiteral("pw")), QString());
    EXPECT_EQ(ReadKeyFile(), QByteArray("short"));
    WriteKeyFile(QByteArray(33, 'k'));
    EXPECT_EQ(CSecret::Protect(QStringLiteral("pw")), QString());
}

TEST_F(SecretTest, KeyFileIsPrivateWhateverTheUmask)
{
    const mode_t saved = ::umask(0);
    const QString token = CSecret::Protect(QStringLiteral("pw"));
    ::umask(saved);
    ASSERT_FALSE(token.isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadKeyFile().size(), 32);
    // The temporary file it was written to is gone.
    EXPECT_EQ(QDir(CProfile::Folder()).entryList({ QStringLiteral("secret.key*") }, QDir::Files),
              QStringList({ QStringLiteral("secret.key") }));
}

} // namespace
