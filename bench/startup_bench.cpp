// From the start of the program object to the first paint of its window, with a generated plan
// named on the command line. The process start and the loading of the libraries are not in it;
// everything the program itself does before the user sees the window is.

#include "app/frame/main_frame.h"
#include "app/startup/zentora_app.h"
#include "bench_application.h"
#include "generator/bench_plans.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Notices the first paint of any widget of the frame, and the first once the task list has rows.
class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool filled = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program shows its window before it has returned from its start, so the frame is
        // recognised by its type rather than handed over afterwards.
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *frame = qobject_cast<CMainFrame *>(widget->window());
        if (!frame)
            return false;
        painted = true;
        auto *list = qobject_cast<QAbstractItemView *>(frame->TaskListView());
        if (list && list->model() && list->model()->rowCount() > 0 &&
            (widget == list->viewport() || list->isAncestorOf(widget)))
            filled = true;
        return false;
    }
};

// Until the window shows the plan: the first paint of the task list with its rows.
void RunStart(benchmark::State &state, bool untilFilled)
{
    QApplication &app = BenchApplication();
    const QString plan = BenchPlanPath(SizeOf(state));
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    for (auto _ : state) {
        watcher.painted = false;
        watcher.filled = false;
        auto program = std::make_unique<CZentoraApp>();
        CZentoraApp::StartOptions options;
        options.loadLanguage = true;
        options.showTip = false;
        if (!program->InitInstance({QStringLiteral("zentora"), plan}, options)) {
            state.SkipWithError("the program did not start");
            break;
        }
        QElapsedTimer guard;
        guard.start();
        while (!(untilFilled ? watcher.filled : watcher.painted) && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    app.removeEventFilter(&watcher);
}

void BM_StartToFirstPaint(benchmark::State &state)
{
    RunStart(state, false);
}

void BM_StartToFilledWindow(benchmark::State &state)
{
    RunStart(state, true);
}

} // namespace

BENCHMARK(BM_StartToFirstPaint)
    ->ArgName("size")
    ->Arg(int(PlanSize::Small))
    ->Arg(int(PlanSize::Large))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_StartToFilledWindow)
    ->ArgName("size")
    ->Arg(int(PlanSize::Small))
    ->Arg(int(PlanSize::Large))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
