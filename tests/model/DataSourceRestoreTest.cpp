// Backup and restore of a populated source between drivers, the upgrade of a
// source of the 2.0.0 form, and item files of the real item classes.
#include "model/CDataSourceBackup.h"

#include "db/CKivSchema.h"
#include "db/CODBCDatabase.h"
#include "db/CSchemaDefn.h"
#include "db/CTableDefn.h"
#include "model/CDSDoc.h"
#include "model/CItemDocument.h"
#include "model/CItemArray.h"
#include "model/CItemFactory.h"
#include "model/CItemGroup.h"
#include "model/CRestoreRows.h"
#include "platform/CArchiveException.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/model/VariedContent.h"
#include "tests/support/SchemaRows.h"

#include <QFile>
#include <QThread>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

// A real in one spelling whichever driver wrote it ("1.0" and "1");
// integers as they are.
QString Normalised(const QString& cell)
{
    bool number = false;
    cell.toLongLong(&number);
    if (number)
        return cell;
    const double value = cell.toDouble(&number);
    return number ? QString::number(value, 'g', 7) : cell;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

std::map<std::string, std::string> Rows(const TempDatabase& database)
{
    return kivtest::SchemaRows(database, Normalised);
}

class DataSourceRestoreTest : public kivtest::KivDatabaseTest
{
protected:
    void SetUp() override
    {
        KivDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* sql : kivtest::kVariedContent)
            ASSERT_TRUE(db->Exec(QString::fromUtf8(sql)));
    }

    // A fresh database as another source, without any table; of the other
    // driver when its server is there.
    uint8_t AddEmptySource()
    {
        otherDb = std::make_unique<TempDatabase>(IsPg() ? Driver::Sqlite : Driver::Pg);
        if (!otherDb->Available())
            otherDb = std::make_unique<TempDatabase>(Driver::Sqlite);
        EXPECT_TRUE(otherDb->Available()) << otherDb->SkipReason().toStdString();
        return sources.Add(QStringLiteral("Other"), otherDb->ConnectionString(), false);
    }

    // Backup of from, then restore into to; false unless both succeed.
    bool Transfer(uint8_t from, uint8_t to, const QString& name)
    {
        QString path = dir.filePath(name);
        if (!CDataSourceBackup::BackupToFile(from, path))
            return false;
        prompter.answers = { CPrompter::IDYES };
        return CDataSourceBackup::RestoreFromFile(to, path);
    }

    void TearDown() override
    {
        // The connections end before the databases they lead to go away.
        for (uint8_t n = 1; n <= sources.GetCount(); ++n)
            sources.Disconnect(n);
        otherDb.reset();
        KivDatabaseTest::TearDown();
    }

    QTemporaryDir dir;
    std::unique_ptr<TempDatabase> otherDb;
};

TEST_P(DataSourceRestoreTest, RestoreIntoAnEmptySourceOfTheOtherDriverAndBackKeepsEveryRow)
{
    const auto before = Rows(*db);
    const uint8_t other = AddEmptySource();
    ASSERT_TRUE(Transfer(ds, other, QStringLiteral("there.bak")));
    EXPECT_EQ(Rows(*otherDb), before);
    ASSERT_TRUE(Transfer(other, ds, QStringLiteral("back.bak")));
    EXPECT_EQ(Rows(*db), before);
    EXPECT_EQ(sources.GetSchemaVersion(ds, true), CKivSchema::CurrentVersion);
    EXPECT_EQ(prompter.messages.size(), 2); // the two summaries only
}

