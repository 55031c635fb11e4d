#include "model/CItemReadAhead.h"

#include "db/CConnectString.h"
#include "db/CDBException.h"
#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "model/CDSDoc.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <QStringList>

namespace {

// A source whose items refer to each other at every depth, with the odd
// rows a source collects over the years: a sieve, a folder and a field type
// that are gone while rows still name them, two sieves of one size, link
// rows written out of id order. The backup read item by item and the backup
// read ahead must be the same bytes, with the same messages.
class ItemReadAheadTest : public kivtest::ReferenceDatabaseTest
{
protected:
    void SetUp() override
    {
        ReferenceDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // Rows that name what is gone go in over a connection that does not
        // enforce the keys.
        if (GetParam() == kivtest::Driver::Pg) {
            loose.OpenEx(db->ConnectionString());
            loose.ExecuteSQL(QStringLiteral("SET session_replication_role = replica"));
        } else {
            loose.OpenEx(CConnectString::Append(CConnectString::Remove(db->ConnectionString(), QStringLiteral("FKSupport")),
                                                QStringLiteral("FKSupport"), QStringLiteral("0")));
        }
        const char* const rows[] = {
            "INSERT INTO kiv_field_types VALUES (901, 'When', 'Y', 'T'), (902, 'How much', 'N', 'D')",
            "INSERT INTO kiv_sample_groups VALUES (4, 'Quarry')",
            "INSERT INTO kiv_mix_groups VALUES (4, 'Asphalt')",
            "INSERT INTO kiv_spec_groups VALUES (4, 'Roads')",
            "INSERT INTO kiv_sieve_groups VALUES (4, 'Mine')",
            "INSERT INTO kiv_sieve_group_sieves VALUES (4, 12)",
            // A second sieve of 4 inches (sieve 47's size).
            "INSERT INTO kiv_sieves VALUES (48, '101.6mm b', '4\"b', 101.6)",
            "INSERT INTO kiv_specs VALUES (31, 'Type 1'), (32, 'Empty'), (33, 'Odd')",
            "INSERT INTO kiv_spec_group_specs VALUES (4, 32)",
            "INSERT INTO kiv_spec_fields VALUES (31, 902, '2.5', 0)",
            "INSERT INTO kiv_spec_sieves VALUES (30, 31, 100.0, 90.0), (20, 31, 60.5, 40.25), (25, 31, 80.0, 70.0)",
            "INSERT INTO kiv_spec_sieves VALUES (9001, 33, 50.0, 10.0), (27, 33, 30.0, 20.0)",
            "INSERT INTO kiv_spec_others VALUES (31, 2, 6.0, 4.0, 1), (31, 1, 3.0, 1.0, 0)",
            "INSERT INTO kiv_mixes VALUES (21, 'Base'), (22, 'Wearing'), (23, 'Too deep'), (24, 'Empty mix')",
            "INSERT INTO kiv_mix_group_mixes VALUES (4, 22)",
            "INSERT INTO kiv_mix_fields VALUES (22, 901, '20260101120000', 0)",
            "INSERT INTO kiv_mix_samples VALUES (1003, 21, 0.4, 255, 'Y'), (1001, 21, 0.6, -1, 'N'), "
            "(1002, 22, 0.5, 65280, 'N')",
            "INSERT INTO kiv_mix_others VALUES (21, 2, 0.05, 16711680), (21, 1, 0.02, -1)",
            "INSERT INTO kiv_mix_sieves VALUES (21, 27), (21, 20)",
            "INSERT INTO kiv_mix_specs VALUES (21, 33), (21, 31)",
            "INSERT INTO kiv_mix_mixes VALUES (22, 21, 0.5, 128, 'Y'), (23, 22, 1.0, 0, 'N'), (22, 24, 0.1, 0, 'N')",
        };
        for (const char* sql : rows)
            Exec(QString::fromLatin1(sql));
        AddSamples(1000, 12);
    }
    void TearDown() override
    {
        loose.Close();
        ReferenceDatabaseTest::TearDown();
    }

