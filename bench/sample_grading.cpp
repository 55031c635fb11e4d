// Grading of a sample with 30 sieves, as a mix and its fit ask for it: the
// fraction passing at each of the sample's sieves and at 30 sizes between
// them. Cold: the caches emptied before every round (a change to the
// sample); cached: every answer from the caches.

#include "model/CSample.h"
#include "model/CSieve.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kSieves = 30;

// Sizes from 100 mm down to 0.02 mm, evenly on the log axis.
double SieveSize(int i)
{
    return 100.0 * std::pow(10.0, -3.7 * i / (kSieves - 1));
}

// A sample of no data source, as read from an item file: its sieves carry
// their sizes, so nothing is read from a database.
void Fill(CSample& sample)
{
    sample.SetGrossMass(31000.0);
    sample.AddFluid(1, 1000.0, CSample::NoColour);
    for (int i = 0; i < kSieves; ++i)
        sample.AddSieve(1000 + i, 1000.0);
    for (int i = 0; i < kSieves; ++i)
        static_cast<CSieve*>(sample.GetSieve(i))->SetSize(SieveSize(i));
    sample.SortSieves();
}

double AskAll(CSample& sample)
{
    double sum = 0.0;
    for (int i = 0; i < kSieves; ++i) {
        sum += sample.GetFractionPassingBySieveId(1000 + i);
        sum += sample.GetFractionPassingAtSize(SieveSize(i) * 1.3);
    }
    return sum;
}

void BM_SampleGradingCold(benchmark::State& state)
{
    CSample sample(0, 1, true);
    Fill(sample);
    for (auto _ : state) {
        sample.SetDetailsModified(true); // empties both caches
        benchmark::DoNotOptimize(AskAll(sample));
    }
}
BENCHMARK(BM_SampleGradingCold)->Unit(benchmark::kMicrosecond);

void BM_SampleGradingCached(benchmark::State& state)
{
    CSample sample(0, 1, true);
    Fill(sample);
    AskAll(sample);
    for (auto _ : state)
        benchmark::DoNotOptimize(AskAll(sample));
}
BENCHMARK(BM_SampleGradingCached)->Unit(benchmark::kMicrosecond);

} // namespace