// Reals that a 15-digit text would round, in every real column: a backup,
// a restore into the other driver, its backup and a restore into a fresh
// source of the first driver keep every table's rows to the bit, and the
// two backup files are the same bytes.
TEST_P(DataSourceRestoreTest, RealsKeepEveryBitThroughBackupsBetweenDrivers)
{
    const double a = 2102.1099999999997, b = 212.76999999999998, c = 0.7142857142857142, d = 241.22000000000003;
    // Proportions that already add up to 1, so that a mix's load keeps
    // them; a sieve's size is a float in the file, so sizes stay as they are.
    const std::pair<const char*, QVariantList> updates[] = {
        { "UPDATE kiv_samples SET gross_wt = ?, cost = ?", { a, d } },
        { "UPDATE kiv_sample_sieves SET mass_retained = ? WHERE sieves_id = 100", { b } },
        { "UPDATE kiv_sample_sieves SET mass_retained = ? WHERE sieves_id = 27", { c } },
        { "UPDATE kiv_sample_others SET mass = ?", { a } },
        { "UPDATE kiv_others SET cost = ? WHERE others_id = 10", { d } },
        { "UPDATE kiv_spec_sieves SET max_value = ?, min_value = ? WHERE sieves_id = 100", { c, 1.0 - c } },
        { "UPDATE kiv_spec_others SET max_value = ?, min_value = ?", { b, c } },
        { "UPDATE kiv_mix_samples SET proportion = ? WHERE mixes_id = 5", { c } },
        { "UPDATE kiv_mix_mixes SET proportion = ?", { 1.0 - c } },
        { "UPDATE kiv_mix_others SET proportion = 0" , {} },
    };
    CODBCDatabase& conn = *sources.GetDatabase(ds);
    for (const auto& [sql, values] : updates)
        conn.ExecuteSQL(QString::fromLatin1(sql), values);
    const auto before = Rows(*db);
    EXPECT_NE(before.at("kiv_sample_sieves").find("|212.76999999999998"), std::string::npos)
        << before.at("kiv_sample_sieves");

    const uint8_t other = AddEmptySource();
    ASSERT_TRUE(Transfer(ds, other, QStringLiteral("there.bak")));
    EXPECT_EQ(Rows(*otherDb), before);
    TempDatabase last(db->driver());
    const uint8_t back = sources.Add(QStringLiteral("Back"), last.ConnectionString(), false);
    ASSERT_TRUE(Transfer(other, back, QStringLiteral("back.bak")));
    EXPECT_EQ(Rows(last), before);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("there.bak"))), ReadAll(dir.filePath(QStringLiteral("back.bak"))));
    sources.Disconnect(back);
}

// Mixes whose proportions sum to 1 but for their last bits (0.6 + 0.3 + 0.1
// is one unit in the last place below, 0.33 + 0.56 + 0.11 one above): a
// backup, a restore into another source and its backup keep every row to
// the bit and give the same bytes.
TEST_P(DataSourceRestoreTest, ProportionsOffOneByTheirLastBitsKeepEveryBitThroughABackupAndARestore)
{
    const std::pair<const char*, QVariantList> updates[] = {
        { "UPDATE kiv_mix_mixes SET proportion = ?", { 0.6 } },
        { "UPDATE kiv_mix_samples SET proportion = ? WHERE mixes_id = 5", { 0.3 } },
        { "UPDATE kiv_mix_others SET proportion = ?", { 0.1 } },
        { "UPDATE kiv_mix_samples SET proportion = ? WHERE mixes_id = 6", { 0.33 } },
        { "INSERT INTO kiv_mix_others VALUES (6, 1, ?, 128)", { 0.56 } },
        { "INSERT INTO kiv_mix_others VALUES (6, 10, ?, 255)", { 0.11 } },
    };
    CODBCDatabase& conn = *sources.GetDatabase(ds);
    for (const auto& [sql, values] : updates)
        conn.ExecuteSQL(QString::fromLatin1(sql), values);
    const auto before = Rows(*db);

    const uint8_t other = AddEmptySource();
    ASSERT_TRUE(Transfer(ds, other, QStringLiteral("there.bak")));
    EXPECT_EQ(Rows(*otherDb), before);
    QString again = dir.filePath(QStringLiteral("again.bak"));
    ASSERT_TRUE(CDataSourceBackup::BackupToFile(other, again));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("there.bak"))), ReadAll(again));
    EXPECT_EQ(Rows(*db), before);
}

