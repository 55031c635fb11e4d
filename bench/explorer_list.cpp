// Selecting the Samples node of a source with 5,000 samples and two field
// columns until the explorer's list is painted, against one plain SELECT of
// the same ids and names (the floor). SQLite always, PostgreSQL with
// KIV_TEST_PG set (argument pg).

#include "bench/support/SampleNamesFloor.h"
#include "db/CDataSources.h"
#include "shell/CItemListModel.h"
#include "shell/CLeftView.h"
#include "shell/CRightList.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

constexpr int kSamples = 5000;

// The samples, two required fields and each sample's values of them.
const char* const kRows[] = {
    "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
    "SELECT i, 'Sample ' || i, 1000.0, 0.0, 'N' FROM n",
    "INSERT INTO kiv_sample_reqd_fields (field_type_id) VALUES (1)",
    "INSERT INTO kiv_sample_reqd_fields (field_type_id) VALUES (4)",
    "INSERT INTO kiv_sample_fields (samples_id, field_type_id, field_value, item_order) "
    "SELECT samples_id, 1, 'Type ' || samples_id, 0 FROM kiv_samples",
    "INSERT INTO kiv_sample_fields (samples_id, field_type_id, field_value, item_order) "
    "SELECT samples_id, 4, 'Pit ' || samples_id, 1 FROM kiv_samples",
};

struct Source
{
    std::unique_ptr<TempDatabase> db;
    CDataSources list;
    uint8_t ds = 0;
};

bool Open(benchmark::State& state, Source& source)
{
    source.db = std::make_unique<TempDatabase>(state.range(0) ? Driver::Pg : Driver::Sqlite);
    if (!source.db->Available()) {
        state.SkipWithError(qPrintable(source.db->SkipReason()));
        return false;
    }
    source.ds = source.list.Add(QStringLiteral("Bench"), source.db->ConnectionString(), false);
    if (!source.list.Connect(source.ds) || !source.list.GenerateSchema(source.ds)) {
        state.SkipWithError("the source could not be made");
        return false;
    }
    for (const char* sql : kRows)
        if (!source.db->Exec(QString::fromLatin1(sql))) {
            state.SkipWithError("the samples could not be written");
            return false;
        }
    SetDataSources(&source.list);
    return true;
}

void BM_SelectSamplesNodeUntilPainted(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    Source source;
    if (!Open(state, source))
        return;
    CRightList list;
    CLeftView tree;
    tree.SetRightList(&list);
    list.SetLeftView(&tree);
    tree.OnInitialUpdate();
    list.resize(800, 600);
    list.show();
    for (auto _ : state) {
        tree.SelectNode(source.ds, 0, 0);
        tree.SelectNode(source.ds, 1, 0);
        list.repaint();
        if (list.Model().rowCount() != kSamples || list.Model().columnCount() != 3)
            state.SkipWithError("the listing is not the one expected");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_SelectSamplesNodeUntilPainted)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same ids and names in one statement.
void BM_SelectIdsAndNamesFloor(benchmark::State& state)
{
    Source source;
    if (!Open(state, source))
        return;
    for (auto _ : state) {
        if (ReadSampleIdsAndNames(source.list.GetDatabase(source.ds)) != kSamples)
            state.SkipWithError("not every sample was read");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    SetDataSources(nullptr);
}
BENCHMARK(BM_SelectIdsAndNamesFloor)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