    void Exec(const QString& sql)
    {
        try {
            loose.ExecuteSQL(sql);
        } catch (const CDBException& e) {
            ADD_FAILURE() << qPrintable(sql.left(80)) << "...: " << qPrintable(e.GetErrorText());
        }
    }

    // count samples from first: 3 to 14 sieves each, written largest id
    // first, some with both 4-inch sieves or a sieve that is gone; fluids
    // in reverse stored order; specifications; fields (one of a type that is
    // gone); folders (one that is gone).
    void AddSamples(int first, int count)
    {
        QStringList samples, sieves, specs, fluids, fields, members;
        for (int i = 0; i < count; ++i) {
            const int id = first + i;
            samples << QStringLiteral("(%1, 'Sample %1', %2, %3, '%4')").arg(id).arg(1000.0 + i * 0.125).arg(i % 3).arg(i % 2 ? "Y" : "N");
            for (int k = 3 + i % 12; k >= 1; --k)
                sieves << QStringLiteral("(%1, %2, %3)").arg(id).arg(18 + k).arg(k * 10.5 + i);
            if (i % 4 == 1)
                sieves << QStringLiteral("(%1, 48, 7.5)").arg(id) << QStringLiteral("(%1, 47, 8.5)").arg(id);
            if (i % 5 == 2)
                sieves << QStringLiteral("(%1, 9002, 1.5)").arg(id);
            if (i % 3 == 0)
                specs << QStringLiteral("(32, %1)").arg(id) << QStringLiteral("(31, %1)").arg(id);
            if (i % 2 == 0)
                fluids << QStringLiteral("(%1, 2, 12.5, 0, 255)").arg(id) << QStringLiteral("(%1, 1, 3.5, 1, -1)").arg(id);
            if (i % 4 == 0)
                fields << QStringLiteral("(%1, 902, '%2', 1)").arg(id).arg(i) << QStringLiteral("(%1, 901, '20260102', 0)").arg(id);
            if (i == 6)
                fields << QStringLiteral("(%1, 999, 'orphan', 2)").arg(id);
            if (i % 3 == 1)
                members << QStringLiteral("(4, %1)").arg(id);
            if (i == 7)
                members << QStringLiteral("(99, %1)").arg(id);
        }
        for (const auto& [table, values] : { std::pair{ "kiv_samples", samples }, { "kiv_sample_sieves", sieves },
                                             { "kiv_sample_specs", specs }, { "kiv_sample_others", fluids },
                                             { "kiv_sample_fields", fields }, { "kiv_sample_group_samples", members } })
            Exec(QStringLiteral("INSERT INTO %1 VALUES ").arg(QLatin1String(table)) + values.join(u','));
    }

    struct Backup
    {
        QByteArray bytes;
        QStringList messages;
        quint64 statements = 0;
    };
    // The backup's bytes as LoadAllItems and the file write read them, with
    // or without the rows read ahead.
    Backup Read(bool bReadAhead)
    {
        prompter.messages.clear();
        CODBCDatabase& connection = *sources.GetDatabase(ds);
        const quint64 before = connection.GetStatementCount();
        Backup backup;
        CDSDoc doc;
        CItemReadAhead ahead(ds);
        EXPECT_TRUE(doc.LoadFromDatasource(ds));
        EXPECT_TRUE(!bReadAhead || ahead.Read());
        EXPECT_TRUE(doc.LoadAllItems());
        backup.bytes = doc.WriteBytes();
        backup.messages = prompter.messages;
        backup.statements = connection.GetStatementCount() - before;
        return backup;
    }

