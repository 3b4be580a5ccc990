// A plan file that is not the program's alone: another writer between reading and stamping, texts
// with characters no plan file may hold, names that are symbolic or hard links, a plan shared
// through a group, a read-only plan, and what killed saves leave behind.

#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/options_settings.h"
#include "foundation/plan_generations.h"
#include "foundation/plan_lock.h"
#include "model/data_manager.h"
#include "model/document_properties.h"
#include "model/plan_file.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>
#include <grp.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QByteArray kPlan = "<ROOT><CATEGORY ID=\"1\" NAME=\"Home\"><TASK ID=\"2\" NAME=\"Paint\"/></CATEGORY></ROOT>";

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The error a call throws; code 0 when it throws none.
ZenError Caught(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ZenError &e) {
        return e;
    }
    return ZenError(0);
}

mode_t ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

gid_t GroupOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

// A group this user may give a file that is not the group new files get; -1 when there is none.
gid_t OtherGroup()
{
    if (::geteuid() == 0)
        return ::getegid() == 1 ? 2 : 1;
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i) {
        if (groups[i] != ::getegid())
            return groups[i];
    }
    return gid_t(-1);
}

void AddTask(DataManager &plan, const QString &name, const QString &description = QString())
{
    plan.AddTask(1, Task(name, description, 0, 1));
}

} // namespace

class PlanFileSharingTest : public QObject
{
    Q_OBJECT

