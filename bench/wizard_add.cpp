// One Add click on the mix wizard's samples page, inside a folder of 5,000
// samples: the sample goes into the mix and both lists are filled again.
// Beside it the floor of every listing, one SELECT of the same ids and
// names (BM_SelectIdsAndNames). SQLite always, PostgreSQL with KIV_TEST_PG
// set (argument pg).

#include "db/CDataSources.h"
#include "model/CMix.h"
#include <QAbstractButton>
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"
#include "wizards/CWizNewMix.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

constexpr int kSamples = 5000;

const char* const kRows[] = {
    "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
    "SELECT i, 'Sample ' || i, 1000.0, 0.0, 'N' FROM n",
    "INSERT INTO kiv_sample_groups (group_id, group_name) VALUES (1, 'Quarry')",
    "INSERT INTO kiv_sample_group_samples (group_id, samples_id) SELECT 1, samples_id FROM kiv_samples",
};

void BM_MixWizardAddClick(benchmark::State& state)
{
    kivtest::ScriptedPrompter prompter;
    auto db = std::make_unique<TempDatabase>(state.range(0) ? Driver::Pg : Driver::Sqlite);
    if (!db->Available()) {
        state.SkipWithError(qPrintable(db->SkipReason()));
        return;
    }
    CDataSources sources;
    const uint8_t ds = sources.Add(QStringLiteral("Bench"), db->ConnectionString(), false);
    if (!sources.Connect(ds) || !sources.GenerateSchema(ds)) {
        state.SkipWithError("the source could not be made");
        return;
    }
    for (const char* sql : kRows)
        if (!db->Exec(QString::fromLatin1(sql))) {
            state.SkipWithError("the samples could not be written");
            return;
        }
    SetDataSources(&sources);
    {
        CWizNewMix wizard;
        wizard.CreateItem(ds);
        wizard.show();
        wizard.next();
        auto* available = wizard.currentPage()->findChild<QTreeWidget*>(QStringLiteral("availableList"));
        auto* add = wizard.currentPage()->findChild<QAbstractButton*>(QStringLiteral("addButton"));
        // Into the folder, as a user double-clicks it.
        available->topLevelItem(0)->setSelected(true);
        emit available->itemDoubleClicked(available->topLevelItem(0), 0);
        if (available->topLevelItemCount() != kSamples + 1)
            state.SkipWithError("the folder does not list its samples");
        for (auto _ : state) {
            available->clearSelection();
            available->topLevelItem(1)->setSelected(true);
            add->click();
            state.PauseTiming();
            if (wizard.GetMix()->GetConstituentCount() != 1 || available->topLevelItemCount() != kSamples)
                state.SkipWithError("the sample was not added");
            wizard.GetMix()->RemoveConstituentAt(0);
            state.ResumeTiming();
        }
    }
    SetDataSources(nullptr);
}
BENCHMARK(BM_MixWizardAddClick)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