    CODBCDatabase loose;
};

TEST_P(ItemReadAheadTest, TheBackupReadAheadIsTheBackupReadItemByItemInEveryForm)
{
    struct Form
    {
        const char* name;
        int version;
        const char* change;
    };
    const Form forms[] = {
        { "current", 0x020003, nullptr },
        { "without the presieved column", 0x020002, "ALTER TABLE kiv_samples DROP COLUMN presieved" },
        { "without the field order", 0x020001, nullptr },
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        if (form.change)
            Exec(QString::fromLatin1(form.change));
        Exec(QStringLiteral("UPDATE kiv_version SET vers_num = %1").arg(form.version));
        sources.GetInfo(ds)->SetSchemaVersion(-1);
        ASSERT_EQ(sources.GetSchemaVersion(ds, true), form.version);

        const Backup itemByItem = Read(false);
        const Backup readAhead = Read(true);
        ASSERT_GT(itemByItem.bytes.size(), 1000);
        EXPECT_EQ(readAhead.bytes.toHex().toStdString(), itemByItem.bytes.toHex().toStdString());
        EXPECT_EQ(readAhead.messages, itemByItem.messages);
        // The field type that is gone is told at every read of its sample.
        EXPECT_FALSE(readAhead.messages.isEmpty());
        EXPECT_LT(readAhead.statements * 4, itemByItem.statements);
    }
}

TEST_P(ItemReadAheadTest, ABackupSendsAsManyStatementsWhateverTheNumberOfItems)
{
    const quint64 few = Read(true).statements;
    AddSamples(5000, 60);
    Exec(QStringLiteral("INSERT INTO kiv_mixes VALUES (25, 'More')"));
    Exec(QStringLiteral("INSERT INTO kiv_mix_samples VALUES (5001, 25, 1.0, 0, 'N')"));
    // The rows that name what is gone are answered from the rows read too.
    EXPECT_EQ(Read(true).statements, few);
}

// Links that lead round in a circle are broken by the first read that meets
// them, in the source too; from then on the rows read ahead no longer hold
// and the rest of the backup asks the source, as a backup item by item does.
TEST_P(ItemReadAheadTest, AMixCycleMetDuringTheBackupIsBrokenAsItemByItem)
{
    const QString cycle = QStringLiteral("INSERT INTO kiv_mix_mixes VALUES (26, 27, 0.5, 0, 'N'), (27, 26, 0.5, 0, 'N')");
    Exec(QStringLiteral("INSERT INTO kiv_mixes VALUES (26, 'Round'), (27, 'About')"));
    Exec(QStringLiteral("INSERT INTO kiv_mix_samples VALUES (1004, 26, 0.5, 0, 'N'), (1005, 27, 0.5, 0, 'N')"));
    Exec(cycle);
    const Backup itemByItem = Read(false);
    const QList<QStringList> repaired = db->Query(QStringLiteral("SELECT * FROM kiv_mix_mixes ORDER BY 1, 2"));
    Exec(QStringLiteral("DELETE FROM kiv_mix_mixes WHERE container_mixes_id IN (26, 27)"));
    Exec(cycle);
    const Backup readAhead = Read(true);
    EXPECT_EQ(readAhead.bytes.toHex().toStdString(), itemByItem.bytes.toHex().toStdString());
    EXPECT_EQ(readAhead.messages, itemByItem.messages);
    EXPECT_EQ(db->Query(QStringLiteral("SELECT * FROM kiv_mix_mixes ORDER BY 1, 2")), repaired);
}

TEST_P(ItemReadAheadTest, NothingIsInForceOutsideItsReadOrAfterADrop)
{
    {
        CItemReadAhead ahead(ds);
        EXPECT_EQ(CItemReadAhead::Headers(ds, KindSample), nullptr);
        ASSERT_TRUE(ahead.Read());
        ASSERT_NE(CItemReadAhead::Headers(ds, KindSample), nullptr);
        EXPECT_EQ(CItemReadAhead::Headers(ds, KindSample)->size(), 12u);
        EXPECT_TRUE(CItemReadAhead::MixRows(ds, 4242)->samples.empty());
        CItemReadAhead::Drop(ds);
        EXPECT_EQ(CItemReadAhead::SampleRows(ds, 1000), nullptr);
        ASSERT_TRUE(ahead.Read());
    }
    EXPECT_EQ(CItemReadAhead::SpecRows(ds, 31), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemReadAheadTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
