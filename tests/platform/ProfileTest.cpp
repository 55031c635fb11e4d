/*
 * Checks that settings survive the way to the user's file and back: integers, texts and arrays of
 * maps, under awkward names too. A typical test writes through CProfile, calls ReloadFromDisk so
 * that the answers come from the file and not from memory, and then reads. The fixture deletes the
 * file before each test, so the tests do not depend on their order.
 */
#include "platform/CProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Qt keeps the parsed file in memory; a change of its size on disk makes
// the next access parse it again, so values are read as stored.
void ReloadFromDisk()
{
    // Flushing comes first, so that the values are in the file before its size is changed. The
    // added line is blank and holds no setting. A failed assertion here leaves this helper but not
    // the test that called it.
    CProfile::Flush();
    QFile file(CProfile::FilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
}

class ProfileTest : public testing::Test
{
protected:
    void SetUp() override { QFile::remove(CProfile::FilePath()); }
};

// Names the registry allows but QSettings would split, fold or escape.
const char* const kOddNames[] = {
    "sCurrency", "SCURRENCY", "a/b", "a", "back\\slash", "with space", "µ Ω €",
    "%25", "%", "50% off", "trailing/", "/leading", "General", "size", "",
};

TEST_F(ProfileTest, OddNamesRoundTripAsIntsAndTexts)
{
    // Numbers start again at 1 in each section and follow the order of kOddNames, so the reading
    // loop below can work them out again. Two names folded into one would share a value:
    // "sCurrency" must stay 1 while "SCURRENCY" is 2.
    for (const char* section : { "Settings", "Odd/Section µ", "General" }) {
        const QString s = QString::fromUtf8(section);
        int n = 0;
        for (const char* name : kOddNames) {
            CProfile::WriteInt(s, QString::fromUtf8(name), ++n);
            // The texts go to a section of their own. In the same section they would overwrite the
            // integers of the same names.
            CProfile::WriteString(s + QStringLiteral("Texts"), QString::fromUtf8(name),
                                  QStringLiteral("text %1 of %2").arg(n).arg(s));
        }
    }
    ReloadFromDisk();
    for (const char* section : { "Settings", "Odd/Section µ", "General" }) {
        const QString s = QString::fromUtf8(section);
        QStringList expectedKeys;
        int n = 0;
        for (const char* name : kOddNames) {
            const QString key = QString::fromUtf8(name);
            expectedKeys << key;
            ++n;
            EXPECT_EQ(CProfile::GetInt(s, key, -1), n) << section << " / " << name;
            // The text names its section, so a value that strayed from another section shows up.
            EXPECT_EQ(CProfile::GetString(s + QStringLiteral("Texts"), key),
                      QStringLiteral("text %1 of %2").arg(n).arg(s)) << name;
        }
        QStringList keys = CProfile::Keys(s);
        // Both lists are sorted because the order of the keys is not part of the check.
        keys.sort();
        expectedKeys.sort();
        EXPECT_EQ(keys, expectedKeys) << section;
    }
    // The separator in a name makes no group of its own.
    EXPECT_EQ(CProfile::Keys(QStringLiteral("Odd")), QStringList());
    // The key "a/b" stands beside the key "a" in Settings, and neither may turn "Settings/a" into
    // a section.
    EXPECT_EQ(CProfile::Keys(QStringLiteral("Settings/a")), QStringList());
}

TEST_F(ProfileTest, TextsKeepEveryCharacter)
{
    // Each text holds something that a settings file could take for its own syntax: separators,
    // quotes, backslashes, line breaks, outer spaces, a leading @ or a plain number.
    const QString texts[] = {
        QStringLiteral("DSN=Lab;UID=me;PWD=x;Trusted=Yes;"),
        QStringLiteral("DRIVER={SQLite3};Database=/home/u/kiv.db;"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("a,b,c"),
        QStringLiteral("@Variant(not one)"),
        QStringLiteral("\"quoted\" and \\back\\"),
        QStringLiteral("two\nlines\ttab"),
        QStringLiteral("€ µ ü 中"),
        QStringLiteral("42"),
        QString(),
    };
    for (int i = 0; i < int(std::size(texts)); ++i)
        CProfile::WriteString(QStringLiteral("DataSources"), QString::number(i), texts[i]);
    ReloadFromDisk();
    for (int i = 0; i < int(std::size(texts)); ++i) {
        // The default is a word that none of the texts equals, so the empty text at the end must
        // come back as stored and not as missing.
        EXPECT_EQ(CProfile::GetString(QStringLiteral("DataSources"), QString::number(i),
                                      QStringLiteral("absent")), texts[i]) << i;
    }
}

TEST_F(ProfileTest, IntegersAreStoredAsNumbers)
{
    CProfile::WriteInt(QStringLiteral("Settings"), QStringLiteral("RunCount"), -17);
    CProfile::WriteInt(QStringLiteral("Settings"), QStringLiteral("Big"), 2147483647);
    // The file is opened directly below, so pending values have to reach it first.
    CProfile::Flush();
    QFile file(CProfile::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The line breaks on both sides make this a match of the whole line, so quotes or a type mark
    // around the number would fail.
    EXPECT_TRUE(content.contains("\nRunCount=-17\n")) << content.constData();
    EXPECT_TRUE(content.contains("\nBig=2147483647\n")) << content.constData();
    ReloadFromDisk();
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("RunCount"), 0), -17);
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("Big"), 0), 2147483647);
}

