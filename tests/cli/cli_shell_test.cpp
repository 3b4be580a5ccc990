/*
 * Checks zentora-cli as a user meets it in a shell, by running it and looking at its exit code,
 * its two output streams and the plan file. initTestCase writes one plan and has the program print
 * its bash completion script into a file, and the tests after it share both. Most commands go
 * through Cli, which fixes today's date, while completion goes through Complete, which starts a
 * real bash and asks the script for its offers. Tests that change a plan work on a copy, so the
 * shared one keeps its three tasks for the others.
 */
#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// zentora-cli in a shell: how its command line reads (global options, --name=x, slips of the
// fingers, the default plan), its help on a narrow terminal, and its bash completion as bash runs it.
namespace {

using CliRunner::Result;

// Work (1) holds Customer A (2) with Report (5); Home (3) holds another Customer A (4) with Call (6).
const QByteArray kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2024-05-31">
    <CATEGORY ID="2" NAME="Customer A" STATUS="0" DEADLINE="2024-05-31">
      <TASK ID="5" NAME="Report" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    </CATEGORY>
  </CATEGORY>
  <CATEGORY ID="3" NAME="Home" STATUS="0" DEADLINE="2024-05-31">
    <CATEGORY ID="4" NAME="Customer A" STATUS="0" DEADLINE="2024-05-31">
      <TASK ID="6" NAME="Call" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    </CATEGORY>
  </CATEGORY>
  <TASK ID="7" NAME="Errand" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-09" ESTIMATION="0.5"/>
</ROOT>)";

