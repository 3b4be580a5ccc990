#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/stopped_cli.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "foundation/plan_generations.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

namespace {

// Three tasks, and the same plan with two of them gone (less than three quarters of the size).
const QByteArray kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig the beds along the south fence" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant the potatoes and the onions" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    <TASK ID="12" NAME="Mend the water butt and the hose" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
</ROOT>)";
const QByteArray kShrunk = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig the beds along the south fence" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
  </CATEGORY>
</ROOT>)";
const QByteArray kGrown = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig the beds along the south fence" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant the potatoes and the onions" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    <TASK ID="12" NAME="Mend the water butt and the hose" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    <TASK ID="13" NAME="Cut the hedge" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
</ROOT>)";

const QDateTime kMonday(QDate(2024, 5, 6), QTime(9, 30));

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Saves text as the plan's new content through the one save sequence.
void SaveAs(const QString &path, const QByteArray &text)
{
    DataManager plan;
    plan.LoadXml(QString::fromUtf8(text));
    PlanFile::Save(plan, path);
}

} // namespace

// Earlier versions of a plan: when a save keeps one, which ones pruning leaves, restoring, and the
// zentora-cli commands for them.
class PlanGenerationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }
    void init()
    {
        OptionsSettings::SetBackupDailyGenerations(14);
        OptionsSettings::SetBackupWeeklyGenerations(8);
        Clock::pin(kMonday);
        m_plan = m_home.filePath(QStringLiteral("plans/garden.znt"));
        QDir().mkpath(FolderOf(m_plan));
        QVERIFY(WriteBytes(m_plan, kPlan));
    }
    void cleanup()
    {
        QDir(CombinePath(AppDataFolder(), QStringLiteral("backups"))).removeRecursively();
        Clock::pin(QDateTime());
    }

    void firstSaveKeepsTheVersionItReplaces()
    {
        SaveAs(m_plan, kGrown);
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(ReadFileBytes(kept.first().path), kPlan);
        QCOMPARE(kept.first().time, kMonday);
        QCOMPARE(kept.first().size, qint64(kPlan.size()));
        QVERIFY(ReadFileBytes(m_plan).contains("Cut the hedge"));

        // A person can tell whose folder it is.
        const QString folder = PlanGenerations::FolderFor(m_plan);
        QVERIFY(QFileInfo(folder).fileName().startsWith(QStringLiteral("garden-")));
        QCOMPARE(ReadFileBytes(CombinePath(folder, QStringLiteral("plan-path.txt"))).trimmed(),
                 FullPath(m_plan).toUtf8());
        // Another plan of the same name elsewhere has a folder of its own.
        QVERIFY(PlanGenerations::FolderFor(m_home.filePath(QStringLiteral("garden.znt"))) != folder);
    }

    void aNewPlanHasNothingToKeep()
    {
        const QString fresh = m_home.filePath(QStringLiteral("plans/fresh.znt"));
        SaveAs(fresh, kPlan);
        QVERIFY(PlanGenerations::List(fresh).isEmpty());
        QCOMPARE(ReadFileBytes(fresh).isEmpty(), false);
    }

    void secondSave_data()
    {
        QTest::addColumn<int>("minutesLater");
        QTest::addColumn<QByteArray>("secondText");
        QTest::addColumn<int>("expectedGenerations");
        QTest::newRow("same day, grown") << 60 << kGrown << 1;
        QTest::newRow("same day, shrunk by more than a quarter") << 60 << kShrunk << 2;
        QTest::newRow("just under a day later") << 24 * 60 - 1 << kGrown << 1;
        QTest::newRow("a day later") << 24 * 60 << kGrown << 2;
    }
    void secondSave()
    {
        QFETCH(int, minutesLater);
        QFETCH(QByteArray, secondText);
        QFETCH(int, expectedGenerations);
        SaveAs(m_plan, kPlan);
        Clock::pin(kMonday.addSecs(minutesLater * 60));
        SaveAs(m_plan, secondText);
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), expectedGenerations);
        // The newest generation is what the plan was until this save.
        if (expectedGenerations == 2)
            QVERIFY(!ReadFileBytes(kept.first().path).contains("Cut the hedge"));
    }

    void pruningKeepsDailyAndWeeklyGenerations_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("weeks");
        QTest::newRow("14 and 8") << 14 << 8;
        QTest::newRow("3 and 2") << 3 << 2;
        QTest::newRow("daily only") << 5 << 0;
        QTest::newRow("off") << 0 << 8;
    }
    void pruningKeepsDailyAndWeeklyGenerations()
    {
        QFETCH(int, days);
        QFETCH(int, weeks);
        OptionsSettings::SetBackupDailyGenerations(days);
        OptionsSettings::SetBackupWeeklyGenerations(weeks);
        // A save every morning for four months; every third day two more before it, the second of
        // which shrinks the plan and so is kept as well.
        for (int day = 0; day < 120; ++day) {
            if (day % 3 == 0) {
                Clock::pin(kMonday.addDays(day).addSecs(-7200));
                SaveAs(m_plan, kPlan);
                Clock::pin(kMonday.addDays(day).addSecs(-3600));
                SaveAs(m_plan, kShrunk);
            }
            Clock::pin(kMonday.addDays(day));
            SaveAs(m_plan, kPlan);
        }
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), days + weeks * (days > 0 ? 1 : 0));
        if (days == 0)
            return;
        // The daily ones: one for each of the last days, newest first.
        const QDate today = Clock::today();
        for (int i = 0; i < days; ++i) {
            const QDate day = kept.at(i).time.date();
            QCOMPARE(day, today.addDays(-i));
            // The day's newest of the two it has.
            QCOMPARE(kept.at(i).time.time(), kMonday.date().daysTo(day) % 3 == 0 ? QTime(8, 30) : QTime(9, 30));
        }
        // The weekly ones: each in a week of its own before the daily ones.
        QSet<int> seenWeeks;
        for (int i = days; i < kept.size(); ++i) {
            QVERIFY(kept.at(i).time.date() < today.addDays(-(days - 1)));
            int year = 0;
            const int week = kept.at(i).time.date().weekNumber(&year);
            QVERIFY(!seenWeeks.contains(year * 100 + week));
            seenWeeks.insert(year * 100 + week);
        }
    }

    void restoreBringsTheBytesBackAndKeepsWhatItReplaced()
    {
        SaveAs(m_plan, kGrown);
        const QString first = PlanGenerations::List(m_plan).first().id;
        const QByteArray current = ReadFileBytes(m_plan);
        Clock::pin(kMonday.addSecs(600));
        PlanGenerations::Restore(m_plan, first);
        QCOMPARE(ReadFileBytes(m_plan), kPlan);
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(ReadFileBytes(kept.first().path), current);
        // The restore is undone the same way.
        PlanGenerations::Restore(m_plan, kept.first().id);
        QCOMPARE(ReadFileBytes(m_plan), current);
        // The generation kept in the same second gets a name of its own.
        QCOMPARE(PlanGenerations::List(m_plan).size(), 3);
    }

    // A save while the clock was ahead keeps a version dated in the future; it does not count as
    // recent, so the saves after it still keep their daily versions.
    void aVersionFromTheFutureDoesNotStopBackups()
    {
        Clock::pin(QDateTime(QDate(2036, 1, 1), QTime(12, 0)));
        SaveAs(m_plan, kGrown);
        QCOMPARE(PlanGenerations::List(m_plan).size(), 1);
        Clock::pin(kMonday);
        SaveAs(m_plan, kPlan);
        Clock::pin(kMonday.addDays(2));
        SaveAs(m_plan, kGrown);
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.at(1).time, kMonday.addDays(2));
        QCOMPARE(kept.at(2).time, kMonday);
    }

    // A restore that has to wait for a writer keeps the writer's change as a version: the
    // version it replaces is taken under the lock, after the writer is done.
    void aRestoreWaitingForAWriterKeepsTheWritersChange()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        SaveAs(m_plan, kGrown);
        const QString id = PlanGenerations::List(m_plan).first().id;
        StoppedCli cli;
        QVERIFY(cli.Start({QStringLiteral("add-task"), m_plan, QStringLiteral("--name"), QStringLiteral("Theirs")}));
        cli.ContinueWhenLockIsWaitedFor();
        PlanGenerations::Restore(m_plan, id);
        QCOMPARE(cli.Finish(), 0);
        QCOMPARE(ReadFileBytes(m_plan), kPlan);
        bool theirsKept = false;
        for (const PlanGeneration &g : PlanGenerations::List(m_plan))
            theirsKept = theirsKept || ReadFileBytes(g.path).contains("Theirs");
        QVERIFY(theirsKept);
    }

    void restoreOfAnUnknownGenerationChangesNothing()
    {
        SaveAs(m_plan, kGrown);
        const QByteArray before = ReadFileBytes(m_plan);
        QVERIFY_THROWS_EXCEPTION(ZenError, PlanGenerations::Restore(m_plan, QStringLiteral("20000101-000000")));
        QCOMPARE(ReadFileBytes(m_plan), before);
        QCOMPARE(PlanGenerations::List(m_plan).size(), 1);
    }

    void aBackupThatFailsNeverFailsTheSave()
    {
        // A file where the backups folder should be: no generation can be kept.
        const QString backups = CombinePath(AppDataFolder(), QStringLiteral("backups"));
        QDir(backups).removeRecursively();
        QVERIFY(WriteBytes(backups, "in the way"));
        SaveAs(m_plan, kGrown);
        QVERIFY(ReadFileBytes(m_plan).contains("Cut the hedge"));
        QVERIFY(ReadFileBytes(DiagnosticLog::LogPath()).contains("No earlier version of"));
        QFile::remove(backups);
    }

    // ---- zentora-cli ----

    void cliListsAndRestores()
    {
        SaveAs(m_plan, kGrown);
        Clock::pin(kMonday.addDays(1));
        SaveAs(m_plan, kShrunk);
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), 2);

        CliRunner::Result r = CliRunner::Run({QStringLiteral("--json"), QStringLiteral("backups"), m_plan});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray rows = r.json().toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value(QStringLiteral("id")).toString(), kept.at(0).id);
        QCOMPARE(rows.at(0).toObject().value(QStringLiteral("time")).toString(), QStringLiteral("2024-05-07 09:30:00"));
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("size")).toInteger(), qint64(kPlan.size()));

        r = CliRunner::Run({QStringLiteral("backups"), m_plan});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(kept.at(1).id.toUtf8()));
        QVERIFY(r.out.contains("2024-05-06 09:30:00"));

        r = CliRunner::Run({QStringLiteral("--now"), QStringLiteral("2024-05-07 10:00"), QStringLiteral("restore"),
                            m_plan, kept.at(1).id});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ReadFileBytes(m_plan), kPlan);
        QCOMPARE(PlanGenerations::List(m_plan).size(), 3);

        r = CliRunner::Run({QStringLiteral("restore"), m_plan, QStringLiteral("19990101-000000")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("19990101-000000"));
        QCOMPARE(ReadFileBytes(m_plan), kPlan);

        r = CliRunner::Run({QStringLiteral("restore"), m_plan});
        QCOMPARE(r.exitCode, 2);
    }

private:
    QTemporaryDir m_home;
    QString m_plan;
};

ZENTORA_TEST_GUILESS_MAIN(PlanGenerationsTest)
#include "plan_generations_test.moc"
