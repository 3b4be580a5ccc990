// zentora-cli: the plan operations of Zentora without a window, for scripts, cron and tests.

#include "cli/cli_command.h"
#include "cli/cli_manual.h"
#include "cli/cli_settings_override.h"
#include "exchange/stop_signals.h"
#include "foundation/clock.h"
#include "foundation/plan_lock.h"
#include "foundation/program_version.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Output that did not reach its file (a full disk under a redirection, a closed pipe) is a
// failed run: a script must not take a cut-off list for the whole one.
class OutputFailed : public std::exception
{
public:
    explicit OutputFailed(int error) : m_error(error) {}
    const char *what() const noexcept override { return "output"; }
    QString message() const
    {
        return QStringLiteral("the output could not be written: %1")
            .arg(QString::fromLocal8Bit(std::strerror(m_error)));
    }

private:
    int m_error;
};

void PrintBytes(FILE *stream, const QByteArray &bytes)
{
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size()) &&
                         (bytes.endsWith('\n') || std::fputc('\n', stream) != EOF);
    if (stream == stdout && (!written || std::ferror(stdout)))
        throw OutputFailed(errno ? errno : EIO);
}

// The last of the output leaves the buffer here; a failure to write it fails the run.
void FlushOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputFailed(errno ? errno : EIO);
}

void Print(FILE *stream, const QString &text)
{
    PrintBytes(stream, text.toLocal8Bit());
}

// Once the output is out and the plan saved, freeing the plan's tree (for a large plan about as
// long as a tenth of reading it) and the rest of the process's objects changes nothing anyone can
// see: the kernel takes the memory back and drops the plan lock's flock when the process ends, the
// settings are written when each SettingsStore goes out of scope, and the diagnostic log closes
// its file after every entry. So the run ends here, without destructors. Builds with the address
// sanitizer, and runs with ZENTORA_CLI_TEARDOWN set (for leak checkers), tear everything down.
bool WantsTeardown()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return qEnvironmentVariableIsSet("ZENTORA_CLI_TEARDOWN");
}

int EndRun(int code)
{
    FlushOutput();
    if (WantsTeardown())
        return code;
    std::fflush(stderr);
    std::_Exit(code);
}

// Reads the plan for a command. check --strict reads a plan that control characters made
// unreadable with spaces in their places, to name each of them.
bool OpenPlan(CliContext &cx, DataManager &plan, const QString &planPath, const PlanFile::Progress &progress,
              PlanCounts *counts)
{
    try {
        return PlanFile::Open(plan, planPath, nullptr, progress, counts);
    } catch (const PlanNeedsRepair &) {
        if (cx.command().name != QLatin1String("check") || !cx.has(QStringLiteral("--strict")))
            throw;
    }
    QStringList places;
    PlanFile::Read(plan, planPath, nullptr, progress, PlanFile::Repair, &places);
    cx.setRepairedAtLoad(places);
    return PlanFile::Prepare(plan, counts);
}

// Saves a plan a command changed; what the save noticed besides goes to standard error.
void SavePlan(DataManager &plan, const QString &planPath)
{
    const PlanFileSaved saved = PlanFile::Save(plan, planPath, PlanFile::SaveOptions());
    if (!saved.backupProblem.isEmpty())
        Print(stderr, QStringLiteral("zentora-cli: warning: %1").arg(saved.backupProblem));
    if (saved.brokeHardLinks)
        Print(stderr, QStringLiteral("zentora-cli: note: \"%1\" had other names (hard links); they keep the version "
                                     "before this change.")
                          .arg(QDir::toNativeSeparators(planPath)));
}

QString Usage()
{
    QString text =
        QStringLiteral("Usage: zentora-cli [GLOBAL OPTIONS] COMMAND PLAN [ARGUMENTS] [OPTIONS]\n"
                       "\n"
                       "Runs one operation on a Zentora plan file (.znt) and saves it when the operation changed it.\n"
                       "\n"
                       "Global options:\n"
                       "  --now \"YYYY-MM-DD HH:MM[:SS]\"  the clock for this run\n"
                       "  --today YYYY-MM-DD             the same as --now \"YYYY-MM-DD 12:00:00\"\n"
                       "  --option NAME=VALUE            override one setting for this run (repeatable)\n"
                       "  --json                         print one JSON document\n"
                       "  --dry-run                      run the operation but do not save the plan\n"
                       "  --wait-lock SECONDS            how long a command that changes the plan waits while\n"
                       "                                 another program is changing it (default 10, 0: not at all)\n"
                       "  --help                         this text; `zentora-cli help COMMAND` for one command\n"
                       "  --version                      print the version\n"
                       "\n"
                       "Exit status: 0 success, 1 the operation failed, 2 a usage error.\n"
                       "\n"
                       "A command that changes the plan holds a lock on it (the file \".PLAN.lock\" beside it) from\n"
                       "reading to saving, so parallel runs and the program's saves wait for each other instead of\n"
                       "losing a change; commands that only read take no lock, as a save replaces the file whole.\n"
                       "\n"
                       "Commands:\n");
    for (const CliCommand *c : CliRegistry::All())
        text += QStringLiteral("  %1\n      %2\n").arg(c->synopsis, c->summary);
    return text;
}

