// Reading a specification file of 131,070 sieves (4 MB): the reader takes
// the list as it stands, in one pass, so a large or crafted file reads in
// the time its bytes take.

#include "model/CSpec.h"
#include "platform/CArchive.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSieves = 131070;

QByteArray SpecFile()
{
    CSpec spec(0, 0, true);
    spec.SetName(QStringLiteral("Envelope"));
    for (int i = 0; i < kSieves; ++i)
        spec.AddSieve(i + 1, 0.5, CSpec::UnsetLimit);
    CArchive out;
    spec.Serialize(out);
    return out.GetData();
}

void BM_ReadLargeSpecFile(benchmark::State& state)
{
    const QByteArray bytes = SpecFile();
    for (auto _ : state) {
        CArchive in(bytes);
        CSpec spec(0, 0, false);
        spec.Serialize(in);
        benchmark::DoNotOptimize(spec.GetSieveCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadLargeSpecFile)->Unit(benchmark::kMillisecond);

} // namespace
