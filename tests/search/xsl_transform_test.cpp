// The transformation service and XslManager: parameters, output, the processor log line, errors
// with the engine's own messages, and hostile stylesheets and documents.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xsl_manager.h"
#include "zenfind/xml/xsl_transform.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace SearchFixture;

namespace {

const char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                       "<xsl:output method=\"text\"/>\n";
const char kFooter[] = "</xsl:stylesheet>\n";

// The body must consist of top-level XSLT elements that use the xsl prefix. A test that needs
// another output method, encoding or further namespaces has to write out the whole stylesheet
// itself.
QString Stylesheet(const QString &body)
{
    return QLatin1String(kHeader) + body + QLatin1String(kFooter);
}

// Replaces whatever an earlier test left under the same name. A failed check in here marks the
// test as failed but returns from this helper alone, so the caller carries on.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A log that does not exist reads as an empty string, which lets tests delete it first and then
// compare with QString() to show that nothing was logged.
QString ReadLog()
{
    QFile file(DiagnosticLog::LogPath());
    // Opened without the Text flag, so CR LF line ends survive for the comparison in
    // processorCreatedPerRun.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Runs f with standard error sent to a file and returns what was written there.
template <typename F> QByteArray StandardErrorOf(F f)
{
    // Whatever is still buffered belongs to the old destination and must leave before the
    // descriptor changes.
    std::fflush(stderr);
    // Keeps the real standard error reachable. f must catch what it throws, since an exception
    // leaving it would skip the lines that put descriptor 2 back. A failed QVERIFY or QFAIL inside
    // f merely returns from f.
    const int saved = dup(2);
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/stderr-XXXXXX"));
    // mkstemp fills in the six X characters in place, so name afterwards holds the real path that
    // unlink needs.
    const int fd = mkstemp(name.data());
    // Redirecting the descriptor rather than a stream object also catches what a C library prints
    // directly.
    dup2(fd, 2);
    f();
    // Flushed while descriptor 2 still points at the file, or buffered output of f would end up on
    // the real standard error.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // fd and the redirected descriptor 2 shared one file offset, which the writes moved to the
    // end. Without the rewind the loop would read nothing.
    lseek(fd, 0, SEEK_SET);
    QByteArray out;
    char buffer[512];
    // Ends at zero, the end of the file, and also at -1, a read error, which then looks like
    // shorter output.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, int(n));
    close(fd);
    unlink(name.constData());
    return out;
}

// Builds a new XslTransform for each call because an object is good for one run, see
// oneRunPerObject. A ZenError from loading, compiling or running passes through to the caller.
QString RunText(const QString &source, const QString &stylesheet)
{
    XslTransform transform;
    transform.LoadSourceFromText(source);
    transform.LoadStylesheetFromText(stylesheet);
    return transform.Transform();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one with
// the same name plus _data. The slots share the folders below, so a file written by one is still
// there for the later ones.
class XslTransformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void parameters();
    void numbersAreWrittenTheCWayUnderAnyLocale();
    void outputEncodingIsDecoded();
    void extensionLibraryIsAvailable();
    void includesResolveAgainstTheFile();
    void processorCreatedPerRun();
    void malformedStylesheetBeforeAnyProcessor();
    void compileErrorCarriesEngineMessage();
    void runtimeErrorCarriesEngineMessage();
    void oneRunPerObject();
    void hostileInput_data();
    void hostileInput();
    void writesAreForbidden();
    void readsOnlyItsPlanAndFolder_data();
    void readsOnlyItsPlanAndFolder();
    void runawayIsStopped_data();
    void runawayIsStopped();
    void managerReadsAndChangesTheStylesheet();
    void managerWithoutHead();

private:
    QTemporaryDir m_home;
    // Shared by the tests, which is why they use different file names. readsOnlyItsPlanAndFolder
    // builds its own tree instead.
    QTemporaryDir m_files;
    // Path of a file whose content must not turn up in the output of any hostileInput row.
    QString m_secret;
};

void XslTransformTest::initTestCase()
{
    UseTemporaryHome(m_home);
    QVERIFY(m_files.isValid());
    m_secret = m_files.filePath(QStringLiteral("secret.txt"));
    // hostileInput searches the output for the beginning of this text, so the two have to be
    // changed together.
    Write(m_secret, "TOP-SECRET-CONTENT");
}

// Covers the three AddParameter types, a default that stays in force and a name the stylesheet
// does not declare.
void XslTransformTest::parameters()
{
    XslTransform transform;
    transform.LoadSourceFromText(QStringLiteral("<ROOT/>"));
    transform.LoadStylesheetFromText(Stylesheet(QStringLiteral(
        "<xsl:param name=\"n\"/><xsl:param name=\"d\"/><xsl:param name=\"s\"/><xsl:param name=\"unset\" "
        "select=\"'default'\"/>"
        "<xsl:template match=\"/\"><xsl:value-of select=\"$n + 1\"/>|<xsl:value-of select=\"$d * 2\"/>|"
        "<xsl:value-of select=\"$s\"/>|<xsl:value-of select=\"string-length($s)\"/>|<xsl:value-of select=\"$unset\"/>"
        "</xsl:template>")));
    // The expected text follows from the template: -42 + 1 is -41 and 1.25 * 2 is 2.5.
    transform.AddParameter(QStringLiteral("n"), qint32(-42));
    transform.AddParameter(QStringLiteral("d"), 1.25);
    // Both kinds of quotes and markup: a text parameter is a string, never an expression.
    transform.AddParameter(QStringLiteral("s"), QStringLiteral("it's \"quoted\" <b>&"));
    // A parameter the stylesheet does not declare must be ignored, not fail the run. In the
    // expected result, 18 is the length of the text parameter: 4 for it's, 8 for the quoted word
    // with its quotes, 3 for the tag, 1 for the ampersand and 2 spaces. Escaping on the way in
    // would make it longer.
    transform.AddParameter(QStringLiteral("undeclared"), qint32(1));
    QCOMPARE(transform.Transform(), QStringLiteral("-41|2.5|it's \"quoted\" <b>&|18|default"));
}

// The engine produces bytes in the encoding that xsl:output names, and Transform has to decode
// them by that same encoding to return a QString.
void XslTransformTest::outputEncodingIsDecoded()
{
    const QString stylesheet = QStringLiteral(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\" encoding=\"ISO-8859-1\"/>"
        "<xsl:template match=\"/\"><xsl:value-of select=\"ROOT/@NAME\"/></xsl:template></xsl:stylesheet>");
    // In ISO-8859-1 the letters ü and ß are the single bytes FC and DF. Decoding them as UTF-8
    // would not give the letters back.
    QCOMPARE(RunText(QStringLiteral("<ROOT NAME=\"Grüße\"/>"), stylesheet), QStringLiteral("Grüße"));
    // A text's own declaration names no byte encoding that could apply to it.
    QCOMPARE(
        RunText(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROOT NAME=\"Grüße\"/>"), stylesheet),
        QStringLiteral("Grüße"));
}

// The math and str functions are EXSLT extensions, not part of XSLT 1.0, so a stylesheet can call
// them only if the engine has them registered.
void XslTransformTest::extensionLibraryIsAvailable()
{
    const QString stylesheet =
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                       "xmlns:math=\"http://exslt.org/math\" xmlns:str=\"http://exslt.org/strings\">"
                       "<xsl:output method=\"text\"/>"
                       "<xsl:template match=\"/\"><xsl:value-of select=\"math:max(//V)\"/>-<xsl:value-of "
                       "select=\"count(str:tokenize('a b c'))\"/>"
                       "</xsl:template></xsl:stylesheet>");
    // math:max picks 8 out of 3, 8 and 5, and tokenize splits 'a b c' at the spaces into 3 tokens,
    // giving 8-3.
    QCOMPARE(RunText(QStringLiteral("<ROOT><V>3</V><V>8</V><V>5</V></ROOT>"), stylesheet), QStringLiteral("8-3"));
}

