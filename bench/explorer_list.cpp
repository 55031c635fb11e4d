// Selecting the Samples node of a source with 5,000 samples and two field
// columns until the explorer's list is painted, against one plain SELECT of
// the same ids and names (the floor). SQLite always, PostgreSQL with
// KIV_TEST_PG set (argument pg).

#include "bench/support/FieldedSamplesSource.h"
#include "bench/support/SampleNamesFloor.h"
#include "shell/CItemListModel.h"
#include "shell/CLeftView.h"
#include "shell/CRightList.h"
#include "tests/support/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSamples = FieldedSamplesSource::kSamples;

void BM_SelectSamplesNodeUntilPainted(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    FieldedSamplesSource source;
    if (!source.Open(state))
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
}
BENCHMARK(BM_SelectSamplesNodeUntilPainted)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same ids and names in one statement.
void BM_SelectIdsAndNamesFloor(benchmark::State& state)
{
    FieldedSamplesSource source;
    if (!source.Open(state))
        return;
    for (auto _ : state) {
        if (ReadSampleIdsAndNames(source.list.GetDatabase(source.ds)) != kSamples)
            state.SkipWithError("not every sample was read");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SelectIdsAndNamesFloor)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
