// From the start of the program object to the first paint of its window, with a generated plan
// named on the command line. The process start and the loading of the libraries are not in it;
// everything the program itself does before the user sees the window is.

#include "app/frame/main_frame.h"
#include "app/startup/zentora_app.h"
#include "bench_application.h"
#include "generator/bench_plans.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Notices the first paint of any widget of the frame.
class FirstPaint : public QObject
{
public:
    QWidget *frame = nullptr;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && frame && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == frame || frame->isAncestorOf(widget))
                painted = true;
        }
        return false;
    }
};

void BM_StartToFirstPaint(benchmark::State &state)
{
    QApplication &app = BenchApplication();
    const QString plan = BenchPlanPath(SizeOf(state));
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    for (auto _ : state) {
        watcher.painted = false;
        watcher.frame = nullptr;
        auto program = std::make_unique<CZentoraApp>();
        CZentoraApp::StartOptions options;
        options.loadLanguage = true;
        options.showTip = false;
        if (!program->InitInstance({QStringLiteral("zentora"), plan}, options)) {
            state.SkipWithError("the program did not start");
            break;
        }
        watcher.frame = program->Frame();
        QElapsedTimer guard;
        guard.start();
        while (!watcher.painted && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    app.removeEventFilter(&watcher);
}

} // namespace

BENCHMARK(BM_StartToFirstPaint)
    ->ArgName("size")
    ->Arg(int(PlanSize::Small))
    ->Arg(int(PlanSize::Large))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