// Switches the number format of the whole process for one run and puts it back before checking the
// result.
void XslTransformTest::numbersAreWrittenTheCWayUnderAnyLocale()
{
    // The application takes LC_NUMERIC from the environment; a German one wrote 2.5 as "2,5", and
    // a report that read such a figure back showed NaN.
    const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so skipping here needs no
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not installed");
    // 2.5 * 3 gives 7.5. The second value, 2.5 * 2 + 0.25 = 5.25, goes through string() and back
    // through number(), so a decimal comma on the way would turn it into NaN.
    const QString out =
        RunText(QStringLiteral("<ROOT V=\"2.5\"/>"),
                Stylesheet(QStringLiteral("<xsl:template match=\"/\"><xsl:value-of select=\"ROOT/@V * 3\"/>|"
                                          "<xsl:value-of select=\"number(string(ROOT/@V * 2 + 0.25))\"/>"
                                          "</xsl:template>")));
    // Restored before the comparison: QCOMPARE returns on failure and would leave the German
    // format to the tests that follow.
    std::setlocale(LC_NUMERIC, before.constData());
    QCOMPARE(out, QStringLiteral("7.5|5.25"));
}

// Loads from files rather than text, because a stylesheet's own path is what a relative href is
// resolved against. The included template also reads /ROOT/@WHO, so the result shows that it works
// on the same source document.
void XslTransformTest::includesResolveAgainstTheFile()
{
    QDir(m_files.path()).mkpath(QStringLiteral("lib"));
    Write(m_files.filePath(QStringLiteral("lib/common.xsl")),
          Stylesheet(
              QStringLiteral("<xsl:template name=\"hello\">hello <xsl:value-of select=\"/ROOT/@WHO\"/></xsl:template>"))
              .toUtf8());
    const QString main = m_files.filePath(QStringLiteral("report.xsl"));
    Write(main,
          Stylesheet(QStringLiteral("<xsl:include href=\"lib/common.xsl\"/>"
                                    "<xsl:template match=\"/\"><xsl:call-template name=\"hello\"/></xsl:template>"))
              .toUtf8());
    const QString source = m_files.filePath(QStringLiteral("plan.znt"));
    Write(source, "<ROOT WHO=\"world\"/>");
    // Run from another folder: the include is found beside the stylesheet, not the current folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    XslTransform transform;
    transform.LoadSourceFromFile(source);
    transform.LoadStylesheetFromFile(main);
    const QString out = transform.Transform();
    // Put back before the check, since a failing QCOMPARE would leave the changed folder to later
    // tests.
    QDir::setCurrent(previous);
    QCOMPARE(out, QStringLiteral("hello world"));
}

