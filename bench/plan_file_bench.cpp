// Opening, turning into text and saving whole plans, each beside the least libxml2 itself needs for
// the same bytes, so the cost of our own layer shows as the ratio between the two.

#include "generator/bench_plans.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "zenfind/xml/xml_ptr.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <array>
#include <memory>

namespace {

struct PlanFixture
{
    QByteArray bytes;
    QString path;
};

// Each size is generated and written once per run; the folder goes when the program ends.
const PlanFixture &Fixture(PlanSize size)
{
    static std::array<std::unique_ptr<PlanFixture>, 3> fixtures;
    auto &slot = fixtures[size_t(size)];
    if (!slot)
        slot = std::make_unique<PlanFixture>(PlanFixture{BenchPlanBytes(size), BenchPlanPath(size)});
    return *slot;
}

QString SavePath(PlanSize size)
{
    return Fixture(size).path + QStringLiteral(".saved");
}

void SetBytes(benchmark::State &state, qsizetype bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["MB"] = double(bytes) / 1e6;
}

// ---- opening ----

void BM_Load(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    for (auto _ : state) {
        DataManager dm;
        dm.Load(f.path);
        dm.InitCounters();
        benchmark::DoNotOptimize(dm.HasDocument());
    }
    SetBytes(state, f.bytes.size());
}

void BM_LoadFloor(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    for (auto _ : state) {
        xmlDoc *doc = ParseFloor(f.bytes);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    SetBytes(state, f.bytes.size());
}

// The parts of opening on their own: reading the file, and setting the ID counters.
void BM_ReadFile(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the plan");
            break;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
}

void BM_InitCounters(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state)
        dm.InitCounters();
}

// The clean-up that follows every open, on its own.
void BM_CleanUpLegacyEstimates(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.CleanUpLegacyEstimates());
}

// What opening does after the parse, in its one walk (counters, clean-up and the counts a check
// prints), beside the counts alone.
void BM_PrepareLoaded(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    PlanCounts counts;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.PrepareLoaded(&counts));
}

void BM_CountItems(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.CountItems());
}

// ---- the whole plan as text ----

void BM_GetXml(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state) {
        const QString text = dm.GetXml();
        benchmark::DoNotOptimize(text.constData());
    }
    SetBytes(state, f.bytes.size());
}

void BM_GetXmlBytes(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state) {
        const QByteArray bytes = dm.GetXmlBytes();
        benchmark::DoNotOptimize(bytes.constData());
    }
    SetBytes(state, f.bytes.size());
}

void BM_GetXmlFloor(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(ParseFloor(f.bytes));
    for (auto _ : state) {
        const QByteArray bytes = SerialiseFloor(doc.get());
        benchmark::DoNotOptimize(bytes.constData());
    }
    SetBytes(state, f.bytes.size());
}

// ---- saving ----

void BM_Save(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    const QString target = SavePath(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state)
        dm.Save(target);
    SetBytes(state, f.bytes.size());
}

// The program's and zentora-cli's save: the same write with the plan's lock held around it.
void BM_PlanFileSave(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    const QString target = SavePath(SizeOf(state));
    DataManager dm;
    dm.Load(f.path);
    for (auto _ : state)
        PlanFile::Save(dm, target);
    SetBytes(state, f.bytes.size());
}

void BM_SaveFloor(benchmark::State &state)
{
    const PlanFixture &f = Fixture(SizeOf(state));
    const QString target = SavePath(SizeOf(state));
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(ParseFloor(f.bytes));
    for (auto _ : state) {
        if (!SaveFloor(doc.get(), target)) {
            state.SkipWithError("the floor could not save");
            break;
        }
    }
    SetBytes(state, f.bytes.size());
}

} // namespace

BENCHMARK(BM_Load)->Apply(AllSizes);
BENCHMARK(BM_LoadFloor)->Apply(AllSizes);
BENCHMARK(BM_ReadFile)->Apply(AllSizes);
BENCHMARK(BM_InitCounters)->Apply(AllSizes);
BENCHMARK(BM_CleanUpLegacyEstimates)->Apply(AllSizes);
BENCHMARK(BM_PrepareLoaded)->Apply(AllSizes);
BENCHMARK(BM_CountItems)->Apply(AllSizes);
BENCHMARK(BM_GetXml)->Apply(AllSizes);
BENCHMARK(BM_GetXmlBytes)->Apply(AllSizes);
BENCHMARK(BM_GetXmlFloor)->Apply(AllSizes);
BENCHMARK(BM_Save)->Apply(AllSizes);
BENCHMARK(BM_PlanFileSave)->Apply(AllSizes);
BENCHMARK(BM_SaveFloor)->Apply(AllSizes);

BENCHMARK_MAIN();
