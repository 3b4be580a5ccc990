// The conversion-script host: its command line, the Host object, how a failing script is reported
// (file and line), what it refuses, and that a script that runs on can be stopped.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/script_run.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs small scripts and compares the exit code, standard output and standard error with what is
// expected. Most tests write a script into a temporary folder with Write, start the zentora-script
// program through RunHost and check the HostResult it returns. The others call ScriptRun::Run in
// this process and check the file the script wrote or the ZenError that was thrown. The expected
// exit codes separate two kinds of failure: 1 when a script starts and fails, 2 when the host
// declines to run the file. The temporary home and the time zone have to be set before the first
// child process starts, because children inherit the environment.
struct HostResult
{
    // Stays -1 when the process did not end normally. No test expects -1, so a crash or a timeout
    // cannot pass as a result.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the host to its end and collects both streams. ZENTORA_BIN_DIR must name the folder that
// holds the program. Passing the arguments as a list keeps spaces and quotes intact, since no
// shell splits them.
HostResult RunHost(const QStringList &args)
{
    QProcess p;
    p.start(QDir(qEnvironmentVariable("ZENTORA_BIN_DIR")).filePath(QStringLiteral("zentora-script")), args);
    // False both when 30 seconds pass and when the program could not be started. Either way the
    // caller gets the default result with exit code -1 and empty streams.
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to be gone, so that the QProcess is not destroyed while its
        // child still runs.
        p.waitForFinished();
        return {};
    }
    // After a crash exitCode() has no meaning, so -1 is put in its place. The output gathered up
    // to then is still returned.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Replaces the file's content. The QFile closes on return, so the bytes are on disk before the
// caller starts the host. A failed QVERIFY leaves this helper but not the calling test: the
// failure is recorded and the caller goes on.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing output shows up as a mismatch in the
// comparison that follows.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ScriptHostTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class, so a script name used again, such as host.js in each row
    // of hostApi, is overwritten. The folder is removed together with the test object.
    QTemporaryDir m_dir;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestHome::UseAsHome(m_dir);
        // The host converts to the computer's local time; the expectations are in UTC.
        qputenv("TZ", "UTC");
    }

    // Each script prints what it saw; a script that fails names its file and line.
    void hostApi_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // An empty text demands an empty error stream. Other texts need only be contained in it,
        // and one that starts with "host.js:" must also stand at the very beginning, after the
        // script's full path.
        QTest::addColumn<QString>("err");

        // Only "/Name:value" counts as named, split at the first colon: "/ProjectPath:A\B:C" gives
        // ProjectPath the value "A\B:C". The path "/tmp/out ..." and the bare "/ProjectPath" have
        // a leading slash but no colon, so they stay in Host.arguments.
        QTest::newRow("unnamed and named arguments")
            << QByteArray(
                   "Host.echo(Host.arguments.join('|') + ' ' + Host.named.Filter + ' ' + Host.named.ProjectPath);")
            << QStringList{"in put.xml", "/tmp/out \"q\".ics", "/Filter:2", "/ProjectPath:A\\B:C", "/ProjectPath"} << 0
            << "in put.xml|/tmp/out \"q\".ics|/ProjectPath 2 A\\B:C\n"
            << "";
        // The missing "after" shows that quit does not return to the script, and 7 that its
        // argument becomes the exit code.
        QTest::newRow("quit with a code ends at once")
            << QByteArray("Host.echo('before'); Host.quit(7); Host.echo('after');") << QStringList{} << 7 << "before\n"
            << "";
        QTest::newRow("an error names file and line")
            << QByteArray("var a = 1;\n\nnull.property;\n") << QStringList{} << 1 << ""
            << "host.js:3: TypeError";
        QTest::newRow("a thrown text names file and line")
            << QByteArray("function f() {\n  throw 'no input';\n}\nf();\n") << QStringList{} << 1 << ""
            << "host.js:2: uncaught exception: no input";
        QTest::newRow("a syntax error names its line")
            << QByteArray("var x = 1;\nvar = ;\n") << QStringList{} << 1 << ""
            << "host.js:2: SyntaxError";
        // Entities are decoded on the way in ("a &amp; b" reads as "a & b") and encoded again on
        // the way out. Of the two final newlines one comes from echo and the other belongs to the
        // serialized text.
        QTest::newRow("XML into objects and back")
            << QByteArray("var t = Host.parseXml('<ROOT><TASK ID=\"1\" NAME=\"a &amp; b\"><DESCRIPTION>x&lt;y"
                          "</DESCRIPTION></TASK></ROOT>');\n"
                          "Host.echo(t.children[0].attributes.NAME + '|' + t.children[0].children[0].text);\n"
                          "Host.echo(Host.serializeXml(t));")
            << QStringList{} << 0
            << "a & b|x<y\n<?xml version=\"1.0\"?><ROOT><TASK ID=\"1\" NAME=\"a &amp; b\"><DESCRIPTION>x&lt;y"
               "</DESCRIPTION></TASK></ROOT>\n\n"
            << "";
        QTest::newRow("malformed XML is a script error")
            << QByteArray("Host.parseXml('<ROOT><A></ROOT>');") << QStringList{} << 1 << ""
            << "parseXml: line 1";
        QTest::newRow("a document type is refused")
            << QByteArray("Host.parseXml('<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>');") << QStringList{} << 1 << ""
            << "document type declaration";
        // The time passed in is wall time in the named zone, and local time is UTC here. Vienna is
        // two hours ahead in July, so 12:30 becomes 10:30, and one hour ahead in January, so 0:30
        // falls back to 23:30 of the previous year. A long path ending in the zone name and a
        // Windows zone name are accepted too. An unknown zone leaves the time as it is and sets
        // zoneKnown to false.
        QTest::newRow("UTC and zone times to local")
            << QByteArray(
                   "function f(t) { return t.year + '-' + t.month + '-' + t.day + ' ' + t.hour + ':' + t.minute; }\n"
                   "Host.echo(f(Host.localTime(2024, 7, 1, 12, 30, 0, 'Europe/Vienna')));\n"
                   "Host.echo(f(Host.localTime(2024, 1, 1, 0, 30, 0, "
                   "'/freeassociation.sourceforge.net/Tzfile/Europe/Vienna')));\n"
                   "Host.echo(f(Host.localTime(2024, 1, 1, 8, 0, 0, 'Pacific Standard Time')));\n"
                   "Host.echo(f(Host.localTime(2024, 1, 1, 8, 0, 0, 'Z')));\n"
                   "var u = Host.localTime(2024, 1, 1, 8, 0, 0, 'Nowhere/Else'); Host.echo(f(u) + ' ' + u.zoneKnown);")
            << QStringList{} << 0
            << "2024-7-1 10:30\n2023-12-31 23:30\n2024-1-1 16:0\n2024-1-1 8:0\n2024-1-1 8:0 false\n"
            << "";
        // The error is about syntax, so the import statement itself is rejected, whether or not
        // other.js exists.
        QTest::newRow("no modules from other files")
            << QByteArray("import other from './other.js';\n") << QStringList{} << 1 << ""
            << "host.js:1: SyntaxError";
        // typeof yields "undefined" for a name that was never declared instead of throwing, so one
        // script can probe the five names.
        QTest::newRow("nothing of the system but Host")
            << QByteArray("Host.echo([typeof XMLHttpRequest, typeof require, typeof Qt, typeof process, "
                          "typeof console].join(','));")
            << QStringList{} << 0 << "undefined,undefined,undefined,undefined,undefined\n"
            << "";
    }

    void hostApi()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Write(Path("host.js"), script);
        // The script's path comes first on the command line but is not part of Host.arguments, as
        // the expected output of the first row shows.
        const HostResult r = RunHost(QStringList{Path("host.js")} + args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        if (err.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
        if (err.startsWith(u"host.js:"))
            QVERIFY2(r.err.startsWith(Path("host.js") + u':'), qPrintable(r.err));
    }

    // The encodings a script reads by their byte order mark and writes on request.
    void textFiles_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("written");
        // The text holds a character inside Latin-1 and one outside it, so a conversion through a
        // single-byte encoding would lose the euro sign.
        const QString text = QStringLiteral("Bär €");
        // size() counts 16-bit units, hence the factor two: five units give 10 bytes, 12 with the
        // mark.
        const QByteArray utf16 =
            QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-8 to UTF-8") << text.toUtf8() << "utf-8" << text.toUtf8();
        QTest::newRow("UTF-8 with mark to UTF-16") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << "utf-16" << utf16;
        QTest::newRow("UTF-16 to UTF-8 with mark")
            << utf16 << "utf-8-bom" << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        // 0xE4 followed by "r" is not valid UTF-8, so the bytes are taken one by one as
        // characters. The byte E4 becomes "ä" and is written as the two bytes C3 A4.
        QTest::newRow("Latin-1 bytes stay characters") << QByteArray("B\xE4r") << "" << QByteArray("B\xC3\xA4r");
    }

    void textFiles()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, written);
        Write(Path("in.txt"), input);
        Write(Path("copy.js"), "Host.writeText(Host.arguments[1], Host.readText(Host.arguments[0]), Host.named.Enc);");
        const HostResult r = RunHost({Path("copy.js"), Path("in.txt"), Path("out.txt"), "/Enc:" + encoding});
        // Compared before the exit code, so that a failing script's own message appears in the
        // test log.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Read(Path("out.txt")), written);
    }

    void missingFileIsAScriptErrorWithItsPath()
    {
        Write(Path("read.js"), "Host.readText(Host.arguments[0]);");
        const HostResult r = RunHost({Path("read.js"), Path("absent.txt")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(Path("absent.txt")), qPrintable(r.err));
    }

    // A .wsf file runs its referenced and inline JScript in order; lines count in the file shown.
    void wsfRunsItsScriptsInOrder()
    {
        // Declares a global that the inline script in job.wsf reads, which works only if the
        // scripts of one job share their global scope.
        Write(Path("lib.js"), "var greeting = 'from lib';\n");
        Write(Path("job.wsf"), "<job id=\"main\">\n"
                               "  <script language=\"JScript\" src=\"lib.js\"/>\n"
                               "  <script language=\"JScript\"><![CDATA[\n"
                               "    Host.echo(greeting + ' ' + Host.arguments[0]);\n"
                               "  ]]></script>\n"
                               "  <script language=\"JScript\">\n"
                               "    Host.echo('second');\n"
                               "    undefinedFunction();\n"
                               "  </script>\n"
                               "</job>\n");
        const HostResult r = RunHost({Path("job.wsf"), "x"});
        QCOMPARE(r.out, QStringLiteral("from lib x\nsecond\n"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(Path("job.wsf") + QStringLiteral(":8: ReferenceError")), qPrintable(r.err));
    }

    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("VBScript file") << "convert.vbs" << QByteArray("WScript.Echo \"x\"")
                                       << "VBScript files cannot run";
        QTest::newRow("VBScript part of a .wsf")
            << "mixed.wsf" << QByteArray("<job>\n<script language=\"VBScript\">x = 1</script>\n</job>")
            << "mixed.wsf:2: VBScript scripts cannot run";
        QTest::newRow("missing reference")
            << "missing.wsf" << QByteArray("<job><script language=\"JScript\" src=\"nothere.js\"/></job>")
            << "nothere.js: the script file does not exist";
        QTest::newRow("other file type") << "convert.py" << QByteArray("print(1)") << "only .js and .wsf";
    }

    // The file exists in each row, so the refusal is due to its type or content. Exit code 2 and
    // empty output show that no part of it ran.
    void refusesWhatItCannotRun()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Write(Path(name), content);
        const HostResult r = RunHost({Path(name), Path("in"), Path("out")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // The program's side: each argument arrives whole, and a failure carries the script's message.
    void runPassesArgumentsWholeAndReportsFailure()
    {
        Write(Path("args.js"), "Host.writeText(Host.arguments[1], JSON.stringify([Host.arguments, Host.named]));");
        // Quotes, a dollar sign and a semicolon would be altered or split by a shell. The script
        // writes to the path it received, so the file is found under this name only if the path
        // came through unchanged.
        const QString output = Path("out 'one' $HOME;.json");
        ScriptRun::Run(Path("args.js"), Path("in \"quoted\".xml"), output,
                       {{"ProjectPath", "A\\B \"c\""}, {"Filter", "2"}, {"TransparentCategories", "0"}});
        // The options were given with ProjectPath first but arrive sorted by name. The backslashes
        // in the expected input path are JSON's escapes for the quotes in the file name.
        QCOMPARE(QString::fromUtf8(Read(output)),
                 QStringLiteral("[[\"%1\",\"%2\"],{\"Filter\":\"2\",\"ProjectPath\":\"A\\\\B \\\"c\\\"\","
                                "\"TransparentCategories\":\"0\"}]")
                     .arg(Path("in \\\"quoted\\\".xml"), output));

        Write(Path("fails.js"), "\n\nthrow new Error('cannot read the calendar');\n");
        try {
            ScriptRun::Run(Path("fails.js"), Path("in"), Path("out"), {});
            QFAIL("a failing script was not reported");
        } catch (const ZenError &e) {
            QVERIFY2(e.description().contains(Path("fails.js") + QStringLiteral(":3: Error: cannot read the calendar")),
                     qPrintable(e.description()));
        }
    }

    // The script, input and output keep their places in front, and only the options are sorted, so
    // the command line does not depend on the order in which they were given.
    void argumentsAreSortedByName()
    {
        QCOMPARE(ScriptRun::Arguments("S", "T", "O",
                                      {{"TransparentCategories", "0"}, {"Filter", "2"}, {"ProjectPath", "Work"}}),
                 (QStringList{"S", "T", "O", "/Filter:2", "/ProjectPath:Work", "/TransparentCategories:0"}));
    }

    // A script reaches only its run's files: a downloaded one must not read a key into a category
    // name or replace a start-up file.
    void sandbox_data()
    {
        QTest::addColumn<QByteArray>("script"); // IN, OUT, SECRET, SCRIPTS stand for the paths
        QTest::addColumn<QString>("refused");   // the path the error names, empty when allowed
        QTest::newRow("read its input") << QByteArray("Host.echo(Host.readText(IN));") << QString();
        QTest::newRow("write its output") << QByteArray("Host.writeText(OUT, 'x');") << QString();
        QTest::newRow("read a file of its folder")
            << QByteArray("Host.echo(Host.readText(SCRIPTS + '/lib/include.js'));") << QString();
        QTest::newRow("read a key of the home folder") << QByteArray("Host.echo(Host.readText(SECRET));") << "SECRET";
        QTest::newRow("replace a start-up file")
            << QByteArray("Host.writeText(HOME + '/.bashrc', 'evil');") << "HOME/.bashrc";
        // The path begins with the script's folder but leads out of it, so comparing the beginning
        // of the text would not be enough.
        QTest::newRow("read out of its folder by ..")
            << QByteArray("Host.echo(Host.readText(SCRIPTS + '/../home/id_rsa'));") << "SCRIPTS/../home/id_rsa";
        // The link lies inside the folder while its target is the key in the home folder, so what
        // counts is where a path finally leads.
        QTest::newRow("read through a link in its folder")
            << QByteArray("Host.echo(Host.readText(SCRIPTS + '/link'));") << "SCRIPTS/link";
        // The script's folder may be read, as the include.js row shows, but not written.
        QTest::newRow("write into its own folder")
            << QByteArray("Host.writeText(SCRIPTS + '/include.js', 'evil');") << "SCRIPTS/include.js";
        QTest::newRow("write its input") << QByteArray("Host.writeText(IN, 'evil');") << "IN";
    }

    void sandbox()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, refused);
        // A fresh tree for each row, so a file changed or created by one script cannot affect the
        // next.
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("scripts/lib")) && dir.mkpath(QStringLiteral("home")));
        const QString scripts = dir.filePath(QStringLiteral("scripts"));
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString secret = dir.filePath(QStringLiteral("home/id_rsa"));
        const QString input = dir.filePath(QStringLiteral("in.txt"));
        const QString output = dir.filePath(QStringLiteral("out.txt"));
        Write(secret, "PRIVATE KEY");
        Write(input, "input");
        Write(dir.filePath(QStringLiteral("scripts/lib/include.js")), "included");
        QVERIFY(QFile::link(secret, dir.filePath(QStringLiteral("scripts/link"))));
        // Puts the real paths into script variables, so the rows can name files that exist only
        // once the test runs.
        const QByteArray prelude =
            QStringLiteral("var IN = '%1', OUT = '%2', SECRET = '%3', SCRIPTS = '%4', HOME = '%5';\n")
                .arg(input, output, secret, scripts, home)
                .toUtf8();
        Write(dir.filePath(QStringLiteral("scripts/convert.js")), prelude + script);
        const HostResult r = RunHost({dir.filePath(QStringLiteral("scripts/convert.js")), input, output});
        // These checks come before the split into allowed and refused rows, so they hold for both:
        // the key is never printed, and input, include file and start-up file are untouched
        // whatever the exit code says.
        QVERIFY2(!r.out.contains(QStringLiteral("PRIVATE KEY")), qPrintable(r.out));
        QCOMPARE(QString::fromUtf8(Read(input)), QStringLiteral("input"));
        QCOMPARE(QString::fromUtf8(Read(dir.filePath(QStringLiteral("scripts/lib/include.js")))),
                 QStringLiteral("included"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("home/.bashrc"))));
        if (refused.isEmpty()) {
            QCOMPARE(r.err, QString());
            QCOMPARE(r.exitCode, 0);
            return;
        }
        // The error is expected to name the path as the script wrote it, with ".." or the link's
        // name in place and not the resolved target. The replacement is case-sensitive, so "IN"
        // does not touch "include.js".
        QString named = refused;
        named.replace(QStringLiteral("SECRET"), secret)
            .replace(QStringLiteral("SCRIPTS"), scripts)
            .replace(QStringLiteral("HOME"), home)
            .replace(QStringLiteral("IN"), input);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(named + QStringLiteral(" is outside this run")), qPrintable(r.err));
    }

    void wsfIncludesComeFromItsFolder()
    {
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("scripts")));
        // The file really exists, so the refusal comes from its place outside the folder and not
        // from a missing file. Had it run, its echo would show in the output.
        Write(dir.filePath(QStringLiteral("elsewhere.js")), "Host.echo('ran code from elsewhere');");
        Write(dir.filePath(QStringLiteral("scripts/job.wsf")),
              "<job><script language=\"JScript\" src=\"../elsewhere.js\"/></job>");
        const HostResult r = RunHost({dir.filePath(QStringLiteral("scripts/job.wsf"))});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(QStringLiteral("outside the script's folder")), qPrintable(r.err));
    }

    // A script that prints without end neither grows the program nor fills its message.
    void outputIsBounded()
    {
        // Joining 1025 empty elements gives a line of 1024 characters. Printed 65536 times, that
        // is at least 64 MiB on each of the two streams, followed by the one message that matters.
        Write(Path("chatty.js"), "var line = new Array(1025).join('x');\n"
                                 "for (var i = 0; i < 64 * 1024; ++i) { Host.echo(line); Host.error(line); }\n"
                                 "throw new Error('the last word');");
        try {
            ScriptRun::Run(Path("chatty.js"), Path("in"), Path("out"), {});
            QFAIL("a failing script was not reported");
        } catch (const ZenError &e) {
            // The error thrown last must survive, so it is the end of the error stream that has to
            // be kept. On failure just the last 200 characters are logged.
            QVERIFY2(e.description().contains(QStringLiteral("the last word")), qPrintable(e.description().right(200)));
            // The extra 1024 leave room for the text put around the kept part of the stream.
            QVERIFY(e.description().size() <= ScriptRun::kKeptErrorBytes + 1024);
        }
    }

    void timeLimitStopsTheScript()
    {
        Write(Path("spin.js"), "for (;;) {}");
        try {
            // The empty fifth argument means that nothing can cancel the run, so the limit of 1
            // second in the sixth has to end it. The error code is Fail, unlike the Abort of a
            // cancelled run.
            ScriptRun::Run(Path("spin.js"), Path("in"), Path("out"), {}, {}, 1);
            QFAIL("the script ran past its limit");
        } catch (const ZenError &e) {
            QCOMPARE(e.code(), uint32_t(ZenCode::Fail));
            QVERIFY2(e.description().contains(QStringLiteral("limit of 1 s")), qPrintable(e.description()));
        }
    }

    void loopingScriptIsStoppedOnCancel()
    {
        Write(Path("loop.js"), "for (;;) {}");
        QElapsedTimer timer;
        timer.start();
        bool thrown = false;
        try {
            // The callback has to be asked repeatedly while the script loops. It answers true once
            // 300 ms have passed, and the run must then end with Abort.
            ScriptRun::Run(Path("loop.js"), Path("in"), Path("out"), {}, [&] { return timer.elapsed() > 300; });
        } catch (const ZenError &e) {
            thrown = e.code() == ZenCode::Abort;
        }
        QVERIFY(thrown);
        // Guards against a cancel that takes effect late. The bound is generous, so that a slow
        // machine does not fail the test.
        QVERIFY(timer.elapsed() < 10000);
    }
};

ZENTORA_TEST_GUILESS_MAIN(ScriptHostTest)
#include "script_host_test.moc"