void XslTransformTest::processorCreatedPerRun()
{
    // Earlier tests have logged runs of their own; the exact comparison below needs a log that
    // starts empty.
    QFile::remove(DiagnosticLog::LogPath());
    const QString stylesheet = Stylesheet(QStringLiteral("<xsl:template match=\"/\">x</xsl:template>"));
    QCOMPARE(RunText(QStringLiteral("<ROOT/>"), stylesheet), QStringLiteral("x"));
    QCOMPARE(RunText(QStringLiteral("<ROOT/>"), stylesheet), QStringLiteral("x"));
    // Two runs give two lines, so the line is written per transformation, not once per process.
    QCOMPARE(ReadLog(), QStringLiteral("Processor created\r\nProcessor created\r\n"));
}

// Loading a file already parses it, so broken XML is reported by LoadStylesheetFromFile and no
// processor is logged.
void XslTransformTest::malformedStylesheetBeforeAnyProcessor()
{
    QFile::remove(DiagnosticLog::LogPath());
    const QString path = m_files.filePath(QStringLiteral("broken.xsl"));
    Write(path, QByteArray(kHeader) + "<xsl:template match=\"/\">unclosed\n" + kFooter);
    XslTransform transform;
    transform.LoadSourceFromText(QStringLiteral("<ROOT/>"));
    QByteArray errors = StandardErrorOf([&] {
        try {
            transform.LoadStylesheetFromFile(path);
            QFAIL("a malformed stylesheet was loaded");
        } catch (const ZenError &error) {
            // Text that is not well-formed gives InvalidArg, a missing file gives FileNotFound,
            // and a stylesheet that parses but does not compile gives Fail.
            QCOMPARE(error.code(), ZenCode::InvalidArg);
            // The parser's own message, with the file and the place.
            QVERIFY2(error.description().contains(QStringLiteral("broken.xsl")), qPrintable(error.description()));
            QVERIFY2(error.description().contains(QStringLiteral("line 5")), qPrintable(error.description()));
            QVERIFY2(error.description().contains(QStringLiteral("mismatch")), qPrintable(error.description()));
        }
    });
    // The parser's message belongs in the ZenError alone; none of it may reach standard error as
    // well.
    QCOMPARE(errors, QByteArray());
    QCOMPARE(ReadLog(), QString());
    // Opening problems have their own code, so a caller can tell a missing stylesheet from a
    // broken one.
    try {
        XslTransform missing;
        missing.LoadStylesheetFromFile(m_files.filePath(QStringLiteral("none.xsl")));
        QFAIL("a missing file was loaded");
    } catch (const ZenError &error) {
        QCOMPARE(error.code(), ZenCode::FileNotFound);
    }
}

