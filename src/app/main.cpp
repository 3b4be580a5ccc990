/*
 * Runs the self-test when an argument asks for it; otherwise starts the application object, runs
 * the event loop and returns its exit code.
 */
#include "app/startup/self_test.h"
#include "app/startup/zentora_app.h"

#include <QApplication>
#include <cstring>

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--self-test") == 0)
            return RunSelfTest(argc, argv);
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zentora"));
    QApplication::setApplicationName(QStringLiteral("Zentora"));

    int result = 1;
    {
        // The inner block destroys app while the QApplication still exists.
        CZentoraApp app;
        if (!app.InitInstance(QApplication::arguments()))
            return app.ForwardedToRunning() ? 0 : 1;
        result = QApplication::exec();
        app.ExitInstance();
    }
    return result;
}
