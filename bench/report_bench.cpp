// Reports over the large plan: the time sheet for one year and for the whole plan, through the same
// report step the program and zentora-cli run (safe parsing, parameters, UTF-16 output file).
//
// `report_bench --write-plan=PATH` writes the ten-year plan the benchmarks use and ends, so the same
// file can be handed to other XSLT processors for comparison.

#include "exchange/report_run.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "generator/bench_plans.h"
#include "zenfind/xml/xsl_transform.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The large plan's tasks and entries spread over ten years, as a heavy user's plan grows.
PlanShape TenYearShape()
{
    PlanShape shape = ShapeFor(PlanSize::Large);
    shape.years = 10;
    return shape;
}

const QString &TenYearPlan()
{
    static const QString path = [] {
        IsolateBenchSettings();
        const QString p = QDir(BenchFolder().path()).filePath(QStringLiteral("ten-years.znt"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(GeneratePlan(TenYearShape())) < 0)
            qFatal("cannot write the benchmark plan");
        return p;
    }();
    return path;
}

QString Stylesheet(const char *name)
{
    return ProgramFolderFile(QStringLiteral("Reports/") + QLatin1String(name));
}

void RunOver(benchmark::State &state, const char *stylesheet, const QDate &first, const QDate &last)
{
    const QString plan = TenYearPlan();
    const QString output = QDir(BenchFolder().path()).filePath(QStringLiteral("report.htm"));
    const double from = DateValue::fromQDate(first).value();
    const double to = DateValue::fromQDate(last).value();
    for (auto _ : state)
        RunReport(Stylesheet(stylesheet), plan, output, 0, from, to);
    state.counters["KB"] = double(QFile(output).size()) / 1e3;
}

void BM_TimeSheetOneYear(benchmark::State &state)
{
    RunOver(state, "time_sheet.xsl", QDate(2022, 1, 1), QDate(2022, 12, 31));
}

// Ten years summed up per month and week; measured against BM_ParseOnly, the reading of the same
// plan that every report starts with.
void BM_TimeSheetAllYears(benchmark::State &state)
{
    RunOver(state, "time_sheet.xsl", QDate(2020, 1, 1), QDate(2029, 12, 31));
}

void BM_ParseOnly(benchmark::State &state)
{
    const QString plan = TenYearPlan();
    for (auto _ : state) {
        XslTransform transform;
        transform.LoadSourceFromFile(plan);
    }
}

void BM_MoodAndWorkAllYears(benchmark::State &state)
{
    RunOver(state, "mood_and_work.xsl", QDate(2020, 1, 1), QDate(2029, 12, 31));
}

void BM_WeeklyStatusOneWeek(benchmark::State &state)
{
    RunOver(state, "weekly_status.xsl", QDate(2022, 6, 13), QDate(2022, 6, 19));
}

void BM_EstimationAccuracy(benchmark::State &state)
{
    RunOver(state, "estimation_accuracy.xsl", QDate(2022, 1, 1), QDate(2022, 12, 31));
}

void BM_DeadlinesOneMonth(benchmark::State &state)
{
    RunOver(state, "deadlines.xsl", QDate(2022, 6, 1), QDate(2022, 6, 30));
}

void BM_MoodDiaryOneYear(benchmark::State &state)
{
    RunOver(state, "mood_diary.xsl", QDate(2022, 1, 1), QDate(2022, 12, 31));
}

} // namespace

BENCHMARK(BM_TimeSheetOneYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeSheetAllYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoodAndWorkAllYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeeklyStatusOneWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimationAccuracy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadlinesOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoodDiaryOneYear)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-plan=", 13) == 0) {
            QFile f(QString::fromLocal8Bit(argv[i] + 13));
            return f.open(QIODevice::WriteOnly) && f.write(GeneratePlan(TenYearShape())) >= 0 ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
