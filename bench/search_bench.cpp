// The two searches of the search library on the large generated plan (10,000 tasks, 100,000 plan
// entries), each beside the raw libxml2 parse of the same text: a search has to parse the plan
// once, so that parse is the floor it is measured against.

#include "generator/bench_plans.h"
#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"

#include "zenfind/xml/xml_doc.h"

#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <stdexcept>

namespace {

struct SearchFixture
{
    QByteArray bytes;
    QString text;
    QString criteria; // the name of a task near the end of the tree, its first space a gap
    int selectedCategory = 0;
    int entryTask = 0; // a task with plan entries
};

const SearchFixture &Fixture()
{
    static const SearchFixture fixture = [] {
        // The documents folder (and with it the diagnostic log) of a benchmark run is a
        // throw-away one.
        IsolateBenchSettings();
        SearchFixture f;
        f.bytes = BenchPlanBytes(PlanSize::Large);
        f.text = QString::fromUtf8(f.bytes);
        // The last task of the tree and its category, the last plan entry's task.
        const qsizetype daily = f.text.indexOf(QStringLiteral("<DAILY"));
        const QString tree = f.text.left(daily);
        QRegularExpression taskName(QStringLiteral("<TASK ID=\"\\d+\" NAME=\"([^\"]+)\""));
        QRegularExpressionMatch last;
        for (auto it = taskName.globalMatch(tree); it.hasNext();)
            last = it.next();
        f.criteria = last.captured(1);
        QRegularExpression category(QStringLiteral("<CATEGORY ID=\"(\\d+)\""));
        for (auto it = category.globalMatch(tree); it.hasNext();)
            f.selectedCategory = it.next().captured(1).toInt();
        QRegularExpression entry(QStringLiteral("<PLANENTRY ID=\"\\d+\" TASKID=\"(\\d+)\""));
        const QRegularExpressionMatch m = entry.match(f.text, daily);
        f.entryTask = m.captured(1).toInt();
        if (f.criteria.isEmpty() || f.entryTask == 0)
            throw std::runtime_error("the generated plan has no tasks or entries");
        return f;
    }();
    return fixture;
}

void BM_ParsePlan(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    for (auto _ : state) {
        xmlDoc *doc = ParseFloor(f.bytes);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}
BENCHMARK(BM_ParsePlan)->Unit(benchmark::kMillisecond);

void BM_SearchResultsDoSearch(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    const bool wholeWord = state.range(0) == 1;
    const bool regExp = state.range(0) == 2;
    int found = 0;
    for (auto _ : state) {
        SearchResults search;
        search.SetSource(f.text);
        search.SetCriteria(f.criteria);
        search.SetFilter(0);
        search.SetSelection(f.selectedCategory, 0);
        search.SetOptions(1, 0, wholeWord, regExp);
        search.SetSortOptions(SearchResults::SortEstimation, 1);
        found += search.DoSearch();
        benchmark::DoNotOptimize(search.GetTaskId());
    }
    if (found != int(state.iterations()))
        state.SkipWithError("the search found nothing");
    state.SetLabel(regExp ? "regular expression" : wholeWord ? "whole word" : "plain");
}
BENCHMARK(BM_SearchResultsDoSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Find Next on a word many tasks share, once as one search and once listing every hit in search
// order (search --all): the list must cost about one search, not one search per hit.
void BM_SearchEveryHit(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    const bool all = state.range(0) == 1;
    qsizetype hits = 0;
    for (auto _ : state) {
        SearchResults search;
        search.SetSource(f.text);
        search.SetCriteria(QStringLiteral("test"));
        search.SetOptions(1, 0, 0, 0);
        if (all)
            hits = search.DoSearchAll().size();
        else
            hits = search.DoSearch();
        benchmark::DoNotOptimize(hits);
    }
    if (hits == 0)
        state.SkipWithError("the search found nothing");
    state.counters["hits"] = double(hits);
    state.SetLabel(all ? "every hit" : "the next hit");
}
BENCHMARK(BM_SearchEveryHit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One task whose description holds 200,000 characters, searched with criteria that contain spaces
// and are not there (the worst case: the whole text is tried).
void BM_SearchLongDescription(benchmark::State &state)
{
    static const QString plan = [] {
        QString text;
        while (text.size() < 200'000)
            text += QStringLiteral("lorem ipsum dolor sit amet,\nconsectetur ");
        text.truncate(200'000);
        return QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"c\" STATUS=\"0\"><TASK ID=\"2\" NAME=\"t\" STATUS=\"0\">"
                              "<DESCRIPTION>%1</DESCRIPTION></TASK></CATEGORY></ROOT>")
            .arg(text);
    }();
    const bool wholeWord = state.range(0) == 1;
    const bool regExp = state.range(0) == 2;
    for (auto _ : state) {
        SearchResults search;
        search.SetSource(plan);
        search.SetCriteria(regExp ? QStringLiteral("lorem[\\s\\S]*zebra") : QStringLiteral("lorem zebra"));
        search.SetOptions(1, 0, wholeWord, regExp);
        benchmark::DoNotOptimize(search.DoSearch());
    }
    state.SetLabel(regExp ? "regular expression" : wholeWord ? "whole word" : "plain");
}
BENCHMARK(BM_SearchLongDescription)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PlanEntryFinderDoSearch(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    int found = 0;
    for (auto _ : state) {
        PlanEntryFinder finder;
        finder.SetSource(f.text);
        finder.SetTaskId(f.entryTask);
        finder.SetCurrentPlanEntryId(-1);
        found += finder.DoSearch();
        benchmark::DoNotOptimize(finder.GetFoundId());
    }
    if (found != int(state.iterations()))
        state.SkipWithError("no plan entry was found");
}
BENCHMARK(BM_PlanEntryFinderDoSearch)->Unit(benchmark::kMillisecond);

// What the program does on "Find next": the plan is already parsed and is searched where it is.
// The budget is 0.3 x BM_ParsePlan.
const XmlDoc &ParsedPlan()
{
    static const XmlDoc document = [] {
        XmlDoc d;
        d.LoadXmlChecked(Fixture().text);
        return d;
    }();
    return document;
}

void BM_FindNextOnParsedPlan(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    const XmlDoc &document = ParsedPlan();
    const bool wholeWord = state.range(0) == 1;
    const bool regExp = state.range(0) == 2;
    int found = 0;
    for (auto _ : state) {
        SearchResults search;
        search.SetSourceDocument(document);
        search.SetCriteria(f.criteria);
        search.SetFilter(0);
        search.SetSelection(f.selectedCategory, 0);
        search.SetOptions(1, 0, wholeWord, regExp);
        search.SetSortOptions(SearchResults::SortEstimation, 1);
        found += search.DoSearch();
        benchmark::DoNotOptimize(search.GetTaskId());
    }
    if (found != int(state.iterations()))
        state.SkipWithError("the search found nothing");
    state.SetLabel(regExp ? "regular expression" : wholeWord ? "whole word" : "plain");
}
BENCHMARK(BM_FindNextOnParsedPlan)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LocateScheduleOnParsedPlan(benchmark::State &state)
{
    const SearchFixture &f = Fixture();
    const XmlDoc &document = ParsedPlan();
    int found = 0;
    for (auto _ : state) {
        PlanEntryFinder finder;
        finder.SetSourceDocument(document);
        finder.SetTaskId(f.entryTask);
        finder.SetCurrentPlanEntryId(-1);
        found += finder.DoSearch();
        benchmark::DoNotOptimize(finder.GetFoundId());
    }
    if (found != int(state.iterations()))
        state.SkipWithError("no plan entry was found");
}
BENCHMARK(BM_LocateScheduleOnParsedPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
