// Opening a stored sample of 30 sieves, as its editor does: the details load
// of a fresh object (header with folder and fields, sieves with their
// headers, a specification, two fluids), counted in statements and timed. SQLite
// always, PostgreSQL with KIV_TEST_PG set (argument pg), where the count is
// what the server received (the driver's own statements included).

#include "db/CDataSources.h"
#include "db/CODBCDatabase.h"
#include "model/CSample.h"
#include "tests/support/RoundTripContent.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/ServerStatementLog.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

constexpr int kSieves = 30;
constexpr int32_t kSample = 70;

void BM_OpenSample(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    TempDatabase db(state.range(0) ? Driver::Pg : Driver::Sqlite);
    if (!db.Available()) {
        state.SkipWithError(qPrintable(db.SkipReason()));
        return;
    }
    CDataSources sources;
    const uint8_t ds = sources.Add(QStringLiteral("Bench"), db.ConnectionString(), false);
    if (!sources.Connect(ds) || !sources.GenerateSchema(ds)) {
        state.SkipWithError("the source could not be made");
        return;
    }
    SetDataSources(&sources);
    // Sieves 11 to 40 of the schema's initial rows, two fluids, a
    // specification and a field.
    const bool filled = kivtest::StoreThirtySieveSample(db, kSample);
    if (!filled) {
        state.SkipWithError("the sample could not be written");
        SetDataSources(nullptr);
        return;
    }
    sources.GetSchemaVersion(ds, true); // read once per connection
    CODBCDatabase& connection = *sources.GetDatabase(ds);
    kivtest::ServerStatementLog log(db);
    if (log.Available()) {
        log.Mark();
        CSample sample(ds, kSample, false);
        sample.LoadDetails();
    }
    const kivtest::ServerStatements sent = log.Available() ? log.Count() : kivtest::ServerStatements();
    const quint64 before = connection.GetStatementCount();
    for (auto _ : state) {
        CSample sample(ds, kSample, false);
        if (!sample.LoadDetails() || sample.GetSieveCount() != kSieves)
            state.SkipWithError("the sample was not read whole");
    }
    if (log.Available())
        state.counters["transaction_control"] = double(sent.transactionControl);
    state.counters["statements"] = log.Available()
                                       ? double(sent.statements)
                                       : double(connection.GetStatementCount() - before) / double(state.iterations());
    SetDataSources(nullptr);
}
BENCHMARK(BM_OpenSample)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