    QString PlanPath(const char *name = "plan.znt")
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile::remove(path);
        [&] { QVERIFY(WriteBytes(path, kPlan)); }();
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_dir.isValid());
        TestHome::UseAsHome(m_home);
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
    }
    void init() { OptionsSettings::SetBackupDailyGenerations(14); }

    // A writer that comes in after the last byte was read and before the stamp is taken: the
    // stamp is that of the bytes parsed, so the plan on disk no longer matches it.
    void theStampIsOfTheBytesThatWereRead()
    {
        const QString path = PlanPath();
        const QByteArray read = ReadFileBytes(path);
        DataManager plan;
        PlanFileStamp stamp;
        bool cliRan = false;
        PlanFile::Read(plan, path, &stamp, [&](qint64 done, qint64 total) {
            if (done == total && !cliRan) {
                cliRan = true;
                const CliRunner::Result r = CliRunner::Run(
                    {QStringLiteral("add-task"), path, QStringLiteral("--name"), QStringLiteral("Theirs")});
                if (r.exitCode != 0)
                    qWarning("add-task: %s", r.err.constData());
            }
            return true;
        });
        QVERIFY(cliRan);
        QVERIFY(ReadFileBytes(path).contains("Theirs"));
        QCOMPARE(stamp.size, read.size());
        QCOMPARE(stamp.hash, QCryptographicHash::hash(read, QCryptographicHash::Sha256));
        QVERIFY(!PlanFile::IsSameVersion(stamp, path));
        // And a save based on what was read refuses to go over the CLI's change.
        PlanFile::SaveOptions options;
        options.basedOn = stamp;
        const ZenError e = Caught([&] { PlanFile::Save(plan, path, options); });
        QVERIFY2(e.message().contains(QLatin1String("was changed by another program")), qPrintable(e.message()));
        QVERIFY(ReadFileBytes(path).contains("Theirs"));
    }

    // The stamp of a save is that of the bytes it wrote, and matches the file as it is.
    void theStampOfASaveIsOfTheBytesWritten()
    {
        const QString path = PlanPath();
        DataManager plan;
        PlanFile::Open(plan, path);
        AddTask(plan, QStringLiteral("More"));
        const PlanFileSaved saved = PlanFile::Save(plan, path, PlanFile::SaveOptions());
        QCOMPARE(saved.stamp, PlanFile::Stamp(path));
        QVERIFY(PlanFile::IsSameVersion(saved.stamp, path));
    }

    // Every control character no plan file may hold, through every kind of text, becomes a space
    // on its way into the plan, and the saved plan reads back.
    void controlCharactersBecomeSpaces_data()
    {
        QTest::addColumn<int>("code");
        for (int c : {0x01, 0x08, 0x0B, 0x0C, 0x0E, 0x1B, 0x1F})
            QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')))) << c;
    }
    void controlCharactersBecomeSpaces()
    {
        QFETCH(int, code);
        const QString bad = QStringLiteral("Notes:") + QChar(code) + QStringLiteral("x");
        const QString path = PlanPath();
        DataManager plan;
        PlanFile::Open(plan, path);
        AddTask(plan, bad, QStringLiteral("line") + QChar(code) + QStringLiteral("two"));
        plan.AddCategory(0, Category(bad, bad, 0, Category::Open));
        DocumentProperties properties;
        properties.setAuthor(bad);
        plan.SetProperties(properties);
        PlanFile::Save(plan, path);
        DataManager reread;
        PlanFile::Open(reread, path);
        const QString xml = reread.GetXml();
        QVERIFY(!xml.contains(QChar(code)));
        QVERIFY(xml.contains(QStringLiteral("Notes: x")));
        QVERIFY(xml.contains(QStringLiteral("line two")));
    }

    // Should a forbidden character reach the tree by another way, the save refuses before the
    // file is replaced.
    void aSaveNeverWritesWhatTheReaderRefuses()
    {
        const QString path = PlanPath();
        const QByteArray before = ReadFileBytes(path);
        DataManager plan;
        PlanFile::Open(plan, path);
        xmlSetProp(plan.GetDocumentElement(), BAD_CAST "NOTE", BAD_CAST "a\x1b[1mb");
        const ZenError e = Caught([&] { PlanFile::Save(plan, path); });
        QCOMPARE(e.code(), ZenCode::InvalidArg);
        QVERIFY2(e.message().contains(QLatin1String("U+001B")), qPrintable(e.message()));
        QCOMPARE(ReadFileBytes(path), before);
    }

    // A plan an earlier version damaged: refused with where the characters are, read with spaces
    // in their place when asked, the stamp still that of the damaged file.
    void aDamagedPlanIsRepaired_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("raw") << QByteArray("\x1b");
        QTest::newRow("decimal reference") << QByteArray("&#27;");
        QTest::newRow("hex reference") << QByteArray("&#x1B;");
    }
    void aDamagedPlanIsRepaired()
    {
        QFETCH(QByteArray, damage);
        const QString path = m_dir.filePath(QStringLiteral("damaged.znt"));
        const QByteArray bytes = "<ROOT><CATEGORY ID=\"1\" NAME=\"Home\">\n<TASK ID=\"2001\" NAME=\"Notes: " + damage +
                                 "x\"/></CATEGORY></ROOT>";
        QVERIFY(WriteBytes(path, bytes));
        DataManager plan;
        try {
            PlanFile::Read(plan, path);
            QFAIL("a damaged plan was read as it is");
        } catch (const PlanNeedsRepair &e) {
            QCOMPARE(e.places(), QStringList{QStringLiteral("U+001B in TASK 2001 (line 2)")});
        }
        QStringList places;
        PlanFileStamp stamp;
        PlanFile::Read(plan, path, &stamp, {}, PlanFile::Repair, &places);
        QCOMPARE(places.size(), 1);
        Task task;
        plan.GetTask(2001, task);
        QCOMPARE(task.name(), QStringLiteral("Notes:  x"));
        QCOMPARE(stamp.hash, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
        QCOMPARE(ReadFileBytes(path), bytes);
    }

    // A plan reached through symbolic links: the file at the end is locked, replaced and kept as
    // versions; the links stay links; a restore through the link brings the old content back.
    void symbolicLinksStayLinks_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("chain");
        QTest::newRow("absolute") << false << 1;
        QTest::newRow("relative") << true << 1;
        QTest::newRow("chain of two") << true << 2;
    }
    void symbolicLinksStayLinks()
    {
        QFETCH(bool, relative);
        QFETCH(int, chain);
        QDir folder(m_dir.filePath(QStringLiteral("links")));
        folder.removeRecursively();
        QVERIFY(folder.mkpath(QStringLiteral("real")));
        const QString real = folder.filePath(QStringLiteral("real/plan.znt"));
        QVERIFY(WriteBytes(real, kPlan));
        QString target = relative ? QStringLiteral("real/plan.znt") : real;
        QString link;
        for (int i = 1; i <= chain; ++i) {
            link = folder.filePath(QStringLiteral("link%1.znt").arg(i));
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
            target = relative ? QStringLiteral("link%1.znt").arg(i) : link;
        }
        QDir(PlanGenerations::FolderFor(real)).removeRecursively();
        QCOMPARE(PlanLock::LockPathFor(DurableFile::RealPath(link)),
                 folder.filePath(QStringLiteral("real/.plan.znt.lock")));

        DataManager plan;
        PlanFile::Open(plan, link);
        AddTask(plan, QStringLiteral("Linked"));
        PlanFile::Save(plan, link);
        QVERIFY(ReadFileBytes(real).contains("Linked"));
        for (int i = 1; i <= chain; ++i)
            QVERIFY(QFileInfo(folder.filePath(QStringLiteral("link%1.znt").arg(i))).isSymLink());
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral(".link1.znt.lock"))));
        const QList<PlanGeneration> kept = PlanGenerations::List(link);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(PlanGenerations::List(real).size(), 1);
        QVERIFY(!QFileInfo(kept.first().path).isSymLink());
        QCOMPARE(ReadFileBytes(kept.first().path), kPlan);
        PlanGenerations::Restore(link, kept.first().id);
        QCOMPARE(ReadFileBytes(real), kPlan);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A plan shared through a group: the save keeps its group, mode and extended attributes, and
    // the lock file takes the plan's group and mode.
    void aSharedPlanStaysShared()
    {
        const QString path = PlanPath("shared.znt");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);
        const gid_t group = OtherGroup();
        const bool regrouped =
            group != gid_t(-1) && ::chown(QFile::encodeName(path).constData(), uid_t(-1), group) == 0;
        const bool attributed = ::setxattr(QFile::encodeName(path).constData(), "user.zentora.test", "kept", 4, 0) == 0;
        DataManager plan;
        PlanFile::Open(plan, path);
        AddTask(plan, QStringLiteral("Shared"));
        PlanFile::Save(plan, path);
        QVERIFY(ReadFileBytes(path).contains("Shared"));
        QCOMPARE(int(ModeOf(path)), 0660);
        const QString lock = PlanLock::LockPathFor(path);
        QCOMPARE(int(ModeOf(lock)), 0660);
        if (regrouped) {
            QCOMPARE(GroupOf(path), group);
            QCOMPARE(GroupOf(lock), group);
        }
        if (attributed) {
            char value[16] = {};
            QCOMPARE(::getxattr(QFile::encodeName(path).constData(), "user.zentora.test", value, sizeof value), 4);
            QCOMPARE(QByteArray(value, 4), QByteArray("kept"));
        }
        // A copy of the plan (the auto-save copy) takes the plan's mode.
        PlanFile::SaveOptions copy;
        copy.generations = PlanFile::NoGenerations;
        copy.attributesOf = path;
        PlanFile::Write(plan.GetXmlBytes(), path + QStringLiteral(".auto"), copy);
        QCOMPARE(int(ModeOf(path + QStringLiteral(".auto"))), 0660);
        if (!regrouped || !attributed)
            qWarning("group kept: %s, attributes kept: %s (not testable here otherwise)",
                     regrouped ? "tested" : "skipped", attributed ? "tested" : "skipped");
    }

    // Smaller things a save does: a read-only plan is refused, not replaced; a save that breaks
    // hard links says so; temporaries of killed saves go; a backup that fails is told.
    void aReadOnlyPlanIsRefused()
    {
        const QString path = PlanPath("readonly.znt");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        DataManager plan;
        PlanFile::Open(plan, path);
        AddTask(plan, QStringLiteral("Mine"));
        const ZenError e = Caught([&] { PlanFile::Save(plan, path); });
        QCOMPARE(e.code(), ZenCode::AccessDenied);
        QCOMPARE(e.message(), QStringLiteral("\"%1\" is read-only.").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(ReadFileBytes(path), kPlan);
        QCOMPARE(int(ModeOf(path)), 0444);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    void aSaveTellsWhatItNoticed()
    {
        const QString path = PlanPath("noticed.znt");
        const QString second = m_dir.filePath(QStringLiteral("second-name.znt"));
        QFile::remove(second);
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        const QString killed = m_dir.filePath(QStringLiteral(".noticed.znt.k1ll3d.tmp"));
        const QString other = m_dir.filePath(QStringLiteral(".noticed.znt.auto.k1ll3d.tmp"));
        QVERIFY(WriteBytes(killed, "<ROOT"));
        QVERIFY(WriteBytes(other, "<ROOT"));
        DataManager plan;
        PlanFile::Open(plan, path);
        AddTask(plan, QStringLiteral("More"));
        PlanFileSaved saved = PlanFile::Save(plan, path, PlanFile::SaveOptions());
        QVERIFY(saved.brokeHardLinks);
        QVERIFY(saved.backupProblem.isEmpty());
        QCOMPARE(ReadFileBytes(second), kPlan);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(QFileInfo::exists(other)); // the copy's own temporaries are not this plan's
        saved = PlanFile::Save(plan, path, PlanFile::SaveOptions());
        QVERIFY(!saved.brokeHardLinks);

        // Where the versions go is a file, so no folder can be made there.
        const QString backups = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Zentora/backups"));
        QDir(backups).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(backups).path()));
        QVERIFY(WriteBytes(backups, "not a folder"));
        Clock::pin(QDateTime::currentDateTime().addDays(3));
        saved = PlanFile::Save(plan, path, PlanFile::SaveOptions());
        Clock::pin(QDateTime());
        QFile::remove(backups);
        QVERIFY2(saved.backupProblem.contains(QLatin1String("No earlier version")), qPrintable(saved.backupProblem));
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

ZENTORA_TEST_GUILESS_MAIN(PlanFileSharingTest)
#include "plan_file_sharing_test.moc"