TEST_F(ProfileTest, AbsentOrUnreadableValuesGiveTheDefault)
{
    const QString s = QStringLiteral("Settings");
    EXPECT_EQ(CProfile::GetInt(s, QStringLiteral("Metric"), 1), 1);
    EXPECT_EQ(CProfile::GetString(s, QStringLiteral("sCurrency"), QStringLiteral("€")),
              QStringLiteral("€"));
    EXPECT_EQ(CProfile::GetString(s, QStringLiteral("sCurrency")), QString());
    // Asked after the reads above, so it also shows that handing out a default does not store it.
    EXPECT_FALSE(CProfile::Contains(s, QStringLiteral("sCurrency")));
    EXPECT_TRUE(CProfile::Keys(s).isEmpty());
    EXPECT_TRUE(CProfile::GetArray(QStringLiteral("DataSources")).isEmpty());

    // A text where a number belongs, and case that does not match.
    CProfile::WriteString(s, QStringLiteral("Metric"), QStringLiteral("yes"));
    CProfile::WriteInt(s, QStringLiteral("ViewStyle"), 3);
    ReloadFromDisk();
    // "yes" is no number, so the default 1 comes back.
    EXPECT_EQ(CProfile::GetInt(s, QStringLiteral("Metric"), 1), 1);
    // The default 9 differs from the stored 3, which tells a missed name from a found one.
    EXPECT_EQ(CProfile::GetInt(s, QStringLiteral("viewstyle"), 9), 9);
    EXPECT_EQ(CProfile::GetInt(s, QStringLiteral("ViewStyle"), 9), 3);
}

TEST_F(ProfileTest, RemoveValueLeavesTheOthers)
{
    const QString s = QStringLiteral("SchemaChecks");
    // "Lab" is also the part before the slash in "Lab/North". If the slash made a group, removing
    // one name could touch the other.
    CProfile::WriteInt(s, QStringLiteral("Lab/North"), 0);
    CProfile::WriteInt(s, QStringLiteral("Lab"), 1);
    CProfile::WriteString(s, QStringLiteral(""), QStringLiteral("unnamed"));
    EXPECT_TRUE(CProfile::Contains(s, QStringLiteral("Lab/North")));
    CProfile::RemoveValue(s, QStringLiteral("Lab/North"));
    // Removing a name that is not there must change nothing.
    CProfile::RemoveValue(s, QStringLiteral("not there"));
    ReloadFromDisk();
    EXPECT_FALSE(CProfile::Contains(s, QStringLiteral("Lab/North")));
    EXPECT_TRUE(CProfile::Contains(s, QStringLiteral("Lab")));
    EXPECT_EQ(CProfile::GetString(s, QString()), QStringLiteral("unnamed"));
    QStringList keys = CProfile::Keys(s);
    keys.sort();
    // The empty name is a key like the others and sorts before "Lab".
    EXPECT_EQ(keys, QStringList({ QString(), QStringLiteral("Lab") }));
}

// Builds one array entry with the three fields that the array tests share.
QVariantMap Source(const QString& name, const QString& connect, bool local)
{
    return { { QStringLiteral("name"), name },
             { QStringLiteral("connect"), connect },
             { QStringLiteral("local"), local } };
}

