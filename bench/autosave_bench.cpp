// One auto-save of a generated plan through the document, beside the floor of the same work done
// directly: serialise the DOM with libxml2 and write it atomically. Auto-save runs on the
// user-interface thread every few minutes, so its cost above the floor is what the user feels.

#include "app/document/zentora_doc.h"
#include "foundation/options_settings.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

BENCHMARK(BM_AutoSave)->Apply(AllSizes);
BENCHMARK(BM_AutoSaveFloor)->Apply(AllSizes);

BENCHMARK_MAIN();
