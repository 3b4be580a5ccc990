/*
 * Turns the command registry and the global option table into help for the terminal and into a
 * manual page. Overview and CommandHelp lay their text out for a given width through Entry and
 * Wrap, while ManPage leaves line filling to roff and escapes what it inserts with Roff.
 * CommandHelp and ManPage share the helpers that describe options and synopses, so both word them
 * alike. The functions keep no state between calls apart from constant tables and patterns, and
 * the order of the registry and of the topics is the order of the output.
 */
#include "cli/cli_manual.h"

#include "cli/cli_global_options.h"
#include "cli/cli_values.h"

#include <QRegularExpression>
#include <sys/ioctl.h>
#include <unistd.h>

namespace CliManual {

namespace {

// The overview's topics, each with its commands in the order a person meets them.
struct Topic
{
    QString title;
    QStringList commands;
};

// Names are matched against the registry when the overview is made: one that is not registered is
// skipped there, and a command missing here is still shown, under "More".
const QList<Topic> &Topics()
{
    static const QList<Topic> topics{
        {QStringLiteral("Plans"), {"new", "check", "properties", "backups", "restore"}},
        {QStringLiteral("Categories and tasks"),
         {"categories", "add-category", "update-category", "delete-category", "move-category", "tasks", "add-task",
          "update-task", "done", "delete-task", "move-tasks", "split-task", "rebase", "arrange", "copy", "paste"}},
        {QStringLiteral("Days and plan entries"),
         {"day", "add-entry", "update-entry", "delete-entry", "move-entries", "schedule", "suggest-start",
          "reschedule-tomorrow", "insert-recurring", "toggle-holiday", "holidays", "day-off", "calendar-range"}},
        {QStringLiteral("Time tracking and moods"),
         {"track", "track-stop", "track-status", "moods", "add-mood", "record-mood", "mood-records"}},
        {QStringLiteral("Recurrence"),
         {"recurrence", "set-recurrence", "delete-recurrence", "occurrences", "next-occurrence"}},
        {QStringLiteral("Finding and reporting"), {"search", "locate", "summary", "report", "autoreports"}},
        {QStringLiteral("Exchange"), {"export", "import"}},
    };
    return topics;
}

QString OptionMeaning(const CliOption &o)
{
    // The command's own wording wins over the common one. Names of an enumerated value follow
    // after a colon, or stand alone when there is no wording; with neither, the result is empty
    // and Entry prints the form by itself.
    QString meaning = o.meaning.isEmpty() ? CliValues::CommonMeaning(o.name) : o.meaning;
    const QString names = CliValues::EnumHelp(o.name);
    if (!names.isEmpty())
        meaning += (meaning.isEmpty() ? QString() : QStringLiteral(": ")) + names;
    return meaning;
}

QString OptionForm(const CliOption &o)
{
    if (!o.takesValue)
        return o.name;
    // A null pointer means the value is not enumerated. The placeholder is then the option's own,
    // such as PATH in "--script PATH", or VALUE when it has none.
    const QStringList *names = CliValues::EnumNames(o.name);
    const QString placeholder = names ? names->join(u'|') : (o.help.isEmpty() ? QStringLiteral("VALUE") : o.help);
    return o.name + u' ' + placeholder;
}

// The synopsis with the names of enumerated values where it gives their numbers.
QString ReadableSynopsis(const CliCommand &c)
{
    QString synopsis = c.synopsis;
    for (const CliOption &o : c.options) {
        const QStringList *names = CliValues::EnumNames(o.name);
        // The replacement looks for the option, one space and its placeholder exactly as declared.
        // A synopsis that spells the placeholder differently keeps its own text, so the two have
        // to agree.
        if (names && !o.help.isEmpty())
            synopsis.replace(o.name + u' ' + o.help, o.name + u' ' + names->join(u'|'));
    }
    return synopsis;
}

// Which forms of values the command takes, for the Values section of its help.
QStringList ValueFormsUsed(const CliCommand &c)
{
    QStringList words;
    // Splitting at spaces, brackets and bars leaves whole words: "[--from D] [--to D]" gives
    // --from, D, --to, D. A whole-word comparison then keeps D from being found inside DATE.
    for (const QString &w : c.synopsis.split(QRegularExpression(QStringLiteral("[\\s\\[\\]|]+")), Qt::SkipEmptyParts))
        words.append(w);
    // Placeholders are added as well, so a form counts even where the synopsis does not show it.
    for (const CliOption &o : c.options)
        if (o.takesValue)
            words.append(o.help);
    QStringList used;
    for (const char *form : {"D", "HH:MM", "H"})
        if (words.contains(QLatin1String(form)))
            used.append(QLatin1String(form));
    return used;
}

// "  FORM  meaning" with the meaning wrapped under itself, or on the next line for a long form.
QString Entry(const QString &form, const QString &meaning, int column, int width)
{
    const QString lead = QStringLiteral("  ") + form;
    if (meaning.isEmpty())
        return lead + u'\n';
    // At least two spaces must separate form and meaning. With column 26, "--time-limit SECONDS"
    // makes a lead of 22 characters and fits; a lead of 25 sends the meaning to the next line,
    // still starting at column 26.
    if (lead.size() + 2 <= column)
        return lead.leftJustified(column) + Wrap(meaning, column, width) + u'\n';
    return lead + u'\n' + QString(column, u' ') + Wrap(meaning, column, width) + u'\n';
}

// The details' lines to the width: a "  FORM   meaning" line goes on under its meaning's column,
// any other under its own indentation.
QString WrapDetails(const QString &details, int width)
{
    // The first group takes the indentation, the form and the gap of two or more spaces after it,
    // so its length is the column where the meaning starts. Single spaces inside the form do not
    // end it.
    static const QRegularExpression entry(QStringLiteral("^(\\s+\\S.*?\\s{2,})(\\S.*)$"));
    QString text;
    for (const QString &line : details.split(u'\n')) {
        if (line.size() <= width) {
            text += line + u'\n';
            continue;
        }
        const QRegularExpressionMatch m = entry.match(line);
        const int column = m.hasMatch() ? int(m.capturedLength(1)) : 0;
        // A meaning that starts at half the width or beyond would be squeezed into a narrow strip,
        // so such a line is wrapped under its indentation instead. At width 80, column 39 still
        // hangs and column 40 does not.
        if (m.hasMatch() && column < width / 2) {
            text += m.captured(1) + Wrap(m.captured(2), column, width) + u'\n';
        } else {
            const int indent = int(line.size() - line.trimmed().size());
            text += QString(indent, u' ') + Wrap(line.trimmed(), indent, width) + u'\n';
        }
    }
    // Details that end in a newline split into a last empty line, which would add a blank one; the
    // text is cut back to a single newline at its end.
    while (text.endsWith(QStringLiteral("\n\n")))
        text.chop(1);
    return text;
}

// roff treats a leading dot or quote as a request and a backslash as an escape.
QString Roff(QString text)
{
    // Backslashes have to be replaced first, or those added by the next two steps would be escaped
    // again. The escaped hyphen keeps option names as typed, so they can be searched for and
    // copied.
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    // Only the very first character is examined, so text of several lines has to come in line by
    // line, as ManPage does with the details.
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

QString GlobalForm(const CliGlobalOption &o)
{
    return o.takesValue ? o.name + u' ' + o.placeholder : o.name;
}

} // namespace

int TerminalWidth()
{
    int width = 0;
    // Descriptor 1 is standard output, so help sent to a pipe or a file does not take the
    // terminal's width. A terminal may also report 0 columns, which falls through to COLUMNS.
    winsize size = {};
    if (::isatty(1) == 1 && ::ioctl(1, TIOCGWINSZ, &size) == 0)
        width = size.ws_col;
    // The value is 0 when COLUMNS is unset or not a number, and that leads on to 80.
    if (width <= 0)
        width = qEnvironmentVariableIntValue("COLUMNS");
    if (width <= 0)
        width = 80;
    // Narrower than this leaves no room for the meanings beside the names.
    return std::max(width, 40);
}

QString Wrap(const QString &text, int indent, int width)
{
    // At least 20 characters are kept for text, even if lines then pass the width: width 40 with
    // indent 30 gives room for 20, not 10.
    const int room = std::max(width - indent, 20);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // The extra 1 is the joining space. With room 20, "Add a mood to the" has 17
            // characters, and "list." would make 23, so it starts a new line. A word longer than
            // the room is not split: it gets a line of its own and runs over.
            if (!line.isEmpty() && line.size() + 1 + word.size() > room) {
                lines.append(line);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Appended even when empty, so a blank line between paragraphs survives. Runs of spaces
        // inside a paragraph do not: words are joined by one.
        lines.append(line);
    }
    return lines.join(u'\n' + QString(indent, u' '));
}

QString Overview(int width)
{
    QString text = QStringLiteral("Usage: zentora-cli [GLOBAL OPTIONS] COMMAND [PLAN] [ARGUMENTS] [OPTIONS]\n\n");
    text += Wrap(QStringLiteral("Runs one operation on a Zentora plan file (.znt) and saves it when the operation "
                                "changed it. PLAN may be left out when ZENTORA_PLAN names the plan."),
                 0, width) +
            u'\n';
    QStringList listed;
    int column = 0;
    // Each name needs 4 more characters, two for the indentation and two for the gap:
    // "reschedule-tomorrow" has 19 letters and asks for column 23. The cap of 24 stops one very
    // long name from pushing all meanings to the right; its own meaning then moves to the next
    // line.
    for (const CliCommand *c : CliRegistry::All())
        column = std::max(column, int(c->name.size()) + 4);
    column = std::min(column, 24);
    for (const Topic &topic : Topics()) {
        text += QStringLiteral("\n%1:\n").arg(topic.title);
        for (const QString &name : topic.commands) {
            if (const CliCommand *c = CliRegistry::Find(name); c && !c->hidden) {
                // The summary's first sentence: the rest is for `help COMMAND`.
                const qsizetype stop = c->summary.indexOf(QLatin1String(". "));
                // Searching for a dot followed by a space keeps a dot inside a word from ending
                // the sentence. The added 1 keeps the full stop itself.
                text += Entry(name, stop < 0 ? c->summary : c->summary.left(stop + 1), column, width);
                listed.append(name);
            }
        }
    }
    QString others;
    // A registered command that no topic names lands here with its whole summary, so leaving it
    // out of Topics does not drop it from the overview.
    for (const CliCommand *c : CliRegistry::All())
        if (!listed.contains(c->name))
            others += Entry(c->name, c->summary, column, width);
    if (!others.isEmpty())
        text += QStringLiteral("\nMore:\n") + others;

    text += QStringLiteral("\nGlobal options:\n");
    for (const CliGlobalOption &o : CliGlobalOptionTable::All())
        if (!o.meaning.isEmpty())
            text += Entry(GlobalForm(o), o.meaning, 30, width);
    text += u'\n' +
            Wrap(QStringLiteral("Options take their value as the next word or after '=' (--name=Report). "
                                "Exit status: 0 success, 1 the operation failed, 2 a usage error. "
                                "zentora-cli help COMMAND shows what one command takes."),
                 0, width) +
            u'\n';
    text +=
        u'\n' +
        Wrap(QStringLiteral("A command that changes the plan holds a lock on it (the file \".PLAN.lock\" beside it) "
                            "from reading to saving, so parallel runs and the program's saves wait for each other "
                            "instead of losing a change; commands that only read take no lock."),
             0, width) +
        u'\n';
    return text;
}

QString CommandHelp(const CliCommand &c, int width)
{
    // Lines after the first are indented by 4, so a long synopsis still reads as one usage line.
    QString text = Wrap(QStringLiteral("Usage: zentora-cli [GLOBAL OPTIONS] ") + ReadableSynopsis(c), 4, width);
    text += QStringLiteral("\n\n") + Wrap(c.summary, 0, width) + u'\n';
    if (!c.options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const CliOption &o : c.options)
            text += Entry(OptionForm(o), OptionMeaning(o), 26, width);
    }
    if (!c.details.isEmpty())
        text += u'\n' + WrapDetails(c.details, width);
    // Only the forms of values this command takes.
    const QStringList used = ValueFormsUsed(c);
    if (!used.isEmpty()) {
        text += QStringLiteral("\nValues:\n");
        // The sections follow the order of ValueForms, not the order in which the command names
        // the forms.
        for (const CliValues::ValueForm &form : CliValues::ValueForms())
            if (used.contains(form.form))
                text += Entry(form.form, form.meaning, 9, width);
    }
    return text;
}

QString ManPage(const QString &version)
{
    // The fixed strings carry roff markup and are appended as they are; only inserted text goes
    // through Roff. Escaping the finished page instead would destroy its own requests and font
    // changes.
    QString roff;
    roff += QStringLiteral(".TH ZENTORA\\-CLI 1 \"\" \"zentora-cli %1\" \"User Commands\"\n").arg(version);
    roff += QStringLiteral(".SH NAME\nzentora\\-cli \\- run one operation on a Zentora plan without a window\n");
    roff += QStringLiteral(".SH SYNOPSIS\n.B zentora\\-cli\n[\\fIGLOBAL OPTIONS\\fR] \\fICOMMAND\\fR [\\fIPLAN\\fR] "
                           "[\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n");
    roff += QStringLiteral(
        ".SH DESCRIPTION\nRuns one operation on a Zentora plan file (.znt) and saves it when the operation "
        "changed it. A command that fails leaves the file as it was. Options take their value as the next "
        "word or after '=' (\\-\\-name=Report); an option given twice is refused.\n");
    roff += QStringLiteral(".SH GLOBAL OPTIONS\n");
    // Both texts go into a single arg call, so a "%1" or "%2" within a form or meaning is not
    // taken for a place to fill.
    for (const CliGlobalOption &o : CliGlobalOptionTable::All())
        if (!o.meaning.isEmpty())
            roff += QStringLiteral(".TP\n\\fB%1\\fR\n%2\n").arg(Roff(GlobalForm(o)), Roff(o.meaning));
    roff += QStringLiteral(".SH VALUES\n");
    for (const CliValues::ValueForm &form : CliValues::ValueForms())
        roff += QStringLiteral(".TP\n.B %1\n%2\n").arg(Roff(form.form), Roff(form.meaning));
    roff += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand *c : CliRegistry::All()) {
        roff += QStringLiteral(".TP\n.B %1\n%2\n").arg(Roff(ReadableSynopsis(*c)), Roff(c->summary));
        for (const CliOption &o : c->options) {
            QString meaning = OptionMeaning(o);
            // Defaults appear only on this page; CommandHelp does not ask for them.
            const QString byDefault = CliValues::DefaultText(c->name, o.name);
            if (!byDefault.isEmpty())
                meaning +=
                    (meaning.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("default: ") + byDefault;
            roff += QStringLiteral(".br\n\\fB%1\\fR%2\n")
                        .arg(Roff(OptionForm(o)),
                             meaning.isEmpty() ? QString() : QStringLiteral(" \\(em ") + Roff(meaning));
        }
        if (!c->details.isEmpty()) {
            // Between .nf and .fi roff keeps line breaks, so the aligned columns of the details
            // are not run together into a paragraph. Each line is escaped separately because any
            // of them could begin with a dot.
            roff += QStringLiteral(".br\n.nf\n");
            for (const QString &line : c->details.split(u'\n'))
                roff += Roff(line) + u'\n';
            roff += QStringLiteral(".fi\n");
        }
    }
    roff += QStringLiteral(".SH ENVIRONMENT\n.TP\n.B ZENTORA_PLAN\nthe plan a command works on when its PLAN is "
                           "left out; a plan given on the command line wins\n");
    roff += QStringLiteral(".SH EXIT STATUS\n0 success, 1 the operation failed, 2 a usage error.\n");
    roff += QStringLiteral(".SH SEE ALSO\n.BR zentora (1)\n");
    return roff;
}

} // namespace CliManual
