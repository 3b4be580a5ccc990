// The deadlines calendar on the generated plans: painting one 1400 x 400 viewport, and the reload
// after a change (date range, task rows, last-worked days and holidays from the plan).
//
// With ZENTORA_CALENDAR_SHOTS set to a folder, the program also writes what the calendar shows
// there ("calendar-<size>.png", at device pixel ratio 1 and 2) before it measures.

#include "app/document/zentora_doc.h"
#include "bench_application.h"
#include "foundation/clock.h"
#include "generator/bench_plans.h"
#include "views/calendar/calendar_view.h"
#include "views/calendar/task_rows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The task list's side: it keeps its rows from its own rebuild and hands them over as they are.
class ListedRows : public ITaskRows
{
public:
    QList<Task> rows;
    QList<Task> TaskRows() const override { return rows; }
    void SelectOnlyRow(int) override {}
};

struct Loaded
{
    std::unique_ptr<CZentoraDoc> doc;
    std::unique_ptr<CCalendarView> view;
    ListedRows rows;
};

// One document and one shown calendar per plan size, kept for the run. The view looks at the
// whole plan (no category chosen), which is the most it ever shows.
std::map<PlanSize, Loaded> &Calendars()
{
    static std::map<PlanSize, Loaded> loaded;
    return loaded;
}

Loaded &CalendarOn(PlanSize size)
{
    std::map<PlanSize, Loaded> &loaded = Calendars();
    auto it = loaded.find(size);
    if (it != loaded.end())
        return it->second;
    BenchApplication();
    Clock::pin(BenchMoment());
    Loaded &l = loaded[size];
    l.doc = std::make_unique<CZentoraDoc>();
    if (!l.doc->OpenDocumentFile(BenchPlanPath(size)))
        qFatal("The generated plan did not open");
    l.view = std::make_unique<CCalendarView>();
    l.view->SetDocument(l.doc.get());
    l.rows.rows = l.doc->Read().ListTasks();
    std::stable_sort(l.rows.rows.begin(), l.rows.rows.end(), TaskOrderLess);
    l.view->SetTaskRows(&l.rows);
    l.view->resize(1400 + 2 * l.view->frameWidth(), 400 + 2 * l.view->frameWidth());
    l.view->show();
    l.view->Reload();
    // Somewhere inside the span, where the generated deadlines lie thick.
    l.view->horizontalScrollBar()->setValue(l.view->horizontalScrollBar()->maximum() / 2);
    return l;
}

void WriteShots()
{
    const QByteArray folder = qgetenv("ZENTORA_CALENDAR_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    for (PlanSize size : {PlanSize::Small, PlanSize::Large}) {
        // The plan beside its pictures, to look at it in the program as well.
        QFile::copy(BenchPlanPath(size),
                    QStringLiteral("%1/plan-%2.znt").arg(QString::fromLocal8Bit(folder), PlanSizeName(size)));
        CCalendarView &view = *CalendarOn(size).view;
        for (int ratio : {1, 2}) {
            QImage image(view.viewport()->size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            view.viewport()->render(&image);
            image.save(QStringLiteral("%1/calendar-%2-dpr%3.png")
                           .arg(QString::fromLocal8Bit(folder), PlanSizeName(size))
                           .arg(ratio));
        }
    }
}

void BM_PaintViewport(benchmark::State &state)
{
    CCalendarView &view = *CalendarOn(SizeOf(state)).view;
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintViewport)->Apply(AllSizes);

void BM_ReloadAfterChange(benchmark::State &state)
{
    CCalendarView &view = *CalendarOn(SizeOf(state)).view;
    for (auto _ : state) {
        view.Reload();
        benchmark::DoNotOptimize(view.Image().DayCount());
    }
}
BENCHMARK(BM_ReloadAfterChange)->Apply(AllSizes);

// Without a task list the calendar lists the tasks itself, hours and all.
void BM_ReloadListingTasks(benchmark::State &state)
{
    Loaded &l = CalendarOn(SizeOf(state));
    l.view->SetTaskRows(nullptr);
    for (auto _ : state) {
        l.view->Reload();
        benchmark::DoNotOptimize(l.view->Image().DayCount());
    }
    l.view->SetTaskRows(&l.rows);
}
BENCHMARK(BM_ReloadListingTasks)->Apply(AllSizes);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    WriteShots();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go while the application still has its fonts and styles.
    Calendars().clear();
    return 0;
}