QDateTime ParseNow(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    throw CliUsageError(QStringLiteral("--now: \"%1\" is not of the form \"YYYY-MM-DD HH:MM[:SS]\"").arg(text));
}

// Reading a large plan on a terminal: after a second, how far it is, on standard error.
class LoadProgress
{
public:
    LoadProgress() : m_terminal(::isatty(2) == 1) { m_clock.start(); }
    ~LoadProgress()
    {
        if (m_shown)
            std::fputs("\n", stderr);
    }

    PlanFile::Progress Callback()
    {
        if (!m_terminal)
            return {};
        return [this](qint64 done, qint64 total) {
            if (m_clock.elapsed() < 1000)
                return true;
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (!m_shown || percent != m_percent) {
                std::fprintf(stderr, "\rReading the plan: %3d%%", percent);
                std::fflush(stderr);
                m_shown = true;
                m_percent = percent;
            }
            return true;
        };
    }

private:
    bool m_terminal;
    bool m_shown = false;
    int m_percent = -1;
    QElapsedTimer m_clock;
};

int Run(const QStringList &args)
{
    bool json = false;
    bool dryRun = false;
    int waitLock = PlanLock::kDefaultWaitSeconds;
    QString commandName;
    QStringList rest;
    QList<QPair<QString, QString>> overrides;

    auto needValue = [&](qsizetype &i, const QString &option) {
        if (i + 1 >= args.size())
            throw CliUsageError(QStringLiteral("%1 needs a value").arg(option));
        return args.at(++i);
    };

    // Global options may stand anywhere; the first other word is the command.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--dry-run")) {
            dryRun = true;
        } else if (a == QLatin1String("--wait-lock")) {
            const QString value = needValue(i, a);
            bool ok = false;
            waitLock = value.toInt(&ok);
            if (!ok || waitLock < 0)
                throw CliUsageError(
                    QStringLiteral("--wait-lock takes a whole number of seconds, not \"%1\"").arg(value));
        } else if (a == QLatin1String("--now")) {
            Clock::pin(ParseNow(needValue(i, a)));
        } else if (a == QLatin1String("--today")) {
            const QString d = needValue(i, a);
            const QDate date = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                throw CliUsageError(QStringLiteral("--today: \"%1\" is not a date of the form YYYY-MM-DD").arg(d));
            Clock::pin(QDateTime(date, QTime(12, 0)));
        } else if (a == QLatin1String("--option")) {
            const QString assignment = needValue(i, a);
            const qsizetype eq = assignment.indexOf(u'=');
            if (eq <= 0)
                throw CliUsageError(QStringLiteral("--option takes NAME=VALUE, not \"%1\"").arg(assignment));
            overrides.append({assignment.left(eq), assignment.mid(eq + 1)});
        } else if ((a == QLatin1String("--help") || a == QLatin1String("-h")) && commandName.isEmpty()) {
            Print(stdout, Usage());
            return 0;
        } else if (a == QLatin1String("--man") && commandName.isEmpty()) {
            // Undocumented: the build writes the manual page and the completion from these.
            Print(stdout, CliManual::ManPage(ProgramVersion()));
            return 0;
        } else if (a == QLatin1String("--bash-completion") && commandName.isEmpty()) {
            Print(stdout, CliManual::BashCompletion());
            return 0;
        } else if (a == QLatin1String("--version") && commandName.isEmpty()) {
            Print(stdout, QStringLiteral("zentora-cli %1").arg(ProgramVersion()));
            return 0;
        } else if (commandName.isEmpty()) {
            commandName = a;
        } else {
            rest.append(a);
        }
    }

    if (commandName.isEmpty())
        throw CliUsageError(QStringLiteral("no command given (see zentora-cli --help)"));
    if (commandName == QLatin1String("help")) {
        if (rest.isEmpty()) {
            Print(stdout, Usage());
            return 0;
        }
        const CliCommand *c = CliRegistry::Find(rest.first());
        if (!c)
            throw CliUsageError(QStringLiteral("unknown command \"%1\"").arg(rest.first()));
        Print(stdout, CliManual::CommandHelp(*c));
        return 0;
    }
    const CliCommand *command = CliRegistry::Find(commandName);
    if (!command)
        throw CliUsageError(QStringLiteral("unknown command \"%1\" (see zentora-cli --help)").arg(commandName));

    for (const auto &[name, value] : overrides)
        ApplySettingOverride(name, value);

    QStringList positionals;
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString &a = rest.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            Print(stdout, CliManual::CommandHelp(*command));
            return 0;
        }
        if (a.startsWith(QLatin1String("--"))) {
            const auto it = std::find_if(command->options.begin(), command->options.end(),
                                         [&](const CliOption &o) { return o.name == a; });
            if (it == command->options.end())
                throw CliUsageError(QStringLiteral("%1 does not take the option %2").arg(command->name, a));
            if (it->takesValue && i + 1 >= rest.size())
                throw CliUsageError(QStringLiteral("%1 needs a value").arg(a));
            options.insert(a, it->takesValue ? rest.at(++i) : QString());
        } else {
            positionals.append(a);
        }
    }

    QString planPath;
    if (command->plan != CliCommand::NoPlan) {
        if (positionals.isEmpty())
            throw CliUsageError(
                QStringLiteral("%1: the plan file is missing (%2)").arg(command->name, command->synopsis));
        planPath = positionals.takeFirst();
    }
    const int maxPositionals = command->maxPositionals == -2 ? command->positionals : command->maxPositionals;
    if (positionals.size() < command->positionals || (maxPositionals >= 0 && positionals.size() > maxPositionals))
        throw CliUsageError(
            QStringLiteral("%1: wrong number of arguments (usage: %2)").arg(command->name, command->synopsis));

    CliContext cx(*command, planPath, positionals, options, json);
    DataManager &plan = cx.plan();
    bool cleanedUp = false;
    // From reading to saving: another writer in between would have its change overwritten.
    // Commands that only read go without: a save replaces the file whole, so a reader sees the old
    // plan or the new one, and needs no write access to the plan's folder.
    std::optional<PlanLock> lock;
    if ((command->plan == CliCommand::CreatesPlan || command->plan == CliCommand::ChangesPlan) && !dryRun) {
        lock.emplace(planPath, waitLock);
        // For the tests of writers racing each other: the run stops here, holding the lock, until
        // the test lets it go on (SIGCONT) at the moment it wants.
        if (qEnvironmentVariableIsSet("ZENTORA_CLI_STOP_WHEN_LOCKED"))
            ::raise(SIGSTOP);
    }
    if (command->plan == CliCommand::CreatesPlan) {
        if (QFileInfo::exists(planPath))
            throw ZenError(ZenCode::AccessDenied,
                           QStringLiteral("\"%1\" already exists; choose another name.").arg(planPath));
        PlanFile::CreateNew(plan);
    } else if (command->plan != CliCommand::NoPlan) {
        LoadProgress progress;
        // A command that only reads may print the counts; the walk at load gathers them anyway.
        if (command->plan == CliCommand::ReadsPlan) {
            PlanCounts counts;
            cleanedUp = OpenPlan(cx, plan, planPath, progress.Callback(), &counts);
            cx.setCountsAtLoad(counts);
        } else {
            cleanedUp = OpenPlan(cx, plan, planPath, progress.Callback(), nullptr);
        }
    }

    command->run(cx);

    const bool save = command->plan == CliCommand::CreatesPlan ||
                      (command->plan == CliCommand::ChangesPlan && (cx.changed() || cleanedUp));
    if (save && !dryRun)
        SavePlan(plan, planPath);
    if (!dryRun)
        cx.RunAfterSave();

    if (cx.hasOutput()) {
        if (json && cx.hasWrittenJson()) {
            PrintBytes(stdout, cx.writtenJson());
        } else if (json) {
            const QJsonValue v = cx.jsonOutput();
            QJsonDocument doc = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
            if (!v.isArray() && !v.isObject()) {
                // A bare value is wrapped so there is always exactly one JSON document.
                doc = QJsonDocument(QJsonObject{{QStringLiteral("value"), v}});
            }
            // Already UTF-8, the terminal's encoding: straight out, in one write.
            PrintBytes(stdout, doc.toJson(QJsonDocument::Indented));
        } else if (!cx.textOutput().isEmpty()) {
            Print(stdout, cx.textOutput());
        }
    } else if (json) {
        Print(stdout, QStringLiteral("{}"));
    }
    if (!cx.findings().isEmpty()) {
        Print(stderr, QStringLiteral("zentora-cli: %1").arg(cx.findings()));
        return EndRun(1);
    }
    return EndRun(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zentora"));
    QCoreApplication::setApplicationName(QStringLiteral("Zentora"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Ctrl+C or a SIGTERM while a script or report runs ends that run, its script host and its
    // temporary files before the process ends.
    StopSignals::Install();
    try {
        return Run(args);
    } catch (const OutputFailed &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1").arg(e.message()));
        return 1;
    } catch (const CliUsageError &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1").arg(QString::fromStdString(e.what())));
        return 2;
    } catch (const ZenError &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1 (0x%2)")
                          .arg(e.message(), QString::number(e.code(), 16).toUpper().rightJustified(8, u'0')));
        return 1;
    } catch (const std::exception &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1 (0x80004005)").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
