/*
 * Writes the bash, zsh and fish completion scripts from the command registry and the table of
 * global options, so that a newly registered command appears in all three. Every option value or
 * argument is first reduced to a kind, a word such as plan, task, date or enum: with its names, by
 * OptionKind and PositionalKinds; each script then turns the kind into what it offers. For records
 * of a plan the scripts call the hidden __complete command while the user types, and it answers
 * from the plan file. A new kind therefore needs a branch in BashValueCase, in zsh's
 * _zentora_cli_value and in fish's valueArgs.
 */
#include "cli/cli_completion.h"

#include "cli/cli_global_options.h"
#include "cli/cli_targets.h"
#include "cli/cli_values.h"
#include "model/data_manager.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <functional>

namespace CliCompletion {

namespace {

// These words are pasted inside quotes into each of the scripts and split there at the spaces, so
// none may hold a space or a quote. The signed numbers are samples: +N and -N are accepted with
// other numbers too.
const QString kDateWords = QStringLiteral("today tomorrow yesterday monday tuesday wednesday thursday friday saturday "
                                          "sunday +1 -1 +7");

// What a record named by a bare ID is, from the command's name: update-category ID is a category.
QString RecordOfCommand(const QString &command)
{
    // The stems match singular and plural alike, as in category and categories. The first match
    // decides, and a command with none of the stems is taken to mean a task.
    if (command.contains(QLatin1String("categor")))
        return QStringLiteral("category");
    if (command.contains(QLatin1String("entr")))
        return QStringLiteral("entry");
    if (command.contains(QLatin1String("mood")))
        return QStringLiteral("mood");
    return QStringLiteral("task");
}

// Turns a placeholder of a synopsis or of an option's help into a kind. An empty result means that
// nothing is known to offer; the callers replace it by a word of their own where the script needs
// one.
QString KindOfWord(const QString &command, const QString &word)
{
    // Cuts an optional tail off the placeholder: ID[,ID...] becomes ID, which for update-category
    // then gives category.
    const QString w = word.section(u'[', 0, 0);
    if (w == QLatin1String("PLAN"))
        return QStringLiteral("plan");
    if (w == QLatin1String("TASK"))
        return QStringLiteral("task");
    if (w == QLatin1String("CATEGORY") || w == QLatin1String("PARENT"))
        return QStringLiteral("category");
    if (w == QLatin1String("MOODID"))
        return QStringLiteral("mood");
    if (w == QLatin1String("ID"))
        return RecordOfCommand(command);
    if (w == QLatin1String("D"))
        return QStringLiteral("date");
    if (w == QLatin1String("HH:MM"))
        return QStringLiteral("time");
    if (w == QLatin1String("FILE") || w == QLatin1String("PATH") || w == QLatin1String("OUTPUT") ||
        w == QLatin1String("INPUT") || w == QLatin1String("STYLESHEET"))
        return QStringLiteral("file");
    if (w == QLatin1String("0|1"))
        return QStringLiteral("bool");
    return QString();
}

// Quotes text for the shells as one word. A single quote cannot stand inside single quotes, so
// each one closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
QString ShellWord(QString text)
{
    text.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + text + u'\'';
}

// One line of a summary or meaning, for a shell's description column.
QString Short(const QString &text)
{
    // Looks for a period followed by a space, so that a number such as 2.5 does not end the
    // sentence.
    const qsizetype stop = text.indexOf(QLatin1String(". "));
    QString line = stop < 0 ? text : text.left(stop);
    if (line.endsWith(u'.'))
        line.chop(1);
    // The limit is on the text before the dots: 70 characters pass whole, while 71 become 69 and
    // three dots, 72 in all.
    return line.size() > 70 ? line.left(69) + QStringLiteral("...") : line;
}

QString Meaning(const CliOption &o)
{
    return Short(o.meaning.isEmpty() ? CliValues::CommonMeaning(o.name) : o.meaning);
}

// Every value kind as the words a shell offers for it, or how to get them.
QString BashValueCase()
{
    // The fragment expects kind and cur to be set by the function it is pasted into. For a plan it
    // joins two lists, the directories to descend into and the files ending in .znt; the pattern
    // with the exclamation mark removes what does not match. Errors of compopt are discarded, so a
    // bash without it still gets the plain names.
    return QStringLiteral(
               "    case \"$kind\" in\n"
               "        task|category|entry|mood) _zentora_cli_records \"$kind\" ;;\n"
               "        date) COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n"
               "        time) COMPREPLY=($(compgen -W \"now\" -- \"$cur\")) ;;\n"
               "        bool) COMPREPLY=($(compgen -W \"0 1\" -- \"$cur\")) ;;\n"
               "        enum:*) COMPREPLY=($(compgen -W \"${kind#enum:}\" -- \"$cur\")) ;;\n"
               "        file) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
               "        plan) compopt -o filenames 2>/dev/null\n"
               "              COMPREPLY=($(compgen -d -- \"$cur\") $(compgen -f -X '!*.znt' -- \"$cur\")) ;;\n"
               "        *) COMPREPLY=() ;;\n"
               "    esac\n")
        .arg(kDateWords);
}

} // namespace

// An empty result stands both for a flag and for a value of unknown kind, so callers look at
// takesValue to tell them apart.
QString OptionKind(const CliCommand &command, const CliOption &option)
{
    if (!option.takesValue)
        return QString();
    // Value names come first, since a fixed list is more exact than a guess from the placeholder.
    // They are joined by spaces: names a and b give "enum:a b".
    if (const QStringList *names = CliValues::EnumNames(option.name))
        return QStringLiteral("enum:") + names->join(u' ');
    // These options are known by name, whatever their placeholder says; the others are judged by
    // the placeholder in their help text.
    const QString &n = option.name;
    if (n == QLatin1String("--category") || n == QLatin1String("--parent"))
        return QStringLiteral("category");
    if (n == QLatin1String("--task") || n == QLatin1String("--tasks"))
        return QStringLiteral("task");
    if (n == QLatin1String("--reference") || n == QLatin1String("--current"))
        return QStringLiteral("entry");
    if (n == QLatin1String("--script") || n == QLatin1String("--text-file"))
        return QStringLiteral("file");
    return KindOfWord(command.name, option.help);
}

// Gives one kind for each leading required word of the synopsis, PLAN included, so the index is
// the position on the command line. "restore PLAN GENERATION" gives plan and an empty kind, which
// is kept to hold its place.
QStringList PositionalKinds(const CliCommand &command)
{
    QStringList kinds;
    const QStringList words = command.synopsis.split(u' ', Qt::SkipEmptyParts);
    // Starts at 1 to pass over the command's own name, and stops at the first optional word,
    // option or alternative, since positions are no longer fixed from there.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &w = words.at(i);
        if (w.startsWith(u'[') || w.startsWith(u'-') || w.startsWith(u'|'))
            break;
        kinds.append(KindOfWord(command.name, w));
    }
    return kinds;
}

