#pragma once

// The command registry of zentora-cli. Each group of commands lives in its own cli_*_commands.cpp
// and registers itself with a file-scope CliRegistrar:
//
//   static const CliRegistrar registerDay{CliCommand{
//       .name = "day", .synopsis = "day PLAN D", .summary = "List the plan entries of a day",
//       .plan = CliCommand::ReadsPlan, .positionals = 1,
//       .run = [](CliContext &cx) {
//           const double day = cx.positionalDate(0, "day");
//           ...
//           cx.output(jsonArray, textTable);
//       }}};
//
// `positionals` counts the arguments after PLAN (`maxPositionals` -1 means any number more).
// Options are declared with their kind in `options`; `cx.has("--fixed")`, `cx.value("--name")`,
// `cx.intValue("--priority", 0, 2)`, `cx.hoursValue(..)`, `cx.dateValue(..)`, `cx.timeValue(..)`,
// `cx.idList(..)` read them and throw CliUsageError (exit 2) when malformed. Operations throw
// ZenError (exit 1). Output is given once with cx.output(json, text) and printed only when the
// command succeeded; a command that changes the plan is saved after it returns unless --dry-run.
// A command whose output is large gives callables instead, `cx.output([=] { return json; },
// [=] { return text; })`: only the form that is printed is built, after the command returned;
// `cx.outputWritten(..)` takes the JSON as text written with CliJsonWriter.

#include "model/data_manager.h"
#include "zenfind/xml/xml_ptr.h"