// The restore writes everything in one transaction: when an item cannot be
// written (a name longer than the target's column, which SQLite allowed),
// the target keeps all it held. A mix's row is written alone, a sample's
// with others in one statement, which is then written again row by row so
// that the user sees the row's own error, and then whose row it is.
TEST_P(DataSourceRestoreTest, RestoreThatFailsOnAnItemLeavesTheTargetAsItWas)
{
    if (!IsPg())
        GTEST_SKIP() << "needs a target whose text columns refuse what is too long";
    const auto before = Rows(*db);
    const QString name(300, u'm');
    for (const char* row : { "INSERT INTO kiv_mixes VALUES (9, '%1')",
                             "INSERT INTO kiv_samples VALUES (9, '%1', 1.0, 0.0, 'N')" }) {
        SCOPED_TRACE(row);
        auto loose = std::make_unique<TempDatabase>(Driver::Sqlite);
        const uint8_t looseDs = sources.Add(QStringLiteral("Loose"), loose->ConnectionString(), false);
        ASSERT_TRUE(sources.Connect(looseDs) && sources.GenerateSchema(looseDs));
        ASSERT_TRUE(loose->Exec(QString::fromLatin1(row).arg(name)));
        prompter.messages.clear();
        EXPECT_FALSE(Transfer(looseDs, ds, QStringLiteral("loose.bak")));
        ASSERT_EQ(prompter.messages.size(), 4); // the summary, the row's error, its item, the failure
        EXPECT_TRUE(prompter.messages[1].contains(QLatin1String("too long"))) << prompter.messages[1].toStdString();
        EXPECT_EQ(prompter.messages[2], QStringLiteral("Failed to save '%1'.").arg(name));
        EXPECT_EQ(prompter.messages.last(),
                  "Failed to save the backup file information into the new schema.\nRestore failed.");
        EXPECT_EQ(Rows(*db), before);
        EXPECT_EQ(sources.GetSchemaVersion(ds, true), CKivSchema::CurrentVersion);
        sources.Disconnect(looseDs);
        sources.Remove(looseDs);
    }
}

