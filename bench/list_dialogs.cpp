// The add and choose dialogs over the 5,000 samples of the explorer's
// listing benchmark, in no folder: opening Add Sample until its list is
// painted, and one Add click in Choose Samples (both lists filled again).
// The explorer's listing of the same samples (bench_explorer_list) is the
// floor they are shown against. SQLite always, PostgreSQL with KIV_TEST_PG
// set (argument pg).

#include "bench/support/FieldedSamplesSource.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "model/CMix.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSamples = FieldedSamplesSource::kSamples;

void BM_OpenAddSampleUntilPainted(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    FieldedSamplesSource source;
    if (!source.Open(state))
        return;
    CMix mix(source.ds, 0, true);
    for (auto _ : state) {
        CAddSampleDlg dialog;
        dialog.SetItem(&mix);
        dialog.show();
        dialog.repaint();
        if (dialog.findChild<QTreeWidget*>(QStringLiteral("availableList"))->topLevelItemCount() != kSamples)
            state.SkipWithError("the list is not the one expected");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_OpenAddSampleUntilPainted)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChooseSamplesAddClick(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    FieldedSamplesSource source;
    if (!source.Open(state))
        return;
    CMix mix(source.ds, 0, true);
    CManageSamplesDlg dialog;
    dialog.SetItem(&mix);
    dialog.show();
    auto* available = dialog.findChild<QTreeWidget*>(QStringLiteral("availableList"));
    auto* selected = dialog.findChild<QTreeWidget*>(QStringLiteral("selectedList"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addButton"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("removeButton"));
    for (auto _ : state) {
        available->topLevelItem(0)->setSelected(true);
        add->click();
        dialog.repaint();
        state.PauseTiming();
        if (selected->topLevelItemCount() != 1 || available->topLevelItemCount() != kSamples - 1)
            state.SkipWithError("the sample was not added");
        selected->topLevelItem(0)->setSelected(true);
        remove->click();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ChooseSamplesAddClick)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