QString Bash()
{
    QString cases;
    QStringList names;
    for (const CliCommand *c : CliRegistry::All()) {
        names.append(c->name);
        QStringList options;
        QString valueCases;
        // Each option that takes a value gets a branch setting its kind. An unknown kind becomes
        // text rather than none, because the script reads none as "takes no value" and would then
        // count the value as an argument. The kind is quoted since the names of an enum are
        // separated by spaces.
        for (const CliOption &o : c->options) {
            options.append(o.name);
            if (o.takesValue)
                valueCases += QStringLiteral("%1) kind=%2 ;; ")
                                  .arg(o.name, ShellWord(OptionKind(*c, o).isEmpty() ? QStringLiteral("text")
                                                                                     : OptionKind(*c, o)));
        }
        // Empty kinds are replaced by text because bash would drop an empty word from the array,
        // and the later positions would move up by one. The closing branch gives none for flags
        // and for words that are not options. Passing all four texts in one arg call keeps a
        // percent sign inside one of them from being read as a marker.
        cases += QStringLiteral("        %1) opts=\"%2\"; positionals=(%3)\n"
                                "            case \"$1\" in %4*) kind=none ;; esac ;;\n")
                     .arg(c->name, options.join(u' '),
                          PositionalKinds(*c)
                              .replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("text"))
                              .join(u' '),
                          valueCases);
    }
    QStringList globals;
    QString globalValues;
    for (const CliGlobalOption &o : CliGlobalOptionTable::All()) {
        // Global options without a meaning are not offered by name. Those that take a value are
        // still stepped over in the script, through NamesTakingValues.
        if (o.meaning.isEmpty())
            continue;
        globals.append(o.name);
        if (o.takesValue)
            globalValues += QStringLiteral("        %1) want=%2 ;;\n")
                                .arg(o.name, o.valueKind.isEmpty() ? QStringLiteral("text") : o.valueKind);
    }
    // The script walks the words before the cursor to find the command and its arguments, skipping
    // option values. A global option just before the cursor sets want, which overrules the
    // command's own options; otherwise the number of arguments so far picks the position. For
    // "restore my.znt" and a space that is position 1, of kind text, so nothing is offered. A plan
    // from ZENTORA_PLAN is put in front of the arguments so that the count still fits. The helpers
    // read and set the caller's local variables, as bash allows. In this template a percent sign
    // before a digit is a marker.
    return QStringLiteral(
               "# bash completion for zentora-cli, written by `zentora-cli --bash-completion`\n"
               "\n"
               "# The records of the plan as \"ID  name\" when several fit, the bare ID when one does.\n"
               "_zentora_cli_records()\n"
               "{\n"
               "    local head=\"\" part=\"$cur\" line id\n"
               "    case \"$cur\" in *,*) head=\"${cur%,*},\"; part=\"${cur##*,}\" ;; esac\n"
               "    [ -n \"$plan\" ] || return\n"
               "    local -a found=()\n"
               "    while IFS=$'\\t' read -r id line; do\n"
               "        [[ \"$id\" == \"$part\"* ]] && found+=(\"$id\"$'\\t'\"$line\")\n"
               "    done < <(zentora-cli __complete \"$plan\" \"$1\" 2>/dev/null)\n"
               "    if [ ${#found[@]} -eq 1 ]; then\n"
               "        COMPREPLY=(\"$head${found[0]%%$'\\t'*}\")\n"
               "    else\n"
               "        local f\n"
               "        for f in \"${found[@]}\"; do COMPREPLY+=(\"$head${f%%$'\\t'*}  ${f#*$'\\t'}\"); done\n"
               "    fi\n"
               "}\n"
               "\n"
               "# The kinds of the command's arguments and options: sets opts, positionals and, for the\n"
               "# option $1, kind.\n"
               "_zentora_cli_command()\n"
               "{\n"
               "    opts=\"\"; positionals=()\n"
               "    case \"$cmd\" in\n"
               "%1"
               "    esac\n"
               "}\n"
               "\n"
               "_zentora_cli()\n"
               "{\n"
               "    local cur prev cmd=\"\" plan=\"\" kind=\"\" want=\"\" opts word i=1\n"
               "    local -a args=() positionals=()\n"
               "    COMPREPLY=()\n"
               "    cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
               "    prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
               "    # The words before the cursor: global options with their values, the command, then its\n"
               "    # arguments (an option's value is not one).\n"
               "    while [ $i -lt $COMP_CWORD ]; do\n"
               "        word=\"${COMP_WORDS[i]}\"\n"
               "        case \"$word\" in\n"
               "            %2) i=$((i + 2)); continue ;;\n"
               "            --*=*) ;;\n"
               "            --*) if [ -n \"$cmd\" ]; then _zentora_cli_command \"$word\"\n"
               "                     [ \"$kind\" != none ] && i=$((i + 1)); fi ;;\n"
               "            *) if [ -z \"$cmd\" ]; then cmd=\"$word\"; else args+=(\"$word\"); fi ;;\n"
               "        esac\n"
               "        i=$((i + 1))\n"
               "    done\n"
               "    case \"$prev\" in\n"
               "%3"
               "    esac\n"
               "    if [ -z \"$want\" ] && [ -z \"$cmd\" ]; then\n"
               "        COMPREPLY=($(compgen -W \"%4 help %5\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    if [ -z \"$want\" ] && [ \"$cmd\" = help ]; then\n"
               "        [ ${#args[@]} -eq 0 ] && COMPREPLY=($(compgen -W \"%4\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    kind=none\n"
               "    _zentora_cli_command \"$prev\"\n"
               "    [ -n \"$want\" ] && kind=\"$want\"\n"
               "    [ \"$kind\" = none ] && kind=\"\"\n"
               "    # The plan: the first argument when it is one (or when ZENTORA_PLAN is not set), else\n"
               "    # ZENTORA_PLAN's, which then stands in for the first argument.\n"
               "    if [ \"${positionals[0]}\" = plan ]; then\n"
               "        if [ ${#args[@]} -gt 0 ] && { [[ \"${args[0]}\" == *.znt ]] || [ -f \"${args[0]}\" ] ||\n"
               "                                     [ -z \"$ZENTORA_PLAN\" ]; }; then\n"
               "            plan=\"${args[0]}\"\n"
               "        elif [ -n \"$ZENTORA_PLAN\" ]; then\n"
               "            plan=\"$ZENTORA_PLAN\"; args=(\"$plan\" \"${args[@]}\")\n"
               "        fi\n"
               "    fi\n"
               "    if [ -z \"$kind\" ]; then\n"
               "        if [[ \"$cur\" == -* ]]; then\n"
               "            COMPREPLY=($(compgen -W \"$opts --json --dry-run --verbose --help\" -- \"$cur\"))\n"
               "            return\n"
               "        fi\n"
               "        kind=\"${positionals[${#args[@]}]}\"\n"
               "    fi\n"
               "%6"
               "}\n"
               "complete -F _zentora_cli zentora-cli\n")
        .arg(cases, CliGlobalOptionTable::NamesTakingValues().join(u'|'), globalValues, names.join(u' '),
             globals.join(u' '), BashValueCase());
}

