// The daily plan on the large generated plan: showing another day (the date change, the document's
// entries of that day, the model reset and sort, the entry timers) and inserting the recurring
// tasks of a day that has fifty of them, through the view's command as the user runs it.

#include "app/commands/command_ids.h"
#include "app/document/headless_prompts.h"
#include "app/document/prompts.h"
#include "app/document/zentora_doc.h"
#include "bench_application.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "generator/bench_plans.h"
#include "model/document_properties.h"
#include "model/recurrence.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_model.h"

#include <QApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The document over a generated plan with the daily plan attached, made once per size.
struct DayOverPlan : BenchDocument
{
    std::unique_ptr<CDailyPlanView> view;
    double first = 0.0;
    double last = 0.0;

    explicit DayOverPlan(PlanSize size)
    {
        doc.OpenDocumentFile(BenchPlanPath(size));
        doc.Read().GetCalendarRange(first, last);
        view = std::make_unique<CDailyPlanView>(doc);
        doc.Registry().Attach(view.get());
        view->resize(800, 400);
        view->Refresh();
    }
};

std::unique_ptr<DayOverPlan> g_fixtures[3];

DayOverPlan &Fixture(PlanSize size)
{
    auto &fixture = g_fixtures[size_t(size)];
    if (!fixture)
        fixture = std::make_unique<DayOverPlan>(size);
    return *fixture;
}

// Back and forth between two planned days in the middle of the plan, so every run changes the day.
void BM_ShowAnotherDay(benchmark::State &state)
{
    DayOverPlan &day = Fixture(SizeOf(state));
    const double middle = DatePart((day.first + day.last) / 2);
    int turn = 0;
    for (auto _ : state)
        day.view->SetShownDay(middle + (++turn % 2));
    state.counters["rows"] = day.view->Model()->rowCount();
    state.counters["errors"] = day.prompts.errors.size();
}

// A day on which fifty tasks recur: the plan's own patterns that fall on it, made up to fifty with
// tasks that recur every day from 06:00 in ten-minute steps. Every run gets an empty day of its
// own after the plan's last, on the same weekday, so nothing has to be taken away between runs.
void BM_InsertRecurringFifty(benchmark::State &state)
{
    DayOverPlan &day = Fixture(SizeOf(state));
    const double target = DatePart(day.last) + 1;
    static int run = 0; // across repetitions too
    auto nextDay = [&] { return target + 7 * run++; };

    // How many of the plan's own patterns fall on such a day.
    day.view->SetShownDay(nextDay());
    day.view->RunCommand(Cmd::RecurringTasks);
    const int own = day.view->Model()->rowCount();

    QList<int> taskIds;
    const QList<Task> tasks = day.doc.Read().ListTasks();
    for (const Task &task : tasks) {
        if (taskIds.size() >= 50 - own)
            break;
        Recurrence existing;
        if (!day.doc.Read().GetRecurrence(task.id(), existing))
            taskIds.append(task.id());
    }
    for (int i = 0; i < taskIds.size(); ++i) {
        Recurrence recurrence;
        recurrence.setId(taskIds[i]);
        recurrence.setPatternPeriod(Recurrence::Daily);
        recurrence.setEveryDayIndex(0);
        recurrence.setDayWorkday(Recurrence::AnyDay);
        recurrence.setEndType(Recurrence::NoEnd);
        recurrence.setStartDate(DatePart(day.first));
        recurrence.setStart((6 * 60 + 10 * i) / 1440.0);
        recurrence.setEnd((6 * 60 + 10 * i + 10) / 1440.0);
        day.doc.Edits().WriteRecurrence(recurrence, false);
    }
    int inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        day.view->SetShownDay(nextDay());
        state.ResumeTiming();
        day.view->RunCommand(Cmd::RecurringTasks);
        inserted = day.view->Model()->rowCount();
    }
    for (int id : taskIds)
        day.doc.Edits().DeleteRecurrence(id);
    state.counters["inserted"] = inserted;
    state.counters["errors"] = day.prompts.errors.size();
}

} // namespace

BENCHMARK(BM_ShowAnotherDay)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRecurringFifty)->Apply(AllSizes)->Unit(benchmark::kMicrosecond)->Iterations(40);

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
