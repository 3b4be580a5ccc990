// From the start of the program object to the first paint of its window, with a generated plan
// named on the command line. The process start and the loading of the libraries are not in it;
// everything the program itself does before the user sees the window is.

#include "app/frame/main_frame.h"
#include "app/startup/zentora_app.h"
#include "generator/plan_generator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentora-startup-XXXXXX"));
    return dir;
}

QApplication &Application()
{
    static int argc = 1;
    static char name[] = "startup_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder().filePath(QStringLiteral("config"))));
        qputenv("HOME", QFile::encodeName(Folder().path()));
        return new QApplication(argc, argv);
    }();
    return *app;
}

QString PlanPath(PlanSize size)
{
    static std::array<QString, 3> paths;
    QString &path = paths[size_t(size)];
    if (path.isEmpty()) {
        path = Folder().filePath(PlanSizeName(size) + QStringLiteral(".znt"));
        if (!WritePlanFile(path, size))
            throw std::runtime_error("cannot write the benchmark plan");
    }
    return path;
}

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
    QApplication &app = Application();
    const QString plan = PlanPath(static_cast<PlanSize>(state.range(0)));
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
