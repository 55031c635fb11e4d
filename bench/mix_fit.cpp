// The fit of a mix to a specification, as the fit dialog runs it: a mix of
// 10 constituents (two contained mixes of three samples and a fluid each,
// five samples, three fluids) against a specification of 15 sieves and two
// fluid limits. The items are stored in a SQLite database and read back the
// way an editor reads them; what is measured is the work in memory after
// that: one deviation, and one fit of at most 100 passes from the same start.

#include "db/CDataSources.h"
#include "db/CKivSchema.h"
#include "db/CSchemaGenerator.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/support/TempDatabase.h"
#include "bench/support/PassCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using kivtest::Driver;
using kivtest::TempDatabase;

// Sieves of the schema's initial rows, by id: 1 (0.02 mm) to 47 (101.6 mm).
constexpr int kFirstSieve = 1;
constexpr int kSieveCount = 47;
constexpr int32_t kWater = 1, kBitumen = 2, kOil = 3;

// The fraction of a sample retained on sieve k, a smooth curve whose middle
// size depends on the sample.
double Retained(int sample, int k)
{
    const double centre = 8.0 + 3.5 * sample;
    return std::exp(-(k - centre) * (k - centre) / 40.0);
}

int32_t SaveSample(uint8_t ds, int sample)
{
    CSample s(ds, 0, true);
    s.SetName(QStringLiteral("Sample %1").arg(sample));
    double total = 0.0;
    for (int k = 0; k < kSieveCount; ++k)
        total += Retained(sample, k);
    const double dry = 10000.0;
    for (int k = 0; k < kSieveCount; ++k)
        s.AddSieve(kFirstSieve + k, dry * Retained(sample, k) / total);
    s.AddFluid(kWater, 200.0 + 50.0 * sample, CSample::NoColour);
    s.SetGrossMass(dry + 200.0 + 50.0 * sample);
    s.SetCost(10.0 + sample);
    return s.Save() ? s.GetId() : 0;
}

int32_t SaveMix(CMix& mix, const QString& name)
{
    mix.SetName(name);
    mix.EqualiseProportions();
    return mix.Save() ? mix.GetId() : 0;
}

// The stored outer mix of the benchmark; 0 when something could not be saved.
int32_t StoreItems(uint8_t ds)
{
    CSpec spec(ds, 0, true);
    spec.SetName(QStringLiteral("Base course"));
    // 15 sieves from 0.045 mm (id 5) to 101.6 mm (id 47), every third one.
    for (int i = 0; i < 15; ++i) {
        const double centre = std::pow(double(i) / 14, 0.7);
        spec.AddSieve(5 + 3 * i, std::min(1.0, centre + 0.08), std::max(0.0, centre - 0.08));
    }
    spec.AddFluid(kWater, 0.06, 0.02, CSpec::PercentOfTotal);
    spec.AddFluid(kBitumen, 0.07, 0.04, CSpec::PercentOfSolids);
    if (!spec.Save())
        return 0;

    int sample = 0;
    CMix outer(ds, 0, true);
    for (int m = 0; m < 2; ++m) {
        CMix inner(ds, 0, true);
        for (int j = 0; j < 3; ++j)
            inner.AddSample(SaveSample(ds, sample++), 1.0, CMix::NoColour, false);
        inner.AddFluid(m == 0 ? kBitumen : kOil, 1.0, CMix::NoColour);
        const int32_t id = SaveMix(inner, QStringLiteral("Inner %1").arg(m));
        if (!id)
            return 0;
        outer.AddMix(id, 1.0, CMix::NoColour, false);
    }
    for (int j = 0; j < 5; ++j)
        outer.AddSample(SaveSample(ds, sample++), 1.0, CMix::NoColour, false);
    for (int32_t fluid : { kWater, kBitumen, kOil })
        outer.AddFluid(fluid, 1.0, CMix::NoColour);
    outer.AddSpec(spec.GetId());
    return outer.GetConstituentCount() == 10 ? SaveMix(outer, QStringLiteral("Outer")) : 0;
}

class MixFitBench : public benchmark::Fixture
{
public:
    void SetUp(benchmark::State& state) override
    {
        m_db = std::make_unique<TempDatabase>(Driver::Sqlite);
        m_sources = std::make_unique<CDataSources>();
        SetDataSources(m_sources.get());
        const uint8_t ds = m_sources->Add(QStringLiteral("Bench"), m_db->ConnectionString(), false);
        CSchemaDefn schema;
        CKivSchema::Build(schema);
        int32_t id = 0;
        if (m_db->Available() && m_sources->Connect(ds)
            && CSchemaGenerator::Generate(*m_sources->GetDatabase(ds), schema, CKivSchema::CurrentVersion))
            id = StoreItems(ds);
        if (!id) {
            state.SkipWithError("the benchmark's items could not be stored");
            return;
        }
        mix = std::make_unique<CMix>(ds, id, false);
        if (mix->IsEmpty() || mix->GetSpecList()->GetSize() != 1)
            state.SkipWithError("the benchmark's mix could not be read");
        mix->SpecDeviation(0); // the samples read their contents and fill their caches
    }
    void TearDown(benchmark::State&) override
    {
        mix.reset();
        SetDataSources(nullptr);
        m_sources.reset();
        m_db.reset();
    }

    std::unique_ptr<CMix> mix;

private:
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<CDataSources> m_sources;
};

BENCHMARK_DEFINE_F(MixFitBench, SpecDeviation)(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(mix->SpecDeviation(0));
}
BENCHMARK_REGISTER_F(MixFitBench, SpecDeviation)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(MixFitBench, FitHundredPasses)(benchmark::State& state)
{
    PassCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        mix->EqualiseProportions();
        state.ResumeTiming();
        mix->FitToSpec(0, 100, false, false, &counter);
    }
    state.counters["passes"] = counter.passes;
    state.counters["deviation"] = mix->SpecDeviation(0);
}
BENCHMARK_REGISTER_F(MixFitBench, FitHundredPasses)->Unit(benchmark::kMillisecond);

} // namespace
