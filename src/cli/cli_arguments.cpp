/*
 * Turns the command line into checked structures. ParseGlobalOptions walks the words once, takes
 * out the global options, makes the first other word the command and leaves the remainder in rest.
 * FindCommand looks the name up, and ParseCommandArguments checks the command's words against its
 * declared options and argument counts. Errors leave as CliUsageError, with a suggestion from
 * Nearest for unknown names. Parsing is not free of side effects: --now and --today pin the
 * program's clock as soon as they are read.
 */
#include "cli/cli_arguments.h"

#include "cli/cli_global_options.h"
#include "foundation/clock.h"
#include "foundation/plan_lock.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>

namespace CliArguments {

namespace {

QDateTime ParseNow(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm"}) {
        const QString form = QLatin1String(format);
        const QDateTime t = QDateTime::fromString(text, form);
        // Formatting the result back catches a time that was accepted but moved. If the clocks
        // jump from 02:00 to 03:00, "02:30" may come back as another hour and so differs from the
        // text.
        if (t.isValid() && t.toString(form) == text)
            return t;
        // The form fits but the local clock has no such moment (the hour skipped when the clocks
        // go forward): told as that, not as a wrong form or silently moved to another hour.
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        // Date and time are parsed apart, since neither alone depends on the time zone. If both
        // fit this form, the moment itself is what is missing; if not, the next form is tried.
        const QTime time = QTime::fromString(text.mid(11), form.mid(11));
        if (date.isValid() && time.isValid() && text.size() > 10 && text.at(10) == form.at(10))
            throw CliUsageError(QStringLiteral("--now: %1 does not exist in this time zone (the clocks skip that hour "
                                               "when they are put forward); give a time before or after it")
                                    .arg(text));
    }
    throw CliUsageError(QStringLiteral("--now: \"%1\" is not of the form \"YYYY-MM-DD HH:MM[:SS]\"").arg(text));
}

int ParseWaitLock(const QString &value)
{
    bool ok = false;
    const int seconds = value.toInt(&ok);
    // Zero is accepted; negative numbers and anything that is not a whole number are refused.
    if (!ok || seconds < 0)
        throw CliUsageError(QStringLiteral("--wait-lock takes a whole number of seconds, not \"%1\"").arg(value));
    return seconds;
}

// "--name=x" is "--name x": the option and its value, or the word alone.
QPair<QString, std::optional<QString>> SplitAssignment(const QString &word)
{
    if (!word.startsWith(QLatin1String("--")))
        return {word, std::nullopt};
    // Only the first "=" splits, so "--option=A=B" gives "--option" and "A=B". "--name=" gives an
    // empty value, which is not the same as no value.
    const qsizetype eq = word.indexOf(u'=');
    if (eq < 0)
        return {word, std::nullopt};
    return {word.left(eq), word.mid(eq + 1)};
}

// Takes the value of option: the part after '=' or the next word.
class Words
{
public:
    explicit Words(const QStringList &words) : m_words(words) {}
    bool atEnd() const { return m_index >= m_words.size(); }
    QString next() { return m_words.at(m_index++); }
    QString value(const QString &option, const std::optional<QString> &inline_)
    {
        if (inline_)
            return *inline_;
        if (atEnd())
            throw CliUsageError(QStringLiteral("%1 needs a value").arg(option));
        // The next word is taken whatever it looks like, even when it starts with dashes.
        return next();
    }

private:
    // A reference, not a copy: the list must outlive this object.
    const QStringList &m_words;
    qsizetype m_index = 0;
};

QString DidYouMean(const QString &word, const QStringList &known)
{
    const QString nearest = Nearest(word, known);
    return nearest.isEmpty() ? QString() : QStringLiteral(" (did you mean %1?)").arg(nearest);
}

int Distance(const QString &a, const QString &b)
{
    // Optimal string alignment: a swap of two neighbours counts as one slip, as typing makes them.
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // d[i][j] is the cost of turning the first i characters of a into the first j of b; row and
    // column 0 stand for the empty beginning.
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // For "tsak" and "task" the swapped pair is met at i = j = 3, where d[1][1] + 1 gives
            // 1 instead of the 2 that two replacements would cost.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

QStringList CommandNames()
{
    // "help" is added by hand so that a misspelt "help" gets a suggestion too.
    QStringList names{QStringLiteral("help")};
    for (const CliCommand *c : CliRegistry::All())
        names.append(c->name);
    return names;
}

bool LooksLikePlan(const QString &word)
{
    // The last test looks at the disk, so the same word can count as a plan in one folder and not
    // in another.
    return word.endsWith(QLatin1String(".znt"), Qt::CaseInsensitive) || word.contains(u'/') || QFileInfo(word).isFile();
}

} // namespace

QString Nearest(const QString &word, const QStringList &known)
{
    // Only the typed word is lowered; candidates are compared as they stand, so a capital in a
    // candidate counts as a difference.
    const QString lower = word.toLower();
    QString best;
    int bestDistance = INT_MAX;
    for (const QString &candidate : known) {
        int distance = Distance(lower, candidate);
        // "task" for "tasks", "--desc" for "--description": a beginning is as near as one slip.
        if (candidate.startsWith(lower) && lower.size() >= 3)
            distance = std::min(distance, 1);
        // Strictly less: among equally near candidates the first in the list wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // The leading dashes don't count as length. "--jsn" has 3 letters and may be 1 slip off; 4 to
    // 6 letters allow 2, longer words 3. With no candidates bestDistance stays at INT_MAX and the
    // result is empty.
    const qsizetype bare = lower.startsWith(QLatin1String("--")) ? lower.size() - 2 : lower.size();
    const int allowed = bare <= 3 ? 1 : (bare <= 6 ? 2 : 3);
    return bestDistance <= allowed ? best : QString();
}

CliGlobalOptions ParseGlobalOptions(const QStringList &args)
{
    CliGlobalOptions g;
    g.waitLock = PlanLock::kDefaultWaitSeconds;
    Words words(args);
    QStringList seen;
    while (!words.atEnd()) {
        const QString word = words.next();
        const auto [a, inlineValue] = SplitAssignment(word);
        const bool beforeCommand = g.commandName.isEmpty();
        const CliGlobalOption *global = CliGlobalOptionTable::Find(a);
        // Help and the version are asked for before any command; after one, --help is its own.
        if (!global || (global->beforeCommandOnly && !beforeCommand)) {
            // Before the command a dash word must be a known global option. After it, unknown
            // words go to rest, where ParseCommandArguments judges them.
            if (beforeCommand && a.startsWith(u'-'))
                throw CliUsageError(QStringLiteral("unknown option %1%2 (see zentora-cli --help)")
                                        .arg(a, DidYouMean(a, CliGlobalOptionTable::Names())));
            if (beforeCommand)
                g.commandName = word;
            else
                g.rest.append(word);
            continue;
        }
        if (global->takesValue == false && inlineValue)
            throw CliUsageError(QStringLiteral("%1 takes no value").arg(a));
        // Compared by the name in the table, not by the word as typed.
        if (!global->repeatable && seen.contains(global->name))
            throw CliUsageError(QStringLiteral("%1 is given twice").arg(global->name));
        seen.append(global->name);
        const QString value = global->takesValue ? words.value(a, inlineValue) : QString();
        switch (global->id) {
        case CliGlobalOption::Json:
            g.json = true;
            break;
        case CliGlobalOption::DryRun:
            g.dryRun = true;
            break;
        case CliGlobalOption::Verbose:
            g.verbose = true;
            break;
        case CliGlobalOption::WaitLock:
            g.waitLock = ParseWaitLock(value);
            break;
        case CliGlobalOption::Now:
            Clock::pin(ParseNow(value));
            break;
        case CliGlobalOption::Today: {
            const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                throw CliUsageError(QStringLiteral("--today: \"%1\" is not a date of the form YYYY-MM-DD").arg(value));
            // A bare date stands for noon of that day.
            Clock::pin(QDateTime(date, QTime(12, 0)));
            break;
        }
        case CliGlobalOption::Option: {
            const qsizetype eq = value.indexOf(u'=');
            // Refuses a missing "=" as well as an empty name. "A=" passes with an empty value, and
            // "A=B=C" sets A to "B=C".
            if (eq <= 0)
                throw CliUsageError(QStringLiteral("--option takes NAME=VALUE, not \"%1\"").arg(value));
            g.overrides.append({value.left(eq), value.mid(eq + 1)});
            break;
        }
        case CliGlobalOption::Help:
            // The information options return at once: later words are not read, and the check for
            // a missing command is never reached.
            g.info = CliGlobalOptions::Overview;
            return g;
        case CliGlobalOption::Version:
            g.info = CliGlobalOptions::Version;
            return g;
        case CliGlobalOption::Man:
            g.info = CliGlobalOptions::ManPage;
            return g;
        case CliGlobalOption::BashCompletion:
            g.info = CliGlobalOptions::BashCompletion;
            return g;
        case CliGlobalOption::ZshCompletion:
            g.info = CliGlobalOptions::ZshCompletion;
            return g;
        case CliGlobalOption::FishCompletion:
            g.info = CliGlobalOptions::FishCompletion;
            return g;
        }
    }
    if (g.commandName.isEmpty())
        throw CliUsageError(QStringLiteral("no command given (see zentora-cli --help)"));
    return g;
}

const CliCommand &FindCommand(const QString &name)
{
    // The result refers to the registry's own entry, so callers never have to deal with null.
    if (const CliCommand *c = CliRegistry::Find(name))
        return *c;
    throw CliUsageError(QStringLiteral("unknown command \"%1\"%2 (see zentora-cli --help)")
                            .arg(name, DidYouMean(name, CommandNames())));
}

CliCommandArguments ParseCommandArguments(const CliCommand &command, const QStringList &words,
                                          const QString &defaultPlan)
{
    CliCommandArguments parsed;
    QStringList optionNames;
    for (const CliOption &o : command.options)
        optionNames.append(o.name);
    Words rest(words);
    while (!rest.atEnd()) {
        const QString word = rest.next();
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            // Returns before the plan and the argument counts are checked, so help works on an
            // incomplete line. A wrong option standing earlier has already raised its error.
            parsed.helpWanted = true;
            return parsed;
        }
        // "-5" is a day five days back, or a negative number, not an option.
        if (!word.startsWith(QLatin1String("--"))) {
            parsed.positionals.append(word);
            continue;
        }
        const auto [name, inlineValue] = SplitAssignment(word);
        // Names must match in full; a shortened option only leads to a suggestion.
        const auto it = std::find_if(command.options.begin(), command.options.end(),
                                     [&](const CliOption &o) { return o.name == name; });
        if (it == command.options.end())
            throw CliUsageError(QStringLiteral("%1 does not take the option %2%3")
                                    .arg(command.name, name, DidYouMean(name, optionNames)));
        if (parsed.options.contains(name))
            throw CliUsageError(QStringLiteral("%1 is given twice; give it once").arg(name));
        if (!it->takesValue && inlineValue)
            throw CliUsageError(QStringLiteral("%1 takes no value").arg(name));
        parsed.options.insert(name, it->takesValue ? rest.value(name, inlineValue) : QString());
    }

    if (command.plan != CliCommand::NoPlan) {
        // -2 means exactly as many as the required number; any other negative value means no upper
        // limit.
        const int maxPositionals = command.maxPositionals == -2 ? command.positionals : command.maxPositionals;
        // Without the plan the arguments are complete: the default plan stands in. A command
        // taking any number of arguments cannot tell by counting, so a plan-like first word wins.
        const bool countsWithoutPlan = parsed.positionals.size() >= command.positionals &&
                                       (maxPositionals < 0 || parsed.positionals.size() <= maxPositionals);
        const bool countsWithPlan = parsed.positionals.size() >= command.positionals + 1 &&
                                    (maxPositionals < 0 || parsed.positionals.size() <= maxPositionals + 1);
        // With exactly 1 argument required, one word leaves only the reading without a plan, so
        // the default is used; two words fit only with a plan. With 0 to 1 allowed, a single word
        // fits both ways and its look decides: "work.znt" is the plan, "5" is an argument. A
        // command that creates its plan never gets the default.
        const bool useDefault = !defaultPlan.isEmpty() && command.plan != CliCommand::CreatesPlan &&
                                countsWithoutPlan && (!countsWithPlan || !LooksLikePlan(parsed.positionals.value(0)));
        if (useDefault) {
            parsed.planPath = defaultPlan;
        } else if (parsed.positionals.isEmpty()) {
            throw CliUsageError(QStringLiteral("%1: the plan file is missing (%2; or set ZENTORA_PLAN)")
                                    .arg(command.name, command.synopsis));
        } else {
            // Taken off the front, so that positionals holds only the command's own arguments when
            // they are counted below.
            parsed.planPath = parsed.positionals.takeFirst();
        }
    }
    const int maxPositionals = command.maxPositionals == -2 ? command.positionals : command.maxPositionals;
    // Checked for commands without a plan too, and after the plan has been removed, so the
    // declared limits never include it.
    if (parsed.positionals.size() < command.positionals ||
        (maxPositionals >= 0 && parsed.positionals.size() > maxPositionals))
        throw CliUsageError(
            QStringLiteral("%1: wrong number of arguments (usage: %2)").arg(command.name, command.synopsis));
    return parsed;
}

} // namespace CliArguments
