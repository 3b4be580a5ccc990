// The daily plan's operations on generated plans. Adding an entry to a full day must not depend on
// the size of the plan beyond finding its DAY (a walk over DAILY's children) and its tasks (one
// partial walk of the category tree per call); the calendar span is one pass over the tasks and
// one over the entries, measured beside a bare walk over every entry.

#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"
#include "model/xml_values.h"

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <chrono>

namespace {

// A day after every generated one, holding 30 entries of 20 minutes from 08:00 (every fifth fixed),
// each of another task spread over the whole tree. It is rebuilt before every timed run so that
// each run adjusts the same day.
const double kBenchDay = MakeDateTime(2031, 3, 4).value();

QList<int> SpreadTaskIds(DataManager &dm)
{
    static QList<int> ids;
    if (ids.isEmpty()) {
        QList<XmlNode> tasks = XmlDoc::DescendantElements(dm.GetFirstNode(), QStringLiteral("TASK"));
        for (int i = 0; i < 30; ++i)
            ids.append(
                XmlValues::ReadInteger(dm, tasks.at(qsizetype(i) * (tasks.size() - 1) / 29), QStringLiteral("ID")));
    }
    return ids;
}

// The bench day's DAY element, appended after the generated days (the last in DAILY) when missing.
XmlNode BenchDayNode(DataManager &dm)
{
    XmlNode daily = dm.GetOrCreateSection(QStringLiteral("DAILY"));
    const QString date = FormatDateText(DateValue(kBenchDay));
    for (XmlNode day : XmlDoc::ChildElements(daily, QStringLiteral("DAY")))
        if (dm.GetAttributeText(day, QStringLiteral("DATE")) == date)
            return day;
    XmlNode day = dm.AppendChild(daily, dm.CreateElement(QStringLiteral("DAY")));
    XmlValues::WriteDate(dm, day, QStringLiteral("DATE"), kBenchDay);
    return day;
}

void RebuildBenchDay(DataManager &dm)
{
    XmlNode day = BenchDayNode(dm);
    dm.RemoveChildren(day);
    const QList<int> tasks = SpreadTaskIds(dm);
    for (int i = 0; i < 30; ++i) {
        XmlNode e = dm.AppendChild(day, dm.CreateElement(QStringLiteral("PLANENTRY")));
        const double start = (8 * 60 + 20 * i) / 1440.0;
        XmlValues::WriteInteger(dm, e, QStringLiteral("ID"), 900000 + i);
        XmlValues::WriteInteger(dm, e, QStringLiteral("TASKID"), tasks.at(i));
        XmlValues::WriteTime(dm, e, QStringLiteral("STARTTIME"), start);
        XmlValues::WriteTime(dm, e, QStringLiteral("ENDTIME"), start + 20 / 1440.0);
        XmlValues::WriteFlag(dm, e, QStringLiteral("FIXEDTIME"), i % 5 == 4);
        XmlValues::WriteRichText(dm, e, QString());
    }
}

// The floor: every PLANENTRY of DAILY visited once with its TASKID and its day's DATE.
void BM_OnePassFloor(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    xmlNode *daily = dm.GetOrCreateSection(QStringLiteral("DAILY"));
    for (auto _ : state) {
        long long sum = 0;
        WalkDailyEntries(daily, [&sum](xmlNode *e) {
            xmlChar *task = xmlGetProp(e, BAD_CAST "TASKID");
            if (task)
                sum += atoi(reinterpret_cast<char *>(task));
            xmlFree(task);
        });
        benchmark::DoNotOptimize(sum);
    }
}

// The floor of finding tasks: every TASK of the category tree visited once and its ID read in
// place. Rewriting the tasks of entries that the overlap adjustment re-times needs their elements,
// so an adjustment that reaches tasks spread over the whole tree costs at least this.
void BM_TaskWalkFloor(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    XmlNode root = dm.GetFirstNode();
    for (auto _ : state) {
        long long sum = 0;
        XmlNode n = root->children;
        while (n) {
            if (n->type == XML_ELEMENT_NODE) {
                if (XmlDoc::IsElement(n, "TASK")) {
                    for (xmlAttr *a = n->properties; a; a = a->next)
                        if (a->children && a->children->content && a->name[0] == 'I' && a->name[1] == 'D' &&
                            !a->name[2]) {
                            sum += a->children->content[0];
                            break;
                        }
                } else if (XmlDoc::IsElement(n, "CATEGORY") && n->children) {
                    n = n->children;
                    continue;
                }
            }
            while (n && n != root && !n->next)
                n = n->parent;
            n = (n && n != root) ? n->next : nullptr;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One AddEntry with the overlap adjustment on the day of 30 entries: range(1) 0 puts the new entry
// at the start of the day, so every later non-fixed entry is pushed (the longest ripple); 1 puts
// it over the last entry only. Budget 1 ms on the large plan.
void BM_AddEntryWithAdjust(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    const QList<int> tasks = SpreadTaskIds(dm);
    const bool atStart = state.range(1) == 0;
    const double start = atStart ? (8 * 60 + 10) / 1440.0 : (8 * 60 + 20 * 29 + 10) / 1440.0;
    // Timed by hand around the call alone: rebuilding the day between runs is not part of it.
    for (auto _ : state) {
        RebuildBenchDay(dm);
        PlanEntry entry(tasks.at(7), start, start + 30 / 1440.0, QString(), QString(), 0, 0);
        const auto begin = std::chrono::steady_clock::now();
        dm.AddEntry(kBenchDay, entry, false);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}

// What the time-tracking timer does every 15 seconds: read the tracked entry, move its end, write it
// back with the adjustment. The entry is found by ID among every entry of the plan.
void BM_TrackingTick(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    RebuildBenchDay(dm);
    int minute = 0;
    for (auto _ : state) {
        PlanEntry entry;
        dm.GetEntry(900029, entry);
        entry.setEnd((17 * 60 + 50 + minute) / 1440.0);
        minute = (minute + 1) % 60;
        dm.UpdateEntry(entry, false);
    }
}

void BM_GetDayEntries(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    RebuildBenchDay(dm);
    for (auto _ : state) {
        QList<PlanEntry> entries;
        dm.GetDayEntries(kBenchDay, entries);
        benchmark::DoNotOptimize(entries);
    }
}

// The span of the deadlines calendar for the root with every status.
void BM_GetCalendarRangeRoot(benchmark::State &state)
{
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    for (auto _ : state) {
        double first = 0, last = 0;
        dm.GetCalendarRange(0, 0, first, last);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(last);
    }
}

void BM_InsertRecurringLookup(benchmark::State &state)
{
    // Only the occurrence tests and the lookups: the day already holds what would be inserted
    // after the first run.
    DataManager &dm = LoadedBenchPlan(SizeOf(state));
    const double day = MakeDateTime(2022, 6, 15).value();
    dm.InsertRecurring(day);
    for (auto _ : state)
        dm.InsertRecurring(day);
}

void BM_NextOccurrence(benchmark::State &state)
{
    Recurrence rec;
    rec.setPatternPeriod(Recurrence::Monthly);
    rec.setMonthPattern(Recurrence::WeekdayOfMonth);
    rec.setWeekNoMonth(Recurrence::Last);
    rec.setWeekdayMonth(5);
    rec.setStartDate(MakeDateTime(2000, 1, 1).value());
    const double from = MakeDateTime(2022, 6, 15).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(rec.NextOccurrence(from, true));
}

void SizesAndPlaces(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"size", "atEnd"});
    for (int size : {int(PlanSize::Small), int(PlanSize::Medium), int(PlanSize::Large)})
        for (int place : {0, 1})
            b->Args({size, place});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_OnePassFloor)->Apply(AllSizes);
BENCHMARK(BM_TaskWalkFloor)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddEntryWithAdjust)->Apply(SizesAndPlaces)->UseManualTime();
BENCHMARK(BM_TrackingTick)->Apply(AllSizes);
BENCHMARK(BM_GetDayEntries)->Apply(AllSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetCalendarRangeRoot)->Apply(AllSizes);
BENCHMARK(BM_InsertRecurringLookup)->Apply(AllSizes);
BENCHMARK(BM_NextOccurrence)->Unit(benchmark::kMicrosecond);

// The settings the operations read live in a folder of their own for the run.
int main(int argc, char **argv)
{
    IsolateBenchSettings();
    OptionsSettings::SetAllowSimultaneous(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
