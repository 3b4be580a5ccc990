// What the shared open and save sequence refuses or survives: a full disk, failing writes, files
// that are not plans, a cancelled open, ID counters at their end and category trees too deep to be
// read back.

#include "../support/file_bytes.h"
#include "../support/small_file_system.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/options_settings.h"
#include "model/category_depth.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The known content for tests that need an intact plan. Task 2 is the one TaskNames looks up, so
// its ID and the name "Paint" belong together with the checks below.
const QByteArray kSmallPlan =
    "<ROOT><CATEGORY ID=\"1\" NAME=\"Home\"><TASK ID=\"2\" NAME=\"Paint\"/></CATEGORY></ROOT>";

// A failed QVERIFY or QCOMPARE returns from this helper only: the test is marked as failed, but
// the caller runs on. The file is closed when f goes out of scope, so the bytes are on disk when
// the helper returns.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The error a call throws; code 0 when it throws none.
ZenError Caught(const std::function<void()> &call)
{
    // Only ZenError is turned into a result; another exception type passes through and ends the
    // test as an unexpected exception.
    try {
        call();
    } catch (const ZenError &e) {
        return e;
    }
    return ZenError(0);
}

// Names in the folder that a save left behind beside the plan (temporaries).
QStringList Leftovers(const QString &folder)
{
    // QDir::Hidden is needed because entryList otherwise leaves out names that begin with a dot,
    // and a hidden temporary would go unnoticed.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeIf([](const QString &n) { return !n.endsWith(QLatin1String(".tmp")); });
    return names;
}

// The write seam: how the next writes into a temporary fail.
enum class WriteFault { None, NoSpaceAtOnce, ShortThenNoSpace, NoProgress, IoError, QuotaExceeded };
// Kept outside an object because FaultyWrite is a free function and has no other way to learn
// which fault to play. WriteSeam sets both variables and is the only one to do so, apart from the
// count that FaultyWrite raises.
WriteFault s_fault = WriteFault::None;
int s_writes = 0;

// Keeps to the contract of write(2): -1 with errno set for an error, otherwise the number of bytes
// taken, which may be fewer than asked for.
ssize_t FaultyWrite(int fd, const void *data, size_t size)
{
    // Counted before the switch, so the first call after a WriteSeam is made sees 1.
    ++s_writes;
    switch (s_fault) {
    case WriteFault::None:
        break;
    case WriteFault::NoSpaceAtOnce:
        errno = ENOSPC;
        return -1;
    case WriteFault::ShortThenNoSpace:
        // With 100 bytes to write, the first call takes 10 and returns 10; the second, for the
        // remaining 90, fails. A writer that ignores the short count would take the plan for
        // complete.
        if (s_writes == 1)
            return ::write(fd, data, std::min<size_t>(size, 10));
        errno = ENOSPC;
        return -1;
    case WriteFault::NoProgress:
        // Zero is not an error and sets no errno, so a writer that just repeats until all is
        // written would never end.
        return 0;
    case WriteFault::IoError:
        errno = EIO;
        return -1;
    case WriteFault::QuotaExceeded:
        errno = EDQUOT;
        return -1;
    }
    return ::write(fd, data, size);
}

// Installs the fault for the length of a scope. The destructor also runs when a QCOMPARE returns
// early, so a failed row cannot pass its fault on to the next one.
struct WriteSeam
{
    explicit WriteSeam(WriteFault fault)
    {
        s_fault = fault;
        // Without this reset, ShortThenNoSpace would skip its short first write whenever an
        // earlier seam had already counted calls.
        s_writes = 0;
        DurableFile::SetWriteFunction(&FaultyWrite);
    }
    ~WriteSeam()
    {
        DurableFile::SetWriteFunction(nullptr);
        s_fault = WriteFault::None;
    }
};

// Returns the name of task 2 alone. Tests use it after a refused or cancelled open to tell whether
// the earlier plan is still loaded.
QString TaskNames(DataManager &plan)
{
    Task task;
    plan.GetTask(2, task);
    return task.name();
}

} // namespace

