/*
 * Keeps the commands by name and gives a running command checked access to its arguments and a
 * place for its result. File-scope registrars fill the registry before main starts; a command is
 * then looked up by name and run with a CliContext. The getters pass the raw text to the static
 * parsers, which throw CliUsageError naming the argument or option at fault. A result is held as
 * callables, so that only the form asked for has to be built.
 */
#include "cli/cli_command.h"

#include "cli/cli_targets.h"
#include "cli/cli_values.h"
#include "foundation/clock.h"

#include "foundation/date_value.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {
// The map is a local static because registrars in other source files may run first: the order of
// static initialization between files is not fixed, but the first call here builds the map.
std::map<QString, CliCommand> &Commands()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}
} // namespace

void CliRegistry::Add(CliCommand command)
{
    // Names are the keys, so a second command with the same name replaces the first without
    // notice.
    const QString name = command.name;
    Commands()[name] = std::move(command);
}

// Hidden commands are found too; an unknown name gives nullptr. Adding further commands leaves the
// pointer valid, since map entries do not move.
const CliCommand *CliRegistry::Find(const QString &name)
{
    const auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

QList<const CliCommand *> CliRegistry::All()
{
    QList<const CliCommand *> all;
    for (const auto &[name, command] : Commands())
        if (!command.hidden)
            all.append(&command);
    return all;
}

// The context keeps a reference to the command, not a copy, so the command must outlive it;
// entries of the registry do.
CliContext::CliContext(const CliCommand &command, QString planPath, QStringList positionals,
                       QMap<QString, QString> options, bool json)
    : m_command(command), m_planPath(std::move(planPath)), m_positionals(std::move(positionals)),
      m_options(std::move(options)), m_json(json)
{
}

QString CliContext::positional(int index, const char *what) const
{
    if (index < 0 || index >= m_positionals.size())
        throw CliUsageError(QStringLiteral("missing argument: %1").arg(QLatin1String(what)));
    return m_positionals.at(index);
}

int CliContext::positionalInt(int index, const char *what) const
{
    return ParseInt(positional(index, what), QLatin1String(what));
}

double CliContext::positionalDate(int index, const char *what) const
{
    return ParseDateArg(positional(index, what), QLatin1String(what));
}

QList<int> CliContext::positionalIdList(int index, const char *what) const
{
    return ParseIdList(positional(index, what), QLatin1String(what));
}

// An option given with an empty value returns that empty text; absent stands in only for an option
// that was not given.
QString CliContext::value(const QString &option, const QString &absent) const
{
    return m_options.value(option, absent);
}

// Tries a category name first, then the option's own value names, then a whole number. The limits
// are inclusive and apply to the last two only: a category found by name is returned as it is.
int CliContext::intValue(const QString &option, int min, int max, int absent) const
{
    if (!has(option))
        return absent;
    // Where a category is meant, its name or path does as well as its ID.
    if (option == QLatin1String("--category") || option == QLatin1String("--parent") ||
        option == QLatin1String("--to")) {
        // A value that reads as a number is taken as an ID, so a category named 12 cannot be
        // reached by that name here. Without a loaded plan there is nothing to look names up in,
        // and the value must pass as a number below.
        bool isNumber = false;
        value(option).trimmed().toInt(&isNumber);
        if (!isNumber && m_command.plan != CliCommand::NoPlan)
            return CliTargets::ResolveCategory(const_cast<DataManager &>(m_plan), value(option), option);
    }
    // For an option that has value names, text that ParseEnum refuses ends here with the list of
    // names; other options go on to ParseInt.
    const std::optional<int> named = CliValues::ParseEnum(option, value(option));
    if (!named && CliValues::EnumNames(option))
        throw CliUsageError(
            QStringLiteral("%1: \"%2\" is none of %3").arg(option, value(option), CliValues::EnumHelp(option)));
    const int v = named ? *named : ParseInt(value(option), option);
    if (v < min || v > max)
        throw CliUsageError(
            QStringLiteral("%1 must be between %2 and %3, not %4").arg(option).arg(min).arg(max).arg(v));
    return v;
}

double CliContext::hoursValue(const QString &option, double absent) const
{
    return has(option) ? ParseHoursArg(value(option), option) : absent;
}

double CliContext::dateValue(const QString &option, double absent) const
{
    return has(option) ? ParseDateArg(value(option), option) : absent;
}

double CliContext::timeValue(const QString &option, double absent) const
{
    return has(option) ? ParseTimeArg(value(option), option) : absent;
}

bool CliContext::boolValue(const QString &option, bool absent) const
{
    if (!has(option))
        return absent;
    const QString v = value(option);
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    throw CliUsageError(QStringLiteral("%1 takes 0 or 1, not \"%2\"").arg(option, v));
}

QList<int> CliContext::idList(const QString &option) const
{
    return ParseIdList(value(option), option);
}

// Surrounding spaces are allowed. Text beyond the range of int, such as 2147483648, fails just
// like a word does.
int CliContext::ParseInt(const QString &text, const QString &what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw CliUsageError(QStringLiteral("%1: \"%2\" is not a whole number").arg(what, text));
    return v;
}

double CliContext::ParseDateArg(const QString &text, const QString &what)
{
    if (const std::optional<double> relative = CliValues::ParseRelativeDate(text))
        return *relative;
    // The pattern fixes the number of digits and QDate checks the calendar: 2023-2-3 fails the
    // first, 2023-02-30 the second.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!form.match(text).hasMatch() || !d.isValid())
        throw CliUsageError(
            QStringLiteral("%1: \"%2\" is not a day (YYYY-MM-DD, today, tomorrow, yesterday, a weekday, +N or -N)")
                .arg(what, text));
    return DateValue::fromQDate(d).value();
}

// The result is a fraction of a day: 06:00 is 360 minutes of 1440, so 0.25. For now the seconds
// are dropped, and 24:00 is refused.
double CliContext::ParseTimeArg(const QString &text, const QString &what)
{
    if (text.trimmed().compare(QLatin1String("now"), Qt::CaseInsensitive) == 0) {
        const QTime now = Clock::now().time();
        return (now.hour() * 60 + now.minute()) / 1440.0;
    }
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        throw CliUsageError(QStringLiteral("%1: \"%2\" is not a time of the form HH:MM or now").arg(what, text));
    return (m.captured(1).toInt() * 60 + m.captured(2).toInt()) / 1440.0;
}

double CliContext::ParseHoursArg(const QString &text, const QString &what)
{
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d+)?$"));
    if (!form.match(text).hasMatch())
        throw CliUsageError(QStringLiteral("%1: \"%2\" is not a number of hours such as 2.5").arg(what, text));
    return text.toDouble();
}