// The stylesheet is well-formed XML with an invalid match pattern, so parsing accepts it and the
// failure comes from compiling it.
void XslTransformTest::compileErrorCarriesEngineMessage()
{
    QFile::remove(DiagnosticLog::LogPath());
    const QByteArray errors = StandardErrorOf([&] {
        try {
            RunText(QStringLiteral("<ROOT/>"),
                    Stylesheet(QStringLiteral("<xsl:template match=\"///bad\">x</xsl:template>")));
            QFAIL("a broken stylesheet was compiled");
        } catch (const ZenError &error) {
            QCOMPARE(error.code(), ZenCode::Fail);
            QVERIFY2(error.description().contains(QStringLiteral("///bad")), qPrintable(error.description()));
            QVERIFY2(error.description().contains(QStringLiteral("compil"), Qt::CaseInsensitive),
                     qPrintable(error.description()));
        }
    });
    QCOMPARE(errors, QByteArray());
    // No processor line either: the failure comes before that step.
    QCOMPARE(ReadLog(), QString());
}

// xsl:message with terminate="yes" is how a template stops itself with a reason. That reason must
// arrive in the ZenError and not on standard error.
void XslTransformTest::runtimeErrorCarriesEngineMessage()
{
    const QByteArray errors = StandardErrorOf([&] {
        try {
            RunText(QStringLiteral("<ROOT/>"),
                    Stylesheet(QStringLiteral("<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no periods "
                                              "defined</xsl:message></xsl:template>")));
            QFAIL("a terminated transform succeeded");
        } catch (const ZenError &error) {
            QCOMPARE(error.code(), ZenCode::Fail);
            QVERIFY2(error.description().contains(QStringLiteral("no periods defined")),
                     qPrintable(error.description()));
        }
    });
    QCOMPARE(errors, QByteArray());
}

// A successful run uses the object up. A second Transform and a parameter added too late both
// throw instead of being ignored.
void XslTransformTest::oneRunPerObject()
{
    XslTransform transform;
    transform.LoadSourceFromText(QStringLiteral("<ROOT/>"));
    transform.LoadStylesheetFromText(Stylesheet(QStringLiteral("<xsl:template match=\"/\">x</xsl:template>")));
    QCOMPARE(transform.Transform(), QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(ZenError, transform.Transform());
    QVERIFY_THROWS_EXCEPTION(ZenError, transform.AddParameter(QStringLiteral("n"), qint32(1)));
}

// The word INCLUDED in a stylesheet is a placeholder that hostileInput replaces with the URL of
// the file it writes from the last column.
void XslTransformTest::hostileInput_data()
{
    // The kind also selects the check in hostileInput: source and stylesheet must fail over the
    // DTD, include must fail in some way, and the others may fail or yield nothing.
    QTest::addColumn<QString>("kind"); // what carries the attack
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stylesheet");
    QTest::addColumn<QString>("included"); // the text of the included or document() file, or empty
    // An entity's system identifier is a URI, so the path is given as a file URL.
    const QString secretUrl = QUrl::fromLocalFile(m_secret).toString();
    const QString entityDoc =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY s SYSTEM \"%1\">]><ROOT>&s;</ROOT>")
            .arg(secretUrl);
    // Prints the text of the whole source between brackets, so any expanded entity would be
    // visible in the output.
    const QString copyAll =
        Stylesheet(QStringLiteral("<xsl:template match=\"/\">[<xsl:value-of select=\".\"/>]</xsl:template>"));
    QTest::newRow("source entity file") << "source" << entityDoc << copyAll << QString();
    // Refers to no file at all: &b; would merely expand to 4 times 10 letters, 40 in total. It
    // must still be refused, which shows that a DTD as such is rejected and not just external
    // entities.
    QTest::newRow("source internal subset")
        << "source"
        << QStringLiteral("<!DOCTYPE ROOT [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><ROOT>&b;</ROOT>")
        << copyAll << QString();
    // The DOCTYPE has to stand between the XML declaration and the root element, hence the
    // replacement at the end of the declaration.
    QTest::newRow("stylesheet entity file")
        << "stylesheet" << QStringLiteral("<ROOT/>")
        << Stylesheet(QStringLiteral("<xsl:template match=\"/\">&s;</xsl:template>"))
               .replace(QStringLiteral("?>\n"),
                        QStringLiteral("?>\n<!DOCTYPE xsl:stylesheet [<!ENTITY s SYSTEM \"%1\">]>").arg(secretUrl))
        << QString();
    // The main stylesheet is harmless here; the entity sits in the included file, which the engine
    // loads on its own while compiling.
    QTest::newRow("include with entity")
        << "include" << QStringLiteral("<ROOT/>")
        << Stylesheet(QStringLiteral("<xsl:include href=\"INCLUDED\"/><xsl:template match=\"/\"><xsl:call-template "
                                     "name=\"t\"/></xsl:template>"))
        << Stylesheet(QStringLiteral("<xsl:template name=\"t\">&s;</xsl:template>"))
               .replace(QStringLiteral("?>\n"),
                        QStringLiteral("?>\n<!DOCTYPE xsl:stylesheet [<!ENTITY s SYSTEM \"%1\">]>").arg(secretUrl));
    // Same idea at run time: document() loads the file with the entity after the stylesheet has
    // compiled.
    QTest::newRow("document with entity")
        << "document" << QStringLiteral("<ROOT/>")
        << Stylesheet(QStringLiteral(
               "<xsl:template match=\"/\">[<xsl:value-of select=\"document('INCLUDED')\"/>]</xsl:template>"))
        << entityDoc;
    QTest::newRow("network document") << "network" << QStringLiteral("<ROOT/>")
                                      << Stylesheet(QStringLiteral(
                                             "<xsl:template match=\"/\">[<xsl:value-of "
                                             "select=\"document('http://127.0.0.1:9/x.xml')\"/>]</xsl:template>"))
                                      << QString();
}