// A row the target refuses inside a batch of a hundred (rows that refer to
// what the source, without foreign keys, had deleted; names longer than
// PostgreSQL's columns): the batch is written again row by row, so the user
// sees that row's own error and then which of the gathered items it
// belongs to, and the target keeps all it held. The source holds 250
// samples (S1000 to S1249, each with a sieve, a fluid and a folder).
TEST_P(DataSourceRestoreTest, RestoreOfABatchWithARefusedRowNamesItsErrorAndChangesNothing)
{
    struct Refused
    {
        const char* what;
        const char* sql;      // %1 the sample at the position, %2 a 300-character name
        int position;         // of the sample, from 1
        const char* itemName; // "" for the sample's name, "long" for the long name
        bool onlyPg;
    };
    static const Refused cases[] = {
        { "folder row", "UPDATE kiv_sample_group_samples SET group_id = 99 WHERE samples_id = %1", 1, "", false },
        { "folder row", "UPDATE kiv_sample_group_samples SET group_id = 99 WHERE samples_id = %1", 100, "", false },
        { "folder row", "UPDATE kiv_sample_group_samples SET group_id = 99 WHERE samples_id = %1", 101, "", false },
        { "folder row", "UPDATE kiv_sample_group_samples SET group_id = 99 WHERE samples_id = %1", 250, "", false },
        { "sieve row", "INSERT INTO kiv_sample_sieves VALUES (%1, 999, 5.0)", 1, "", false },
        { "sieve row", "INSERT INTO kiv_sample_sieves VALUES (%1, 999, 5.0)", 100, "", false },
        { "sieve row", "INSERT INTO kiv_sample_sieves VALUES (%1, 999, 5.0)", 101, "", false },
        { "sieve row", "INSERT INTO kiv_sample_sieves VALUES (%1, 999, 5.0)", 250, "", false },
        { "sample row", "UPDATE kiv_samples SET sample_name = '%2' WHERE samples_id = %1", 1, "long", true },
        { "sample row", "UPDATE kiv_samples SET sample_name = '%2' WHERE samples_id = %1", 100, "long", true },
        { "sample row", "UPDATE kiv_samples SET sample_name = '%2' WHERE samples_id = %1", 101, "long", true },
        { "sample row", "UPDATE kiv_samples SET sample_name = '%2' WHERE samples_id = %1", 250, "long", true },
        { "fluid row", "INSERT INTO kiv_sample_others VALUES (%1, 998, 1.0, 1, 255)", 101, "", false },
        { "field row", "INSERT INTO kiv_sample_fields VALUES (%1, 997, 'x', 0)", 100, "", false },
        { "mix row", "INSERT INTO kiv_mixes VALUES (9, '%2')", 1, "long", true },
        { "link row", "INSERT INTO kiv_mixes VALUES (9, 'Blend 9'); INSERT INTO kiv_mix_sieves VALUES (9, 999)", 1,
          "Blend 9", false },
        { "specification row", "INSERT INTO kiv_specs VALUES (8, 'Spec 8'); "
                               "INSERT INTO kiv_spec_sieves VALUES (999, 8, 1.0, 0.5)", 1, "Spec 8", false },
        { "fluid", "INSERT INTO kiv_others VALUES (20, '%2', 1.0)", 1, "long", true },
        { "sieve", "INSERT INTO kiv_sieves VALUES (200, '%2', 'x', 7.0)", 1, "long", true },
    };
    const auto before = Rows(*db);
    const QString longName(300, u'm');
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.position));
        if (c.onlyPg && !IsPg())
            continue;
        auto loose = std::make_unique<TempDatabase>(Driver::Sqlite);
        const uint8_t looseDs = sources.Add(
            QStringLiteral("Loose"),
            loose->ConnectionString().replace(QLatin1String("FKSupport=1"), QLatin1String("FKSupport=0")), false);
        ASSERT_TRUE(sources.Connect(looseDs) && sources.GenerateSchema(looseDs));
        const int32_t sample = 999 + c.position;
        for (const char* sql : { "INSERT INTO kiv_sample_groups VALUES (4, 'Pit')",
                                 "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1249) "
                                 "SELECT i, 'S' || i, 1000.0, 0.0, 'N' FROM n",
                                 "INSERT INTO kiv_sample_group_samples (group_id, samples_id) "
                                 "SELECT 4, samples_id FROM kiv_samples",
                                 "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) "
                                 "SELECT samples_id, 1, 10.0 FROM kiv_samples",
                                 "INSERT INTO kiv_sample_others (samples_id, others_id, mass, item_order, colour) "
                                 "SELECT samples_id, 1, 2.0, 0, 255 FROM kiv_samples" })
            ASSERT_TRUE(sources.ExecuteSQL(looseDs, QString::fromLatin1(sql)));
        const QString refused = QString::fromLatin1(c.sql).replace(QLatin1String("%1"), QString::number(sample))
                                    .replace(QLatin1String("%2"), longName);
        for (const QString& sql : refused.split(QStringLiteral("; ")))
            ASSERT_TRUE(sources.ExecuteSQL(looseDs, sql));
        prompter.messages.clear();
        EXPECT_FALSE(Transfer(looseDs, ds, QStringLiteral("loose.bak")));
        // (A field of a type the source lacks is told of while the backup reads.)
        ASSERT_GE(prompter.messages.size(), 4); // the summary, the row's error, its item, the failure
        const qsizetype n = prompter.messages.size();
        const QString item = *c.itemName == 0 ? QStringLiteral("S%1").arg(sample)
                                              : qstrcmp(c.itemName, "long") == 0 ? longName
                                                                                  : QString::fromLatin1(c.itemName);
        EXPECT_EQ(prompter.messages[n - 2], QStringLiteral("Failed to save '%1'.").arg(item));
        EXPECT_TRUE(prompter.messages[n - 3].contains(QLatin1String(IsPg() && c.onlyPg ? "too long" : "foreign key"),
                                                      Qt::CaseInsensitive))
            << prompter.messages[n - 3].toStdString();
        EXPECT_EQ(prompter.messages.last(),
                  "Failed to save the backup file information into the new schema.\nRestore failed.");
        EXPECT_EQ(Rows(*db), before);
        sources.Disconnect(looseDs);
        sources.Remove(looseDs);
    }
}

