// zentora-cli: the plan operations of Zentora without a window, for scripts, cron and tests.

#include "cli/cli_arguments.h"
#include "cli/cli_command.h"
#include "cli/cli_completion.h"
#include "cli/cli_manual.h"
#include "cli/cli_plan_session.h"
#include "cli/cli_settings_override.h"
#include "exchange/stop_signals.h"
#include "foundation/program_version.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The command's result on standard output: its JSON document with --json (an empty object when
// it has none), else its text.
void PrintOutput(const CliContext &cx, bool json)
{
    if (!cx.hasOutput()) {
        if (json)
            Print(stdout, QStringLiteral("{}"));
        return;
    }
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
}

// What --help, --version and the generated files print.
QString InfoText(CliGlobalOptions::Info info)
{
    switch (info) {
    case CliGlobalOptions::Overview:
        return CliManual::Overview(CliManual::TerminalWidth());
    case CliGlobalOptions::Version:
        return QStringLiteral("zentora-cli %1").arg(ProgramVersion());
    case CliGlobalOptions::ManPage:
        return CliManual::ManPage(ProgramVersion());
    case CliGlobalOptions::BashCompletion:
        return CliCompletion::Bash();
    case CliGlobalOptions::ZshCompletion:
        return CliCompletion::Zsh();
    case CliGlobalOptions::FishCompletion:
        return CliCompletion::Fish();
    case CliGlobalOptions::NoInfo:
        break;
    }
    return QString();
}

int Run(const CliGlobalOptions &globals)
{
    if (globals.info != CliGlobalOptions::NoInfo) {
        Print(stdout, InfoText(globals.info));
        return 0;
    }
    if (globals.commandName == QLatin1String("help")) {
        Print(stdout, globals.rest.isEmpty() ? CliManual::Overview(CliManual::TerminalWidth())
                                             : CliManual::CommandHelp(CliArguments::FindCommand(globals.rest.first()),
                                                                      CliManual::TerminalWidth()));
        return 0;
    }
    const CliCommand &command = CliArguments::FindCommand(globals.commandName);
    for (const auto &[name, value] : globals.overrides)
        ApplySettingOverride(name, value);
    CliCommandArguments arguments =
        CliArguments::ParseCommandArguments(command, globals.rest, qEnvironmentVariable("ZENTORA_PLAN"));
    if (arguments.helpWanted) {
        Print(stdout, CliManual::CommandHelp(command, CliManual::TerminalWidth()));
        return 0;
    }

    CliContext cx(command, arguments.planPath, std::move(arguments.positionals), std::move(arguments.options),
                  globals.json);
    cx.setDryRun(globals.dryRun);
    CliPlanSession session(command, globals.dryRun, globals.waitLock);
    session.Open(cx);
    command.run(cx);
    session.Finish(cx);

    PrintOutput(cx, globals.json);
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
    // The code of a failure is for whoever reads logs; a person reads the message.
    bool verbose = false;
    auto failure = [&](const QString &message, uint32_t code) {
        Print(stderr, verbose ? QStringLiteral("zentora-cli: %1 (0x%2)")
                                    .arg(message, QString::number(code, 16).toUpper().rightJustified(8, u'0'))
                              : QStringLiteral("zentora-cli: %1").arg(message));
        return 1;
    };
    try {
        const CliGlobalOptions globals = CliArguments::ParseGlobalOptions(args);
        verbose = globals.verbose;
        return Run(globals);
    } catch (const OutputFailed &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1").arg(e.message()));
        return 1;
    } catch (const CliUsageError &e) {
        Print(stderr, QStringLiteral("zentora-cli: %1").arg(QString::fromStdString(e.what())));
        return 2;
    } catch (const ZenError &e) {
        return failure(e.message(), e.code());
    } catch (const std::exception &e) {
        return failure(QString::fromLocal8Bit(e.what()), ZenCode::Fail);
    }
}
