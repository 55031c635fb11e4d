// Listing 5,000 samples with their names, against one plain SELECT of the
// same ids and names (the floor); backup of 5,000 samples with 20 sieves
// each, against the SELECTs of the same rows; its restore, against the
// driver's bulk insert of the same rows. SQLite
// always, PostgreSQL with KIV_TEST_PG set (argument pg).

#include "bench/support/SampleNamesFloor.h"
#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "db/CRecordset.h"
#include "model/CDataSourceBackup.h"
#include "model/CItemLists.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

constexpr int kSamples = 5000;
constexpr int kSievesPerSample = 20;

// The rows of the benchmark's samples, each statement one bulk insert
// (%1 samples, %2 sieves each).
const char* const kBulkRows[] = {
    "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "SELECT i, 'Sample ' || i, 1000.0, 0.0, 'N' FROM n",
    "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) "
    "SELECT s.samples_id, v.sieves_id, 10.0 FROM kiv_samples s, kiv_sieves v "
    "WHERE s.samples_id <= %1 AND v.sieves_id <= %2",
};

// A source of the program's list on a fresh database with the schema.
struct Source
{
    std::unique_ptr<TempDatabase> db;
    CDataSources list;
    uint8_t ds = 0;
};

bool Open(benchmark::State& state, Source& source, bool withSchema)
{
    source.db = std::make_unique<TempDatabase>(state.range(0) ? Driver::Pg : Driver::Sqlite);
    if (!source.db->Available()) {
        state.SkipWithError(qPrintable(source.db->SkipReason()));
        return false;
    }
    source.ds = source.list.Add(QStringLiteral("Bench"), source.db->ConnectionString(), false);
    if (!source.list.Connect(source.ds) || (withSchema && !source.list.GenerateSchema(source.ds))) {
        state.SkipWithError("the source could not be made");
        return false;
    }
    return true;
}

bool Populate(Source& source)
{
    for (const char* sql : kBulkRows)
        if (!source.db->Exec(QString::fromLatin1(sql)
                                 .replace(QLatin1String("%1"), QString::number(kSamples))
                                 .replace(QLatin1String("%2"), QString::number(kSievesPerSample))))
            return false;
    return true;
}

bool OpenPopulated(benchmark::State& state, Source& source)
{
    if (!Open(state, source, true))
        return false;
    if (!Populate(source)) {
        state.SkipWithError("the samples could not be written");
        return false;
    }
    SetDataSources(&source.list);
    return true;
}

// The sample list of the explorer: the list with its headers, then every
// name.
void BM_ListSampleNames(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    Source source;
    if (!OpenPopulated(state, source))
        return;
    for (auto _ : state) {
        CItemArray samples = CItemLists::GetItems(source.ds, KindSample, 255);
        for (int i = 0; i < samples.GetSize(); ++i)
            benchmark::DoNotOptimize(samples.GetAt(i)->GetName());
        if (samples.GetSize() != kSamples)
            state.SkipWithError("not every sample was listed");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_ListSampleNames)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same ids and names in one statement.
void BM_SelectIdsAndNames(benchmark::State& state)
{
    Source source;
    if (!OpenPopulated(state, source))
        return;
    for (auto _ : state) {
        if (ReadSampleIdsAndNames(source.list.GetDatabase(source.ds)) != kSamples)
            state.SkipWithError("not every sample was read");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_SelectIdsAndNames)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Backup(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    QTemporaryDir dir;
    Source source;
    if (!OpenPopulated(state, source))
        return;
    for (auto _ : state) {
        QString path = dir.filePath(QStringLiteral("bench.bak"));
        if (!CDataSourceBackup::BackupToFile(source.ds, path))
            state.SkipWithError("the backup failed");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_Backup)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

// The floor of a backup's reading: every row the backup holds, one SELECT a
// table (the sample sieves joined with their sizes, in sample order), each
// value read as the items read theirs.
void BM_BackupFloor(benchmark::State& state)
{
    const char* const queries[] = {
        "SELECT field_type_id, field_name, is_system, field_type FROM kiv_field_types",
        "SELECT sieves_id, metric_name, mesh_name, sieve_size FROM kiv_sieves ORDER BY sieve_size DESC",
        "SELECT others_id, others_name, cost FROM kiv_others",
        "SELECT samples_id, sample_name, gross_wt, cost, presieved FROM kiv_samples",
        "SELECT samples_id, group_id FROM kiv_sample_group_samples",
        "SELECT samples_id, field_type_id, field_value, item_order FROM kiv_sample_fields",
        "SELECT s.samples_id, s.sieves_id, s.mass_retained, v.sieve_size FROM kiv_sample_sieves s "
        "JOIN kiv_sieves v ON v.sieves_id = s.sieves_id ORDER BY s.samples_id",
        "SELECT samples_id, others_id, mass, colour FROM kiv_sample_others ORDER BY samples_id, item_order",
        "SELECT samples_id, specs_id FROM kiv_sample_specs",
    };
    Source source;
    if (!OpenPopulated(state, source))
        return;
    for (auto _ : state) {
        int rows = 0;
        for (const char* sql : queries) {
            CRecordset rs(source.list.GetDatabase(source.ds));
            rs.Open(QString::fromLatin1(sql));
            for (; !rs.IsEOF(); rs.MoveNext(), ++rows)
                for (short c = 0; c < rs.GetODBCFieldCount(); ++c)
                    benchmark::DoNotOptimize(rs.GetFieldValue(c));
        }
        if (rows < kSamples * kSievesPerSample)
            state.SkipWithError("not every row was read");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_BackupFloor)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Restore of that backup into a source of its own (drop, schema, content).
void BM_Restore(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    QTemporaryDir dir;
    Source source;
    if (!OpenPopulated(state, source))
        return;
    QString path = dir.filePath(QStringLiteral("bench.bak"));
    if (!CDataSourceBackup::BackupToFile(source.ds, path)) {
        state.SkipWithError("the backup failed");
        return;
    }
    const quint64 statementsBefore = source.list.GetDatabase(source.ds)->GetStatementCount();
    for (auto _ : state) {
        prompter.answers = { CPrompter::IDYES };
        if (!CDataSourceBackup::RestoreFromFile(source.ds, path))
            state.SkipWithError("the restore failed");
    }
    state.counters["statements"] = double(source.list.GetDatabase(source.ds)->GetStatementCount() - statementsBefore)
                                   / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_Restore)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

// The floor of a restore's writing: the same rows in two bulk inserts.
void BM_BulkInsertFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto source = std::make_unique<Source>();
        const bool ready = Open(state, *source, true);
        state.ResumeTiming();
        if (!ready)
            return;
        if (!Populate(*source))
            state.SkipWithError("the samples could not be written");
        state.PauseTiming(); // the database goes away untimed
        source.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_BulkInsertFloor)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