QString Zsh()
{
    QString commands;
    QString cases;
    for (const CliCommand *c : CliRegistry::All()) {
        QString summary = Short(c->summary);
        // Zsh's _describe splits name from description at a colon, so colons in the summary itself
        // are escaped. The entry for backups reads 'backups:List the earlier versions of the plan
        // that were kept, newest first'.
        summary.replace(u':', QStringLiteral("\\:"));
        commands += QStringLiteral("        %1\n").arg(ShellWord(c->name + u':' + summary));
        QString specs;
        for (const CliOption &o : c->options) {
            QString meaning = Meaning(o);
            // The description stands in square brackets within a single-quoted spec, so a bracket
            // or quote in the text would end it early.
            meaning.replace(u'[', u'(').replace(u']', u')').replace(u'\'', u' ');
            if (!o.takesValue) {
                specs += QStringLiteral(" '%1[%2]'").arg(o.name, meaning);
                continue;
            }
            // The equals sign lets the value follow in the same word or in the next. The action is
            // split into words at spaces, so the names of an enum are joined by commas here,
            // "enum:a,b", and _zentora_cli_value splits them again.
            specs += QStringLiteral(" '%1=[%2]:value:_zentora_cli_value %3'")
                         .arg(o.name, meaning, OptionKind(*c, o).replace(u' ', u','));
        }
        // Commands marked NoPlan get no argument specs in this script, only their options.
        QStringList kinds = c->plan == CliCommand::NoPlan ? QStringList() : PositionalKinds(*c);
        QString positionals;
        // Positions count from 1 in _arguments. An unknown kind becomes none, which offers nothing
        // but keeps the numbering of the arguments after it.
        for (qsizetype i = 0; i < kinds.size(); ++i)
            positionals += QStringLiteral(" '%1:arg:_zentora_cli_value %2'")
                               .arg(i + 1)
                               .arg(kinds.at(i).isEmpty() ? QStringLiteral("none") : kinds.at(i));
        // Each spec brings its own leading space, so the lists are appended without a separator,
        // and a command without any still gives a valid line.
        cases += QStringLiteral("        %1) _arguments -s%2%3 ;;\n").arg(c->name, specs, positionals);
    }
    QString globals;
    // Every line must end in a quote and a line break: the replacement at the end of this function
    // looks for that pair to add the backslash that continues the _arguments call.
    for (const CliGlobalOption &o : CliGlobalOptionTable::All())
        if (!o.meaning.isEmpty())
            globals += QStringLiteral("        '%1[%2]%3'\n")
                           .arg(o.name, QString(o.meaning).replace(u'[', u'(').replace(u']', u')').replace(u'\'', u' '),
                                o.takesValue ? QStringLiteral(":value:_zentora_cli_value ") +
                                                   (o.valueKind.isEmpty() ? QStringLiteral("none") : o.valueKind)
                                             : QString());
    // The outer _arguments call handles the global options and the command. In the argument state
    // words holds only the command and what follows, hence words[1] for the command and words[2]
    // for the plan. A plan found there goes into a local variable that _zentora_cli_value can see;
    // without one it falls back to ZENTORA_PLAN. The sed call escapes the colons in names before
    // turning the tab into a colon, since the other order would escape the separator as well.
    return QStringLiteral(
               "#compdef zentora-cli\n"
               "# zsh completion for zentora-cli, written by `zentora-cli --zsh-completion`\n"
               "\n"
               "_zentora_cli_value() {\n"
               "    local kind=$1 plan=${_zentora_cli_plan:-$ZENTORA_PLAN}\n"
               "    case $kind in\n"
               "        task|category|entry|mood)\n"
               "            [[ -n $plan ]] || return 1\n"
               "            local -a records\n"
               "            records=(${(f)\"$(zentora-cli __complete $plan $kind 2>/dev/null | sed 's/:/\\\\:/g; "
               "s/\\t/:/')\"})\n"
               "            _describe -t $kind $kind records ;;\n"
               "        date) compadd -- %1 ;;\n"
               "        time) compadd -- now ;;\n"
               "        bool) compadd -- 0 1 ;;\n"
               "        enum:*) compadd -- ${(s:,:)${kind#enum:}} ;;\n"
               "        file) _files ;;\n"
               "        plan) _files -g '*.znt' ;;\n"
               "        *) return 1 ;;\n"
               "    esac\n"
               "}\n"
               "\n"
               "_zentora_cli() {\n"
               "    local -a commands\n"
               "    commands=(\n"
               "%2"
               "    )\n"
               "    local curcontext=$curcontext state line\n"
               "    _arguments -C \\\n"
               "%3"
               "        '1:command:->command' '*::argument:->argument'\n"
               "    case $state in\n"
               "        command) _describe -t commands command commands; compadd help ;;\n"
               "        argument)\n"
               "            local _zentora_cli_plan\n"
               "            [[ ${words[2]} == *.znt || -f ${words[2]} ]] && _zentora_cli_plan=${words[2]}\n"
               "            case ${words[1]} in\n"
               "        help) _describe -t commands command commands ;;\n"
               "%4"
               "            esac ;;\n"
               "    esac\n"
               "}\n"
               "\n"
               "_zentora_cli \"$@\"\n")
        .arg(kDateWords, commands, QString(globals).replace(QStringLiteral("'\n"), QStringLiteral("' \\\n")), cases);
}