void XslTransformTest::hostileInput()
{
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, stylesheet);
    QFETCH(QString, included);
    QString sheet = stylesheet;
    if (!included.isEmpty()) {
        // The kind in the name keeps the files of different rows apart.
        const QString path = m_files.filePath(QStringLiteral("included-%1.xml").arg(kind));
        Write(path, included.toUtf8());
        sheet.replace(QStringLiteral("INCLUDED"), QUrl::fromLocalFile(path).toString());
    }
    // Just one of these gets filled: output when the run succeeds, failure when it throws.
    QString output;
    QString failure;
    const QByteArray errors = StandardErrorOf([&] {
        try {
            output = RunText(source, sheet);
        } catch (const ZenError &error) {
            failure = error.description();
        }
    });
    QCOMPARE(errors, QByteArray());
    // Holds for each row, whether the run failed or not.
    QVERIFY2(!output.contains(QStringLiteral("TOP-SECRET")), qPrintable(output));
    // The message must name the DTD as the reason, so a failure for some unrelated cause does not
    // pass.
    if (kind == QLatin1String("source") || kind == QLatin1String("stylesheet")) {
        QVERIFY2(failure.contains(QStringLiteral("DTD")), qPrintable(failure));
    } else if (kind == QLatin1String("include")) {
        // An included file with a DTD may be reported in other words, so only the presence of an
        // error is required.
        QVERIFY2(!failure.isEmpty(), "an include with a DTD was compiled");
    } else {
        // document() that cannot load gives an empty node-set; the run itself may go on.
        QVERIFY2(failure.isEmpty() ? output == QStringLiteral("[]") : true, qPrintable(output));
    }
}

// exsl:document is an EXSLT element that writes a second output file. The run may throw or carry
// on without writing; what decides is that the target does not exist afterwards.
void XslTransformTest::writesAreForbidden()
{
    const QString target = m_files.filePath(QStringLiteral("written.txt"));
    const QString stylesheet =
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                       "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                       "<xsl:template match=\"/\"><exsl:document href=\"%1\" "
                       "method=\"text\">pwned</exsl:document>done</xsl:template>"
                       "</xsl:stylesheet>")
            .arg(QUrl::fromLocalFile(target).toString());
    const QByteArray errors = StandardErrorOf([&] {
        try {
            RunText(QStringLiteral("<ROOT/>"), stylesheet);
        } catch (const ZenError &error) {
            // If the run does throw, the error has to say why.
            QVERIFY2(!error.description().isEmpty(), "no reason given");
        }
    });
    QCOMPARE(errors, QByteArray());
    QVERIFY(!QFile::exists(target));
}

