// The categories tree on the generated plans, and on the large plan with a wide tree of 1,250
// categories (argument 3), with the "Future tasks" filter applied (completed branches are left
// out, so the filter is really at work): filling the items from the plan, and
// the tree's whole rebuild on a general change (store the open branches, fill, open them again,
// select the category again), with every category's branch open, and that rebuild with the work it
// leaves for afterwards.

#include "app/commands/command_ids.h"
#include "app/document/headless_prompts.h"
#include "app/document/prompts.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "bench_application.h"
#include "foundation/clock.h"
#include "generator/bench_plans.h"
#include "model/document_properties.h"
#include "model/task_filter.h"
#include "views/categories/categories_tree.h"
#include "views/categories/categories_tree_man.h"
#include "views/categories/categories_tree_model.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The large plan's tasks and days under 25 top-level categories with 7 subcategories each and 6
// below each of those: 1,250 categories.
constexpr int WideTree = 3;

QString WidePlanPath()
{
    static const QString path = [] {
        PlanShape shape = ShapeFor(PlanSize::Large);
        shape.topCategories = 25;
        shape.subCategories = 7;
        shape.subSubCategories = 6;
        const QString target = QDir(BenchFolder().path()).filePath(QStringLiteral("wide.znt"));
        WritePlanFile(target, shape);
        return target;
    }();
    return path;
}

// The document over a plan of the given size with the tree attached and shown, made once per size.
struct TreeOverPlan : BenchDocument
{
    std::unique_ptr<CategoriesTree> tree;

    explicit TreeOverPlan(int size)
    {
        tree = std::make_unique<CategoriesTree>(doc);
        doc.SetViews({tree.get()});
        doc.OpenDocumentFile(size == WideTree ? WidePlanPath() : BenchPlanPath(PlanSize(size)));
        doc.SetStatusFilter(TaskFilter::FutureTasks);
        tree->resize(300, 700);
        tree->show();
        tree->expandAll();
        const QList<int> ids = tree->Model()->CategoryIds();
        if (!ids.isEmpty())
            tree->SelectCategory(ids.last());
    }
};

std::unique_ptr<TreeOverPlan> g_fixtures[4];

TreeOverPlan &Fixture(const benchmark::State &state)
{
    const int size = int(state.range(0));
    auto &fixture = g_fixtures[size_t(size)];
    if (!fixture)
        fixture = std::make_unique<TreeOverPlan>(size);
    return *fixture;
}

// The three generated sizes and the wide tree.
void Sizes(benchmark::internal::Benchmark *b)
{
    AllSizes(b);
    b->Arg(WideTree);
}

void BM_FillTree(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    CategoriesTreeModel model;
    CategoriesTreeMan man(over.doc, model);
    for (auto _ : state)
        man.Fill();
    state.counters["items"] = model.CategoryCount();
    state.counters["errors"] = over.prompts.errors.size();
}

// Every category listed ("All tasks"): the most the tree ever shows of a plan.
void BM_FillTreeUnfiltered(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    over.doc.SetStatusFilter(TaskFilter::AllTasks);
    CategoriesTreeModel model;
    CategoriesTreeMan man(over.doc, model);
    for (auto _ : state)
        man.Fill();
    state.counters["items"] = model.CategoryCount();
    over.doc.SetStatusFilter(TaskFilter::FutureTasks);
}

void BM_RebuildOnChange(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    for (auto _ : state)
        over.tree->RebuildKeepingSelection();
    state.counters["items"] = over.tree->Model()->CategoryCount();
    state.counters["open"] = over.tree->ExpandedCategoryIds().size();
    state.counters["errors"] = over.prompts.errors.size();
}

// The same, with what the rebuild leaves for once the notification is over: the column fitted to
// the shown names, the selected item scrolled into view.
void BM_RebuildOnChangeAndSettle(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    for (auto _ : state) {
        over.tree->RebuildKeepingSelection();
        QCoreApplication::processEvents();
    }
    state.counters["items"] = over.tree->Model()->CategoryCount();
    state.counters["errors"] = over.prompts.errors.size();
}

void BM_RebuildAfterLoad(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    over.tree->SaveViewState();
    for (auto _ : state)
        over.tree->RebuildFromPlan();
    state.counters["items"] = over.tree->Model()->CategoryCount();
    state.counters["errors"] = over.prompts.errors.size();
}

// The command state asked at every idle update while the tree is the active view: Complete is
// enabled only when the target's branch has no open task, here the first top-level category. The
// answer is kept until the next change or another target, so this is the idle cost.
void BM_CompleteState(benchmark::State &state)
{
    TreeOverPlan &over = Fixture(state);
    const CategoriesTreeModel *model = over.tree->Model();
    over.tree->SetTargetCategory(model->CategoryIdAt(model->index(0, 0, model->RootIndex())));
    bool enabled = false;
    for (auto _ : state) {
        enabled = over.tree->IsCommandEnabled(Cmd::Complete);
        benchmark::DoNotOptimize(over.tree->CommandCheck(Cmd::Complete));
    }
    state.counters["enabled"] = enabled ? 1 : 0;
}

} // namespace

BENCHMARK(BM_CompleteState)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTree)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTreeUnfiltered)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildOnChange)->Apply(Sizes);
BENCHMARK(BM_RebuildOnChangeAndSettle)->Apply(Sizes);
BENCHMARK(BM_RebuildAfterLoad)->Apply(Sizes);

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
