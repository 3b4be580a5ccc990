// Two-way sync of a branch of the plan with a CalDAV calendar, for timers and scripts: the first
// run names the server, the calendar and the branch, later runs take them from the sync state.
// The password comes from ZENTORA_SYNC_PASSWORD, the desktop's secret service, or the terminal.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "sync/caldav_client.h"
#include "sync/sync_engine.h"
#include "sync/sync_error.h"
#include "sync/sync_secret.h"
#include "sync/sync_state.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Prompts on stderr, which keeps stdout free for the command's own output, and reads one line with
// the echo off. Gives an empty string when stdin is not a terminal, as under a timer, or when the
// input ends at once.
QString PasswordFromTerminal(const QString &user, const QString &server)
{
    if (!isatty(STDIN_FILENO))
        return QString();
    std::fprintf(stderr, "Password for %s on %s: ", qPrintable(user), qPrintable(server));
    std::fflush(stderr);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    // Only the echo flag differs in the copy. Line editing stays on, so the backspace key still
    // works while typing, and the saved settings can be put back whole.
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    // Restored before the result of the read is looked at, so a failed read too leaves the
    // terminal echoing again.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // The Enter key was not echoed either, so the line break after the prompt has to be written
    // here.
    std::fputc('\n', stderr);
    // fgets keeps the line break in the buffer, and just that one character is taken off. Spaces
    // at either end stay, since they can be part of a password.
    return read ? QString::fromLocal8Bit(line).chopped(QString::fromLocal8Bit(line).endsWith(u'\n') ? 1 : 0)
                : QString();
}

// Takes the first source that gives something; a variable that is set but empty counts as absent.
// The stored secret is looked up by server and user, so both must be settled in the state before
// this is called.
QString Password(const SyncState &state)
{
    const QString fromEnvironment = qEnvironmentVariable("ZENTORA_SYNC_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString stored = SyncSecret::Read(state.server, state.user);
    if (!stored.isEmpty())
        return stored;
    return PasswordFromTerminal(state.user, state.server);
}

// Settles the state from the saved one and the options, then gets the password, then runs the
// engine on the open plan. The new state is written only in the callback handed to afterSave.
const CliRegistrar registerSync{CliCommand{
    .name = QStringLiteral("sync"),
    .synopsis = QStringLiteral("sync PLAN [--server URL --calendar PATH --branch ID] [--user NAME]"),
    .summary = QStringLiteral(
        "Syncs the tasks of a category branch with a CalDAV calendar, both ways: changes on either side are merged "
        "field by field, a field both sides changed keeps the later change and the other value in the task's "
        "description. The first sync names the server, the calendar and the branch; later ones reuse them."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--server"), true, QStringLiteral("URL"),
                          QStringLiteral("the server (https, or http on this computer)")},
                CliOption{QStringLiteral("--user"), true, QStringLiteral("NAME"), QStringLiteral("the account's user")},
                CliOption{QStringLiteral("--calendar"), true, QStringLiteral("PATH"),
                          QStringLiteral("the calendar collection's path on the server")},
                CliOption{QStringLiteral("--branch"), true, QStringLiteral("ID"),
                          QStringLiteral("the category whose tasks are synced (0: the whole plan)")},
                CliOption{QStringLiteral("--store-password"), false, QString(),
                          QStringLiteral("keep the password in the desktop's secret service after a good sync")}},
    .run = [](CliContext &cx) {
        SyncState state = SyncState::Load(cx.planPath());
        // --user is not part of this test: given alone it changes the account and keeps the rest
        // of the saved state.
        const bool configuring = cx.has(QStringLiteral("--server")) || cx.has(QStringLiteral("--calendar")) ||
                                 cx.has(QStringLiteral("--branch"));
        if (configuring) {
            if (!cx.has(QStringLiteral("--server")) || !cx.has(QStringLiteral("--calendar")))
                throw CliUsageError(QStringLiteral("sync: --server and --calendar go together"));
            const QString server = cx.value(QStringLiteral("--server"));
            const QString calendar = cx.value(QStringLiteral("--calendar"));
            // Left out, the branch is 0, the whole plan, even when the saved state names another
            // one; it is not filled in from there.
            const int branch = cx.intValue(QStringLiteral("--branch"), 0, INT_MAX, 0);
            // Checked before the state is altered, so a branch that does not exist ends the run
            // before any contact with the server.
            CliTargets::RequireCategory(cx.plan(), branch);
            // Another server, calendar or branch starts afresh: the old items mean nothing there.
            if (server != state.server || calendar != state.calendar || branch != state.branch)
                state = SyncState();
            state.server = server;
            state.calendar = calendar.endsWith(u'/') ? calendar : calendar + u'/';
            state.branch = branch;
        }
        // Has to follow the block above, where a fresh state would wipe the name again.
        if (cx.has(QStringLiteral("--user")))
            state.user = cx.value(QStringLiteral("--user"));
        // Tested once the options are merged in, so it covers a saved state and one just put
        // together alike.
        if (!state.isConfigured())
            throw CliUsageError(QStringLiteral("sync: this plan has no sync yet; name --server, --calendar and "
                                               "--branch the first time"));

        // Asked for after the usage checks, so a mistyped command fails without a password prompt.
        const QString password = Password(state);
        CalDavClient client({QUrl(state.server), state.user, password});
        // Read now because saving the plan at the end of this run would move the file's time.
        const QDateTime planModified = QFileInfo(cx.planPath()).lastModified().toUTC();
        SyncEngine engine(cx.plan(), state, client, cx.planPath(), planModified);
        const SyncResult result = engine.Run();
        // Looks at the plan's side alone: with 0 received, 0 deleted here and 5 sent, the plan
        // counts as unchanged.
        if (result.received == 0 && result.removedHere == 0)
            cx.setUnchanged();
        // The state follows the saved plan: cut off in between, the next sync repeats the last steps.
        const QString planPath = cx.planPath();
        const bool storePassword = cx.has(QStringLiteral("--store-password"));
        // The captures are copies, taken after the engine has run, so the callback does not depend
        // on the locals of this function.
        cx.afterSave([state, planPath, storePassword, password] {
            state.Save(planPath);
            QString why;
            // Failing to store the password is reported but does not fail the run; by then the
            // state has been saved.
            if (storePassword && !SyncSecret::Store(state.server, state.user, password, &why))
                std::fprintf(stderr, "The password was not stored: %s\n", qPrintable(why));
        });
        // Shows the host without scheme or port, directly followed by the calendar's path.
        // Conflicts come below it, one to a line.
        const QString text =
            QStringLiteral("Synced with %1%2: %3 received, %4 sent, %5 deleted here, %6 deleted there")
                .arg(QUrl(state.server).host(), state.calendar)
                .arg(result.received)
                .arg(result.sent)
                .arg(result.removedHere)
                .arg(result.removedThere) +
            (result.conflicts.isEmpty() ? QString() : QStringLiteral("\n") + result.conflicts.join(u'\n'));
        cx.output(QJsonObject{{QStringLiteral("received"), result.received},
                              {QStringLiteral("sent"), result.sent},
                              {QStringLiteral("removedHere"), result.removedHere},
                              {QStringLiteral("removedThere"), result.removedThere},
                              {QStringLiteral("conflicts"), QJsonArray::fromStringList(result.conflicts)}},
                  text);
    }}};

} // namespace