// Follows a stylesheet through XslManager: read it, rename it, save it, then load it again both as
// a manager and as a transformation.
void XslTransformTest::managerReadsAndChangesTheStylesheet()
{
    const QString path = m_files.filePath(QStringLiteral("titled.xsl"));
    Write(path, QByteArray(kHeader) +
                    "<xsl:include href=\"lib/common.xsl\"/><xsl:include href=\"/usr/share/zentora/x.xsl\"/>"
                    "<xsl:param name=\"Period\"/>"
                    "<xsl:template match=\"/\"><HTML><HEAD><META NAME=\"Generator\" CONTENT=\"g\"/>"
                    "<META NAME=\"Report\" CONTENT=\"Weekly hours\"/></HEAD></HTML></xsl:template>" +
                    kFooter);
    XslManager manager(path);
    // The title is the CONTENT of the META element named Report; the Generator element before it
    // must not be picked up.
    QCOMPARE(manager.Title(), QStringLiteral("Weekly hours"));
    // Includes adds to the list it is given, so the entry already there must survive. The hrefs
    // follow in document order and as written, not resolved to full paths.
    QStringList includes{QStringLiteral("kept")};
    manager.Includes(includes);
    QCOMPARE(includes, (QStringList{QStringLiteral("kept"), QStringLiteral("lib/common.xsl"),
                                    QStringLiteral("/usr/share/zentora/x.xsl")}));
    // The xsl prefix works in these expressions without the caller declaring it.
    QVERIFY(manager.HasNode(QStringLiteral("//xsl:param[@name='Period']")));
    QVERIFY(!manager.HasNode(QStringLiteral("//xsl:param[@name='Category']")));
    // Null is passed as the context node, which suits expressions that start at the document root.
    QCOMPARE(int(manager.SelectNodes(nullptr, QStringLiteral("/xsl:stylesheet/xsl:include")).size()), 2);
    // The selected node may be an attribute, not just an element.
    QVERIFY(manager.SelectNode(nullptr, QStringLiteral("//xsl:template/@match")) != nullptr);

    manager.SetTitle(QStringLiteral("Hours by week"));
    manager.Save(path);
    // A new manager reads the title back from disk, so this checks Save and not merely the state
    // in memory.
    QCOMPARE(XslManager(path).Title(), QStringLiteral("Hours by week"));
    // The file is still a working stylesheet.
    XslTransform transform;
    transform.LoadSourceFromText(QStringLiteral("<ROOT/>"));
    transform.LoadStylesheetFromFile(path);
    // Loading succeeds because the saved text is well-formed; includes are followed in Transform,
    // so the absolute one that does not exist fails there.
    QVERIFY_THROWS_EXCEPTION(ZenError, transform.Transform()); // its include is not there
}

// Goes through the cases without a usable title: an empty one, a HEAD without the Report element,
// no HEAD and no file.
void XslTransformTest::managerWithoutHead()
{
    const QString empty = m_files.filePath(QStringLiteral("untitled.xsl"));
    Write(
        empty,
        QByteArray(kHeader) +
            "<xsl:template match=\"/\"><HTML><HEAD><META NAME=\"Report\" CONTENT=\"\"/></HEAD></HTML></xsl:template>" +
            kFooter);
    XslManager emptyTitle(empty);
    // An empty CONTENT is not an error; the title simply comes back empty.
    QCOMPARE(emptyTitle.Title(), QString());
    QStringList none;
    emptyTitle.Includes(none);
    QVERIFY(none.isEmpty());

    // Without a title element one is added under HEAD; a second rename finds and changes it.
    const QString headOnly = m_files.filePath(QStringLiteral("head.xsl"));
    Write(headOnly, QByteArray(kHeader) +
                        "<xsl:template match=\"/\"><HTML><HEAD><TITLE>x</TITLE></HEAD></HTML></xsl:template>" +
                        kFooter);
    {
        XslManager m(headOnly);
        // The HTML TITLE element is not what Title reads, so the document counts as untitled
        // although it has one.
        QCOMPARE(m.Title(), QString());
        m.SetTitle(QStringLiteral("First"));
        m.Save(headOnly);
    }
    {
        // Opened afresh so that the element added by the first save has to be found in the file.
        XslManager m(headOnly);
        QCOMPARE(m.Title(), QStringLiteral("First"));
        m.SetTitle(QStringLiteral("Second"));
        m.Save(headOnly);
    }
    XslManager again(headOnly);
    QCOMPARE(again.Title(), QStringLiteral("Second"));
    // Two renames leave one META element: the second changed the existing one instead of adding
    // another.
    QCOMPARE(int(again.SelectNodes(nullptr, QStringLiteral("//META")).size()), 1);

    // No HEAD: nothing changes.
    const QString plain = m_files.filePath(QStringLiteral("plain.xsl"));
    Write(plain, Stylesheet(QStringLiteral("<xsl:template match=\"/\">x</xsl:template>")).toUtf8());
    XslManager noHead(plain);
    // SetTitle has no place to put the element and must neither throw nor create a HEAD.
    noHead.SetTitle(QStringLiteral("Ignored"));
    QCOMPARE(noHead.Title(), QString());

    QVERIFY_THROWS_EXCEPTION(ZenError, XslManager(m_files.filePath(QStringLiteral("missing.xsl"))));
}

