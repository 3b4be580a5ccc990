// The task store's per-call figures on generated plans, each beside the one-pass floor: a bare walk
// over every plan entry reading the attributes the hours need. Every figure must stay a small
// multiple of that floor, however many tasks are listed.

#include "foundation/date_value.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <libxml/tree.h>

#include <array>

namespace {

// The loaded plan of each size. Reading a task leaves an empty DESCRIPTION behind where there was
// none; that is done once, so that every timed run sees the same document.
DataManager &Plan(PlanSize size)
{
    static std::array<bool, 3> settled{};
    DataManager &dm = LoadedBenchPlan(size);
    if (!settled[size_t(size)]) {
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(), true, true, tasks);
        settled[size_t(size)] = true;
    }
    return dm;
}

// The floor: every PLANENTRY in DAILY/DAY visited once, its TASKID, STARTTIME and ENDTIME and its
// day's DATE fetched, summed into a map per task.
void BM_OnePassFloor(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    xmlNode *root = dm.GetFirstNode();
    for (auto _ : state) {
        QHash<int, double> hours;
        for (xmlNode *s = root->children; s; s = s->next) {
            if (s->type != XML_ELEMENT_NODE || !XmlDoc::IsElement(s, "DAILY"))
                continue;
            WalkDailyEntries(s, [&hours](xmlNode *e) {
                xmlChar *task = xmlGetProp(e, BAD_CAST "TASKID");
                xmlChar *start = xmlGetProp(e, BAD_CAST "STARTTIME");
                xmlChar *end = xmlGetProp(e, BAD_CAST "ENDTIME");
                if (task && start && end)
                    hours[atoi(reinterpret_cast<char *>(task))] +=
                        atoi(reinterpret_cast<char *>(end)) - atoi(reinterpret_cast<char *>(start));
                xmlFree(task);
                xmlFree(start);
                xmlFree(end);
            });
        }
        benchmark::DoNotOptimize(hours);
    }
}

void BM_ComputeTaskHoursAll(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    QList<Task> tasks;
    dm.ListTasks(0, TaskFilter(), true, true, tasks);
    QList<int> ids;
    for (const Task &t : tasks)
        ids.append(t.id());
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.ComputeTaskHours(ids));
}

// What the hours of one task cost when its entries are selected by a query: the reason ListTasks
// never does this per task.
void BM_EntriesOfOneTaskByQuery(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    const XmlNode daily = dm.GetOrCreateSection(QStringLiteral("DAILY"));
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.SelectNodes(daily, QStringLiteral(".//PLANENTRY[@TASKID=\"17\"]")));
}

void BM_TaskHoursOne(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.TaskHours(17, true));
}

// One task read by its ID, the last one of the plan: what every edit of a selected row costs before
// it writes anything.
void BM_GetTaskByIdLast(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    QList<Task> all;
    dm.ListTasks(0, TaskFilter(), true, true, all);
    int last = 0;
    for (const Task &t : std::as_const(all))
        last = std::max(last, t.id());
    for (auto _ : state) {
        Task task;
        dm.GetTask(last, task);
        benchmark::DoNotOptimize(task);
    }
}

// The task list of the root with subcategories, all statuses, low priority included: budget 100 ms
// on the large plan.
void BM_ListTasksRoot(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    for (auto _ : state) {
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(), true, true, tasks);
        benchmark::DoNotOptimize(tasks);
        state.counters["tasks"] = double(tasks.size());
    }
}

void BM_ListTasksTopCategory(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    QList<Category> top;
    dm.GetSubcategories(0, top);
    const int id = top.isEmpty() ? 0 : top.first().id();
    for (auto _ : state) {
        QList<Task> tasks;
        dm.ListTasks(id, TaskFilter(1, 0), true, true, tasks);
        benchmark::DoNotOptimize(tasks);
    }
}

void BM_CountTasks(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.CountTasks(0, TaskFilter(1, 0)));
}

void BM_SumEstimates(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.SumEstimates(0, TaskFilter(1, 0)));
}

void BM_GetDeadlineExtreme(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.GetDeadlineExtreme(0, 1, true));
}

// Rewrites the deadline of every open task of the plan.
void BM_ArrangeDeadlinesRoot(benchmark::State &state)
{
    DataManager &dm = Plan(SizeOf(state));
    const double start = MakeDateTime(2022, 6, 16).value();
    for (auto _ : state)
        dm.ArrangeDeadlines(0, 1, start, 6.0);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(int(PlanSize::Small))->Arg(int(PlanSize::Large))->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_OnePassFloor)->Apply(Sizes);
BENCHMARK(BM_ComputeTaskHoursAll)->Apply(Sizes);
BENCHMARK(BM_EntriesOfOneTaskByQuery)->Apply(Sizes);
BENCHMARK(BM_TaskHoursOne)->Apply(Sizes);
BENCHMARK(BM_GetTaskByIdLast)->Apply(Sizes);
BENCHMARK(BM_ListTasksRoot)->Apply(Sizes);
BENCHMARK(BM_ListTasksTopCategory)->Apply(Sizes);
BENCHMARK(BM_CountTasks)->Apply(Sizes);
BENCHMARK(BM_SumEstimates)->Apply(Sizes);
BENCHMARK(BM_GetDeadlineExtreme)->Apply(Sizes);
BENCHMARK(BM_ArrangeDeadlinesRoot)->Apply(Sizes);

BENCHMARK_MAIN();
