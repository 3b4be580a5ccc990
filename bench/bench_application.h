#pragma once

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