QString Fish()
{
    // Words 1 and 2 are the program and the command, so the plan is looked for at word 3, and the
    // break ends the loop after that one word. The last line switches file names off for the whole
    // program; kinds that want files have to ask for them again.
    QString text =
        QStringLiteral("# fish completion for zentora-cli, written by `zentora-cli --fish-completion`\n"
                       "\n"
                       "# The plan of the command line being completed: its first argument when that is a plan, else\n"
                       "# ZENTORA_PLAN's.\n"
                       "function __zentora_cli_plan\n"
                       "    set -l words (commandline -opc)\n"
                       "    for w in $words[3..-1]\n"
                       "        if string match -q -- '*.znt' $w; or test -f $w\n"
                       "            echo $w; return\n"
                       "        end\n"
                       "        break\n"
                       "    end\n"
                       "    echo $ZENTORA_PLAN\n"
                       "end\n"
                       "\n"
                       "function __zentora_cli_records\n"
                       "    set -l plan (__zentora_cli_plan)\n"
                       "    test -n \"$plan\"; and zentora-cli __complete $plan $argv[1] 2>/dev/null\n"
                       "end\n"
                       "\n"
                       "complete -c zentora-cli -f\n");
    for (const CliGlobalOption &o : CliGlobalOptionTable::All()) {
        if (o.meaning.isEmpty())
            continue;
        // Fish takes long option names without their dashes, so the first two characters are
        // dropped: --json becomes json. The -r tells it that a value has to follow.
        text += QStringLiteral("complete -c zentora-cli -l %1 -d %2%3\n")
                    .arg(o.name.mid(2), ShellWord(Short(o.meaning)), o.takesValue ? QStringLiteral(" -r") : QString());
    }
    text += QStringLiteral("complete -c zentora-cli -n __fish_use_subcommand -a help -d 'Help on one command'\n");
    text += QStringLiteral("complete -c zentora-cli -n '__fish_seen_subcommand_from help' -a '%1'\n").arg([] {
        QStringList names;
        for (const CliCommand *c : CliRegistry::All())
            names.append(c->name);
        return names.join(u' ');
    }());
    // Translates a kind into arguments of fish's complete. With -x a value is required and no
    // files are offered, with -F files are offered despite the general -f. A kind not listed keeps
    // -x alone: a value is expected, but nothing is suggested.
    auto valueArgs = [](const QString &kind) -> QString {
        if (kind == QLatin1String("task") || kind == QLatin1String("category") || kind == QLatin1String("entry") ||
            kind == QLatin1String("mood"))
            return QStringLiteral(" -x -a '(__zentora_cli_records %1)'").arg(kind);
        if (kind == QLatin1String("date"))
            return QStringLiteral(" -x -a '%1'").arg(kDateWords);
        if (kind == QLatin1String("time"))
            return QStringLiteral(" -x -a now");
        if (kind == QLatin1String("bool"))
            return QStringLiteral(" -x -a '0 1'");
        // The 5 is the length of "enum:"; the names behind it are already separated by spaces, as
        // fish wants them.
        if (kind.startsWith(QLatin1String("enum:")))
            return QStringLiteral(" -x -a '%1'").arg(kind.mid(5));
        if (kind == QLatin1String("file"))
            return QStringLiteral(" -r -F");
        if (kind == QLatin1String("plan"))
            return QStringLiteral(" -x -a '(__fish_complete_suffix .znt)'");
        return QStringLiteral(" -x");
    };
    for (const CliCommand *c : CliRegistry::All()) {
        text += QStringLiteral("complete -c zentora-cli -n __fish_use_subcommand -a %1 -d %2\n")
                    .arg(c->name, ShellWord(Short(c->summary)));
        // Limits a rule to command lines on which this command was already typed, so its options
        // do not show up for the others.
        const QString when = QStringLiteral("-n '__fish_seen_subcommand_from %1'").arg(c->name);
        for (const CliOption &o : c->options)
            text += QStringLiteral("complete -c zentora-cli %1 -l %2 -d %3%4\n")
                        .arg(when, o.name.mid(2), ShellWord(Meaning(o)),
                             o.takesValue ? valueArgs(OptionKind(*c, o)) : QString());
        // The arguments' kinds, each offered where it may stand (fish does not count positions).
        QStringList offered;
        for (const QString &kind : c->plan == CliCommand::NoPlan ? QStringList() : PositionalKinds(*c)) {
            // Since positions are not told apart, a kind that occurs twice, as with two tasks,
            // would only repeat the same rule; an empty kind has nothing to offer.
            if (kind.isEmpty() || offered.contains(kind))
                continue;
            offered.append(kind);
            // The -x describes the value of an option, and here there is no option, so it is cut
            // out. For task, what remains is -a with the call that lists the records.
            text += QStringLiteral("complete -c zentora-cli %1%2\n")
                        .arg(when, valueArgs(kind).replace(QStringLiteral(" -x"), QString()));
        }
    }
    return text;
}

} // namespace CliCompletion

