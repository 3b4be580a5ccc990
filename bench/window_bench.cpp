// The whole window on the large plan, as a person uses it: each benchmark gives one command
// through the frame (or clicks in a pane) and then lets the event loop run until every view has
// taken the change and painted it. So each figure holds the document's operation, its notice,
// every model that hears it and the paint of what changed, with all panes shown. The counters
// say how many item models were reset on the way (per iteration) and whether any error was shown.

#include "app/commands/command_ids.h"
#include "app/document/headless_prompts.h"
#include "app/document/zentora_doc.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/startup/zentora_app.h"
#include "bench_application.h"
#include "foundation/clock.h"
#include "generator/bench_plans.h"
#include "model/category.h"
#include "model/data_manager.h"
#include "model/task.h"
#include "model/xml_data_elements.h"
#include "views/categories/categories_tree.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Until nothing is left to do: posted events, zero timers (the rebuilds and fits that views leave
// for afterwards) and the paint they ask for.
void Settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The program started on the large plan with every pane shown, made once for the run, plus an
// eight-task category of its own for the small-category click.
struct Window
{
    HeadlessPrompts prompts;
    std::unique_ptr<CZentoraApp> program;
    CMainFrame *frame = nullptr;
    CZentoraDoc *doc = nullptr;
    CZentoraView *list = nullptr;
    CategoriesTree *tree = nullptr;
    int smallCategory = 0;
    int resets = 0;

    Window()
    {
        BenchApplication();
        Clock::pin(BenchMoment());
        program = std::make_unique<CZentoraApp>();
        CZentoraApp::StartOptions options;
        options.loadLanguage = false;
        options.showTip = false;
        options.prompts = &prompts;
        if (!program->InitInstance({QStringLiteral("zentora"), BenchPlanPath(PlanSize::Large)}, options))
            return;
        frame = program->Frame();
        doc = program->Document();
        list = static_cast<CZentoraView *>(frame->TaskListView());
        tree = static_cast<CategoriesTree *>(frame->CategoriesBar()->View());
        frame->resize(1280, 900);
        for (QDockWidget *pane :
             {static_cast<QDockWidget *>(frame->CategoriesBar()), static_cast<QDockWidget *>(frame->DailyBar()),
              static_cast<QDockWidget *>(frame->MoodsBar())})
            pane->show();
        frame->CalendarBar()->hide();
        Settle();
        // Eight tasks in a category of their own under the root.
        const int before = XmlDataElements::Counter(IdKind::Category);
        doc->Edits().AddCategory(0, Category(QStringLiteral("Small"), QString(), 0.0, 0));
        smallCategory = XmlDataElements::Counter(IdKind::Category);
        if (smallCategory == before)
            smallCategory = 0;
        for (int i = 0; i < 8; ++i)
            doc->Edits().AddTask(smallCategory,
                                 Task(QStringLiteral("Small %1").arg(i), QString(), 0.0, 1.0, Task::Normal, Task::New));
        ShowAllTasks();
        for (QAbstractItemModel *model : frame->findChildren<QAbstractItemModel *>())
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, [this] { ++resets; });
    }

    bool Ready() const { return frame && list && tree; }

    void ShowAllTasks()
    {
        tree->SelectCategory(0);
        Settle();
    }

    void Activate(QWidget *view)
    {
        view->setFocus(Qt::OtherFocusReason);
        doc->Registry().SetActiveView(view);
    }

    // The first `count` rows of the list, selected, with the list the active pane.
    QList<int> SelectRows(int count)
    {
        QList<int> ids;
        for (int row = 0; row < count && row < list->Model()->rowCount(); ++row)
            ids.append(list->Model()->TaskIdAt(row));
        Activate(list);
        list->SelectTasks(ids);
        Settle();
        return ids;
    }

    void Run(int command)
    {
        frame->ExecuteRouted(command);
        Settle();
    }
};

std::unique_ptr<Window> g_window;

Window *TheWindow(benchmark::State &state)
{
    if (!g_window)
        g_window = std::make_unique<Window>();
    if (!g_window->Ready()) {
        state.SkipWithError("the program did not start on the large plan");
        return nullptr;
    }
    return g_window.get();
}

void Report(benchmark::State &state, Window &window, int resetsBefore)
{
    state.counters["resets"] =
        benchmark::Counter(double(window.resets - resetsBefore), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = double(window.prompts.errors.size());
}

// High and low in turn, so every run really changes each task.
void RunPriority(benchmark::State &state, int count)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    window->ShowAllTasks();
    window->SelectRows(count);
    const int resets = window->resets;
    int turn = 0;
    for (auto _ : state)
        window->Run(++turn % 2 ? Cmd::PriorityHigh : Cmd::PriorityLow);
    Report(state, *window, resets);
    window->Run(Cmd::PriorityNormal);
}