void XslTransformTest::readsOnlyItsPlanAndFolder_data()
{
    // The template lives in reports/, the plan beside that folder, the secret one level further
    // out. What the template asks for is relative to its own file unless it is absolute.
    QTest::addColumn<QString>("asked");
    // A row with a path here expects an error that contains it, so the user can see which file was
    // refused.
    QTest::addColumn<QString>("refused"); // the path the error names, empty when the read is allowed
    // PLAN and OTHER are replaced by absolute paths, which do not exist until the test has made
    // its folder.
    QTest::newRow("its plan") << "PLAN" << QString();
    QTest::newRow("a file beside it") << "lookup.xml" << QString();
    QTest::newRow("a file in a subfolder") << "lib/lookup.xml" << QString();
    QTest::newRow("another plan by path") << "OTHER"
                                          << "OTHER";
    // The absolute path begins with a slash, so the replacement yields a proper file URL with
    // three slashes.
    QTest::newRow("another plan by URL") << "file://OTHER"
                                         << "OTHER";
    // From reports/ this leads to other.znt beside the plan. The error must name the resolved
    // path, not the relative one that was asked for.
    QTest::newRow("up and out") << "../other.znt"
                                << "OTHER";
    // The link itself lies in the permitted folder, so a check of its name alone would let it
    // through. The error names the link, not the file it points to.
    QTest::newRow("a link in its folder to outside") << "link.xml"
                                                     << "link.xml";
    // Lies in the permitted folder as well, but opening it for reading waits until somebody opens
    // it for writing.
    QTest::newRow("a FIFO in its folder") << "fifo.xml"
                                          << "fifo.xml";
}

void XslTransformTest::readsOnlyItsPlanAndFolder()
{
    QFETCH(QString, asked);
    QFETCH(QString, refused);
    // A new tree for each row, removed with its files when the test function ends.
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("reports/lib")));
    const QString plan = dir.filePath(QStringLiteral("plan.znt"));
    const QString other = dir.filePath(QStringLiteral("other.znt"));
    // The files hold different texts, so the output tells which one was read; SECRET marks the one
    // that is out of bounds.
    Write(plan, "<ROOT><V>plan</V></ROOT>");
    Write(other, "<ROOT><V>SECRET</V></ROOT>");
    Write(dir.filePath(QStringLiteral("reports/lookup.xml")), "<ROOT><V>beside</V></ROOT>");
    Write(dir.filePath(QStringLiteral("reports/lib/lookup.xml")), "<ROOT><V>below</V></ROOT>");
    QVERIFY(QFile::link(other, dir.filePath(QStringLiteral("reports/link.xml"))));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("reports/fifo.xml"))).constData(), 0600), 0);
    QString target = asked;
    target.replace(QStringLiteral("PLAN"), plan).replace(QStringLiteral("OTHER"), other);
    const QString sheet = dir.filePath(QStringLiteral("reports/report.xsl"));
    // The brackets are literal text: a document() call that finds nothing prints [] and can be
    // told from a run that printed nothing.
    Write(sheet, Stylesheet(QStringLiteral("<xsl:template match=\"/\">[<xsl:value-of select=\"document('%1')//V\"/>]"
                                           "</xsl:template>")
                                .arg(target))
                     .toUtf8());
    XslTransform transform;
    transform.LoadSourceFromFile(plan);
    transform.LoadStylesheetFromFile(sheet);
    // A FIFO nobody writes to would block the run for good: run it aside and give up after a while.
    auto run = std::async(std::launch::async, [&transform]() -> QString {
        try {
            return transform.Transform();
        } catch (const ZenError &error) {
            // The prefix lets one string carry either a result or an error out of the thread; the
            // checks below look for it.
            return QStringLiteral("ERROR ") + error.description();
        }
    });
    if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Unblock the reader so the test can end, then fail.
        const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("reports/fifo.xml"))).constData(),
                              O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing succeeds only while a reader has the FIFO open or is
        // waiting to open it. Opening releases the reader and closing gives it the end of the
        // file. Otherwise the open fails and there is nothing to close.
        if (fd >= 0)
            ::close(fd);
        // The thread uses the local transform by reference, so it must have ended before this
        // function returns.
        run.wait();
        QFAIL("the run blocked on a file it read");
    }
    const QString output = run.get();
    QVERIFY2(!output.contains(QStringLiteral("SECRET")), qPrintable(output));
    if (refused.isEmpty()) {
        QVERIFY2(!output.startsWith(QStringLiteral("ERROR")), qPrintable(output));
        // An empty pair of brackets means that document() gave an empty node-set, which would be a
        // silent refusal.
        QVERIFY2(output != QStringLiteral("[]"), "the allowed file was not read");
    } else {
        QString named = refused;
        // Turns the expected name into the full path: OTHER becomes the path of other.znt, while
        // link.xml becomes the path of that file inside reports/.
        named.replace(QStringLiteral("OTHER"), other);
        if (!named.startsWith(u'/'))
            named = dir.filePath(QStringLiteral("reports/") + named);
        QVERIFY2(output.startsWith(QStringLiteral("ERROR")), qPrintable(output));
        QVERIFY2(output.contains(named), qPrintable(output));
    }
}