// The restore writes rows many to a statement: its statements grow with
// the rows divided by the batch size, not with the items or rows.
TEST_P(DataSourceRestoreTest, RestoreStatementsGrowWithTheRowsOverTheBatchSize)
{
    const auto statementsOfRestore = [&](int samples) {
        EXPECT_TRUE(db->Exec(QStringLiteral("DELETE FROM kiv_sample_sieves WHERE samples_id >= 1000")));
        EXPECT_TRUE(db->Exec(QStringLiteral("DELETE FROM kiv_samples WHERE samples_id >= 1000")));
        EXPECT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
                                            "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < %1) SELECT i, 'S' || i, 1000.0, 0.0, 'N' FROM n")
                                 .arg(999 + samples)));
        EXPECT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) "
                                            "SELECT s.samples_id, v.sieves_id, 10.0 FROM kiv_samples s, kiv_sieves v "
                                            "WHERE s.samples_id >= 1000 AND v.sieves_id <= 20")));
        QString path = dir.filePath(QStringLiteral("count%1.bak").arg(samples));
        EXPECT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
        prompter.answers = { CPrompter::IDYES };
        const quint64 before = sources.GetDatabase(ds)->GetStatementCount();
        EXPECT_TRUE(CDataSourceBackup::RestoreFromFile(ds, path));
        return qint64(sources.GetDatabase(ds)->GetStatementCount() - before);
    };
    const qint64 few = statementsOfRestore(10);
    const qint64 many = statementsOfRestore(110);
    const qint64 moreRows = 100 * (1 + 20);
    EXPECT_LE(many - few, 3 * moreRows / CRestoreRows::kBatchRows) << few << " then " << many;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_sample_sieves"), 110 * 20 + 3);
}

