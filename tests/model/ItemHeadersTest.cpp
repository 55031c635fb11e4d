#include "model/CItemLists.h"

#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace {

// Everything a header reader gives of an item, as text; the readers load
// the header when it is due.
QString Describe(CItem& item)
{
    QStringList parts{ QString::number(item.GetId()), item.GetName(), QString::number(item.GetGroupId()) };
    for (int i = 0; i < item.GetFieldCount(); ++i) {
        const CField& field = *item.GetFields().GetAt(i);
        parts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(field.GetFieldTypeId())
                     .arg(field.GetType())
                     .arg(field.GetName(), field.GetValue())
                     .arg(field.IsSystem());
    }
    if (auto* sample = dynamic_cast<CSample*>(&item))
        parts << QString::number(sample->GetGrossMass()) << QString::number(sample->GetCost())
              << QString::number(sample->IsPresieved());
    if (auto* sieve = dynamic_cast<CSieve*>(&item))
        parts << QString::number(sieve->GetSize()) << sieve->GetMeshName();
    if (item.GetKind() == KindFluid)
        parts << QString::number(item.GetCost());
    return parts.join(u'|');
}

class ItemHeadersTest : public kivtest::ReferenceDatabaseTest
{
protected:
    void SetUp() override
    {
        ReferenceDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        Exec("INSERT INTO kiv_field_types VALUES (901, 'When', 'Y', 'T')");
        Exec("INSERT INTO kiv_field_types VALUES (902, 'How much', 'N', 'D')");
        Exec("INSERT INTO kiv_field_types VALUES (903, 'Note', 'n', 'S')");
        Exec("INSERT INTO kiv_sample_groups VALUES (4, 'Quarry')");
        Exec("INSERT INTO kiv_mix_groups VALUES (4, 'Asphalt')");
        Exec("INSERT INTO kiv_other_groups VALUES (4, 'Binders')");
        Exec("INSERT INTO kiv_sieve_groups VALUES (4, 'Mine')");
    }
    void Exec(const QString& sql) const { ASSERT_TRUE(db->Exec(sql)) << qPrintable(sql); }
    void Exec(const char* sql) const { Exec(QString::fromLatin1(sql)); }

    // Samples 1000 + i with names, masses and flags that vary, every third
    // in folder 4, every fourth with fields in an order of their own.
    void AddSamples(int count) const
    {
        QStringList samples, members, fields;
        for (int i = 0; i < count; ++i) {
            const int id = 1000 + i;
            samples << QStringLiteral("(%1, 'Sample ''%1''', %2, %3, '%4')")
                           .arg(id).arg(500.0 + i * 0.25).arg(i % 7).arg(i % 2 ? "Y" : "N");
            if (i % 3 == 0)
                members << QStringLiteral("(4, %1)").arg(id);
            if (i % 4 == 0)
                fields << QStringLiteral("(%1, 903, 'note %1', %2)").arg(id).arg(i % 8 ? 0 : 2)
                       << QStringLiteral("(%1, 902, '%2', 1)").arg(id).arg(i)
                       << QStringLiteral("(%1, 901, '20260101120000', %2)").arg(id).arg(i % 8 ? 2 : 0);
        }
        Exec(QStringLiteral("INSERT INTO kiv_samples VALUES ") + samples.join(u','));
        Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples VALUES ") + members.join(u','));
        Exec(QStringLiteral("INSERT INTO kiv_sample_fields VALUES ") + fields.join(u','));
    }

