// The plan store's lookups and hours on the generated plans, through the document as the views use
// it: the priority of many tasks set one by one (a lookup by ID for every read and write), the hours
// of one task, and the listing of every task with its hours ("All tasks").

#include "app/document/zentora_doc.h"
#include "bench_application.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct DocumentOverPlan : BenchDocument
{
    QList<int> taskIds; // in document order

    explicit DocumentOverPlan(PlanSize size)
    {
        doc.OpenDocumentFile(BenchPlanPath(size));
        for (const Task &t : doc.Read().ListTasks())
            taskIds.append(t.id());
    }
};

std::unique_ptr<DocumentOverPlan> g_fixtures[3];

DocumentOverPlan &Fixture(PlanSize size)
{
    auto &fixture = g_fixtures[size_t(size)];
    if (!fixture)
        fixture = std::make_unique<DocumentOverPlan>(size);
    return *fixture;
}

// What Priority does for a selection: each task read and written back with its new importance. The
// tasks are spread over the whole plan, as a selection of "All tasks" sorted by anything but the
// plan's order is. Every run flips the importance, so every write changes the plan.
void BM_PriorityOfTasks(benchmark::State &state)
{
    DocumentOverPlan &f = Fixture(SizeOf(state));
    const int count = int(std::min<qsizetype>(state.range(1), f.taskIds.size()));
    int turn = 0;
    for (auto _ : state) {
        const int importance = ++turn % 2 ? Task::High : Task::Normal;
        for (int i = 0; i < count; ++i) {
            Task task;
            f.doc.Read().GetTask(f.taskIds[qsizetype(i) * f.taskIds.size() / count], task);
            task.setImportance(importance);
            f.doc.Edits().UpdateTask(task);
        }
    }
    state.counters["tasks"] = count;
    state.counters["errors"] = f.prompts.errors.size();
}

// The hours a refreshed row shows, for a task in the middle of the plan.
void BM_HoursOfOneTask(benchmark::State &state)
{
    DocumentOverPlan &f = Fixture(SizeOf(state));
    const int id = f.taskIds[f.taskIds.size() / 2];
    for (auto _ : state) {
        Task task;
        f.doc.Data().GetTaskWithHours(id, task);
        benchmark::DoNotOptimize(task);
    }
}

// "All tasks": every task of the plan with its hours.
void BM_ListAllTasks(benchmark::State &state)
{
    DocumentOverPlan &f = Fixture(SizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.doc.Read().ListTasks());
    state.counters["tasks"] = f.taskIds.size();
}

void PriorityArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"size", "tasks"});
    for (PlanSize s : {PlanSize::Small, PlanSize::Medium, PlanSize::Large})
        for (int n : {100, 1000})
            b->Args({int(s), n});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PriorityOfTasks)->Apply(PriorityArgs);
BENCHMARK(BM_HoursOfOneTask)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListAllTasks)->Apply(AllSizes);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &fixture : g_fixtures)
        fixture.reset();
    return 0;
}
