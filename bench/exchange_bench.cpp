// A 1,000-task branch with 3,000 plan entries out through the calendar export script and back in
// through the calendar import script, as the program and zentora-cli run them: the script host as a
// process of its own, the temporary files, and (for the import) the merge into a plan.

#include "exchange/branch_exchange.h"
#include "foundation/file_paths.h"
#include "generator/bench_plans.h"
#include "model/data_manager.h"
#include "model/task_filter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds the plan XML that the two small calendar benchmarks export, and that the import one then
// reads back. Category 1 holds categories 2 to 21 with 50 tasks each, so task IDs run from 1 to
// 1000 and stay unique across categories. The text is put together by hand, so tags have to be
// closed in the order they are opened and the IDs in DAILY must match the tasks written before it.
QString Branch()
{
    QString xml = QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"Branch\" STATUS=\"0\" DEADLINE=\"2026-12-31\">");
    int task = 0;
    for (int c = 0; c < 20; ++c) {
        xml +=
            QStringLiteral("<CATEGORY ID=\"%1\" NAME=\"Part %1, with a comma\" STATUS=\"0\" DEADLINE=\"2026-12-31\">")
                .arg(c + 2);
        for (int t = 0; t < 50; ++t) {
            ++task;
            // The remainders vary the values while keeping them valid: the day is at most 28, so
            // it exists in every month. Task 30 gets STATUS 0, DEADLINE 2026-07-03 and ESTIMATION
            // 3.5. The line break, comma and quotes in the text give the scripts characters that
            // need care in a calendar file.
            xml += QStringLiteral("<TASK ID=\"%1\" NAME=\"Task %1 of the branch; a name long enough to be folded "
                                  "once it is written as a calendar line\" STATUS=\"%2\" IMPORTANCE=\"%3\" "
                                  "DEADLINE=\"2026-%4-%5\" ESTIMATION=\"%6.5\"><DESCRIPTION>First line\nsecond "
                                  "line, with \"quotes\"</DESCRIPTION></TASK>")
                       .arg(task)
                       .arg(task % 3)
                       .arg(task % 3)
                       .arg(1 + task % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + task % 28, 2, 10, QLatin1Char('0'))
                       .arg(task % 9);
        }
        xml += QStringLiteral("</CATEGORY>");
    }
    xml += QStringLiteral("</CATEGORY><DAILY>");
    int entry = 0;
    // 300 days of 10 entries make the 3,000, from 2026-01-01 to 2026-10-27.
    for (int d = 0; d < 300; ++d) {
        xml += QStringLiteral("<DAY DATE=\"%1\">").arg(QDate(2026, 1, 1).addDays(d).toString(Qt::ISODate));
        for (int e = 0; e < 10; ++e) {
            ++entry;
            // TASKID wraps around the 1,000 tasks, so each gets three entries: entry 999 belongs
            // to task 1000, entry 1000 to task 1. The hours run from 08 to 17 and an entry ends at
            // :45, so entries of a day never overlap.
            xml += QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3:00\" ENDTIME=\"%3:45\" "
                                  "FIXEDTIME=\"0\"/>")
                       .arg(entry)
                       .arg(1 + entry % 1000)
                       .arg(8 + e, 2, 10, QLatin1Char('0'));
        }
        xml += QStringLiteral("</DAY>");
    }
    return xml + QStringLiteral("</DAILY></ROOT>");
}

QString Script(const char *set)
{
    // The set is the folder name, "Export" or "Import"; both hold a script of the same file name.
    return ProgramFolderFile(QLatin1String(set) + QStringLiteral("/Calendar_ics.js"));
}

QString Output()
{
    return QDir(BenchFolder().path()).filePath(QStringLiteral("branch.ics"));
}

void BM_ExportCalendar(benchmark::State &state)
{
    IsolateBenchSettings();
    const QString xml = Branch();
    for (auto _ : state)
        BranchExchange::ExportText(xml, Script("Export"), Output(), {});
    state.counters["KB"] = double(QFile(Output()).size()) / 1e3;
}
BENCHMARK(BM_ExportCalendar)->Unit(benchmark::kMillisecond)->Iterations(3);

