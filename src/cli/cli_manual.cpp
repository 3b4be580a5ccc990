#include "cli/cli_manual.h"

#include "cli/cli_values.h"

#include <QDate>

namespace CliManual {

namespace {

QString OptionMeaning(const CliOption &o)
{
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
    const QStringList *names = CliValues::EnumNames(o.name);
    const QString placeholder = names ? names->join(u'|') : (o.help.isEmpty() ? QStringLiteral("VALUE") : o.help);
    return o.name + u' ' + placeholder;
}

// roff treats a leading dot or quote as a request and a backslash as an escape.
QString Roff(QString text)
{
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

} // namespace

QString CommandHelp(const CliCommand &c)
{
    QString text = QStringLiteral("Usage: zentora-cli [GLOBAL OPTIONS] %1\n\n%2\n").arg(c.synopsis, c.summary);
    if (!c.options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const CliOption &o : c.options) {
            const QString form = OptionForm(o);
            const QString meaning = OptionMeaning(o);
            if (meaning.isEmpty())
                text += QStringLiteral("  %1\n").arg(form);
            else if (form.size() <= 26)
                text += QStringLiteral("  %1  %2\n").arg(form.leftJustified(26), meaning);
            else
                text += QStringLiteral("  %1\n  %2  %3\n").arg(form, QString(26, u' '), meaning);
        }
    }
    if (!c.details.isEmpty())
        text += u'\n' + c.details + (c.details.endsWith(u'\n') ? QString() : QStringLiteral("\n"));
    text += u'\n' + CliValues::ValueFormsHelp();
    return text;
}

QString ManPage(const QString &version)
{
    QString roff;
    roff += QStringLiteral(".TH ZENTORA\\-CLI 1 \"\" \"zentora-cli %1\" \"User Commands\"\n").arg(version);
    roff += QStringLiteral(".SH NAME\nzentora\\-cli \\- run one operation on a Zentora plan without a window\n");
    roff += QStringLiteral(".SH SYNOPSIS\n.B zentora\\-cli\n[\\fIGLOBAL OPTIONS\\fR] \\fICOMMAND\\fR \\fIPLAN\\fR "
                           "[\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n");
    roff += QStringLiteral(
        ".SH DESCRIPTION\nRuns one operation on a Zentora plan file (.znt) and saves it when the operation "
        "changed it. A command that fails leaves the file as it was.\n");
    roff += QStringLiteral(".SH GLOBAL OPTIONS\n");
    const QList<QPair<QString, QString>> globals{
        {QStringLiteral("--now \"YYYY-MM-DD HH:MM[:SS]\""), QStringLiteral("the clock for this run")},
        {QStringLiteral("--today YYYY-MM-DD"), QStringLiteral("the same as --now \"YYYY-MM-DD 12:00:00\"")},
        {QStringLiteral("--option NAME=VALUE"), QStringLiteral("override one setting for this run (repeatable)")},
        {QStringLiteral("--json"), QStringLiteral("print one JSON document")},
        {QStringLiteral("--dry-run"), QStringLiteral("run the operation but do not save the plan")},
        {QStringLiteral("--wait-lock SECONDS"),
         QStringLiteral("how long a command that changes the plan waits while another program changes it")},
        {QStringLiteral("--help"), QStringLiteral("the list of commands; zentora-cli help COMMAND for one")},
        {QStringLiteral("--version"), QStringLiteral("print the version")}};
    for (const auto &[form, meaning] : globals)
        roff += QStringLiteral(".TP\n\\fB%1\\fR\n%2\n").arg(Roff(form), Roff(meaning));
    roff += QStringLiteral(".SH VALUES\n");
    // The help text's "  FORM   meaning" lines, a continuation indented under its meaning.
    for (const QString &line : CliValues::ValueFormsHelp().split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        const QString trimmed = line.trimmed();
        if (line.startsWith(QStringLiteral("    ")))
            roff += Roff(trimmed) + u'\n';
        else
            roff += QStringLiteral(".TP\n.B %1\n%2\n")
                        .arg(Roff(trimmed.section(u' ', 0, 0)), Roff(trimmed.section(u' ', 1).trimmed()));
    }
    roff += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand *c : CliRegistry::All()) {
        roff += QStringLiteral(".TP\n.B %1\n%2\n").arg(Roff(c->synopsis), Roff(c->summary));
        for (const CliOption &o : c->options) {
            const QString meaning = OptionMeaning(o);
            roff += QStringLiteral(".br\n\\fB%1\\fR%2\n")
                        .arg(Roff(OptionForm(o)),
                             meaning.isEmpty() ? QString() : QStringLiteral(" \\(em ") + Roff(meaning));
        }
        if (!c->details.isEmpty()) {
            roff += QStringLiteral(".br\n.nf\n");
            for (const QString &line : c->details.split(u'\n'))
                roff += Roff(line) + u'\n';
            roff += QStringLiteral(".fi\n");
        }
    }
    roff += QStringLiteral(".SH EXIT STATUS\n0 success, 1 the operation failed, 2 a usage error.\n");
    roff += QStringLiteral(".SH SEE ALSO\n.BR zentora (1)\n");
    return roff;
}

QString BashCompletion()
{
    QString cases;
    QStringList names;
    for (const CliCommand *c : CliRegistry::All()) {
        names.append(c->name);
        QStringList options;
        for (const CliOption &o : c->options)
            options.append(o.name);
        cases += QStringLiteral("        %1) opts=\"%2\" ;;\n").arg(c->name, options.join(u' '));
    }
    QString values;
    for (const QString &option : {QStringLiteral("--priority"), QStringLiteral("--status"), QStringLiteral("--filter"),
                                  QStringLiteral("--date-filter")})
        values += QStringLiteral("        %1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")); return ;;\n")
                      .arg(option, CliValues::EnumNames(option)->join(u' '));
    return QStringLiteral(
               "# bash completion for zentora-cli, written by `zentora-cli --bash-completion`\n"
               "_zentora_cli()\n"
               "{\n"
               "    local cur prev cmd word opts=\"\"\n"
               "    cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
               "    prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
               "    case \"$prev\" in\n"
               "%1"
               "        --now|--today|--option|--wait-lock) return ;;\n"
               "    esac\n"
               "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
               "        case \"$word\" in -*) ;; *) cmd=\"$word\"; break ;; esac\n"
               "    done\n"
               "    if [ -z \"$cmd\" ]; then\n"
               "        COMPREPLY=($(compgen -W \"%2 help --json --dry-run --now --today --option --wait-lock --help "
               "--version\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case \"$cmd\" in\n"
               "%3"
               "    esac\n"
               "    if [[ \"$cur\" == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$opts --json --dry-run --help\" -- \"$cur\"))\n"
               "    else\n"
               "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
               "    fi\n"
               "}\n"
               "complete -F _zentora_cli zentora-cli\n")
        .arg(values, names.join(u' '), cases);
}

} // namespace CliManual
