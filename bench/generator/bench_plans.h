#pragma once

#include "generator/plan_generator.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

class DataManager;
class QTemporaryDir;

// What the benchmark programs set up the same way: the generated plans, as bytes, as files and
// loaded, a throw-away folder for the run, and the least libxml2 itself needs for the work a
// benchmark measures, so that the cost of our own layer shows as the ratio between the two.

// The run's own folder, removed when the program ends.
QTemporaryDir &BenchFolder();

// Settings ("config"), application data ("data") and the documents folder (HOME) inside the run's folder, so that a
// benchmark neither reads nor changes the user's. Takes effect once; later calls do nothing.
void IsolateBenchSettings();

// The generated plan of each size (seed 1), made once per run.
const QByteArray &BenchPlanBytes(PlanSize size);

// The same plan written once per run into the run's folder as "<size>.znt".
QString BenchPlanPath(PlanSize size);

// One plan of each size loaded with its ID counters set, kept for the run. "Now" is pinned inside
// the generated span of days (2022-06-15 noon) so that entries fall on both sides of it.
DataManager &LoadedBenchPlan(PlanSize size);

// Parsed with the options every plan is read with (no network, no entities, layout whitespace
// dropped); a plan that does not parse throws.
xmlDoc *ParseFloor(const QByteArray &bytes);
QByteArray SerialiseFloor(xmlDoc *doc);
// Serialised and written atomically to target; false when the file cannot be written.
bool SaveFloor(xmlDoc *doc, const QString &target);

// Every PLANENTRY of a DAILY element visited once, each DAY's DATE read on the way: the walk that
// the per-entry figures are set beside.
template <class PerEntry> void WalkDailyEntries(xmlNode *daily, PerEntry &&perEntry)
{
    for (xmlNode *day = daily->children; day; day = day->next) {
        if (day->type != XML_ELEMENT_NODE)
            continue;
        xmlChar *date = xmlGetProp(day, BAD_CAST "DATE");
        benchmark::DoNotOptimize(date);
        xmlFree(date);
        for (xmlNode *e = day->children; e; e = e->next)
            if (e->type == XML_ELEMENT_NODE)
                perEntry(e);
    }
}

inline PlanSize SizeOf(const benchmark::State &state)
{
    return static_cast<PlanSize>(state.range(0));
}

// Small, medium and large as the first argument, named "size", timed in milliseconds.
inline void AllSizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("size");
    for (PlanSize s : {PlanSize::Small, PlanSize::Medium, PlanSize::Large})
        b->Arg(int(s));
    b->Unit(benchmark::kMillisecond);
}