#include <QJsonValue>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class CliUsageError : public std::runtime_error
{
public:
    explicit CliUsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct CliOption
{
    QString name; // "--parent"
    bool takesValue = true;
    QString help;    // e.g. "ID" for the value placeholder
    QString meaning; // for `help COMMAND`; the common meaning of the name when empty
};

class CliContext;

struct CliCommand
{
    enum PlanUse { NoPlan, ReadsPlan, ChangesPlan, CreatesPlan };

    QString name;
    QString synopsis;
    QString summary;
    PlanUse plan = ReadsPlan;
    int positionals = 0;
    int maxPositionals = -2; // -2: exactly `positionals`; -1: unlimited
    QList<CliOption> options;
    std::function<void(CliContext &)> run;
    QString details;     // more for `help COMMAND` and the manual page, after the options
    bool hidden = false; // for the shell completions only: left out of the help and the manual
    // A command that reads only part of the plan says which (see CliPlanParts), from its
    // arguments; the rest is then not read at all, which on a large plan is most of the time.
    std::function<XmlKeepElement(const CliContext &)> part;
};

class CliRegistry
{
public:
    static void Add(CliCommand command);
    static const CliCommand *Find(const QString &name);
    static QList<const CliCommand *> All(); // sorted by name, without the hidden ones
};

struct CliRegistrar
{
    explicit CliRegistrar(CliCommand command) { CliRegistry::Add(std::move(command)); }
};

class CliContext
{
public:
    CliContext(const CliCommand &command, QString planPath, QStringList positionals, QMap<QString, QString> options,
               bool json);

    const CliCommand &command() const { return m_command; }
    const QString &planPath() const { return m_planPath; }
    DataManager &plan() { return m_plan; }
    bool json() const { return m_json; }
    // --dry-run: the command runs as usual, and its report says that nothing was saved.
    void setDryRun(bool dryRun) { m_dryRun = dryRun; }
    bool dryRun() const { return m_dryRun; }

    // Positional arguments after PLAN.
    int positionalCount() const { return int(m_positionals.size()); }
    QString positional(int index, const char *what) const;
    int positionalInt(int index, const char *what) const;
    double positionalDate(int index, const char *what) const;
    QList<int> positionalIdList(int index, const char *what) const;

    // Options of the command.
    bool has(const QString &option) const { return m_options.contains(option); }
    QString value(const QString &option, const QString &absent = QString()) const;
    // Enumerated options (--priority, --status, --filter, --date-filter) take their names too.
    int intValue(const QString &option, int min, int max, int absent = 0) const;
    double hoursValue(const QString &option, double absent = 0.0) const;
    double dateValue(const QString &option, double absent = 0.0) const; // YYYY-MM-DD, today, +N, ...
    double timeValue(const QString &option, double absent = 0.0) const; // HH:MM or now, time of day
    bool boolValue(const QString &option, bool absent = false) const;   // 0|1
    QList<int> idList(const QString &option) const;                     // ID[,ID...]

    // Parsers shared by the commands, raising CliUsageError naming `what`.
    static int ParseInt(const QString &text, const QString &what);
    static double ParseDateArg(const QString &text, const QString &what);
    static double ParseTimeArg(const QString &text, const QString &what);
    static double ParseHoursArg(const QString &text, const QString &what);
    static QList<int> ParseIdList(const QString &text, const QString &what);

    // The result: JSON for --json, text for a person. Printed only after success.
    using JsonBuilder = std::function<QJsonValue()>;
    using TextBuilder = std::function<QString()>;
    void output(const QJsonValue &json, const QString &text);
    // The same built on demand: only the one that is printed is called, once, after run returned
    // (so the callables hold copies of what they need, not references to the command's locals).
    void output(JsonBuilder json, TextBuilder text);
    // For a long list: the JSON document's text itself, as QJsonDocument::toJson(Indented) would
    // write it (CliJsonWriter writes it so without building the values first).
    using JsonTextBuilder = std::function<QByteArray()>;
    void outputWritten(JsonTextBuilder json, TextBuilder text);
    bool hasWrittenJson() const { return bool(m_jsonText); }
    QByteArray writtenJson() const { return m_jsonText(); }
    QJsonValue jsonOutput() const { return m_jsonOut(); }
    QString textOutput() const { return m_textOut(); }
    bool hasOutput() const { return m_hasOutput; }

    // What the plan holds by kind: as it was counted while the plan was read when nothing has
    // changed it since, otherwise counted now.
    void setCountsAtLoad(const PlanCounts &counts) { m_countsAtLoad = counts; }
    // Where the plan held control characters that were replaced by spaces to read it at all.
    void setRepairedAtLoad(const QStringList &places) { m_repairedAtLoad = places; }
    const QStringList &repairedAtLoad() const { return m_repairedAtLoad; }
    PlanCounts planCounts();

    // A command whose result is a list of faults found (check --strict) prints that result and
    // still ends with exit status 1, the summary going to standard error.
    void setFindings(const QString &summary) { m_findings = summary; }
    const QString &findings() const { return m_findings; }

    // A changing command may say it changed nothing (then the file is not rewritten).
    void setUnchanged() { m_changed = false; }
    bool changed() const { return m_changed; }

    // Work that belongs to the saved plan (a note beside the file): run only once the plan was
    // saved, never on --dry-run or failure.
    void afterSave(std::function<void()> work) { m_afterSave.push_back(std::move(work)); }
    void RunAfterSave() const
    {
        for (const auto &work : m_afterSave)
            work();
    }

private:
    const CliCommand &m_command;
    QString m_planPath;
    QStringList m_positionals;
    QMap<QString, QString> m_options;
    bool m_json;
    bool m_dryRun = false;
    DataManager m_plan;
    std::optional<PlanCounts> m_countsAtLoad;
    QStringList m_repairedAtLoad;
    JsonBuilder m_jsonOut;
    JsonTextBuilder m_jsonText;
    TextBuilder m_textOut;
    bool m_hasOutput = false;
    bool m_changed = true;
    QString m_findings;
    std::vector<std::function<void()>> m_afterSave;
};

// JSON and text helpers used by several command groups.
namespace CliFormat {
QString Date(double date); // YYYY-MM-DD
QString Time(double time); // HH:MM
QString Table(const QStringList &header, const QList<QStringList> &rows);
} // namespace CliFormat
