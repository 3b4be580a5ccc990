/*
 * Decides what a start of the program does: answer a switch and end, run the self-test, or open
 * the main program. Switches are looked for first, in argument order, and the first one found
 * decides. Otherwise the Qt application is built, InitInstance gets its argument list, and the
 * event loop runs.
 */
#include "foundation/program_version.h"
#include "program/startup/self_test.h"
#include "program/startup/zentora_app.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char *const kUsage =
    "Usage: zentora [PLAN.znt]\n"
    "       zentora --self-test [--screenshot FILE.png]\n"
    "       zentora --version | --help\n"
    "\n"
    "Opens the plan file, or else the plan of the last session or a new plan. A second start hands\n"
    "its plan to the running program and ends.\n"
    "\n"
    "  --self-test    start the whole program without a display, exercise it and report\n"
    "  --screenshot   with --self-test: save a picture of the main window\n"
    "  --version      print the version and end\n"
    "  --help         print this text and end\n";

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--self-test") == 0)
            return RunSelfTest(argc, argv);
        // Answered before any window system is touched, so both work without a display.
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zentora %s\n", ProgramVersion().toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zentora"));
    QApplication::setApplicationName(QStringLiteral("Zentora"));

    int result = 1;
    {
        // The inner block destroys app before application, so its destructor still runs with a
        // live QApplication.
        CZentoraApp app;
        // False has two meanings: the plan went to a running program, a success that gives 0, or
        // the start failed, which gives 1. Neither reaches ExitInstance.
        if (!app.InitInstance(QApplication::arguments()))
            return app.ForwardedToRunning() ? 0 : 1;
        result = QApplication::exec();
        app.ExitInstance();
    }
    return result;
}