// Progress is shown item by item, and a restore stopped there (among the
// sieves, or at the last mix) leaves the source as it was.
TEST_P(DataSourceRestoreTest, RestoreStoppedMidwayLeavesTheSourceAsItWas)
{
    QString path = dir.filePath(QStringLiteral("stop.bak"));
    ASSERT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
    const int items = Count("SELECT COUNT(*) FROM kiv_sieves") + Count("SELECT COUNT(*) FROM kiv_others")
                      + Count("SELECT COUNT(*) FROM kiv_specs") + Count("SELECT COUNT(*) FROM kiv_samples")
                      + Count("SELECT COUNT(*) FROM kiv_mixes");
    db->Exec(QStringLiteral("DELETE FROM kiv_mix_fields"));
    const auto before = Rows(*db);
    for (int stopAt : { 30, items }) {
        SCOPED_TRACE(stopAt);
        prompter.progressCalls = 0;
        prompter.stopAtProgress = stopAt;
        prompter.answers = { CPrompter::IDYES };
        EXPECT_FALSE(CDataSourceBackup::RestoreFromFile(ds, path));
        EXPECT_EQ(prompter.progressCalls, stopAt + 1); // the stop, then the end of the progress
        EXPECT_EQ(prompter.messages.last(),
                  "Failed to save the backup file information into the new schema.\nRestore failed.");
        EXPECT_EQ(Rows(*db), before);
    }
    prompter.stopAtProgress = -1;
    prompter.progressCalls = 0;
    prompter.answers = { CPrompter::IDYES };
    EXPECT_TRUE(CDataSourceBackup::RestoreFromFile(ds, path));
    EXPECT_EQ(prompter.progressCalls, items + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_mix_fields"), 1);
}

TEST_P(DataSourceRestoreTest, UpgradeOfTheFirstFormKeepsTheContentAndEndsAtTheCurrentVersion)
{
    // The 2.0.0 form: one sieve name column, no presieved flag, no stored
    // order of the custom fields.
    for (const char* sql : { "ALTER TABLE kiv_sieves DROP COLUMN mesh_name",
                             "ALTER TABLE kiv_sieves RENAME COLUMN metric_name TO sieve_name",
                             "ALTER TABLE kiv_samples DROP COLUMN presieved",
                             "ALTER TABLE kiv_sample_fields DROP COLUMN item_order",
                             "ALTER TABLE kiv_spec_fields DROP COLUMN item_order",
                             "ALTER TABLE kiv_mix_fields DROP COLUMN item_order",
                             "DELETE FROM kiv_version",
                             "INSERT INTO kiv_version VALUES (131072, '2.0.0')" })
        ASSERT_TRUE(db->Exec(QString::fromUtf8(sql)));
    sources.GetInfo(ds)->SetSchemaVersion(-1);
    ASSERT_EQ(sources.GetSchemaVersion(ds, true), 0x20000);
    // What the old form holds, in the columns both forms have.
    const std::pair<const char*, const char*> shared[] = {
        { "SELECT sieves_id, sieve_name, sieve_size FROM kiv_sieves",
          "SELECT sieves_id, metric_name, sieve_size FROM kiv_sieves" },
        { "SELECT samples_id, sample_name, gross_wt, cost FROM kiv_samples",
          "SELECT samples_id, sample_name, gross_wt, cost FROM kiv_samples" },
        { "SELECT samples_id, field_type_id, field_value FROM kiv_sample_fields",
          "SELECT samples_id, field_type_id, field_value FROM kiv_sample_fields" },
        { "SELECT specs_id, field_type_id, field_value FROM kiv_spec_fields",
          "SELECT specs_id, field_type_id, field_value FROM kiv_spec_fields" },
        { "SELECT mixes_id, field_type_id, field_value FROM kiv_mix_fields",
          "SELECT mixes_id, field_type_id, field_value FROM kiv_mix_fields" },
    };
    const auto sorted = [this](const char* sql) {
        QStringList texts;
        for (const QStringList& row : db->Query(QString::fromUtf8(sql)))
            texts << row.join(u'|');
        texts.sort();
        return texts.join(u'\n').toStdString();
    };
    std::vector<std::string> sharedBefore;
    for (const auto& [oldSql, newSql] : shared)
        sharedBefore.push_back(sorted(oldSql));
    auto unchanged = Rows(*db);
    for (const char* table : { "kiv_sieves", "kiv_samples", "kiv_sample_fields", "kiv_spec_fields",
                               "kiv_mix_fields", "kiv_version" })
        unchanged.erase(table);

    prompter.files = { dir.filePath("upgrade.bak") };
    prompter.answers = { CPrompter::IDYES };
    ASSERT_TRUE(CDataSourceBackup::UpgradeSchema(ds));

    EXPECT_EQ(sources.GetSchemaVersion(ds, true), CKivSchema::CurrentVersion);
    EXPECT_TRUE(sources.CheckSchema(ds));
    EXPECT_TRUE(QFile::exists(dir.filePath("upgrade.bak")));
    auto after = Rows(*db);
    for (const auto& [table, rows] : unchanged)
        EXPECT_EQ(after[table], rows) << table;
    for (size_t i = 0; i < std::size(shared); ++i)
        EXPECT_EQ(sorted(shared[i].second), sharedBefore[i]) << shared[i].second;
    // The new columns: mesh names by size, the sample not presieved, the
    // fields in the order they were read.
    EXPECT_EQ(db->Scalar("SELECT mesh_name FROM kiv_sieves WHERE sieves_id = 32"), "#4");
    EXPECT_EQ(db->Scalar("SELECT presieved FROM kiv_samples WHERE samples_id = 3"), "N");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM kiv_sample_fields WHERE item_order IS NULL"), 0);
}

// Each kind read from the source, written to an item file and read back:
// the file read writes the same bytes again, and holds the content; every
// truncation of it is a damaged file.
TEST_P(DataSourceRestoreTest, ItemFilesOfEveryKindRoundTripAndDamagedOnesAreRefused)
{
    const std::pair<uint8_t, int32_t> items[] = {
        { KindSample, 3 }, { KindMix, 5 }, { KindSpec, 7 }, { KindFluid, 10 }, { KindSieve, 100 },
    };
    for (const auto& [kind, id] : items) {
        SCOPED_TRACE(int(kind));
        CItemDocument out;
        out.SetItemRef(ds, kind, id);
        ASSERT_NE(out.GetItem(), nullptr);
        const QString path = dir.filePath(QStringLiteral("item%1.orx").arg(kind));
        ASSERT_TRUE(out.OnSaveDocument(path));
        CItemDocument in;
        ASSERT_TRUE(in.LoadFromFile(path));
        CItem* read = in.GetItem();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), kind);
        EXPECT_EQ(read->GetId(), id);
        EXPECT_EQ(read->GetDataSource(), 0);
        EXPECT_EQ(read->GetName(), out.GetItem()->GetName());
        EXPECT_EQ(read->GetGroupId(), out.GetItem()->GetGroupId());
        EXPECT_EQ(read->GetFieldCount(), out.GetItem()->GetFieldCount());
        EXPECT_EQ(read->GetDependencies().GetSize(), out.GetItem()->GetDependencies().GetSize());
        // Saved again, the file read gives the same bytes, but for the order
        // of a contained sample's sieves, which a save from the source
        // leaves as read.
        const QByteArray bytes = ReadAll(path);
        ASSERT_TRUE(in.OnSaveDocument(path + ".again"));
        const QByteArray again = ReadAll(path + ".again");
        EXPECT_EQ(again.size(), bytes.size());
        if (kind != KindMix) {
            EXPECT_EQ(again, bytes);
        }

        // Every truncation is damaged, except the older forms of a
        // top-level sample (no presieved flag) and sieve (no names).
        QList<qsizetype> accepted;
        for (qsizetype n = 1; n < bytes.size(); ++n) {
            const QString cut = Write(path + ".cut", bytes.left(n));
            prompter.messages.clear();
            CItemDocument damaged;
            if (damaged.OnOpenDocument(cut)) {
                accepted << n;
                continue;
            }
            EXPECT_EQ(damaged.GetItem(), nullptr);
            EXPECT_EQ(prompter.messages, QStringList{ CArchiveException::Message() }) << n;
        }
        QList<qsizetype> olderForms;
        if (kind == KindSample)
            olderForms << bytes.size() - 4; // the presieved flag, a LONG
        if (kind == KindSieve)
            olderForms << bytes.size() - 2 - 6 - 7; // the names "30.0mm" and "1 3/16\"" with their lengths
        EXPECT_EQ(accepted, olderForms);
    }
}