QList<int> CliContext::ParseIdList(const QString &text, const QString &what)
{
    QList<int> ids;
    // Empty parts are kept by the split, so 3,,5 and an empty text both fail in ParseInt, while
    // "3, 5" gives 3 and 5. Order and duplicates are kept.
    const QStringList parts = text.split(u',');
    for (const QString &part : parts)
        ids.append(ParseInt(part, what));
    if (ids.isEmpty())
        throw CliUsageError(QStringLiteral("%1: no IDs given").arg(what));
    return ids;
}

void CliContext::output(const QJsonValue &json, const QString &text)
{
    output([json] { return json; }, [text] { return text; });
}

void CliContext::output(JsonBuilder json, TextBuilder text)
{
    // The last call wins. Clearing the other JSON form matters because hasWrittenJson decides by
    // it which one is set, and calling an empty one would throw.
    m_jsonOut = std::move(json);
    m_jsonText = nullptr;
    m_textOut = std::move(text);
    m_hasOutput = true;
}

void CliContext::outputWritten(JsonTextBuilder json, TextBuilder text)
{
    m_jsonOut = nullptr;
    m_jsonText = std::move(json);
    m_textOut = std::move(text);
    m_hasOutput = true;
}

PlanCounts CliContext::planCounts()
{
    // Only a command that reads the plan is given the counts of the load, and it changes nothing
    // the counts see (the load's own clean-up drops attributes only).
    return m_countsAtLoad ? *m_countsAtLoad : m_plan.CountItems();
}

namespace CliFormat {

QString Date(double date)
{
    return FormatDateText(DateValue(date));
}

QString Time(double time)
{
    return FormatTimeText(DateValue(time));
}

QString Table(const QStringList &header, const QList<QStringList> &rows)
{
    QList<qsizetype> widths;
    for (const QString &h : header)
        widths.append(h.size());
    // Cells count for at most 40 characters, the length they are cut to below; cells beyond the
    // header's columns get no width.
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], std::min<qsizetype>(row[i].size(), 40));
    auto line = [&](const QStringList &cells) {
        QStringList padded;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Each line break becomes one space, so the length stays the one that was measured. A
            // cell of 41 characters or more keeps 39 and gains an ellipsis, 40 in all; the last
            // column is not padded.
            QString c = cells[i];
            c.replace(u'\r', u' ').replace(u'\n', u' ');
            if (c.size() > 40)
                c = c.left(39) + QChar(0x2026);
            padded.append(i + 1 < cells.size() ? c.leftJustified(widths.value(i)) : c);
        }
        return padded.join(QStringLiteral("  ")).trimmed();
    };
    QStringList out{line(header)};
    for (const QStringList &row : rows)
        out.append(line(row));
    return out.join(u'\n');
}

} // namespace CliFormat