    // Each element of the fast lists reads as the same item read lazily, in
    // the order of the kind's own list statement.
    void ExpectSameAsLazy(uint8_t kind, uint8_t group)
    {
        SCOPED_TRACE(QStringLiteral("kind %1 folder %2").arg(kind).arg(group).toStdString());
        CItemArray fast = CItemLists::GetItems(ds, kind, group);
        CItemArray listed = kind == KindSieve ? CItemLists::GetSieves(ds, group, false)
            : kind == KindSample             ? CItemLists::GetSamples(ds, group)
            : kind == KindMix                ? CItemLists::GetMixes(ds, group)
            : kind == KindSpec               ? CItemLists::GetSpecs(ds, group)
                                             : CItemLists::GetFluids(ds, group);
        ASSERT_EQ(fast.GetSize(), listed.GetSize());
        CItemArray lazy;
        for (int i = 0; i < fast.GetSize(); ++i) {
            EXPECT_FALSE(listed.GetAt(i)->NeedsHeaderLoad()) << i;
            EXPECT_EQ(Describe(*listed.GetAt(i)), Describe(*fast.GetAt(i)));
            lazy.Add(ds, kind, fast.GetAt(i)->GetId());
        }
        QString statement;
        if (kind == KindSieve && group == 255)
            statement = QStringLiteral("SELECT sieves_id FROM kiv_sieves ORDER BY sieve_size DESC");
        else if (group == 255) {
            QString table, idColumn, nameColumn;
            CDataSources::GetItemTable(kind, table, idColumn, nameColumn);
            statement = QStringLiteral("SELECT %1 FROM %2").arg(idColumn, table);
        }
        if (!statement.isEmpty()) {
            QStringList ids;
            for (int i = 0; i < fast.GetSize(); ++i)
                ids << QString::number(fast.GetAt(i)->GetId());
            QStringList stored;
            for (const QStringList& row : db->Query(statement))
                stored << row.first();
            EXPECT_EQ(ids, stored);
        }
        for (int i = 0; i < fast.GetSize(); ++i) {
            ASSERT_TRUE(lazy.GetAt(i)->NeedsHeaderLoad());
            EXPECT_FALSE(fast.GetAt(i)->NeedsHeaderLoad()) << i;
            EXPECT_EQ(Describe(*fast.GetAt(i)), Describe(*lazy.GetAt(i)));
            EXPECT_FALSE(fast.GetAt(i)->IsModified());
        }
    }

    quint64 Statements() { return sources.GetDatabase(ds)->GetStatementCount(); }
};

