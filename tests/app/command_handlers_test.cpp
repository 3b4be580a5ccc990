// Registered command handlers and the router that walks the targets: the first target that
// handles a command answers for it, a handler that declines passes it on.
#include "../support/test_main.h"
#include "app/commands/command_handlers.h"
#include "app/commands/command_router.h"

#include <QtTest>

// Checks command handlers both directly and through the router that asks them in turn. Small
// lambdas stand in for real commands and record what ran in local variables, so each test sets up
// its own state and leaves none behind. The router is given pointers, so the handlers are declared
// before it and outlive it.
class CommandHandlersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredCommandsAnswerForThemselves()
    {
        CommandHandlers handlers;
        int runs = 0;
        bool enabled = false;
        // The enabled lambda captures the local by reference, so flipping the variable changes the
        // next answer without registering again.
        handlers.Register(
            1, [&] { ++runs; }, [&] { return enabled; }, [] { return int(ICommandTarget::Checked); });
        handlers.Register(2, [&] { runs += 10; });
        const CommandRouter router{&handlers};

        QVERIFY(router.State(1).handled);
        QVERIFY(!router.State(1).enabled);
        QCOMPARE(router.State(1).check, int(ICommandTarget::Checked));
        QVERIFY(!router.Execute(1)); // disabled commands do not run
        enabled = true;
        QVERIFY(router.Execute(1));
        QCOMPARE(runs, 1);

        // Defaults: enabled, unchecked.
        QCOMPARE(router.State(2).enabled, true);
        QCOMPARE(router.State(2).check, int(ICommandTarget::Unchecked));
        QVERIFY(router.Execute(2));
        QCOMPARE(runs, 11);

        // An id that was never registered and one that was unregistered look alike to the router,
        // which sees the change although it was built earlier.
        QVERIFY(!router.State(3).handled);
        QVERIFY(!router.Execute(3));
        handlers.Unregister(2);
        QVERIFY(!router.State(2).handled);
    }

    void aHandlerThatDeclinesPassesTheCommandOn()
    {
        CommandHandlers view;
        CommandHandlers frame;
        bool viewAnswers = false;
        QStringList ran;
        CommandHandlers::Handler conditional;
        conditional.handles = [&] { return viewAnswers; };
        conditional.execute = [&] { ran << QStringLiteral("view"); };
        view.Register(7, std::move(conditional));
        frame.Register(7, [&] { ran << QStringLiteral("frame"); });
        // The null target in the middle has to be skipped, or the frame would never be reached.
        const CommandRouter router{&view, nullptr, &frame};

        QVERIFY(router.Execute(7));
        viewAnswers = true;
        QVERIFY(router.Execute(7));
        QCOMPARE(ran, (QStringList{QStringLiteral("frame"), QStringLiteral("view")}));
    }

    void aHandlerMayReRegisterWhileItRuns()
    {
        CommandHandlers handlers;
        int second = 0;
        // The running lambda replaces its own entry. The first call only swaps, the second counts,
        // hence 1.
        handlers.Register(1, [&] { handlers.Register(1, [&] { ++second; }); });
        handlers.ExecuteCommand(1);
        handlers.ExecuteCommand(1);
        QCOMPARE(second, 1);
    }
};

ZENTORA_TEST_GUILESS_MAIN(CommandHandlersTest)
#include "command_handlers_test.moc"
