// From the application object's construction to the explorer window
// painted, on a local source that exists already (warm start).
#include "shell/CKivApp.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// Notes the first paint of the window.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// One start up to the first paint; false when the window never painted.
bool StartAndPaint(const QStringList& arguments)
{
    CKivApp app(arguments);
    if (!app.InitInstance())
        return false;
    PaintWatch watch;
    app.GetMainFrame()->installEventFilter(&watch);
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    app.GetMainFrame()->removeEventFilter(&watch);
    app.ExitInstance();
    return watch.painted;
}

void BM_StartToExplorerPainted(benchmark::State& state)
{
    // The first start makes the local source and the settings.
    if (!StartAndPaint({ QStringLiteral("-nologo") })) {
        state.SkipWithError("the explorer window did not paint");
        return;
    }
    for (auto _ : state) {
        if (!StartAndPaint({ QStringLiteral("-nologo") })) {
            state.SkipWithError("the explorer window did not paint");
            return;
        }
    }
}
BENCHMARK(BM_StartToExplorerPainted)->Unit(benchmark::kMillisecond);

} // namespace