void BM_PriorityOfSelected(benchmark::State &state)
{
    RunPriority(state, int(state.range(0)));
}

// One edit of one task with "All tasks" shown: its priority.
void BM_EditOneTask(benchmark::State &state)
{
    RunPriority(state, 1);
}

// Completed and opened again in turn (a task without recurrence).
void BM_CompleteOneTask(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    window->ShowAllTasks();
    int id = 0;
    for (int row = 0; row < window->list->Model()->rowCount() && !id; ++row) {
        const int candidate = window->list->Model()->TaskIdAt(row);
        if (!window->doc->Read().IsRecurring(candidate))
            id = candidate;
    }
    window->Activate(window->list);
    window->list->SelectTasks({id});
    Settle();
    const int resets = window->resets;
    for (auto _ : state)
        window->Run(Cmd::Complete);
    Report(state, *window, resets);
}

// A recurring task completed: the plan gets its next instance, which the list shows.
void BM_CompleteRecurringTask(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    window->ShowAllTasks();
    const int resets = window->resets;
    for (auto _ : state) {
        state.PauseTiming();
        int id = 0;
        for (int row = 0; row < window->list->Model()->rowCount() && !id; ++row) {
            const int candidate = window->list->Model()->TaskIdAt(row);
            const Task *task = window->list->Model()->TaskAt(row);
            if (task && !task->isCompleted() && window->doc->Read().IsRecurring(candidate))
                id = candidate;
        }
        window->Activate(window->list);
        window->list->SelectTasks({id});
        Settle();
        const int rows = window->list->Model()->rowCount();
        state.ResumeTiming();
        window->Run(Cmd::Complete);
        state.PauseTiming();
        state.counters["new rows"] = double(window->list->Model()->rowCount() - rows);
        state.ResumeTiming();
    }
    Report(state, *window, resets);
}

// From the small category back to the whole plan.
void BM_ClickAllTasks(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    const int resets = window->resets;
    for (auto _ : state) {
        state.PauseTiming();
        window->tree->SelectCategory(window->smallCategory);
        Settle();
        state.ResumeTiming();
        window->tree->SelectCategory(0);
        Settle();
    }
    state.counters["rows"] = window->list->Model()->rowCount();
    Report(state, *window, resets);
}

// From the whole plan to the eight-task category.
void BM_ClickSmallCategory(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    const int resets = window->resets;
    for (auto _ : state) {
        state.PauseTiming();
        window->tree->SelectCategory(0);
        Settle();
        state.ResumeTiming();
        window->tree->SelectCategory(window->smallCategory);
        Settle();
    }
    state.counters["rows"] = window->list->Model()->rowCount();
    Report(state, *window, resets);
    window->ShowAllTasks();
}

// The deadlines calendar pane shown through its command (with "All tasks" in the list), after a
// change it heard of while hidden, so it has its rows and days to work out again.
void BM_ShowCalendar(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    window->ShowAllTasks();
    const int resets = window->resets;
    for (auto _ : state) {
        state.PauseTiming();
        if (window->frame->CalendarBar()->isVisible())
            window->Run(Cmd::ViewCalendar);
        window->doc->Registry().Notify(nullptr, Hint::TaskListRebuilt);
        Settle();
        state.ResumeTiming();
        window->Run(Cmd::ViewCalendar);
    }
    Report(state, *window, resets);
    if (window->frame->CalendarBar()->isVisible())
        window->Run(Cmd::ViewCalendar);
}

// F3: the next task whose name holds a common word, from the one found last.
void BM_FindNext(benchmark::State &state)
{
    Window *window = TheWindow(state);
    if (!window)
        return;
    window->ShowAllTasks();
    window->Activate(window->list);
    window->list->SelectTasks({window->list->Model()->TaskIdAt(0)});
    window->doc->Find(QStringLiteral("e"), true, false, false, false);
    Settle();
    const int resets = window->resets;
    for (auto _ : state)
        window->Run(Cmd::FindNext);
    Report(state, *window, resets);
    window->ShowAllTasks();
}

} // namespace

BENCHMARK(BM_PriorityOfSelected)->ArgName("tasks")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneTask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteOneTask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteRecurringTask)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClickAllTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickSmallCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes while the application object is still there.
    g_window.reset();
    return 0;
}
