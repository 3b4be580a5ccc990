// Saving a plan through the one save sequence with and without keeping the version it replaces.
// A save keeps an earlier generation at most once a day (or when the plan shrinks a lot), and that
// save must not feel slower than any other: the generation is a hard link to the old file, so the
// day's first save should cost about what every other save costs.

#include "foundation/clock.h"
#include "foundation/options_settings.h"
#include "foundation/plan_generations.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"
#include "model/plan_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A plan file of its own for each benchmark, so that their generations do not meet.
QString TargetFor(benchmark::State &state, const char *name)
{
    IsolateBenchSettings();
    const QString target =
        BenchFolder().filePath(QStringLiteral("%1-%2.znt").arg(QLatin1String(name)).arg(state.range(0)));
    QFile::remove(target);
    QFile::copy(BenchPlanPath(SizeOf(state)), target);
    QDir(PlanGenerations::FolderFor(target)).removeRecursively();
    return target;
}

void SetBytes(benchmark::State &state, const QString &path)
{
    const qint64 bytes = QFileInfo(path).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}

// Backups off: the save alone.
void BM_SaveWithoutGenerations(benchmark::State &state)
{
    const QString target = TargetFor(state, "plain");
    DataManager &plan = LoadedBenchPlan(SizeOf(state));
    OptionsSettings::SetBackupDailyGenerations(0);
    for (auto _ : state)
        PlanFile::Save(plan, target);
    OptionsSettings::SetBackupDailyGenerations(14);
    SetBytes(state, target);
}

// Every save is the first of its day: each one keeps a generation and prunes the old ones.
void BM_SaveKeepingAGeneration(benchmark::State &state)
{
    const QString target = TargetFor(state, "daily");
    DataManager &plan = LoadedBenchPlan(SizeOf(state));
    OptionsSettings::SetBackupDailyGenerations(14);
    OptionsSettings::SetBackupWeeklyGenerations(8);
    const QDateTime start = Clock::Now();
    int day = 0;
    for (auto _ : state) {
        Clock::Pin(start.addDays(++day));
        PlanFile::Save(plan, target);
    }
    Clock::Pin(start);
    state.counters["kept"] = double(PlanGenerations::List(target).size());
    SetBytes(state, target);
}

// Later saves of the same day: only the look at the newest generation.
void BM_SaveSameDay(benchmark::State &state)
{
    const QString target = TargetFor(state, "sameday");
    DataManager &plan = LoadedBenchPlan(SizeOf(state));
    OptionsSettings::SetBackupDailyGenerations(14);
    PlanFile::Save(plan, target);
    for (auto _ : state)
        PlanFile::Save(plan, target);
    state.counters["kept"] = double(PlanGenerations::List(target).size());
    SetBytes(state, target);
}

// What a generation costs where no link can be made (the data folder on another file system):
// a copy of the plan file.
void BM_CopyFallback(benchmark::State &state)
{
    const QString target = TargetFor(state, "copy");
    const QString copy = target + QStringLiteral(".copy");
    for (auto _ : state) {
        QFile::remove(copy);
        if (!QFile::copy(target, copy)) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
    SetBytes(state, target);
}

} // namespace

BENCHMARK(BM_SaveWithoutGenerations)->Apply(AllSizes);
BENCHMARK(BM_SaveKeepingAGeneration)->Apply(AllSizes);
BENCHMARK(BM_SaveSameDay)->Apply(AllSizes);
BENCHMARK(BM_CopyFallback)->Apply(AllSizes);

BENCHMARK_MAIN();
