// The task list on the large generated plan: a full rebuild for the root (the document's task query
// with the hours of every task, the model reset and the sort), a re-sort of the rows alone, and one
// beat of the tracking clock.

#include "app/document/headless_prompts.h"
#include "app/document/prompts.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "bench_application.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "generator/bench_plans.h"
#include "model/document_properties.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The document over a plan of the given size with the task list attached, made once per size.
struct ListOverPlan : BenchDocument
{
    std::unique_ptr<CZentoraView> view;

    explicit ListOverPlan(PlanSize size)
    {
        doc.OpenDocumentFile(BenchPlanPath(size));
        view = std::make_unique<CZentoraView>(doc);
        doc.Registry().Attach(view.get());
        view->Rebuild();
    }
};

std::unique_ptr<ListOverPlan> g_fixtures[3];

ListOverPlan &Fixture(PlanSize size)
{
    auto &fixture = g_fixtures[size_t(size)];
    if (!fixture)
        fixture = std::make_unique<ListOverPlan>(size);
    return *fixture;
}

void BM_RebuildForRoot(benchmark::State &state)
{
    ListOverPlan &list = Fixture(SizeOf(state));
    for (auto _ : state)
        list.view->Rebuild();
    state.counters["rows"] = list.view->Model()->rowCount();
    state.counters["errors"] = list.prompts.errors.size();
}

void BM_ModelResetAndSort(benchmark::State &state)
{
    ListOverPlan &list = Fixture(SizeOf(state));
    const QList<Task> tasks = list.doc.Read().ListTasks();
    TaskListModel model;
    for (auto _ : state)
        model.Reset(tasks);
    state.counters["rows"] = model.rowCount();
}

// Alternating between two columns, so every run really reorders the rows.
void BM_Resort(benchmark::State &state)
{
    ListOverPlan &list = Fixture(SizeOf(state));
    TaskListModel *model = list.view->Model();
    int turn = 0;
    for (auto _ : state) {
        model->sort(turn % 2 ? TaskListModel::DeadlineColumn : TaskListModel::EstimationColumn, Qt::AscendingOrder);
        ++turn;
    }
    state.counters["rows"] = model->rowCount();
}

// One beat: the tracked entry's finish moves to the clock, the other views are told. `today` is
// where the tracked entry goes.
void RunTicks(benchmark::State &state, const QDateTime &start)
{
    ListOverPlan &list = Fixture(SizeOf(state));
    Clock::pin(start);
    list.view->SelectTasks({list.view->Model()->TaskIdAt(0)});
    list.doc.Edits().StartTracking();
    int second = 0;
    for (auto _ : state) {
        Clock::pin(start.addSecs(++second % 3600));
        list.view->OnTrackingTick();
    }
    state.counters["tracked"] = list.doc.ViewState().TrackedEntry();
    state.counters["errors"] = list.prompts.errors.size();
    list.doc.Edits().StopTracking();
    // The benchmark's entry goes again, so the other benchmarks see the plan as generated.
    list.doc.Edits().DeleteEntry(int(state.counters["tracked"]));
    Clock::pin(BenchMoment());
}

// The usual case: today comes after every planned day.
void BM_TrackingTick(benchmark::State &state)
{
    ListOverPlan &list = Fixture(SizeOf(state));
    double first = 0.0;
    double last = 0.0;
    list.doc.Read().GetCalendarRange(first, last);
    RunTicks(state, QDateTime(DateValue(last).toQDate().addDays(1), QTime(12, 0)));
}

// Today in the middle of the plan, with half of its days still ahead.
void BM_TrackingTickMidPlan(benchmark::State &state)
{
    RunTicks(state, QDateTime(QDate(2022, 6, 15), QTime(12, 0)));
}

} // namespace

BENCHMARK(BM_RebuildForRoot)->Apply(AllSizes);
BENCHMARK(BM_ModelResetAndSort)->Apply(AllSizes);
BENCHMARK(BM_Resort)->Apply(AllSizes);
BENCHMARK(BM_TrackingTick)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackingTickMidPlan)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The views go while the application object is still there.
    for (auto &fixture : g_fixtures)
        fixture.reset();
    return 0;
}
