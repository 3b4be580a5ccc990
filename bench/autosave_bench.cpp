// One auto-save of a generated plan through the document, beside the floor of the same work done
// directly: serialise the DOM with libxml2 and write it atomically. And how long the window's
// thread goes without answering while a save or an auto-save runs: the document serialises there
// and writes, syncs and hashes on a worker, beside the same save written on the window's thread.

#include "app/document/zentora_doc.h"
#include "bench_application.h"
#include "foundation/options_settings.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

namespace {

void BM_AutoSave(benchmark::State &state)
{
    // The document's setting ("RestorePath") goes into the benchmark's own settings file.
    IsolateBenchSettings();
    const PlanSize size = SizeOf(state);
    CZentoraDoc doc;
    if (!doc.OpenDocumentFile(BenchPlanPath(size))) {
        state.SkipWithError("the plan does not open");
        return;
    }
    doc.SetModifiedFlag(true);
    for (auto _ : state)
        doc.AutoSave();
    if (!QFile::exists(doc.RecoveryPath()))
        state.SkipWithError("no recovery copy was written");
    state.counters["MB"] = double(QFileInfo(doc.RecoveryPath()).size()) / 1e6;
}

void BM_AutoSaveFloor(benchmark::State &state)
{
    const PlanSize size = SizeOf(state);
    DataManager dm;
    dm.Load(BenchPlanPath(size));
    xmlDoc *doc = dm.GetDocument();
    const QString target = BenchPlanPath(size) + QStringLiteral(".floor");
    for (auto _ : state) {
        if (!SaveFloor(doc, target)) {
            state.SkipWithError("the floor could not save");
            break;
        }
    }
}

// The longest time between two ticks of a 5 ms timer on the window's thread while save runs: what
// the desktop's "is it responding" ping would wait at most.
template <typename Save> double LongestGapMs(Save &&save)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QCoreApplication::processEvents();
    last = clock.elapsed();
    save();
    // The tick that comes after the save ends the last gap.
    const qint64 end = clock.elapsed();
    longest = std::max(longest, end - last);
    return double(longest);
}

// Arg 1: the save as the document does it; arg 0: the same bytes written on the window's thread.
void BM_SaveWindowAnswers(benchmark::State &state)
{
    BenchDocument bench;
    const PlanSize size = SizeOf(state);
    if (!bench.doc.OpenDocumentFile(BenchPlanPath(size))) {
        state.SkipWithError("the plan does not open");
        return;
    }
    const bool worker = state.range(1) != 0;
    const QString target = BenchPlanPath(size) + QStringLiteral(".answering");
    double longest = 0;
    for (auto _ : state) {
        bench.doc.SetModifiedFlag(true);
        longest = std::max(longest, LongestGapMs([&] {
                               if (worker)
                                   bench.doc.AutoSave();
                               else
                                   PlanFile::Save(bench.doc.Data(), target, nullptr, PlanFile::NoGenerations);
                           }));
    }
    state.counters["longest_unanswered_ms"] = longest;
}

} // namespace

BENCHMARK(BM_AutoSave)->Apply(AllSizes);
BENCHMARK(BM_SaveWindowAnswers)
    ->ArgsProduct({{int(PlanSize::Small), int(PlanSize::Large)}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AutoSaveFloor)->Apply(AllSizes);

BENCHMARK_MAIN();