namespace {

// The records a completion offers, one "ID<TAB>name" a line; hidden from the help.
const CliRegistrar registerComplete{
    CliCommand{.name = QStringLiteral("__complete"),
               .synopsis = QStringLiteral("__complete PLAN task|category|entry|mood"),
               .summary = QStringLiteral("The IDs and names a shell completion offers."),
               .plan = CliCommand::ReadsPlan,
               .positionals = 1,
               .run =
                   [](CliContext &cx) {
                       DataManager &plan = cx.plan();
                       // The plan was opened beforehand because of ReadsPlan and is not counted,
                       // so the kind is index 0, although it comes second on the command line.
                       const QString kind = cx.positional(0, "kind");
                       QStringList lines;
                       // The scripts read one record per line and split it at the tab after the
                       // ID. A tab or line break within a name would break that, so each becomes a
                       // space.
                       auto add = [&lines](int id, QString name) {
                           name.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
                           lines.append(QString::number(id) + u'\t' + name);
                       };
                       if (kind == QLatin1String("task")) {
                           QList<Task> tasks;
                           // The filter lets through tasks of every state and date, since a
                           // completion cannot know which one is meant.
                           plan.ListTasks(0, TaskFilter(TaskFilter::AllTasks, TaskFilter::AllDates), true, true, tasks);
                           for (const Task &t : tasks)
                               add(t.id(), t.name());
                       } else if (kind == QLatin1String("category")) {
                           // A std::function is used because the lambda calls itself, which it can
                           // do only through a variable that has a declared type. Each category is
                           // listed before its children and under its full path, as in Work and
                           // then Work/Reports, so that equal names in different branches can be
                           // told apart. The recursion ends at categories without children and
                           // relies on the tree having no loops.
                           std::function<void(int, const QString &)> walk = [&](int parent, const QString &path) {
                               QList<Category> children;
                               plan.GetSubcategories(parent, children);
                               for (const Category &c : children) {
                                   const QString full = path.isEmpty() ? c.name() : path + u'/' + c.name();
                                   add(c.id(), full);
                                   walk(c.id(), full);
                               }
                           };
                           walk(0, QString());
                       } else if (kind == QLatin1String("mood")) {
                           QList<Mood> moods;
                           plan.GetMoods(moods);
                           for (const Mood &m : moods)
                               add(m.id(), m.name());
                       } else if (kind != QLatin1String("entry")) {
                           // The scripts discard the error output, so at the prompt a kind that is
                           // not known simply offers nothing.
                           throw CliUsageError(
                               QStringLiteral("__complete: \"%1\" is none of task, category, entry, mood").arg(kind));
                       }
                       // The JSON side is null because the scripts read the text form. A plan
                       // without matching records gives an empty text, not an error.
                       cx.output(QJsonValue(), lines.join(u'\n'));
                   },
               .hidden = true}};

} // namespace
