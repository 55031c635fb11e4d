#pragma once

#include "db/CDataSources.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>

// A fresh source of 5,000 samples in no folder with two required fields and
// each sample's values of them, as the application's data-source list;
// SQLite, or PostgreSQL for the argument pg (KIV_TEST_PG set).
struct FieldedSamplesSource
{
    static constexpr int kSamples = 5000;

    std::unique_ptr<kivtest::TempDatabase> db;
    CDataSources list;
    uint8_t ds = 0;

    // False (the benchmark skipped) when the source could not be made.
    bool Open(benchmark::State& state)
    {
        static const char* const kRows[] = {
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
        db = std::make_unique<kivtest::TempDatabase>(state.range(0) ? kivtest::Driver::Pg
                                                                    : kivtest::Driver::Sqlite);
        if (!db->Available()) {
            state.SkipWithError(qPrintable(db->SkipReason()));
            return false;
        }
        ds = list.Add(QStringLiteral("Bench"), db->ConnectionString(), false);
        if (!list.Connect(ds) || !list.GenerateSchema(ds)) {
            state.SkipWithError("the source could not be made");
            return false;
        }
        for (const char* sql : kRows)
            if (!db->Exec(QString::fromLatin1(sql))) {
                state.SkipWithError("the samples could not be written");
                return false;
            }
        SetDataSources(&list);
        return true;
    }
    ~FieldedSamplesSource() { SetDataSources(nullptr); }
};