TEST_P(ItemHeadersTest, EveryKindAndFolderReadsAsTheLazyHeaders)
{
    AddSamples(40);
    Exec("INSERT INTO kiv_mixes VALUES (21, 'Base course')");
    Exec("INSERT INTO kiv_mixes VALUES (22, 'Wearing course')");
    Exec("INSERT INTO kiv_mix_group_mixes VALUES (4, 22)");
    Exec("INSERT INTO kiv_mix_fields VALUES (22, 903, 'hot', 0)");
    Exec("INSERT INTO kiv_specs VALUES (31, 'Type 1')");
    Exec("INSERT INTO kiv_spec_fields VALUES (31, 902, '2.5', 0)");
    Exec("INSERT INTO kiv_others VALUES (41, 'Bitumen', 412.5)");
    Exec("INSERT INTO kiv_other_group_others VALUES (4, 41)");
    Exec("INSERT INTO kiv_other_groups VALUES (5, 'Empty')");
    const QString sieve = db->Query("SELECT sieves_id FROM kiv_sieves").first().first();
    Exec(QStringLiteral("INSERT INTO kiv_sieve_group_sieves VALUES (4, %1)").arg(sieve));
    for (uint8_t kind : { KindSample, KindMix, KindSpec, KindFluid, KindSieve })
        for (uint8_t group : { 255, 0, 4, 5 })
            ExpectSameAsLazy(kind, group);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_P(ItemHeadersTest, AListSendsFourStatementsWhateverItsLength)
{
    AddSamples(300);
    sources.GetSchemaVersion(ds, true); // read once per connection
    const quint64 before = Statements();
    CItemArray samples = CItemLists::GetItems(ds, KindSample, 255);
    ASSERT_EQ(samples.GetSize(), 300);
    for (int i = 0; i < samples.GetSize(); ++i) {
        samples.GetAt(i)->GetName();
        samples.GetAt(i)->GetFieldCount();
    }
    EXPECT_LE(Statements() - before, 4u);
    const quint64 folder = Statements();
    EXPECT_EQ(CItemLists::GetItems(ds, KindSample, 4).GetSize(), 100);
    EXPECT_LE(Statements() - folder, 4u);
}

// A list reads a sample's name, folder and fields; its masses and flag are
// read on first use, once, and never over a value set since.
TEST_P(ItemHeadersTest, AListedSampleReadsItsOtherValuesOnceAndKeepsWhatWasSet)
{
    AddSamples(4); // sample 1001: 500.25 g, cost 1, presieved
    const auto listed = [this] {
        CItemArray samples = CItemLists::GetItems(ds, KindSample, 255);
        return std::unique_ptr<CSample>(static_cast<CSample*>(samples.GetAt(samples.FindById(1001))->Clone().release()));
    };
    const auto storedRow = [this] {
        return db->Query("SELECT sample_name, gross_wt, cost, presieved FROM kiv_samples WHERE samples_id = 1001")
            .first().join(u'|');
    };
    const QString stored = storedRow();

    std::unique_ptr<CSample> sample = listed();
    quint64 before = Statements();
    EXPECT_DOUBLE_EQ(sample->GetGrossMass(), 500.25);
    EXPECT_EQ(Statements() - before, 1u);
    before = Statements();
    EXPECT_DOUBLE_EQ(sample->GetCost(), 1.0);
    EXPECT_TRUE(sample->IsPresieved());
    EXPECT_EQ(Statements(), before);
    EXPECT_FALSE(sample->IsModified());

    struct Case
    {
        const char* what;
        std::function<void(CSample&)> change;
        QString row; // as stored after the save
    };
    const Case cases[] = {
        { "renamed", [](CSample& s) { s.SetName(QStringLiteral("Renamed")); },
          stored.section(u'|', 1).prepend(QStringLiteral("Renamed|")) },
        { "cost set", [](CSample& s) { s.SetCost(9.5); },
          stored.section(u'|', 0, 1) + QStringLiteral("|9.5|") + stored.section(u'|', 3) },
        { "flag set", [](CSample& s) { s.SetPresieved(false); }, stored.section(u'|', 0, 2) + QStringLiteral("|N") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("UPDATE kiv_samples SET sample_name = 'Sample ''1001''', cost = 1, presieved = 'Y' "
                            "WHERE samples_id = 1001"));
        sample = listed();
        c.change(*sample);
        EXPECT_DOUBLE_EQ(sample->GetGrossMass(), 500.25);
        ASSERT_TRUE(sample->Save());
        EXPECT_EQ(storedRow(), c.row);
    }
}

TEST_P(ItemHeadersTest, AListedFluidRenamedAndSavedKeepsItsCost)
{
    Exec("INSERT INTO kiv_others VALUES (41, 'Bitumen', 412.5)");
    CItemArray fluids = CItemLists::GetItems(ds, KindFluid, 255);
    ASSERT_GE(fluids.FindById(41), 0);
    CItem& fluid = *fluids.GetAt(fluids.FindById(41));
    EXPECT_FALSE(fluid.NeedsHeaderLoad());
    fluid.SetName(QStringLiteral("Binder"));
    ASSERT_TRUE(fluid.Save());
    EXPECT_EQ(db->Query("SELECT others_name, cost FROM kiv_others WHERE others_id = 41").first().join(u'|'),
              QStringLiteral("Binder|412.5"));
}

// The lists that the dialogs fill read the names with the list, in the
// list's own few statements.
TEST_P(ItemHeadersTest, TheKindListsReadTheNamesWithTheList)
{
    AddSamples(300);
    sources.GetSchemaVersion(ds, true); // read once per connection
    for (uint8_t group : { 255, 0, 4 }) {
        SCOPED_TRACE(int(group));
        const quint64 before = Statements();
        CItemArray samples = CItemLists::GetSamples(ds, group);
        ASSERT_FALSE(samples.IsEmpty());
        for (int i = 0; i < samples.GetSize(); ++i)
            EXPECT_EQ(samples.GetAt(i)->GetName(), QStringLiteral("Sample '%1'").arg(samples.GetAt(i)->GetId()));
        EXPECT_LE(Statements() - before, 4u);
    }
    const quint64 before = Statements();
    CItemArray sieves = CItemLists::GetSieves(ds, 255, true);
    ASSERT_GE(sieves.GetSize(), 2);
    for (int i = 0; i < sieves.GetSize(); ++i)
        sieves.GetAt(i)->GetName();
    EXPECT_LE(Statements() - before, 4u);
    EXPECT_LT(static_cast<CSieve*>(sieves.GetAt(0))->GetSize(), static_cast<CSieve*>(sieves.GetAt(1))->GetSize());
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemHeadersTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