// Most tests follow one pattern: remember the bytes on disk or in the model, provoke a failure
// through Caught, then check the error and that the remembered state is unchanged. Both the
// message and the state matter, since a refusal that has already altered something would lose
// data.
class PlanFileSafetyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsConfigAndHome(m_home);
    }
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Runs before each test and each data row. It undoes the limit of 1 that the "too large"
        // row sets, which would otherwise hold for the tests after it.
        OptionsSettings::SetMaxPlanSize(1024);
    }

    // On a real full file system the save fails, says why, and the plan on disk stays whole.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("small plan") << true;
        QTest::newRow("new plan") << false;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(bool, existing);
        SmallFileSystem fs;
        if (!fs.IsReady())
            QSKIP(qPrintable(QStringLiteral("no small file system: ") + fs.WhyNot()));
        const QString path = fs.FilePath(QStringLiteral("plan.znt"));
        DataManager plan;
        PlanFile::CreateNew(plan);
        if (existing) {
            // The first save happens while there is still room, so the later failure has an older
            // file to preserve.
            plan.AddCategory(0, Category(QStringLiteral("Home"), QString(), 0, Category::Open));
            PlanFile::Save(plan, path);
        }
        // In the "new plan" row nothing has been saved yet, so the comparison after the failure is
        // between two reads of a missing file.
        const QByteArray before = ReadFileBytes(path);
        // Leaves 4096 bytes, while the description added below needs 12000 on its own, so the plan
        // cannot fit.
        QVERIFY(fs.FillLeaving(4096));
        // Under 16 KiB: all of it fitted in QSaveFile's buffer, and commit() wrote nothing.
        plan.AddTask(0, Task(QStringLiteral("Long"), QString(12000, u'x'), 0, 1));
        const ZenError e = Caught([&] { PlanFile::Save(plan, path); });
        QCOMPARE(e.code(), ZenCode::DiskFull);
        QVERIFY2(e.message().contains(QLatin1String("No space left on device")), qPrintable(e.message()));
        // A failed first save must not leave an empty or partial file under the plan's name.
        QCOMPARE(QFileInfo::exists(path), existing);
        QCOMPARE(ReadFileBytes(path), before);
        QCOMPARE(Leftovers(fs.FilePath(QString())), QStringList());
    }

    // The same through the writer's seam, for every way a write can fall short.
    void failedWritesKeepTheOldFile_data()
    {
        // The enum travels as a plain int, a type Qt's test tables already know, and is cast back
        // where the seam is made.
        QTest::addColumn<int>("fault");
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no space") << int(WriteFault::NoSpaceAtOnce) << uint(ZenCode::DiskFull)
                                  << "No space left on device";
        QTest::newRow("short, then no space")
            << int(WriteFault::ShortThenNoSpace) << uint(ZenCode::DiskFull) << "No space left on device";
        // A write that takes nothing is reported like a full disk, although the system gave no
        // errno to say so.
        QTest::newRow("no progress") << int(WriteFault::NoProgress) << uint(ZenCode::DiskFull)
                                     << "No space left on device";
        QTest::newRow("quota") << int(WriteFault::QuotaExceeded) << uint(ZenCode::DiskFull) << "quota";
        // The one row with another code: an I/O error is not a matter of space, so advice to free
        // some would mislead.
        QTest::newRow("I/O error") << int(WriteFault::IoError) << uint(ZenCode::AccessDenied) << "Input/output error";
    }
    void failedWritesKeepTheOldFile()
    {
        QFETCH(int, fault);
        QFETCH(uint, code);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(QStringLiteral("seam.znt"));
        WriteBytes(path, kSmallPlan);
        DataManager plan;
        PlanFile::Open(plan, path);
        plan.AddTask(1, Task(QStringLiteral("More"), QString(), 0, 1));
        {
            // Lives until the end of this block, so the save after it uses real writes again. That
            // second save shows that the failure left the plan in memory usable.
            const WriteSeam seam{WriteFault(fault)};
            const ZenError e = Caught([&] { PlanFile::Save(plan, path); });
            QCOMPARE(e.code(), code);
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            QVERIFY(e.message().contains(QLatin1String("seam.znt")));
        }
        QCOMPARE(ReadFileBytes(path), kSmallPlan);
        QCOMPARE(Leftovers(m_dir.path()), QStringList());
        // Once writes work again the same plan saves.
        PlanFile::Save(plan, path);
        QVERIFY(ReadFileBytes(path).contains("More"));
    }

    // A save keeps the plan's permissions and a link stays a link.
    void saveKeepsModeAndLinks()
    {
        const QString target = m_dir.filePath(QStringLiteral("target.znt"));
        const QString link = m_dir.filePath(QStringLiteral("link.znt"));
        WriteBytes(target, kSmallPlan);
        // 0640 is neither the 0644 a new file gets under the common umask 022 nor the 0600 usual
        // for temporaries, so a save that forgot to copy the mode would show.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        QVERIFY(QFile::link(target, link));
        DataManager plan;
        PlanFile::Open(plan, link);
        plan.AddTask(1, Task(QStringLiteral("Linked"), QString(), 0, 1));
        PlanFile::Save(plan, link);
        // A save that renamed its temporary over the name it was given would turn the link into a
        // regular file and leave the target old.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(ReadFileBytes(target).contains("Linked"));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
        // The mask drops the file type bits: 0100640 & 0777 is 0640.
        QCOMPARE(int(info.st_mode & 0777), 0640);
    }

    // What is not a plan is refused before anything is read into the plan, which keeps its content.
    void openRefusesWhatIsNotAPlan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a regular file";
        QTest::newRow("named pipe") << "fifo"
                                    << "it is a named pipe, not a regular file";
        // The device never runs out of bytes, so it has to be refused by its type and not by
        // reading up to a limit.
        QTest::newRow("device") << "/dev/zero"
                                << "it is a device, not a regular file";
        QTest::newRow("html") << "html"
                              << "is not a Zentora plan: its document element is <html>, not <ROOT>.";
        QTest::newRow("other XML") << "other"
                                   << "is not a Zentora plan: its document element is <settings>, not <ROOT>.";
        QTest::newRow("too large") << "large"
                                   << "more than the 1.00 MiB (1048576 bytes) a plan may have";
    }
    void openRefusesWhatIsNotAPlan()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // The kind doubles as the file name, except for a kind that starts with a slash, which is
        // already a full path.
        QString path = kind.startsWith(u'/') ? kind : m_dir.filePath(kind);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_dir.path()).mkpath(kind));
        } else if (kind == QLatin1String("fifo")) {
            // Nobody opens the writing end, so an ordinary blocking open for reading would hang
            // here. The type has to be known before that.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind.startsWith(u'/')) {
            // a device that exists everywhere
        } else if (kind == QLatin1String("html")) {
            WriteBytes(path, "<html><body><p>Not a plan</p></body></html>");
        } else if (kind == QLatin1String("other")) {
            // Holds a CATEGORY that a plan could hold too; the name of the document element alone
            // has to decide.
            WriteBytes(path, "<?xml version=\"1.0\"?><settings><CATEGORY ID=\"9\"/></settings>");
        } else {
            OptionsSettings::SetMaxPlanSize(1);
            // One mebibyte of blanks plus 6 bytes for the opening and 7 for the closing tag:
            // 1048576 + 13 = 1048589, just over the limit and the number the message must give.
            WriteBytes(path, "<ROOT>" + QByteArray(1024 * 1024, ' ') + "</ROOT>");
        }
        const QString good = m_dir.filePath(QStringLiteral("good.znt"));
        WriteBytes(good, kSmallPlan);
        DataManager plan;
        // A good plan is loaded first, so that the refused open has content it could damage.
        PlanFile::Open(plan, good);
        const ZenError e = Caught([&] { PlanFile::Open(plan, path); });
        // The code differs with the kind of refusal, so only the text is checked closely.
        QVERIFY(e.code() != 0);
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        QCOMPARE(TaskNames(plan), QStringLiteral("Paint"));
        if (kind == QLatin1String("large"))
            QVERIFY2(e.message().contains(QLatin1String("(1048589 bytes)")), qPrintable(e.message()));
    }

    // The parse reads through a callback that reports progress up to the whole file and can stop it.
    void progressReachesTheTotal()
    {
        const QString path = m_dir.filePath(QStringLiteral("progress.znt"));
        // The 3000 tasks make about 86 KB, enough that the parser asks for more than one piece and
        // progress is reported more than once.
        QByteArray text = "<ROOT>";
        for (int i = 1; i <= 3000; ++i)
            text += "<TASK ID=\"" + QByteArray::number(i) + "\" NAME=\"task\"/>";
        WriteBytes(path, text + "</ROOT>");
        const qint64 size = QFileInfo(path).size();
        DataManager plan;
        QList<qint64> seen;
        PlanFile::Open(plan, path, nullptr, [&](qint64 done, qint64 total) {
            seen << done;
            // Returning false cancels the open, so a wrong total in any call makes Open throw and
            // the test fail.
            return total == size;
        });
        QVERIFY(seen.size() > 1);
        // Equal neighbours are allowed; progress may stand still but not go back.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), size);
        QCOMPARE(XmlDataElements::Counter(IdKind::Task), 3000);
    }
    void cancelKeepsThePreviousPlan()
    {
        const QString good = m_dir.filePath(QStringLiteral("kept.znt"));
        WriteBytes(good, kSmallPlan);
        const QString other = m_dir.filePath(QStringLiteral("other.znt"));
        // The blanks make the file long enough for a third progress call. The task stands before
        // them, so an open that filled the plan while still reading would show "Other" instead of
        // "Paint".
        WriteBytes(other, "<ROOT><TASK ID=\"2\" NAME=\"Other\"/>" + QByteArray(200000, ' ') + "</ROOT>");
        DataManager plan;
        PlanFile::Open(plan, good);
        int calls = 0;
        const ZenError e =
            Caught([&] { PlanFile::Open(plan, other, nullptr, [&](qint64, qint64) { return ++calls < 3; }); });
        QCOMPARE(e.code(), ZenCode::Abort);
        QCOMPARE(e.message(), QStringLiteral("Opening was cancelled."));
        // Exactly 3 means the first false stopped the reading and the callback was not asked
        // again.
        QCOMPARE(calls, 3);
        QCOMPARE(TaskNames(plan), QStringLiteral("Paint"));
    }

    // At the largest int an ID counter stops instead of wrapping round to a negative ID.
    void idCounterAtItsEnd_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("element");
        QTest::newRow("task") << QByteArray("<ROOT><TASK ID=\"2147483647\" NAME=\"last\"/></ROOT>") << "TASK";
        QTest::newRow("category") << QByteArray("<ROOT><CATEGORY ID=\"2147483647\" NAME=\"last\"/></ROOT>")
                                  << "CATEGORY";
    }
    void idCounterAtItsEnd()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, element);
        const QString path = m_dir.filePath(QStringLiteral("ids.znt"));
        WriteBytes(path, xml);
        DataManager plan;
        PlanFile::Open(plan, path);
        // Taken after opening, so it is the model's own output and can be compared byte for byte
        // after the refused call.
        const QByteArray before = plan.GetXmlBytes();
        const ZenError e = Caught([&] {
            if (element == QLatin1String("TASK"))
                plan.AddTask(0, Task(QStringLiteral("one more"), QString(), 0, 1));
            else
                plan.AddCategory(0, Category(QStringLiteral("one more"), QString(), 0, Category::Open));
        });
        QCOMPARE(e.code(), ZenCode::Fail);
        QVERIFY2(e.message().contains(QStringLiteral("No new %1 can be added").arg(element)), qPrintable(e.message()));
        QCOMPARE(plan.GetXmlBytes(), before);
        // The counter has to stay at 2147483647; one more step would overflow an int, and a
        // refusal that still advanced it would break the next call.
        QCOMPARE(XmlDataElements::Counter(element == QLatin1String("TASK") ? IdKind::Task : IdKind::Category),
                 std::numeric_limits<int>::max());
    }

    // The deepest tree the model builds, with a described task at the bottom, opens again; one
    // level more is refused by every operation that nests categories.
    void categoryTreesStayReadable()
    {
        DataManager plan;
        PlanFile::CreateNew(plan);
        int parent = 0;
        for (int level = 1; level <= CategoryDepth::kMaxLevels; ++level) {
            const Category c(QStringLiteral("L%1").arg(level), QStringLiteral("about"), 0, Category::Open);
            plan.AddCategory(parent, c);
            // AddCategory gives the new ID to the object passed in, even though c is const, and
            // the next level needs it as its parent.
            parent = c.id();
        }
        const int deepest = parent;
        // The task and its description add elements below the deepest category, so this is the
        // deepest document the limit has to keep readable, not just the deepest category.
        plan.AddTask(deepest, Task(QStringLiteral("bottom"), QStringLiteral("line one\r\nline two"), 0, 1));
        const QString path = m_dir.filePath(QStringLiteral("deep.znt"));
        PlanFile::Save(plan, path);
        DataManager reread;
        PlanFile::Open(reread, path);
        Category bottom;
        reread.GetCategory(deepest, bottom);
        QCOMPARE(bottom.name(), QStringLiteral("L%1").arg(CategoryDepth::kMaxLevels));

        const QByteArray before = plan.GetXmlBytes();
        // Usable only until the plan changes on purpose, since it compares with the bytes in
        // before. Once the branch is added, the checks below use withBranch instead.
        const auto refused = [&](const std::function<void()> &call) {
            const ZenError e = Caught(call);
            QCOMPARE(e.code(), ZenCode::InvalidArg);
            QVERIFY2(e.message().contains(QLatin1String("at most 250 levels")), qPrintable(e.message()));
            QCOMPARE(plan.GetXmlBytes(), before);
        };
        refused([&] { plan.AddCategory(deepest, Category(QStringLiteral("one more"), QString(), 0, Category::Open)); });
        // A two-level branch under the 249th level.
        const Category top(QStringLiteral("branch"), QString(), 0, Category::Open);
        plan.AddCategory(0, top);
        plan.AddCategory(top.id(), Category(QStringLiteral("inner"), QString(), 0, Category::Open));
        const QByteArray withBranch = plan.GetXmlBytes();
        const int level249 = plan.GetParentCategoryId(deepest);
        // The limit applies to the whole branch, not to its top: under level 249 the top would be
        // level 250, which is allowed, but "inner" would be level 251.
        const ZenError moved = Caught([&] { plan.MoveCategory(top.id(), level249); });
        QCOMPARE(moved.code(), ZenCode::InvalidArg);
        QCOMPARE(plan.GetXmlBytes(), withBranch);
        // Pasting under level 250 would put the copy at levels 251 and 252. The copy itself must
        // not change the plan either.
        const ZenError pasted = Caught([&] { plan.Paste(deepest, plan.CopyCategory(top.id()), false); });
        QCOMPARE(pasted.code(), ZenCode::InvalidArg);
        QCOMPARE(plan.GetXmlBytes(), withBranch);
        // One level less fits.
        QVERIFY(plan.MoveCategory(top.id(), plan.GetParentCategoryId(level249)));
    }

private:
    // Kept apart from the plan folder, so that files the program puts under its home do not turn
    // up when Leftovers lists m_dir.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

ZENTORA_TEST_GUILESS_MAIN(PlanFileSafetyTest)
#include "plan_file_safety_test.moc"
