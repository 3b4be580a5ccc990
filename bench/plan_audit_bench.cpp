// The plan audit of check --strict over whole generated plans, beside the counter walk that
// opening a plan already does over the same DOM: both visit every element once, so the ratio
// between the two is what the audit's checks cost.

#include "generator/bench_plans.h"
#include "model/data_manager.h"
#include "model/plan_audit.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PlanAudit(benchmark::State &state)
{
    DataManager &plan = LoadedBenchPlan(SizeOf(state));
    qsizetype problems = 0;
    for (auto _ : state) {
        const QList<PlanProblem> found = PlanAudit(plan).Run();
        problems = found.size();
        benchmark::DoNotOptimize(problems);
    }
    // The generator writes the plan's own forms: a clean plan has nothing to report.
    state.counters["problems"] = double(problems);
}

void BM_PlanAuditFloor(benchmark::State &state)
{
    DataManager &plan = LoadedBenchPlan(SizeOf(state));
    for (auto _ : state)
        plan.InitCounters();
}

} // namespace

BENCHMARK(BM_PlanAudit)->Apply(AllSizes);
BENCHMARK(BM_PlanAuditFloor)->Apply(AllSizes);

BENCHMARK_MAIN();