// A list that cannot be read whole fails the backup: a file of the rest
// would pass for the source, and the upgrade restoring it would delete
// what was missing.
TEST_P(DataSourceRestoreTest, BackupThatCannotReadAKindWritesNoFileAndTheUpgradeChangesNothing)
{
    ASSERT_TRUE(db->Exec(QStringLiteral("ALTER TABLE kiv_mixes RENAME COLUMN mixes_id TO mix_key")));
    const auto before = Rows(*db);
    QString path = dir.filePath(QStringLiteral("lost.bak"));
    EXPECT_FALSE(CDataSourceBackup::BackupToFile(ds, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(prompter.messages.size(), 1); // the driver's error, once
    prompter.messages.clear();

    prompter.files = { dir.filePath(QStringLiteral("upgrade.bak")) };
    prompter.answers = { CPrompter::IDYES };
    EXPECT_FALSE(CDataSourceBackup::UpgradeSchema(ds));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("upgrade.bak"))));
    EXPECT_EQ(Rows(*db), before);
}

// A connection the server ended fails the backup, writes nothing, and the
// next use of the source connects again.
TEST_P(DataSourceRestoreTest, BackupOverAConnectionTheServerEndedFailsAndTheNextOneConnects)
{
    if (!IsPg())
        GTEST_SKIP() << "needs a server that can end a connection";
    ASSERT_EQ(sources.GetSchemaVersion(ds, true), CKivSchema::CurrentVersion);
    const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND pid <> pg_backend_pid()");
    db->Scalar(QStringLiteral("SELECT pg_terminate_backend(pid) ") + others);
    // The server ends the session a moment later.
    for (int i = 0; i < 100 && db->Scalar(QStringLiteral("SELECT COUNT(*) ") + others) != u"0"; ++i)
        QThread::msleep(50);
    QString path = dir.filePath(QStringLiteral("dropped.bak"));
    EXPECT_FALSE(CDataSourceBackup::BackupToFile(ds, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_FALSE(sources.IsConnected(ds));

    ASSERT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
    EXPECT_TRUE(QFile::exists(path));
}

// What a backup file holds of the folders: each kind's names, in order.
QStringList FolderNames(const QByteArray& bytes)
{
    CDSDoc doc;
    doc.ReadBytes(bytes);
    QStringList names;
    for (const CItemGroupArray* groups : { &doc.m_sieveGroups, &doc.m_fluidGroups, &doc.m_specGroups,
                                           &doc.m_sampleGroups, &doc.m_mixGroups })
        for (int i = 0; i < groups->GetSize(); ++i)
            names << groups->GetAt(i)->GetName();
    return names;
}

// A backup never writes a file that lost its folder names. The names come
// with the folder lists, read before the items: a folder table made
// unreadable from another connection, or the connection ended by the
// server, while the items load or the file is written, costs no name, and
// any read that fails on the way fails the backup with its message and
// writes no file. Before the lists, such a table fails the backup.
TEST_P(DataSourceRestoreTest, BackupThatLosesItsFoldersMidwayWritesAllTheirNamesOrNoFile)
{
    const QStringList folderTables{ "kiv_sieve_groups", "kiv_other_groups", "kiv_spec_groups", "kiv_sample_groups",
                                    "kiv_mix_groups" };
    const QStringList names{ "Coarse", "Binders", "Roads", "Pit 'A'", "Blends" };
    const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND pid <> pg_backend_pid()");
    enum class Moment { Before, ItemsLoad, FileWritten };
    enum class Loss { FolderTables, Connection };
    for (const Moment moment : { Moment::Before, Moment::ItemsLoad, Moment::FileWritten }) {
        for (const Loss loss : { Loss::FolderTables, Loss::Connection }) {
            if (loss == Loss::Connection && !IsPg())
                continue; // only a server ends a connection
            SCOPED_TRACE(QStringLiteral("moment %1, loss %2").arg(int(moment)).arg(int(loss)).toStdString());
            ASSERT_TRUE(sources.Connect(ds));
            bool lost = false;
            const auto lose = [&] {
                if (lost)
                    return;
                lost = true;
                if (loss == Loss::FolderTables) {
                    for (const QString& table : folderTables)
                        ASSERT_TRUE(db->Exec(QStringLiteral("ALTER TABLE %1 RENAME TO kivtest_%1").arg(table)));
                    return;
                }
                db->Scalar(QStringLiteral("SELECT pg_terminate_backend(pid) ") + others);
                // The server ends the session a moment later.
                for (int i = 0; i < 100 && db->Scalar(QStringLiteral("SELECT COUNT(*) ") + others) != u"0"; ++i)
                    QThread::msleep(50);
            };
            if (moment == Moment::Before)
                lose();
            prompter.onProgress = [&](int) {
                if (moment == Moment::ItemsLoad)
                    lose();
            };
            prompter.onStatus = [&](const QString& text) {
                if (moment == Moment::FileWritten && text == u"Creating backup file...")
                    lose();
            };
            prompter.messages.clear();
            QString path = dir.filePath(QStringLiteral("folders.bak"));
            QFile::remove(path);
            const bool written = CDataSourceBackup::BackupToFile(ds, path);
            prompter.onProgress = nullptr;
            prompter.onStatus = nullptr;
            EXPECT_TRUE(lost);
            if (written) {
                EXPECT_NE(moment, Moment::Before);
                EXPECT_EQ(FolderNames(ReadAll(path)), names);
                EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
            } else {
                EXPECT_FALSE(QFile::exists(path));
                EXPECT_FALSE(prompter.messages.isEmpty()) << "the failed read is shown";
            }
            if (loss == Loss::FolderTables) {
                for (const QString& table : folderTables)
                    ASSERT_TRUE(db->Exec(QStringLiteral("ALTER TABLE kivtest_%1 RENAME TO %1").arg(table)));
            }
            sources.Disconnect(ds);
        }
    }
}

// A source without a readable version row (a generation continued past
// errors) is of the current form for the lists as for the items, so its
// upgrade keeps the user's field types, required fields and values.
TEST_P(DataSourceRestoreTest, UpgradeOfASourceWithoutVersionKeepsTheCustomFields)
{
    ASSERT_TRUE(db->Exec(QStringLiteral("DROP TABLE kiv_version")));
    sources.GetInfo(ds)->SetSchemaVersion(-1);
    ASSERT_EQ(sources.GetSchemaVersion(ds, true), -1);
    prompter.files = { dir.filePath(QStringLiteral("unknown.bak")) };
    prompter.answers = { CPrompter::IDYES };
    ASSERT_TRUE(CDataSourceBackup::UpgradeSchema(ds));
    EXPECT_EQ(sources.GetSchemaVersion(ds, true), CKivSchema::CurrentVersion);
    EXPECT_EQ(db->Query(QStringLiteral("SELECT field_name, is_system, field_type FROM kiv_field_types "
                                       "WHERE field_type_id = 21")),
              (QList<QStringList>{ { "Batch", "N", "S" } }));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT field_type_id FROM kiv_sample_reqd_fields")), "21");
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT field_value FROM kiv_sample_fields WHERE "
                                        "field_type_id = 21")),
              "B-17");
}

INSTANTIATE_TEST_SUITE_P(Drivers, DataSourceRestoreTest, testing::ValuesIn(kivtest::EveryDriver()),
                         kivtest::DriverParamName);

} // namespace
