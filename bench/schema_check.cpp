// Connecting to a data source and checking its schema, and generating the
// whole schema, on SQLite and (with KIV_TEST_PG set) PostgreSQL.

#include "db/CDataSources.h"
#include "db/CKivSchema.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

// A fresh database of the benchmark's driver, or a skip when it has none.
std::unique_ptr<TempDatabase> FreshDatabase(benchmark::State& state)
{
    const Driver driver = state.range(0) ? Driver::Pg : Driver::Sqlite;
    auto db = std::make_unique<TempDatabase>(driver);
    if (!db->Available()) {
        state.SkipWithError(qPrintable(db->SkipReason()));
        return nullptr;
    }
    return db;
}

bool Generate(const TempDatabase& db)
{
    CDataSources list;
    const uint8_t ds = list.Add(QStringLiteral("Bench"), db.ConnectionString(), false);
    return list.Connect(ds) && list.GenerateSchema(ds);
}

// What expanding a data source in the explorer costs: connect, check, version.
void BM_ConnectAndCheck(benchmark::State& state)
{
    const auto db = FreshDatabase(state);
    if (!db)
        return;
    if (!Generate(*db)) {
        state.SkipWithError("the schema could not be generated");
        return;
    }
    for (auto _ : state) {
        CDataSources list;
        const uint8_t ds = list.Add(QStringLiteral("Bench"), db->ConnectionString(), false);
        if (!list.Connect(ds) || !list.CheckSchema(ds)
            || list.GetSchemaVersion(ds, false) != CKivSchema::CurrentVersion) {
            state.SkipWithError("the check failed");
            return;
        }
    }
}
BENCHMARK(BM_ConnectAndCheck)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The check of a source without a version table compares its catalogue.
void BM_CheckByCatalogue(benchmark::State& state)
{
    const auto db = FreshDatabase(state);
    if (!db)
        return;
    if (!Generate(*db) || !db->Exec(QStringLiteral("DROP TABLE kiv_version"))) {
        state.SkipWithError("the schema could not be prepared");
        return;
    }
    CDataSources list;
    const uint8_t ds = list.Add(QStringLiteral("Bench"), db->ConnectionString(), false);
    if (!list.Connect(ds)) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(list.CheckSchema(ds));
}
BENCHMARK(BM_CheckByCatalogue)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full generation into an empty database: 33 tables, 39 keys, 57 rows.
void BM_GenerateSchema(benchmark::State& state)
{
    if (!FreshDatabase(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = FreshDatabase(state);
        state.ResumeTiming();
        if (!db || !Generate(*db)) {
            state.SkipWithError("the generation failed");
            break;
        }
        state.PauseTiming(); // the database goes away untimed
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateSchema)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
