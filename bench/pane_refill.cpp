// The chart and the fluid and cost panes as a real-time fit refreshes them.
// One full draw of a 20-slice pie with its labels and legend at 600 x 400
// into an image (a visible pie pane repaints after every pass). And one
// refill of each of the new panes docked in real editors: the cost pane,
// the fluid pane and the pie (Mix Proportions) of a 10-constituent,
// 20-sieve mix with three fluids and a chosen specification; the fluid pane
// of a 20-sieve sample with three fluids and a chosen specification; the
// fluid pane of a specification with three fluid limits. The items live in
// a SQLite database; the grading plot is the freshly built control.

#include "db/CDataSources.h"
#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CPie.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/CSizeDockPie.h"
#include "platform/ui/CKivNotice.h"
#include "bench/support/SqliteSourceFixture.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kFirstSieve = 10; // 0.106 mm upwards
constexpr int kSieves = 20;
constexpr int32_t kFluids[] = { 1, 2, 3 }; // water, bitumen, oil

void BM_PieDraw(benchmark::State& state)
{
    CPie<float> pie;
    std::vector<float> values;
    QStringList labels;
    for (int i = 0; i < 20; ++i) {
        values.push_back(float(1.0 + i % 7));
        labels << QStringLiteral("Constituent %1").arg(i + 1);
    }
    QImage image(600, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        pie.BeginDraw(painter);
        pie.SetPlotRect(image.rect());
        pie.DrawPie(values, std::span<const QString>(labels.cbegin(), labels.cend()));
        pie.EndDraw(painter);
    }
}
BENCHMARK(BM_PieDraw)->Unit(benchmark::kMillisecond);

class PaneBench : public SqliteSourceFixture
{
public:
    int32_t StoreSpec()
    {
        CSpec spec(ds, 0, true);
        spec.SetName(QStringLiteral("Band"));
        for (int k = 0; k < kSieves; ++k)
            spec.AddSieve(kFirstSieve + k, 0.2 + 0.04 * k, 0.04 * k);
        for (int32_t fluid : kFluids)
            spec.AddFluid(fluid, 0.08, 0.01, CSpec::OtherSpecType(fluid % 2));
        return spec.Save() ? spec.GetId() : 0;
    }
    int32_t StoreSample(int n, int32_t specId)
    {
        CSample sample(ds, 0, true);
        sample.SetName(QStringLiteral("Sample %1").arg(n));
        sample.SetGrossMass(1000.0);
        sample.SetCost(10.0 + n);
        for (int k = 0; k < kSieves; ++k)
            sample.AddSieve(kFirstSieve + k, 20.0 + 10.0 * std::exp(-(k - n) * (k - n) / 30.0));
        for (int32_t fluid : kFluids)
            sample.AddFluid(fluid, 10.0 * fluid, 0xFFFFFFFF);
        if (specId)
            sample.AddSpec(specId);
        return sample.Save() ? sample.GetId() : 0;
    }
    int32_t StoreMix(int32_t specId)
    {
        CMix mix(ds, 0, true);
        mix.SetName(QStringLiteral("Blend"));
        for (int n = 0; n < 7; ++n)
            mix.AddSample(StoreSample(n, 0), 0.1, CMix::NoColour, false);
        for (int32_t fluid : kFluids)
            mix.AddFluid(fluid, 0.1, CMix::NoColour);
        for (int k = 0; k < kSieves; ++k)
            mix.AddSieve(kFirstSieve + k);
        mix.AddSpec(specId);
        return mix.Save() ? mix.GetId() : 0;
    }

};

std::unique_ptr<CItemDocument> Document(uint8_t ds, uint8_t kind, int32_t id)
{
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(ds, kind, id);
    return document;
}

// The pane docked in the editor, as the editor docks it, with the
// specification chosen; then one refill a pass.
template <class Pane, class Refill>
void RunRefills(benchmark::State& state, CEditItemFrame& frame, Refill refill)
{
    auto* pane = new Pane(&frame);
    frame.addDockWidget(Qt::RightDockWidgetArea, pane);
    frame.InitialUpdateFrame(false);
    frame.SendToViews(WM_KIV_SELECTSPEC, 0, 0, nullptr);
    for (auto _ : state)
        refill(*pane);
}

BENCHMARK_DEFINE_F(PaneBench, MixPaneRefill)(benchmark::State& state)
{
    const int32_t spec = StoreSpec();
    const int32_t id = StoreMix(spec);
    if (!spec || !id) {
        state.SkipWithError("the benchmark's items could not be stored");
        return;
    }
    CEditMixFrame frame(Document(ds, KindMix, id));
    switch (state.range(0)) {
    case 0:
        RunRefills<CSizeDockCosts>(state, frame, [](CSizeDockCosts& pane) { pane.Refill(); });
        break;
    case 1:
        RunRefills<CSizeDockOthersMix>(state, frame,
                                       [](CSizeDockOthersMix& pane) { pane.Refill(); });
        break;
    default:
        RunRefills<CSizeDockPie>(state, frame, [](CSizeDockPie& pane) {
            if (pane.GetView() != CSizeDockPie::MixProportions)
                pane.SetView(CSizeDockPie::MixProportions);
            pane.Refill();
        });
        break;
    }
}
BENCHMARK_REGISTER_F(PaneBench, MixPaneRefill)
    ->Arg(0)->Arg(1)->Arg(2)->ArgName("pane")->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(PaneBench, SampleFluidsRefill)(benchmark::State& state)
{
    const int32_t spec = StoreSpec();
    const int32_t id = StoreSample(3, spec);
    if (!spec || !id) {
        state.SkipWithError("the benchmark's items could not be stored");
        return;
    }
    CEditSampleFrame frame(Document(ds, KindSample, id));
    RunRefills<CSizeDockOthersSampleBar>(state, frame,
                                         [](CSizeDockOthersSampleBar& pane) { pane.Refill(); });
}
BENCHMARK_REGISTER_F(PaneBench, SampleFluidsRefill)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(PaneBench, SpecFluidsRefill)(benchmark::State& state)
{
    const int32_t id = StoreSpec();
    if (!id) {
        state.SkipWithError("the benchmark's items could not be stored");
        return;
    }
    CEditSpecFrame frame(Document(ds, KindSpec, id));
    RunRefills<CSizeDockOthersSpec>(state, frame, [](CSizeDockOthersSpec& pane) { pane.Refill(); });
}
BENCHMARK_REGISTER_F(PaneBench, SpecFluidsRefill)->Unit(benchmark::kMillisecond);

} // namespace
