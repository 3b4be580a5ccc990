/*
 * Exercises path splitting and joining, the standard folders, file reading and writing, and the
 * starting of programs, against real files in temporary folders. The path tests compare plain
 * strings, while the others write bytes with WriteBytes(), call the function and read the bytes
 * back independently of File. Files in the work folder stay there from test to test, so tests use
 * names of their own or overwrite what they reuse. The current folder and the default handler are
 * shared by the process and are put back after a change.
 */
#include "foundation/file.h"
#include "foundation/file_paths.h"
#include "foundation/programs.h"
#include "zenfind/support/zen_error.h"

#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Slots ending in _data supply the rows for the slot of the same name. Failures show up in two
// ways here: the free functions return false, while the File class throws ZenError.
class FilesTest : public QObject
{
    Q_OBJECT

private:
    // The home folder stands in for the user's own, so that the standard folders land inside it;
    // the work folder below holds the files that tests create.
    QTemporaryDir m_home;
    QTemporaryDir m_work;

    // Only builds the path; nothing is created, so a test can also use it to name a file that must
    // be missing.
    QString Work(const QString &name) const { return m_work.filePath(name); }

    // Replaces the whole content. The file is closed on return, so the code under test sees all
    // the bytes. A failed check in here marks the test as failed but returns only from this
    // helper, and the calling test goes on.
    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(m_work.isValid());
        TestHome::UseAsHome(m_home);
    }

    // Runs after each test, even one that stopped at a failed check, so the script set by
    // openWithDefaultHandler() cannot stay in force. An empty name restores xdg-open.
    void cleanup() { SetDefaultHandlerProgram(QString()); }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        // Only the last dot separates the extension, so a recovery copy keeps "plan.znt" as its
        // title.
        QTest::newRow("recovery copy") << "/x/plan.znt.auto"
                                       << "/x/"
                                       << "plan.znt"
                                       << "auto";
        QTest::newRow("plain") << "/home/u/plan.znt"
                               << "/home/u/"
                               << "plan"
                               << "znt";
        // Without a slash the folder is empty, not "./".
        QTest::newRow("no folder") << "plan.znt"
                                   << ""
                                   << "plan"
                                   << "znt";
        QTest::newRow("no extension") << "/a/b/README"
                                      << "/a/b/"
                                      << "README"
                                      << "";
        // The dot is looked for behind the last slash only; otherwise the extension here would be
        // "d/file".
        QTest::newRow("dot in folder only") << "/a.d/file"
                                            << "/a.d/"
                                            << "file"
                                            << "";
        QTest::newRow("folder only") << "/a/b/"
                                     << "/a/b/"
                                     << ""
                                     << "";
        // A leading dot counts like any other dot, so a hidden file has an empty title and its
        // name is the extension.
        QTest::newRow("hidden file") << "/a/.profile"
                                     << "/a/"
                                     << ""
                                     << "profile";
    }

    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, title);
        QFETCH(QString, extension);
        // The folder keeps its closing slash and the extension comes without its dot. Folder,
        // title, a dot and the extension therefore add up to the path again whenever there is an
        // extension.
        QCOMPARE(FolderOf(path), folder);
        QCOMPARE(FileTitleOf(path), title);
        QCOMPARE(ExtensionOf(path), extension);
    }

    void combine_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder with separator, name with one") << "/a/"
                                                              << "/b.xml"
                                                              << "/a/b.xml";
        QTest::newRow("neither") << "/a"
                                 << "b.xml"
                                 << "/a/b.xml";
        // One slash is taken off "//b.xml", leaving "/b.xml", which is joined to "/a/" as
        // "/a//b.xml". Further slashes are not tidied up.
        QTest::newRow("only one leading separator dropped") << "/a/"
                                                            << "//b.xml"
                                                            << "/a//b.xml";
        QTest::newRow("sub path") << "/a"
                                  << "Reports/German/x.xsl"
                                  << "/a/Reports/German/x.xsl";
        // No separator is added after an empty folder, because "/b.xml" would point to the root
        // folder.
        QTest::newRow("empty folder leaves the name") << ""
                                                      << "b.xml"
                                                      << "b.xml";
    }

    void combine()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(CombinePath(folder, name), expected);
    }

    void numberedName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // Number 0 adds nothing, so counting up from 0 tries the plain name first.
        QTest::newRow("zero keeps the name") << "/t/Report.xsl" << 0 << "/t/Report.xsl";
        QTest::newRow("number before the extension") << "/t/Report.xsl" << 3 << "/t/Report3.xsl";
        // The number goes before the last extension: "plan.znt", then 12, then ".auto".
        QTest::newRow("last extension only") << "/t/plan.znt.auto" << 12 << "/t/plan.znt12.auto";
        QTest::newRow("no extension") << "/t/Notes" << 2 << "/t/Notes2";
    }

    void numberedName()
    {
        QFETCH(QString, path);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(NumberedName(path, n), expected);
    }

    void uniqueName()
    {
        const QString dir = Work(QStringLiteral("unique"));
        QVERIFY(CreateFolder(dir));
        // The extension is passed without its dot, and the first candidate carries no number.
        QCOMPARE(UniqueName(dir, QStringLiteral("plan"), QStringLiteral("znt")), dir + QStringLiteral("/plan.znt"));
        WriteBytes(dir + QStringLiteral("/plan.znt"), "x");
        WriteBytes(dir + QStringLiteral("/plan1.znt"), "x");
        // plan.znt and plan1.znt are taken, so 2 is the first free number. The call only picks a
        // name: CreateFolder() can still use it afterwards, which a file in that place would
        // prevent.
        QCOMPARE(UniqueName(dir, QStringLiteral("plan"), QStringLiteral("znt")), dir + QStringLiteral("/plan2.znt"));
        // A folder of that name is taken just as well.
        QVERIFY(CreateFolder(dir + QStringLiteral("/plan2.znt")));
        // The folder may be given with or without a closing slash; the result has just one either
        // way.
        QCOMPARE(UniqueName(dir + QLatin1Char('/'), QStringLiteral("plan"), QStringLiteral("znt")),
                 dir + QStringLiteral("/plan3.znt"));
    }

    void fullPath()
    {
        // The current folder belongs to the whole process, so it is remembered and put back for
        // the later tests.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
        // Asked for again instead of using m_work.path(): the system reports the folder with
        // symbolic links resolved, which can be spelled differently from the path that was set.
        const QString base = QDir::currentPath();
        // No folder "a" exists here; the dots are resolved in the text of the path, without
        // looking at the disk.
        QCOMPARE(FullPath(QStringLiteral("a/../b.znt")), base + QStringLiteral("/b.znt"));
        QCOMPARE(FullPath(QStringLiteral("/x/./y/../z")), QStringLiteral("/x/z"));
        // The closing slash stays, which QDir::cleanPath() alone would remove.
        QCOMPARE(FullPath(QStringLiteral("/x/y/")), QStringLiteral("/x/y/"));
        QVERIFY(IsFullPath(QStringLiteral("/x/z")));
        QVERIFY(!IsFullPath(QStringLiteral("z")));
        // Starting with a slash is not enough: a path that still contains ".." is not a full path.
        QVERIFY(!IsFullPath(QStringLiteral("/x/../z")));
        QVERIFY(!IsFullPath(QString()));
        QVERIFY(QDir::setCurrent(saved));
    }

    void exists()
    {
        QVERIFY(!PathExists(QString()));
        QVERIFY(PathExists(m_work.path()));
        QVERIFY(!PathExists(Work(QStringLiteral("nothing-here"))));
        // An empty name would otherwise stand for the program folder itself, which does exist.
        QVERIFY(!ProgramFolderFileExists(QString()));
        QVERIFY(ProgramFolder().endsWith(QLatin1Char('/')));
        // The running test program is the one file sure to be in its own folder.
        QVERIFY(ProgramFolderFileExists(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }

    void dataFolderOfTheBuildTreeIsTheProgramFolder()
    {
        // The build copies the shipped files beside the programs; an installed program finds them
        // in share/zentora of its prefix instead (checked by the install test).
        QCOMPARE(DataFolder(), ProgramFolder());
        QVERIFY(QFileInfo(DataFolderFile(QStringLiteral("help/index.htm"))).isFile());
    }

    void folders()
    {
        const QString documents = DocumentsFolder();
        QVERIFY(!documents.isEmpty());
        // Shows that the replaced home is really used and the tests do not reach into the user's
        // own documents.
        QVERIFY(documents.startsWith(m_home.path()));
        QVERIFY(QFileInfo(documents).isDir());

        const QString appData = AppDataFolder();
        QCOMPARE(appData, m_home.filePath(QStringLiteral("data/Zentora")));
        QVERIFY(QFileInfo(appData).isDir());

        QVERIFY(TempFolder().endsWith(QLatin1Char('/')));
        const QString temp = TempFile();
        QVERIFY(!temp.isEmpty());
        // A temporary file lies directly in the temp folder, with a name that starts with "zen"
        // and the extension "tmp".
        QCOMPARE(FolderOf(temp), TempFolder());
        QVERIFY(FileTitleOf(temp).startsWith(QStringLiteral("zen")));
        QCOMPARE(ExtensionOf(temp), QStringLiteral("tmp"));
        QCOMPARE(QFileInfo(temp).size(), 0);
        // Asked while the first file has not been removed, so the second name has to differ.
        QVERIFY(TempFile() != temp);
        QFile::remove(temp);
    }

    void createFolder()
    {
        const QString nested = Work(QStringLiteral("made/deeper"));
        // Missing parents are made too: neither "made" nor "deeper" exists yet. The second call
        // finds the folder in place, which counts as success.
        QVERIFY(CreateFolder(nested));
        QVERIFY(CreateFolder(nested));
        WriteBytes(Work(QStringLiteral("plainfile")), "x");
        // A plain file of that name is in the way, so success would be wrong even though the path
        // exists.
        QVERIFY(!CreateFolder(Work(QStringLiteral("plainfile"))));
    }

    void copyFile()
    {
        const QString from = Work(QStringLiteral("source.xsl"));
        const QString to = Work(QStringLiteral("target.xsl"));
        WriteBytes(from, "new content");
        // The last argument allows overwriting. It makes no difference while the target is
        // missing.
        QVERIFY(CopyFile(from, to, false));
        QCOMPARE(ReadFileBytes(to), QByteArray("new content"));

        WriteBytes(to, "old");
        // A refused copy must leave the target as it was, so the bytes are checked as well as the
        // result.
        QVERIFY(!CopyFile(from, to, false));
        QCOMPARE(ReadFileBytes(to), QByteArray("old"));
        QVERIFY(CopyFile(from, to, true));
        QCOMPARE(ReadFileBytes(to), QByteArray("new content"));

        // Overwriting is allowed here so that the missing source is the only reason to fail. No
        // empty target may be left behind.
        QVERIFY(!CopyFile(Work(QStringLiteral("missing")), Work(QStringLiteral("other")), true));
        QVERIFY(!PathExists(Work(QStringLiteral("other"))));
    }

    // The same file under two names must not be copied onto itself (that would empty it).
    void copyFileOntoItself()
    {
        const QString path = Work(QStringLiteral("self.znt"));
        WriteBytes(path, "keep me");
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
        // Relative and full spellings name one file, so comparing the two strings would not notice
        // it.
        QVERIFY(!CopyFile(QStringLiteral("self.znt"), path, true));
        QVERIFY(QDir::setCurrent(saved));
        QVERIFY(QFile::link(path, Work(QStringLiteral("link.znt"))));
        // Links are tried in both directions. With the link as target, opening it for writing
        // would cut the source to nothing before a byte was read.
        QVERIFY(!CopyFile(Work(QStringLiteral("link.znt")), path, true));
        QVERIFY(!CopyFile(path, Work(QStringLiteral("link.znt")), true));
        QCOMPARE(ReadFileBytes(path), QByteArray("keep me"));
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("<html>report</html>\r\n");
        QTest::newRow("non-latin") << QStringLiteral("Größe – Задача 計画 \U0001F600");
        QTest::newRow("empty") << QString();
    }

    // Written with FF FE and UTF-16LE; read back as the same text, known to be UTF-16.
    void textRoundTrip()
    {
        QFETCH(QString, text);
        const QString path = Work(QStringLiteral("roundtrip.htm"));
        File::WriteText(path, text);
        const QByteArray bytes = ReadFileBytes(path);
        QCOMPARE(bytes.left(2), QByteArray("\xFF\xFE", 2));
        // Two bytes for the mark and two for each UTF-16 unit. The emoji in the second row takes
        // two units, which size() already counts; empty text leaves just the mark.
        QCOMPARE(bytes.size(), 2 + text.size() * 2);
        // Empty text has no byte at index 3 to look at.
        if (!text.isEmpty())
            QCOMPARE(bytes.at(3), '\0'); // little-endian: high byte of the first (ASCII or not) unit
        // Starts as false, so the true checked below can only come from the call.
        bool utf16 = false;
        QCOMPARE(File::ReadAllText(path, &utf16), text);
        QVERIFY(utf16);
    }

    void rewriteLeavesNoTail()
    {
        const QString path = Work(QStringLiteral("rewrite.htm"));
        {
            // Opened for reading as well, since the text is read back through the same object
            // after writing.
            File file(path, File::ReadWrite, File::Disposition::CreateAlways);
            file.WriteText(QStringLiteral("a long first text"));
            // Each call replaces the whole text. The first leaves 2 + 17 * 2 = 36 bytes and the
            // second has to cut the file to 12, or the rest of the longer text would follow
            // "short".
            file.WriteText(QStringLiteral("short"));
            QCOMPARE(file.ReadAllText(), QStringLiteral("short"));
        }
        // Checked after the block has closed the file, so the size on disk is final.
        QCOMPARE(QFileInfo(path).size(), 2 + 5 * 2);
    }

    void readEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf16");
        // The length 6 is given because the bytes contain zeros, at which a plain C string would
        // end. The literal is split after \xFE because the letter "a" is a hex digit and would be
        // read as part of the escape.
        QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFE"
                                                     "a\0\xE4\0",
                                                     6)
                                       << QStringLiteral("aä") << true;
        QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF\0a\0\xE4", 6) << QStringLiteral("aä") << true;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                                                  "e")
                                    << QStringLiteral("Größe") << false;
        // Without a mark, bytes that form valid UTF-8 are read as UTF-8: C3 B6 is one character,
        // not two.
        QTest::newRow("8-bit UTF-8") << QByteArray("Gr\xC3\xB6\xC3\x9F"
                                                   "e")
                                     << QStringLiteral("Größe") << false;
        // F6 DF is not valid UTF-8, so the whole text is read as Latin-1, where the two bytes
        // stand for ö and ß.
        QTest::newRow("8-bit Latin-1") << QByteArray("Gr\xF6\xDF"
                                                     "e")
                                       << QStringLiteral("Größe") << false;
        QTest::newRow("empty") << QByteArray() << QString() << false;
        // A single FF is too short to be a mark and is read as a Latin-1 character.
        QTest::newRow("one byte") << QByteArray("\xFF") << QStringLiteral("ÿ") << false;
    }

    void readEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf16);
        const QString path = Work(QStringLiteral("encoded.txt"));
        WriteBytes(path, bytes);
        // Starts as the opposite of the expected value, so a call that leaves the flag alone fails
        // in every row.
        bool isUtf16 = !utf16;
        QCOMPARE(File::ReadAllText(path, &isUtf16), text);
        QCOMPARE(isUtf16, utf16);
    }

    void openFailures()
    {
        try {
            // The constructor throws when the file cannot be opened, so code behind it can count
            // on an open file. The error has to name the file.
            File file(Work(QStringLiteral("absent.xsl")), File::Read, File::Disposition::OpenExisting);
            QFAIL("opening a missing file succeeded");
        } catch (const ZenError &e) {
            QCOMPARE(e.code(), ZenCode::FileNotFound);
            QVERIFY(e.description().contains(QStringLiteral("absent.xsl")));
        }
        const QString path = Work(QStringLiteral("exists.xsl"));
        WriteBytes(path, "x");
        try {
            // CreateNew fails when the file exists, and the old content has to survive the
            // attempt.
            File file(path, File::Write, File::Disposition::CreateNew);
            QFAIL("creating over an existing file succeeded");
        } catch (const ZenError &e) {
            QCOMPARE(e.code(), uint32_t(0x80070050));
        }
        QCOMPARE(ReadFileBytes(path), QByteArray("x"));
        try {
            // The path exists, so OpenAlways has nothing to create; a folder cannot be opened for
            // writing and is reported as denied access, not as a missing file.
            File file(m_work.path(), File::Write, File::Disposition::OpenAlways);
            QFAIL("opening a folder for writing succeeded");
        } catch (const ZenError &e) {
            QCOMPARE(e.code(), ZenCode::AccessDenied);
        }
    }

    void openAlwaysKeepsContent()
    {
        const QString path = Work(QStringLiteral("always.txt"));
        {
            // OpenAlways creates a missing file even when only reading is asked for.
            File file(path, File::Read, File::Disposition::OpenAlways);
            QVERIFY(file.IsOpen());
        }
        QVERIFY(PathExists(path));
        WriteBytes(path, "kept");
        // Opened for writing and closed without a write: the content survives only if OpenAlways
        // does not cut the file on opening.
        File file(path, File::Write, File::Disposition::OpenAlways);
        file.Close();
        QCOMPARE(ReadFileBytes(path), QByteArray("kept"));
    }

    void lastWriteTime()
    {
        const QString path = Work(QStringLiteral("timed.znt"));
        WriteBytes(path, "x");
        // Set in UTC and expected in UTC, so the hour 13 holds in any time zone of the machine. A
        // local time would show 14 one hour east.
        const QDateTime utc = QDateTime(QDate(2005, 3, 1), QTime(13, 45, 10), Qt::UTC);
        {
            // Qt sets a file time only through an open file. The block closes it before File opens
            // the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(utc, QFileDevice::FileModificationTime));
        }
        File file(path, File::Read, File::Disposition::OpenExisting);
        const DateValue v = file.LastWriteTime();
        QVERIFY(v.isValid());
        QCOMPARE(FormatDateText(v), QStringLiteral("2005-03-01"));
        QCOMPARE(Hour(v.value()), 13);
        QCOMPARE(Minute(v.value()), 45);
    }

    void runProgramAndWait()
    {
        // Starts with a value that neither program returns, so the 0 checked below must have been
        // written by the call.
        int code = -2;
        QVERIFY(RunProgram(QStringLiteral("/bin/true"), {}, true, &code));
        QCOMPARE(code, 0);
        // The result says whether the program ran, not whether it was content: exit code 3 still
        // gives true and is handed over in code.
        QVERIFY(RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, true, &code));
        QCOMPARE(code, 3);
        // A program that cannot be started gives false, as does an empty name. The pointer for the
        // exit code may be left out.
        QVERIFY(!RunProgram(Work(QStringLiteral("no-such-program")), {}, true, &code));
        QVERIFY(!RunProgram(QString(), {}, true));
    }

    // Arguments arrive as they were given, however many blanks, quotes or semicolons they hold.
    void argumentsAreNotReparsed()
    {
        const QString out = Work(QStringLiteral("args out.txt"));
        const QString tricky = QStringLiteral("a  b; rm -rf x \"q\" $HOME");
        // With sh -c the first argument after the script becomes $0, so "sh" fills that place,
        // tricky is $1 and out is $2. The script quotes both, so the shell neither splits nor
        // expands their content, and any change to the text must come from RunProgram().
        QVERIFY(RunProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$2\""), QStringLiteral("sh"), tricky, out},
            true));
        QCOMPARE(QString::fromUtf8(ReadFileBytes(out)), tricky);
    }

    void runProgramWithoutWaiting()
    {
        const QString out = Work(QStringLiteral("detached.txt"));
        QVERIFY(RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo done > \"$0\""), out},
                           false));
        // RunProgram() returns before the shell is done, so the file is polled for up to ten
        // seconds. The full text is compared because the redirection creates the file empty before
        // echo writes to it.
        QTRY_VERIFY_WITH_TIMEOUT(ReadFileBytes(out) == "done\n", 10000);
    }

    void openWithDefaultHandler()
    {
        const QString record = Work(QStringLiteral("opened.txt"));
        const QString opener = Work(QStringLiteral("opener.sh"));
        // The script records its working folder and then each argument on a line of its own. It
        // writes to a ".part" file and renames it, so once the record exists it is complete and
        // the wait below cannot read half of it.
        WriteBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"" + record.toUtf8() + ".part\" && mv \"" +
                               record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
        // A file written by WriteBytes() is not executable; without this the script could not be
        // started.
        QVERIFY(
            QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        SetDefaultHandlerProgram(opener);
        QCOMPARE(DefaultHandlerProgram(), opener);

        // A relative name that looks like an option reaches the handler as a full path, run from
        // the file's folder.
        const QString dir = Work(QStringLiteral("out"));
        QVERIFY(CreateFolder(dir));
        WriteBytes(dir + QStringLiteral("/-report.html"), "<html/>");
        const QString saved = QDir::currentPath();
        // The relative name is resolved against the current folder, so that is switched for the
        // call and put back at once.
        QVERIFY(QDir::setCurrent(dir));
        QVERIFY(OpenWithDefaultHandler(QStringLiteral("-report.html")));
        QVERIFY(QDir::setCurrent(saved));
        QTRY_VERIFY_WITH_TIMEOUT(PathExists(record), 10000);
        // Links in the folder's path are resolved because $PWD in the script may be spelled
        // differently from the path of the temporary folder.
        const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
        QCOMPARE(QString::fromUtf8(ReadFileBytes(record)), canonicalDir + QLatin1Char('\n') +
                                                               FullPath(dir + QStringLiteral("/-report.html")) +
                                                               QLatin1Char('\n'));

        // Otherwise the wait below would find the record of the first call and end at once.
        QFile::remove(record);
        QVERIFY(OpenWithDefaultHandler(QStringLiteral("https://example.org/page?a=1&b=2")));
        QTRY_VERIFY_WITH_TIMEOUT(PathExists(record), 10000);
        // An address is passed on unchanged, not made into a file path, and "?" and "&" stay as
        // they are. Only the end is compared, as the working folder on the first line does not
        // matter here.
        QVERIFY(ReadFileBytes(record).endsWith("\nhttps://example.org/page?a=1&b=2\n"));
        QVERIFY(!OpenWithDefaultHandler(QString()));
        SetDefaultHandlerProgram(QString());
        QCOMPARE(DefaultHandlerProgram(), QStringLiteral("xdg-open"));
    }
};

// FilesTest is declared in a .cpp file, so the moc output must be included below, where the class
// is already known.
ZENTORA_TEST_GUILESS_MAIN(FilesTest)
#include "files_test.moc"