// Puts a fixed day, Wednesday 2024-05-08, before the arguments so that words like tomorrow give
// the same date whenever the tests run. A test that passes --today itself therefore gives it
// twice, which one row of usageErrorsNameTheSlip relies on.
Result Cli(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment())
{
    return CliRunner::Run(QStringList{QStringLiteral("--today"), QStringLiteral("2024-05-08")} + args, env);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another with _data supplies its
// rows. The slots share the members below, so a new test that writes to a plan must copy m_plan
// under a file name of its own.
class CliShellTest : public QObject
{
    Q_OBJECT

private:
    // Holds the plans and the completion script and serves as the test's home. It is also the
    // directory bash runs in, which is why the completion rows can say plan.znt without a path.
    QTemporaryDir m_dir;
    // Written once in initTestCase. Later tests count its tasks and compare its bytes, so it has
    // to stay as it is.
    QString m_plan;
    // The bash script as the program itself printed it, saved to a file so that bash can source
    // it.
    QString m_completion;

    // Runs the completion function as bash does for the words typed so far (the last one is the
    // word being completed) and gives what it offers.
    QStringList Complete(const QStringList &words, const QString &defaultPlan = QString())
    {
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The completion calls zentora-cli by name, as an installed one is found.
        env.insert(QStringLiteral("PATH"),
                   QFileInfo(qEnvironmentVariable("ZENTORA_CLI")).absolutePath() + u':' + env.value("PATH"));
        // A ZENTORA_PLAN in the developer's own environment would shift the meaning of the first
        // argument, so it is taken out unless the test asks for one.
        if (defaultPlan.isEmpty())
            env.remove(QStringLiteral("ZENTORA_PLAN"));
        else
            env.insert(QStringLiteral("ZENTORA_PLAN"), defaultPlan);
        bash.setProcessEnvironment(env);
        bash.setWorkingDirectory(m_dir.path());
        // After -c and the script, bash takes the next argument as $0, here the completion file,
        // and the rest as "$@". For done, plan.znt and an empty word, $# is 3, so COMP_CWORD
        // points at the empty word in COMP_WORDS, whose index 0 is the command name. Exit code 3
        // means that sourcing the file registered no completion for zentora-cli.
        const QString script =
            QStringLiteral(". \"$0\"; complete -p zentora-cli >/dev/null || exit 3; COMP_WORDS=(zentora-cli \"$@\"); "
                           "COMP_CWORD=$#; _zentora_cli; printf '%s\\n' \"${COMPREPLY[@]}\"");
        bash.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, m_completion} + words);
        // QVERIFY returns without a value and so cannot be used in a function that returns a list.
        // qFatal ends the whole run instead, with what bash wrote to standard error.
        if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
            qFatal("bash did not complete: %s", bash.readAllStandardError().constData());
        // With an empty COMPREPLY, printf still prints one bare newline. Skipping empty parts
        // turns that into an empty list, which the rows that expect no offers need.
        return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // Qt Test calls this before the first test, and a failure here keeps the tests from running.
    // The home is set before the program is first started.
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        TestHome::UseAsHome(m_dir);
        m_plan = m_dir.filePath(QStringLiteral("plan.znt"));
        QFile f(m_plan);
        // Comparing the count with the size also catches a short write, which would otherwise show
        // up later as a strange plan.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(kPlan) == kPlan.size());
        // Closing flushes the file, so the program that reads it next sees all of it.
        f.close();
        const Result r = CliRunner::Run({QStringLiteral("--bash-completion")});
        QCOMPARE(r.exitCode, 0);
        m_completion = m_dir.filePath(QStringLiteral("completion.bash"));
        QFile c(m_completion);
        QVERIFY(c.open(QIODevice::WriteOnly) && c.write(r.out) == r.out.size());
    }

    // ---- the command line ----

    void usageErrorsNameTheSlip_data()
    {
        // PLAN stands for the path of the shared plan, which is not known until the test has its
        // directory. The test puts the path in.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // what standard error must say

        QTest::newRow("command, one letter swapped") << QStringList{"taks", "PLAN"} << "did you mean tasks?";
        QTest::newRow("command, cut short") << QStringList{"categ", "PLAN"} << "did you mean categories?";
        QTest::newRow("option of the command")
            << QStringList{"tasks", "PLAN", "--filtr", "new"} << "did you mean --filter?";
        QTest::newRow("global option") << QStringList{"--jsn", "tasks", "PLAN"} << "did you mean --json?";
        QTest::newRow("nothing near") << QStringList{"frobnicate", "PLAN"} << "unknown command \"frobnicate\"";
        // Mixes the two ways of writing an option, so the check for repeats has to see --name a
        // and --name=b as the same option.
        QTest::newRow("option given twice")
            << QStringList{"add-task", "PLAN", "--name", "a", "--name=b"} << "--name is given twice";
        // The first --today is the one that Cli adds.
        QTest::newRow("global option given twice")
            << QStringList{"--today", "2024-05-09", "tasks", "PLAN"} << "--today is given twice";
        QTest::newRow("value for a switch") << QStringList{"tasks", "PLAN", "--direct=1"} << "--direct takes no value";
        // An empty value after the equals sign counts as no name at all, not as a task with an
        // empty name.
        QTest::newRow("value missing after =") << QStringList{"add-task", "PLAN", "--name="} << "--name is required";
    }
    void usageErrorsNameTheSlip()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const QByteArray before = ReadFileBytes(m_plan);
        // replaceInStrings changes args in place and gives back the same list, ready to be run.
        const Result r = Cli(args.replaceInStrings(QStringLiteral("PLAN"), m_plan));
        // 2 is the code for a command line that cannot be used. A well-formed command that fails
        // on the plan gives 1, as errorCodesOnlyWhenVerbose expects.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());
        // A slip must not touch the plan, not even to save it again with the same content, so the
        // bytes are compared.
        QCOMPARE(ReadFileBytes(m_plan), before);
    }

    // --name=x is --name x, for global options and the command's alike.
    void assignmentFormIsTheSameAsTwoWords()
    {
        // QFile::copy does not overwrite an existing file, so each test that copies the plan needs
        // a name no other test uses.
        const QString copy = m_dir.filePath(QStringLiteral("assign.znt"));
        QVERIFY(QFile::copy(m_plan, copy));
        // Calls the runner directly because Cli would add --today as two words, and the one-word
        // form is what is tested. The name holds an equals sign of its own, so the argument must
        // be split at the first one and "Pay = bills" kept whole.
        Result r =
            CliRunner::Run({QStringLiteral("--today=2024-05-08"), QStringLiteral("--json"), QStringLiteral("add-task"),
                            copy, QStringLiteral("--name=Pay = bills"), QStringLiteral("--deadline=tomorrow")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The day after the --today given above.
        QCOMPARE(r.json().toObject().value("deadline").toString(), QStringLiteral("2024-05-09"));
        // Category 0 is the top level, and --direct leaves out the tasks of nested categories.
        // That leaves Errand and the task just added, but not Report or Call.
        r = Cli({QStringLiteral("--json"), QStringLiteral("tasks"), copy, QStringLiteral("--category=0"),
                 QStringLiteral("--direct")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QStringList names;
        for (const QJsonValue &t : r.json().toArray())
            names.append(t.toObject().value("name").toString());
        QCOMPARE(names, (QStringList{"Errand", "Pay = bills"}));
    }

    // The error's code is for logs: only with --verbose, the message always.
    void errorCodesOnlyWhenVerbose()
    {
        Result r = Cli({QStringLiteral("done"), m_plan, QStringLiteral("99")});
        QCOMPARE(r.exitCode, 1);
        // The message has to name the task that was not found, while the code stays hidden.
        QVERIFY2(r.err.contains("99") && !r.err.contains("0x"), r.err.constData());
        r = Cli({QStringLiteral("--verbose"), QStringLiteral("done"), m_plan, QStringLiteral("99")});
        QCOMPARE(r.exitCode, 1);
        // Tests just the start of the code, so its exact value is free to change.
        QVERIFY2(r.err.contains("99") && r.err.contains("(0x8"), r.err.constData());
    }

    // ZENTORA_PLAN names the plan when the command line leaves it out; a plan given wins.
    void defaultPlanStandsInForAMissingOne()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZENTORA_PLAN"), m_plan);
        // No plan is given, so the one task outside the categories must come from the plan in the
        // environment.
        Result r = Cli({QStringLiteral("--json"), QStringLiteral("tasks"), QStringLiteral("--direct")}, env);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toArray().size(), 1); // Errand
        // The 5 stands where a plan would, so the program has to tell from the missing argument
        // that it is the task. Report does not recur in this plan, and the complaint is expected
        // to name it by its ID.
        r = Cli({QStringLiteral("--json"), QStringLiteral("occurrences"), QStringLiteral("5"), QStringLiteral("--from"),
                 QStringLiteral("today"), QStringLiteral("--to"), QStringLiteral("today")},
                env);
        QVERIFY2(r.err.contains("5"), r.err.constData()); // the task's ID, not a plan named "5"
        const QString other = m_dir.filePath(QStringLiteral("other.znt"));
        // A fresh plan has no tasks. The count of 0 below thus proves that the given plan was
        // read, since the one in the environment has three.
        QCOMPARE(Cli({QStringLiteral("new"), other}).exitCode, 0);
        r = Cli({QStringLiteral("--json"), QStringLiteral("tasks"), other}, env);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toArray().size(), 0);
        // With neither a plan nor the variable it is a usage error, and the message must tell the
        // user about the variable.
        env.remove(QStringLiteral("ZENTORA_PLAN"));
        r = Cli({QStringLiteral("tasks")}, env);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("ZENTORA_PLAN"), r.err.constData());
    }

    // Where a category is meant, its name or its path does; a name two categories share is refused
    // with both paths.
    void categoriesByNameOrPath_data()
    {
        // Each row gives a category as typed and the ID of the single task it should lead to.
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("task"); // 0: refused
        QTest::addColumn<QString>("named");
        QTest::newRow("by ID") << "2" << 5 << "";
        // Call sits in Home/Customer A, not in Home itself, so this row also shows that tasks of
        // nested categories are listed.
        QTest::newRow("by a name of its own") << "Home" << 6 << "";
        QTest::newRow("by its path") << "Work/Customer A" << 5 << "";
        QTest::newRow("by its path in other case") << "home/customer a" << 6 << "";
        QTest::newRow("by the path's other separator") << "Work\\Customer A" << 5 << "";
        // The message gives the ID after each path so that the user can pick one. The row looks
        // for the second of the two.
        QTest::newRow("a shared name") << "Customer A" << 0 << "Home/Customer A (4)";
        QTest::newRow("no such category") << "Work/Nothing" << 0 << "Work/Nothing";
    }
    void categoriesByNameOrPath()
    {
        QFETCH(QString, category);
        QFETCH(int, task);
        QFETCH(QString, named);
        const Result r =
            Cli({QStringLiteral("--json"), QStringLiteral("tasks"), m_plan, QStringLiteral("--category"), category});
        // Task IDs in this plan start at 5, so 0 is free to mean a refusal. The return matters
        // because a refused run has no task list to read.
        if (task == 0) {
            QVERIFY(r.exitCode != 0);
            QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());
            return;
        }
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toArray().size(), 1);
        QCOMPARE(r.json().toArray().at(0).toObject().value("id").toInt(), task);
    }

    // A move names its target by path too.
    void moveToACategoryByPath()
    {
        const QString copy = m_dir.filePath(QStringLiteral("move.znt"));
        QVERIFY(QFile::copy(m_plan, copy));
        // The copy takes over the permissions of its source. Setting read and write for the owner
        // makes sure the command can save to it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        Result r = Cli({QStringLiteral("move-tasks"), copy, QStringLiteral("7"), QStringLiteral("--to"),
                        QStringLiteral("Home/Customer A")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Customer A under Home held just Call before, so two tasks mean that Errand arrived there
        // and not in its namesake under Work.
        r = Cli({QStringLiteral("--json"), QStringLiteral("tasks"), copy, QStringLiteral("--category=4")});
        QCOMPARE(r.json().toArray().size(), 2);
    }

    // ---- help ----

    void helpFitsEightyColumns_data()
    {
        // Covers both ways to ask for a command's help, the word help before it and --help after
        // it.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("overview") << QStringList{"--help"};
        QTest::newRow("add-task") << QStringList{"help", "add-task"};
        QTest::newRow("set-recurrence") << QStringList{"help", "set-recurrence"};
        QTest::newRow("search") << QStringList{"search", "--help"};
    }
    void helpFitsEightyColumns()
    {
        QFETCH(QStringList, args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The output is captured and has no terminal to ask for a width, so COLUMNS supplies it.
        env.insert(QStringLiteral("COLUMNS"), QStringLiteral("80"));
        const Result r = CliRunner::Run(args, env);
        QCOMPARE(r.exitCode, 0);
        // Decoding first makes the limit count characters. In raw UTF-8 a character outside ASCII
        // would count as two or more.
        for (const QString &line : QString::fromUtf8(r.out).split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // help COMMAND names the values, not their numbers, and only what the command takes.
    void commandHelpShowsOnlyWhatItTakes()
    {
        Result r = CliRunner::Run({QStringLiteral("help"), QStringLiteral("track")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(!r.out.contains("Options:") && !r.out.contains("HH:MM") && !r.out.contains("Values:"),
                 r.out.constData());
        r = CliRunner::Run({QStringLiteral("help"), QStringLiteral("add-task")});
        // The priority is shown by its words, though the number is accepted as input too: the
        // tests of the task commands pass 0 and read back high.
        QVERIFY2(r.out.contains("--priority high|normal|low") && !r.out.contains("0-2") && r.out.contains("D ") &&
                     !r.out.contains("HH:MM"),
                 r.out.constData());
    }

    // ---- completion ----

    void bashCompletionOffers_data()
    {
        // The last entry of words is the one being completed, and an empty string stands for a
        // cursor after a space. The order of the offers does not matter, as both lists are sorted
        // before they are compared.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offered");

        QTest::newRow("commands") << QStringList{"track"} << QStringList{"track", "track-status", "track-stop"};
        QTest::newRow("commands after help")
            << QStringList{"help", "track-s"} << QStringList{"track-status", "track-stop"};
        QTest::newRow("commands after a global option with its value")
            << QStringList{"--today", "2024-05-08", "rec"} << QStringList{"recurrence", "record-mood"};
        // With several matches the name is shown beside the ID to help the user choose. A single
        // match, as in the next row, must be the bare ID, because bash puts it straight into the
        // command line.
        QTest::newRow("tasks with their names")
            << QStringList{"done", "plan.znt", ""} << QStringList{"5  Report", "6  Call", "7  Errand"};
        QTest::newRow("one task: its ID alone")
            << QStringList{"--today", "2024-05-08", "done", "plan.znt", "6"} << QStringList{"6"};
        QTest::newRow("categories as paths")
            << QStringList{"tasks", "plan.znt", "--category", ""}
            << QStringList{"1  Work", "2  Work/Customer A", "3  Home", "4  Home/Customer A"};
        // Bash replaces the whole word, so each offer repeats the part already typed: "5," becomes
        // "5,6", not "6".
        QTest::newRow("the next ID of a list")
            << QStringList{"move-tasks", "plan.znt", "5,"} << QStringList{"5,5  Report", "5,6  Call", "5,7  Errand"};
        QTest::newRow("date words") << QStringList{"add-task", "plan.znt", "--deadline", "t"}
                                    << QStringList{"today", "tomorrow", "thursday", "tuesday"};
        QTest::newRow("a day argument") << QStringList{"day", "plan.znt", "yes"} << QStringList{"yesterday"};
        QTest::newRow("enumerated values")
            << QStringList{"tasks", "plan.znt", "--filter", "in"} << QStringList{"in-progress"};
        QTest::newRow("options of the command")
            << QStringList{"track", "plan.znt", "--"} << QStringList{"--json", "--dry-run", "--verbose", "--help"};
        // Works on the files in m_dir. The names that other tests create there do not start with
        // pl, so a new file that does would break this row.
        QTest::newRow("plans where a plan goes") << QStringList{"tasks", "pl"} << QStringList{"plan.znt"};
        // A name is free text. Offering file names here would only be noise, and the same goes for
        // the two rows below.
        QTest::newRow("no files for a name") << QStringList{"add-task", "plan.znt", "--name", ""} << QStringList{};
        QTest::newRow("no files for search text") << QStringList{"search", "plan.znt", ""} << QStringList{};
        QTest::newRow("no files past the last argument") << QStringList{"done", "plan.znt", "5", ""} << QStringList{};
    }
    void bashCompletionOffers()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        QStringList got = Complete(words);
        got.sort();
        offered.sort();
        QCOMPARE(got, offered);
    }

    // With ZENTORA_PLAN set the first argument is the command's own.
    void bashCompletionUsesTheDefaultPlan()
    {
        // The empty word follows the command directly. Without the default plan that place belongs
        // to a plan file, with it the tasks must be offered.
        QStringList got = Complete({QStringLiteral("done"), QStringLiteral("")}, m_plan);
        got.sort();
        QCOMPARE(got, (QStringList{"5  Report", "6  Call", "7  Errand"}));
    }

    // The zsh and fish scripts come from the same table: every command is in each.
    void otherShellsListEveryCommand()
    {
        const Result zsh = CliRunner::Run({QStringLiteral("--zsh-completion")});
        const Result fish = CliRunner::Run({QStringLiteral("--fish-completion")});
        QCOMPARE(zsh.exitCode, 0);
        QCOMPARE(fish.exitCode, 0);
        QVERIFY(zsh.out.startsWith("#compdef zentora-cli"));
        const Result help = CliRunner::Run({QStringLiteral("--help")});
        // Picks the command names out of the help: two spaces, a lower-case word with hyphens,
        // then a space. Option lines do not match, since they would need a letter where the hyphen
        // is. The multiline option lets ^ match at each line.
        const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*) "), QRegularExpression::MultilineOption);
        int commands = 0;
        for (auto it = commandLine.globalMatch(QString::fromUtf8(help.out)); it.hasNext(); ++commands) {
            const QString name = it.next().captured(1);
            // The spaces in front and the bracket behind pin down the whole name, so that track is
            // not found inside track-status. In the fish script the space after the name does the
            // same.
            QVERIFY2(zsh.out.contains(QStringLiteral("        %1) _arguments").arg(name).toUtf8()), qPrintable(name));
            QVERIFY2(fish.out.contains(QStringLiteral("__fish_use_subcommand -a %1 ").arg(name).toUtf8()),
                     qPrintable(name));
        }
        // If the layout of the help changed and nothing matched, the loop would pass without a
        // single check. This catches it.
        QVERIFY(commands > 0);
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// here, after the class.
ZENTORA_TEST_GUILESS_MAIN(CliShellTest)
#include "cli_shell_test.moc"
