#pragma once

#include "db/CDataSources.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>

// A fixture whose benchmarks run on a fresh SQLite data source with the
// system's schema, installed as the program's data-source list.
class SqliteSourceFixture : public benchmark::Fixture
{
public:
    void SetUp(benchmark::State& state) override
    {
        m_db = std::make_unique<kivtest::TempDatabase>(kivtest::Driver::Sqlite);
        m_sources = std::make_unique<CDataSources>();
        SetDataSources(m_sources.get());
        ds = m_sources->Add(QStringLiteral("Bench"), m_db->ConnectionString(), false);
        if (!m_db->Available() || !m_sources->Connect(ds) || !m_sources->GenerateSchema(ds))
            state.SkipWithError("the benchmark's database could not be made");
    }
    void TearDown(benchmark::State&) override
    {
        SetDataSources(nullptr);
        m_sources.reset();
        m_db.reset();
    }

    uint8_t ds = 0;

private:
    std::unique_ptr<kivtest::TempDatabase> m_db;
    std::unique_ptr<CDataSources> m_sources;
};