TEST_F(ProfileTest, ArraysKeepOrderAndValues)
{
    // The names are in no alphabetical order, with "Zeta lab" first and "Alpha" last, so an array
    // that came back sorted would fail.
    const QList<QVariantMap> sources = {
        Source(QStringLiteral("Zeta lab"), QStringLiteral("DSN=Zeta;"), false),
        Source(QStringLiteral("Local"), QStringLiteral("DRIVER=SQLite3;Database=/x/kiv.db;"), true),
        Source(QStringLiteral("a/b \\ µ"), QStringLiteral("DSN=ab;UID=me;"), false),
        Source(QStringLiteral("Alpha"), QStringLiteral("DSN=Alpha;"), false),
    };
    CProfile::WriteArray(QStringLiteral("DataSources"), sources);
    ReloadFromDisk();
    const QList<QVariantMap> read = CProfile::GetArray(QStringLiteral("DataSources"));
    // Must stop the test on failure, since the loop indexes both lists by the size of the written
    // one.
    ASSERT_EQ(read.size(), sources.size());
    for (int i = 0; i < int(sources.size()); ++i) {
        // A map lists its keys in sorted order, so this checks that no field was lost or added,
        // however the file orders them.
        EXPECT_EQ(read[i].keys(), sources[i].keys()) << i;
        EXPECT_EQ(read[i].value(QStringLiteral("name")).toString(),
                  sources[i].value(QStringLiteral("name")).toString()) << i;
        EXPECT_EQ(read[i].value(QStringLiteral("connect")).toString(),
                  sources[i].value(QStringLiteral("connect")).toString()) << i;
        // Fields are compared after conversion, because a value read from an INI file can come
        // back as text.
        EXPECT_EQ(read[i].value(QStringLiteral("local")).toBool(),
                  sources[i].value(QStringLiteral("local")).toBool()) << i;
    }
}

TEST_F(ProfileTest, WritingAnArrayReplacesTheOldOne)
{
    QVariantMap first = Source(QStringLiteral("One"), QStringLiteral("DSN=One;"), false);
    // A field that the later entry lacks. If writing left old fields in place, it would show up in
    // the new first entry.
    first.insert(QStringLiteral("extra"), 5);
    CProfile::WriteArray(QStringLiteral("DataSources"),
                         { first, Source(QStringLiteral("Two"), QStringLiteral("DSN=Two;"), false),
                           Source(QStringLiteral("Three"), QStringLiteral("DSN=3;"), false) });
    // One entry replaces three, so the second and third must go as well as the extra field.
    CProfile::WriteArray(QStringLiteral("DataSources"),
                         { Source(QStringLiteral("New"), QStringLiteral("DSN=New;"), true) });
    ReloadFromDisk();
    const QList<QVariantMap> read = CProfile::GetArray(QStringLiteral("DataSources"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].value(QStringLiteral("name")).toString(), QStringLiteral("New"));
    EXPECT_FALSE(read[0].contains(QStringLiteral("extra")));

    // An empty list must clear the array and not leave the last entry standing.
    CProfile::WriteArray(QStringLiteral("DataSources"), {});
    ReloadFromDisk();
    EXPECT_TRUE(CProfile::GetArray(QStringLiteral("DataSources")).isEmpty());
}

TEST_F(ProfileTest, OnlyTheUsersOwnFileCounts)
{
    // An organisation-wide file beside the program's folder is not read:
    // its values would show through removed ones and into array entries.
    const QString shared = QFileInfo(CProfile::Folder()).absolutePath()
                           + QStringLiteral("/" KIV_ORGANIZATION ".ini");
    // Nothing has been written yet in this test, so the folders may not exist. Making the
    // program's folder also makes its parent, where the shared file goes.
    QDir().mkpath(CProfile::Folder());
    {
        QFile file(shared);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text follows the layout that QSettings uses for arrays: a size, then fields numbered
        // from 1. Its first entry has a field that the user's own entry lacks, and Metric is 0
        // where the check below expects the default 1.
        file.write("[DataSources]\nsize=2\n1\\name=Shared\n1\\extra=5\n2\\name=Other\n"
                   "[Settings]\nMetric=0\n");
    }
    CProfile::WriteArray(QStringLiteral("DataSources"),
                         { Source(QStringLiteral("Mine"), QStringLiteral("DSN=Mine;"), false) });
    ReloadFromDisk();
    const QList<QVariantMap> read = CProfile::GetArray(QStringLiteral("DataSources"));
    // Does not stop the test on failure, so the shared file is still removed at the end. For the
    // same reason the next check uses value(0), which gives an empty map when the list is empty.
    EXPECT_EQ(read.size(), 1);
    EXPECT_FALSE(read.value(0).contains(QStringLiteral("extra")));
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("Metric"), 1), 1);
    EXPECT_FALSE(CProfile::Contains(QStringLiteral("Settings"), QStringLiteral("Metric")));
    // The fixture deletes just the user's own file, so this one has to be removed here or it would
    // stay for later tests.
    QFile::remove(shared);
}

TEST_F(ProfileTest, FileLivesInTheUsersConfigFolder)
{
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(CProfile::FilePath(),
              config + QStringLiteral("/" KIV_ORGANIZATION "/KIV.ini"));
    EXPECT_EQ(CProfile::Folder(), config + QStringLiteral("/" KIV_ORGANIZATION));
    CProfile::WriteInt(QStringLiteral("Settings"), QStringLiteral("RunCount"), 1);
    // The fixture removed the file, so once this write is flushed, its existence proves that the
    // value went to the path checked above.
    CProfile::Flush();
    EXPECT_TRUE(QFile::exists(CProfile::FilePath()));
}

} // namespace
