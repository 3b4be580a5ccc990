#pragma once

#include "app/document/headless_prompts.h"
#include "app/document/zentora_doc.h"
#include "foundation/clock.h"
#include "generator/bench_plans.h"

#include <QApplication>

// The one QApplication of a benchmark of the desktop program's widgets: offscreen, with settings of
// its own, made on first use.
inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "zentora_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        IsolateBenchSettings();
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The moment every widget benchmark runs at: the generated plans are planned around it.
inline QDateTime BenchMoment()
{
    return QDateTime(QDate(2022, 6, 15), QTime(12, 0));
}

// A plan document for a widget benchmark, with the application up, the clock at BenchMoment and
// prompts that answer nothing; a failure it is shown would be a broken benchmark.
struct BenchDocument
{
    HeadlessPrompts prompts;
    CZentoraDoc doc;

    BenchDocument()
    {
        BenchApplication();
        Clock::Pin(BenchMoment());
        doc.SetPrompts(&prompts);
    }
};
