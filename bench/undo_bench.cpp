// Undo and redo on the generated plans, through the document: deleting the largest category, and
// undoing and redoing that delete, each beside the delete itself; and what a history of 100 steps
// keeps in memory.

#include "app/document/plan_history.h"
#include "app/document/zentora_doc.h"
#include "bench_application.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct DocumentOverPlan : BenchDocument
{
    int largest = 0; // the top-level category with the most tasks

    explicit DocumentOverPlan(PlanSize size)
    {
        doc.OpenDocumentFile(BenchPlanPath(size));
        QList<Category> top;
        doc.Data().GetSubcategories(0, top);
        int most = -1;
        for (const Category &c : top) {
            const int count = doc.Data().CountTasks(c.id(), TaskFilter());
            if (count > most) {
                most = count;
                largest = c.id();
            }
        }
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

void Delete(DocumentOverPlan &f)
{
    f.doc.RunCommand(QStringLiteral("Delete"), [&] { f.doc.Edits().DeleteCategory(f.largest); });
}

// What is timed: 0 the delete, 1 its undo, 2 its redo, each as the store does it (the views'
// refresh after a delete and after an undo is the same rebuild and is not timed). The rest of each
// round puts the plan back as generated, untimed.
void BM_DeleteLargestCategory(benchmark::State &state)
{
    DocumentOverPlan &f = Fixture(SizeOf(state));
    const int timed = int(state.range(1));
    for (auto _ : state) {
        if (timed != 0)
            state.PauseTiming();
        Delete(f);
        if (timed == 0)
            state.PauseTiming();
        else if (timed == 1)
            state.ResumeTiming();
        f.doc.History().Undo();
        if (timed == 1)
            state.PauseTiming();
        if (timed == 2) {
            state.ResumeTiming();
            f.doc.History().Redo();
            state.PauseTiming();
            f.doc.History().Undo();
        }
        f.doc.History().Clear();
        state.ResumeTiming();
    }
    state.counters["tasks"] = f.doc.Data().CountTasks(f.largest, TaskFilter());
    state.counters["errors"] = f.prompts.errors.size();
}

void DeleteArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"size", "timed"});
    for (PlanSize s : {PlanSize::Small, PlanSize::Medium, PlanSize::Large})
        for (int timed : {0, 1, 2})
            b->Args({int(s), timed});
    b->Unit(benchmark::kMillisecond);
}

// 100 steps, each the priority of 100 tasks spread over the plan, then the largest category
// deleted: the history's own count of what it keeps.
void BM_HistoryOf100Steps(benchmark::State &state)
{
    DocumentOverPlan &f = Fixture(SizeOf(state));
    QList<int> ids;
    for (const Task &t : f.doc.Read().ListTasks())
        ids.append(t.id());
    qint64 bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        f.doc.History().Clear();
        for (int step = 0; step < 99; ++step) {
            f.doc.RunCommand(QStringLiteral("Priority"), [&] {
                for (int i = 0; i < 100; ++i) {
                    Task task;
                    f.doc.Read().GetTask(ids[(qsizetype(i) * ids.size() / 100 + step) % ids.size()], task);
                    task.setImportance(step % 2 ? Task::High : Task::Low);
                    f.doc.Edits().UpdateTask(task);
                }
            });
        }
        Delete(f);
        bytes = f.doc.History().Bytes();
        steps = f.doc.History().StepCount();
        state.PauseTiming();
        while (f.doc.History().CanUndo())
            f.doc.History().Undo();
        f.doc.History().Clear();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_DeleteLargestCategory)->Apply(DeleteArgs);
BENCHMARK(BM_HistoryOf100Steps)->Apply(AllSizes)->Iterations(1);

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