// The export runs once before the loop, untimed, so this benchmark has its input even when a
// filter leaves BM_ExportCalendar out.
void BM_ImportCalendar(benchmark::State &state)
{
    IsolateBenchSettings();
    BranchExchange::ExportText(Branch(), Script("Export"), Output(), {});
    for (auto _ : state) {
        // A new plan for each run keeps earlier imports out of the merge; setting it up is part of
        // the measured time here.
        DataManager plan;
        plan.CreateNew();
        plan.InitCounters();
        plan.Import(0, BranchExchange::ImportText(Output(), Script("Import")).xml, PlanImportOptions{true, true});
    }
}
BENCHMARK(BM_ImportCalendar)->Unit(benchmark::kMillisecond)->Iterations(3);

// The large plan's top-level category with the most tasks, as XML with its entries.
struct LargeBranch
{
    int id = 0;
    QString xml;
};

// Chosen and copied on the first call, then kept for the whole run, so later calls cost nothing.
const LargeBranch &Largest()
{
    static const LargeBranch branch = [] {
        DataManager &plan = LoadedBenchPlan(PlanSize::Large);
        QList<Category> top;
        plan.GetSubcategories(0, top);
        LargeBranch best;
        // Starting below zero lets a category without tasks be chosen too; on a tie the first one
        // stays.
        int most = -1;
        for (const Category &c : top) {
            const int n = plan.CountTasks(c.id(), TaskFilter());
            if (n > most) {
                most = n;
                best.id = c.id();
            }
        }
        best.xml = plan.CopyCategory(best.id);
        return best;
    }();
    return branch;
}

// The large plan's largest branch with its entries, as the plan's XML, into a plan that already
// holds the whole large plan.
void BM_ImportLargeBranchXml(benchmark::State &state)
{
    IsolateBenchSettings();
    const LargeBranch &branch = Largest();
    for (auto _ : state) {
        // Parsing the large plan is kept out of the time. It is loaded again for each run because
        // the import changes it.
        state.PauseTiming();
        DataManager plan;
        plan.LoadXmlChecked(QString::fromUtf8(BenchPlanBytes(PlanSize::Large)));
        plan.PrepareLoaded();
        state.ResumeTiming();
        const PlanImportResult r = plan.Import(0, branch.xml, PlanImportOptions{true, false});
        state.counters["entries"] = r.entries;
        state.counters["overlapping"] = r.overlapping;
    }
}
BENCHMARK(BM_ImportLargeBranchXml)->Unit(benchmark::kMillisecond)->Iterations(1);

// The branch out as a calendar, and that calendar read back (script host and merge). The script
// host's memory is measured from outside (/usr/bin/time -v on zentora-script).
void BM_ExportLargeBranchCalendar(benchmark::State &state)
{
    IsolateBenchSettings();
    // The large export and import use different file names, so neither replaces the other's
    // calendar.
    const QString ics = QDir(BenchFolder().path()).filePath(QStringLiteral("large-export.ics"));
    for (auto _ : state)
        BranchExchange::ExportText(Largest().xml, Script("Export"), ics, {});
    state.counters["file MB"] = double(QFile(ics).size()) / 1048576.0;
}
BENCHMARK(BM_ExportLargeBranchCalendar)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportLargeBranchCalendar(benchmark::State &state)
{
    IsolateBenchSettings();
    const QString ics = QDir(BenchFolder().path()).filePath(QStringLiteral("large-import.ics"));
    // Writes the calendar to read back and, if nothing has done so yet, builds the largest branch,
    // both before timing starts.
    BranchExchange::ExportText(Largest().xml, Script("Export"), ics, {});
    for (auto _ : state) {
        state.PauseTiming();
        DataManager plan;
        plan.CreateNew();
        plan.InitCounters();
        state.ResumeTiming();
        // The timed part begins here: the import script's run, then the merge into the new plan.
        const BranchExchange::Imported imported = BranchExchange::ImportText(ics, Script("Import"));
        plan.Import(0, imported.xml, PlanImportOptions{true, true});
    }
    state.counters["file MB"] = double(QFile(ics).size()) / 1048576.0;
}
BENCHMARK(BM_ImportLargeBranchCalendar)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