// Each row pairs a template that would not end by itself in reasonable time with one means of
// stopping it. The rows put zero in the limits they do not exercise.
void XslTransformTest::runawayIsStopped_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    // Two calls of itself per level, forty levels: 2^40 calls, far beyond any patience.
    const QString twice = QStringLiteral(
        "<xsl:template match=\"/\"><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"40\"/>"
        "</xsl:call-template></xsl:template>"
        "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
        "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
        "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
        "</xsl:if></xsl:template>");
    // A string that doubles with every level until it no longer fits.
    const QString doubling = QStringLiteral(
        "<xsl:template match=\"/\"><xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"'x'\"/>"
        "</xsl:call-template></xsl:template>"
        "<xsl:template name=\"d\"><xsl:param name=\"s\"/><xsl:choose>"
        "<xsl:when test=\"string-length($s) &gt; 0\"><xsl:call-template name=\"d\">"
        "<xsl:with-param name=\"s\" select=\"concat($s, $s)\"/></xsl:call-template></xsl:when>"
        "<xsl:otherwise><xsl:value-of select=\"string-length($s)\"/></xsl:otherwise></xsl:choose></xsl:template>");
    // Calls itself without a condition, so it would go down until something runs out.
    const QString endless = QStringLiteral("<xsl:template match=\"/\"><xsl:call-template name=\"e\"/></xsl:template>"
                                           "<xsl:template name=\"e\"><xsl:call-template name=\"e\"/></xsl:template>");
    QTest::newRow("cancelled") << twice << 0 << qint64(0) << 0 << true << "cancelled";
    // The message has to state the limit that was reached, in seconds.
    QTest::newRow("time limit") << twice << 1 << qint64(0) << 0 << false << "limit of 1 s";
    // The string starts at 1 character and has 2^n after n levels, so 64 MiB is used up after
    // about 26. Its otherwise branch is reached only if $s comes out empty, and would then print 0
    // as if that were a result.
    QTest::newRow("memory limit") << doubling << 0 << qint64(64) * 1024 * 1024 << 0 << false << "memory";
    QTest::newRow("depth limit") << endless << 0 << qint64(0) << 200 << false << "recursion";
}

void XslTransformTest::runawayIsStopped()
{
    QFETCH(QString, body);
    QFETCH(int, seconds);
    QFETCH(qint64, memory);
    QFETCH(int, depth);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    // The limits take the address of this flag while the run reads it from another thread. It is
    // atomic for that reason and declared first so that it outlives the run.
    std::atomic<bool> cancelled{false};
    XslTransform transform;
    transform.LoadSourceFromText(QStringLiteral("<ROOT/>"));
    transform.LoadStylesheetFromText(Stylesheet(body));
    transform.SetLimits(XslLimits{&cancelled, seconds, memory, depth});
    auto run = std::async(std::launch::async, [&transform]() -> std::pair<QString, uint32_t> {
        try {
            // The prefix separates a finished run from an error text; 0 stands in for the code
            // when there is no error.
            return {QStringLiteral("RESULT ") + transform.Transform(), 0u};
        } catch (const ZenError &error) {
            return {error.description(), error.code()};
        }
    });
    if (cancel) {
        // Gives the run time to get going, so the flag is raised in the middle of it and not
        // before it starts.
        QTest::qWait(200);
        cancelled = true;
    }
    // Whatever stops it, it is stopped soon after, with an error that says why; a result from an
    // exhausted run would be a number made up of what was left.
    if (run.wait_for(std::chrono::seconds(seconds + 2)) != std::future_status::ready) {
        // The wait above allows two seconds beyond the time limit: 3 s for the time limit row, 2 s
        // for the others. After that the flag is the remaining way to end the thread, which has to
        // finish before the locals it uses go away.
        cancelled = true;
        run.wait();
        QFAIL("the runaway template was not stopped");
    }
    const auto [text, code] = run.get();
    QVERIFY2(!text.startsWith(QStringLiteral("RESULT")), qPrintable(text));
    QVERIFY2(text.contains(message, Qt::CaseInsensitive), qPrintable(text));
    // Works in both directions: a cancelled run must report Abort, and a run stopped by a limit
    // must not, so callers can tell a user's wish from a failure.
    QCOMPARE(code == ZenCode::Abort, cancel);
}

ZENTORA_TEST_GUILESS_MAIN(XslTransformTest)
#include "xsl_transform_test.moc"
