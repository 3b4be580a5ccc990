/*
 * Exercises application start-up from several sides: what recovery opens after a crash, how a
 * second start hands its file to the running one, how the recent-file list feeds the start, and
 * how commands are routed. Most tests write small plan files into a temporary directory, run one
 * or two CZentoraApp objects in this process and compare the resulting document, start source and
 * recorded prompts. The apps of a test share one socket path and one prompt recorder, so a second
 * InitInstance reaches the first app, and questions from either land in the same place. Settings
 * are shared too and outlive a test, so they are reset before the next one.
 */
#include "../support/recording_prompts.h"

#include "../support/test_home.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/frame/main_frame.h"
#include "app/startup/recent_file_list.h"
#include "app/startup/recovery_choice.h"
#include "app/startup/single_instance.h"
#include "app/startup/zentora_app.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Builds the smallest plan the tests need: one top-level category with ID 1, which CategoryName
// later looks up. The name goes into the XML attribute unescaped, so it has to be free of
// characters such as & or a double quote.
QString PlanText(const char *categoryName)
{
    // With a mood of its own: a plan without any gets the default moods when the moods list shows,
    // which marks it modified.
    return QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"%1\" STATUS=\"0\" DEADLINE=\"2024-05-20\"/>"
                          "<AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"Calm\" COLOR=\"65280\"/></AVAILABLEMOODS></ROOT>")
        .arg(QLatin1String(categoryName));
}

// Replaces whatever the file held, since WriteOnly truncates. A failed open and a short write both
// give false. The QFile closes on return, so the content is on disk before a caller changes the
// file's time.
bool WriteText(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Opens with ReadWrite because setFileTime needs an open file and WriteOnly alone would empty it.
// Call it after the content is written, as a later write would move the time to now.
bool SetTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Reads the name of category 1, the one PlanText writes, to tell which file was opened. A document
// without that category gives an empty string, so a comparison fails with a readable message.
QString CategoryName(CZentoraDoc *doc)
{
    Category category;
    return doc->Read().GetCategory(1, category) ? category.name() : QString();
}

// Five minutes apart, so the order survives file systems that store times coarsely, and in UTC, so
// the local time zone plays no part.
const QDateTime kEarlier(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC);
const QDateTime kLater(QDate(2024, 5, 8), QTime(10, 5), Qt::UTC);

} // namespace

// Qt Test runs the private slots: initTestCase once, then init before every test function and
// again before every row of a data-driven one. A slot whose name ends in _data fills the table for
// the slot without that suffix.
class StartupTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, unlike m_dir, because the settings written under it are
    // used by all the tests.
    QTemporaryDir m_home;
    // Replaced in init, which also deletes the previous directory with its plans, copies and
    // sockets. Path needs it to be set.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Handed to the apps by address in Options. init assigns a fresh value to the same object, so
    // the address stays the same while old answers and recorded questions disappear.
    RecordingPrompts m_prompts;

    QString Path(const QString &name) const { return CombinePath(m_dir->path(), name); }
    QString Plan(const QString &name, const char *category)
    {
        // Writes a plan with one category and returns its full path. The file's time is the time
        // of writing, so tests that depend on order call SetTime afterwards.
        const QString path = Path(name);
        WriteText(path, PlanText(category));
        return path;
    }
    CZentoraApp::StartOptions Options()
    {
        CZentoraApp::StartOptions options;
        // The same socket path for all the apps of one test, which is what lets a second start
        // find the first. It lies in m_dir, so neither another test nor a copy of the program
        // running on the desktop can answer.
        options.instanceName = Path("instance.socket");
        options.loadLanguage = false;
        options.showTip = false;
        options.showWindow = false;
        options.prompts = &m_prompts;
        return options;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs before the first init, so the home directory is switched before any option or
        // recent file is written.
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts = RecordingPrompts();
        // These values are stored outside m_dir and would carry over: a restore path or recent
        // file left by one test would decide what the next one opens. Open-recent starts switched
        // on, and tests that want the other case turn it off themselves.
        OptionsSettings::SetRestorePath(QString());
        OptionsSettings::SetOpenRecentOnStartup(1);
        OptionsSettings::SetMinimizeToTrayIcon(0);
        ProfileSettings::SaveRecentFiles({});
    }

    // ---- which file recovery opens ----

    void recoveryChoice_data()
    {
        // planTime and copyTime matter only where the matching file is created; a row with plan or
        // copy false ignores its time. The expected kind is stored as int so that the column needs
        // no metatype registered for the enum.
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QDateTime>("planTime");
        QTest::addColumn<QDateTime>("copyTime");
        QTest::addColumn<int>("expected");
        // The times no longer decide: the plan file's open compares what each holds.
        QTest::newRow("copy newer") << true << true << kEarlier << kLater << int(RecoveryChoice::PlanFile);
        // With both files present the answer is the plan file, whichever is newer. Only a copy
        // whose plan does not exist is opened directly.
        QTest::newRow("plan newer") << true << true << kLater << kEarlier << int(RecoveryChoice::PlanFile);
        QTest::newRow("same time") << true << true << kLater << kLater << int(RecoveryChoice::PlanFile);
        QTest::newRow("copy missing") << true << false << kLater << kLater << int(RecoveryChoice::None);
        QTest::newRow("plan never saved") << false << true << kLater << kLater << int(RecoveryChoice::RecoveryCopy);
    }
    void recoveryChoice()
    {
        QFETCH(bool, plan);
        QFETCH(bool, copy);
        QFETCH(QDateTime, planTime);
        QFETCH(QDateTime, copyTime);
        QFETCH(int, expected);
        const QString planPath = Path("week.znt");
        // Each file is written first and dated second, because writing sets its modification time.
        if (plan) {
            Plan("week.znt", "Plan");
            QVERIFY(SetTime(planPath, planTime));
        }
        if (copy) {
            Plan("week.znt.auto", "Copy");
            QVERIFY(SetTime(planPath + ".auto", copyTime));
        }
        // ChooseRecovery gets the path of the copy and works back to the plan: "week.znt.auto"
        // leads to "week.znt". If that plan does not exist, planPath has to be empty, so that the
        // copy is not taken for a saved plan.
        const RecoveryChoice choice = ChooseRecovery(planPath + ".auto");
        QCOMPARE(int(choice.kind), expected);
        if (expected != RecoveryChoice::None)
            QCOMPARE(choice.planPath, plan ? planPath : QString());
        // An empty restore path, as init leaves it, means there is nothing to recover.
        QCOMPARE(int(ChooseRecovery(QString()).kind), int(RecoveryChoice::None));
    }

    // ---- the hand-over between instances ----

    // One running program per desktop: a second display or session has its own socket, while the
    // screens of one X server share it.
    void instanceIsKeyedByTheDesktop_data()
    {
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("key");
        // The rows fix the precedence: a Wayland display wins over an X11 one, and the session ID
        // counts only when both are empty. In an X11 display the screen number is dropped and the
        // colon becomes an underscore, so ":0" and ":0.1" both give "x11-_0", while
        // "localhost:10.0" gives "x11-localhost_10".
        QTest::newRow("x11") << ""
                             << ":0"
                             << "3"
                             << "x11-_0";
        QTest::newRow("x11 screen") << ""
                                    << ":0.1"
                                    << "3"
                                    << "x11-_0";
        QTest::newRow("second x11") << ""
                                    << ":1"
                                    << "3"
                                    << "x11-_1";
        QTest::newRow("remote") << ""
                                << "localhost:10.0"
                                << "7"
                                << "x11-localhost_10";
        QTest::newRow("wayland") << "wayland-1"
                                 << ":0"
                                 << "3"
                                 << "wayland-wayland-1";
        QTest::newRow("session only") << ""
                                      << ""
                                      << "c2"
                                      << "session-c2";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void instanceIsKeyedByTheDesktop()
    {
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(QString, session);
        QFETCH(QString, key);
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. The restoring loop relies on that difference to put the environment back
        // exactly.
        const QByteArray saved[] = {qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_ID")};
        const char *names[] = {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"};
        const QString values[] = {wayland, display, session};
        for (int i = 0; i < 3; ++i) {
            if (values[i].isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], values[i].toUtf8());
        }
        // Both results are taken while the changed environment is in place and compared only after
        // it is restored. A failing QCOMPARE returns from the function at once, and an earlier one
        // would leave the changed variables to the tests that follow.
        const QString found = SingleInstance::DesktopKey();
        const QString name = QFileInfo(SingleInstance::DefaultServerName()).fileName();
        for (int i = 0; i < 3; ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
        QCOMPARE(found, key);
        // Only the start of the socket's file name is fixed. With an empty key the name has no "-"
        // and key after the class name, so the check falls back to the bare prefix.
        QVERIFY2(name.startsWith(key.isEmpty() ? QStringLiteral("ZentoraMainWndClass")
                                               : QStringLiteral("ZentoraMainWndClass-") + key),
                 qPrintable(name));
    }

    void messageLayout()
    {
        const QByteArray message = SingleInstance::EncodeMessage(152, QStringLiteral("/a/b.znt"));
        // The layout is two 32-bit little-endian numbers, the kind and the data size in bytes,
        // followed by the path in two-byte units with a terminating zero. "/a/b.znt" has 8
        // characters, so the data takes (8 + 1) * 2 = 18 bytes and the whole message 26.
        QCOMPARE(message.size(), 8 + (8 + 1) * 2);
        QCOMPARE(qFromLittleEndian<quint32>(message.constData()), 152u);
        QCOMPARE(qFromLittleEndian<quint32>(message.constData() + 4), 18u);
        QCOMPARE(message.right(2), QByteArray(2, '\0'));

        // Imitates a stream that delivers one full message and the first 5 bytes of the next.
        // Decoding has to take the 26 bytes out of the buffer; the 5 left are shorter than the
        // 8-byte header, so the second call reports Incomplete and waits for more.
        QByteArray buffer = message + message.left(5);
        quint32 kind = 0;
        QString path;
        QCOMPARE(SingleInstance::DecodeMessage(buffer, kind, path), SingleInstance::Decode::Message);
        QCOMPARE(kind, 152u);
        QCOMPARE(path, QStringLiteral("/a/b.znt"));
        QCOMPARE(SingleInstance::DecodeMessage(buffer, kind, path), SingleInstance::Decode::Incomplete);
    }

    void malformedMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        // "ab" carries (2 + 1) * 2 = 6 data bytes. Overwriting the size at offset 4 with 5 claims
        // half a character, which can never become a valid message.
        QByteArray odd = SingleInstance::EncodeMessage(152, "ab");
        qToLittleEndian<quint32>(5, odd.data() + 4);
        // Only a header, announcing more than the limit. It has to be Invalid and not Incomplete,
        // or the receiver would go on collecting data for a size it will not accept.
        QByteArray huge(8, '\0');
        qToLittleEndian<quint32>(152, huge.data());
        qToLittleEndian<quint32>(SingleInstance::kMaxDataSize + 2, huge.data() + 4);
        QByteArray unterminated = SingleInstance::EncodeMessage(152, "ab");
        // Changes one byte of the final two-byte unit, so the size is right but the path no longer
        // ends in zero.
        unterminated[unterminated.size() - 2] = 'x';
        QTest::newRow("odd size") << odd;
        QTest::newRow("too long") << huge;
        QTest::newRow("no terminating zero") << unterminated;
    }
    void malformedMessages()
    {
        QFETCH(QByteArray, message);
        quint32 kind = 0;
        QString path;
        QCOMPARE(SingleInstance::DecodeMessage(message, kind, path), SingleInstance::Decode::Invalid);
    }

    void laterStartHandsOverItsFile()
    {
        // The listener and the sender live in the same process and thread. The signals arrive only
        // while QTRY_COMPARE runs the event loop, so the counts must be waited for.
        SingleInstance running(Path("instance.socket"));
        QVERIFY(running.Listen());
        QSignalSpy activated(&running, &SingleInstance::activationRequested);
        QSignalSpy files(&running, &SingleInstance::fileReceived);
        SingleInstance later(Path("instance.socket"));
        QVERIFY(later.ForwardToRunning(QStringLiteral("/plans/week.znt")));
        QTRY_COMPARE(files.size(), 1);
        QCOMPARE(files[0][0].toString(), QStringLiteral("/plans/week.znt"));
        // A handed-over file also counts as one activation, so the running window comes forward as
        // well as opening the plan.
        QCOMPARE(activated.size(), 1);

        // An empty path means "only come forward": the activation count rises to 2 and no file is
        // reported.
        QVERIFY(later.ForwardToRunning(QString()));
        QTRY_COMPARE(activated.size(), 2);
        QCOMPARE(files.size(), 1);
    }

    void nobodyRunning()
    {
        // Nothing listens in the fresh directory, so forwarding has to return false, which lets a
        // first start carry on by itself.
        SingleInstance alone(Path("instance.socket"));
        QVERIFY(!alone.ForwardToRunning(QStringLiteral("/x.znt"), 200));
        // A socket file left by a program that died does not keep the next one from listening.
        QVERIFY(WriteText(Path("stale.socket"), "x"));
        SingleInstance next(Path("stale.socket"));
        QVERIFY(next.Listen());
    }

    // ---- the recent-file list ----

    void recentFilesKeepFourMostRecentFirst()
    {
        // After a to e are added the list is e, d, c, b, since a fifth entry pushes out the
        // oldest. Adding c again moves it to the front instead of listing it twice: c, e, d, b.
        RecentFileList list;
        for (const char *name : {"a.znt", "b.znt", "c.znt", "d.znt", "e.znt"})
            list.Add(Path(name));
        list.Add(Path("c.znt"));
        QCOMPARE(list.Paths(), (QStringList{Path("c.znt"), Path("e.znt"), Path("d.znt"), Path("b.znt")}));
        // A second list loads the same paths without any explicit save, so Add has to store the
        // list itself.
        RecentFileList loaded;
        loaded.Load();
        QCOMPARE(loaded.Paths(), list.Paths());
        loaded.Remove(1);
        QCOMPARE(loaded.Count(), 3);
    }

    // ---- the start-up choice ----

    void killedAfterAutoSaveOpensTheNewerCopy()
    {
        // The inner scope has to end before the next start. While the first app lives it holds the
        // socket, and the second InitInstance would hand over to it and return false.
        const QString plan = Plan("week.znt", "Week");
        {
            CZentoraApp app;
            QVERIFY(app.InitInstance({"zentora", plan}, Options()));
            app.Document()->Edits().AddCategory(0, Category("Added", QString(), 0.0, Category::Open));
            app.Document()->AutoSave();
            // Dates the plan 30 seconds before the copy, so the copy is the newer one even if both
            // were written within the same tick of the clock.
            QVERIFY(SetTime(plan, QFileInfo(plan + ".auto").lastModified().addSecs(-30)));
            // Gone without a close, as a killed process is.
        }
        m_prompts.recoverAnswer = true;
        CZentoraApp again;
        QVERIFY(again.InitInstance({"zentora"}, Options()));
        QCOMPARE(again.StartedFrom(), CZentoraApp::StartSource::RecoveryCopy);
        // The recovered document carries the plan's path, not the ".auto" one, so that saving goes
        // to the plan. It counts as modified because the recovered work is not in the plan file
        // yet. The two categories are "Week" and "Added".
        QCOMPARE(again.Document()->PathName(), plan);
        QVERIFY(again.Document()->IsModified());
        QCOMPARE(again.Document()->Read().GetSubcategories(0).size(), 2);
    }

    // An edit, a zentora-cli change and an auto-save in either order, then a crash: however the
    // plan is opened next, the copy's work is offered, and saving it asks about the CLI's change
    // instead of dropping it. Declined, the work stays in a file of its own.
    void recoveryIsOfferedWhateverTheOrder_data()
    {
        QTest::addColumn<bool>("cliFirst"); // the CLI changes the plan before the auto-save
        QTest::addColumn<bool>("byName");   // the next start opens the plan by name
        QTest::addColumn<bool>("recover");
        QTest::newRow("cli, auto-save, crash") << true << false << true;
        QTest::newRow("auto-save, cli, crash") << false << false << true;
        QTest::newRow("opened by name") << false << true << true;
        QTest::newRow("declined") << false << true << false;
    }
    void recoveryIsOfferedWhateverTheOrder()
    {
        QFETCH(bool, cliFirst);
        QFETCH(bool, byName);
        QFETCH(bool, recover);
        // The command-line program is run for real, and the environment variable has to hold its
        // path. Without it the test fails here instead of at the process start.
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        const QString plan = Plan("week.znt", "Week");
        const auto cliChange = [&] {
            QProcess p;
            p.start(qEnvironmentVariable("ZENTORA_CLI"),
                    {QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("Theirs")});
            QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        };
        {
            CZentoraApp app;
            QVERIFY(app.InitInstance({"zentora", plan}, Options()));
            app.Document()->Edits().AddCategory(0, Category("Mine", QString(), 0.0, Category::Open));
            // In both orders the running app never sees the new task. The copy ends up with the
            // categories "Week" and "Mine" and no task, the plan file with "Week" and the task
            // "Theirs".
            if (cliFirst)
                cliChange();
            app.Document()->AutoSave();
            if (!cliFirst)
                cliChange();
            // Gone without a close, as a killed process is.
        }
        m_prompts.recoverAnswer = recover;
        CZentoraApp again;
        QVERIFY(again.InitInstance(byName ? QStringList{"zentora", plan} : QStringList{"zentora"}, Options()));
        CZentoraDoc *doc = again.Document();
        // One question only, although a start may come to the plan through the restore path or by
        // name. It has to show what each side holds: the 2 categories are the copy's, the 1 task
        // is the plan's.
        QCOMPARE(m_prompts.recoverQuestions.size(), 1);
        QVERIFY2(m_prompts.recoverQuestions.first().contains(QStringLiteral("2 categories")) &&
                     m_prompts.recoverQuestions.first().contains(QStringLiteral("1 tasks")),
                 qPrintable(m_prompts.recoverQuestions.first()));
        // Two top-level categories mean that the copy was loaded; the plan file alone has just
        // "Week".
        const bool hasMine = doc->Read().GetSubcategories(0).size() == 2;
        QCOMPARE(hasMine, recover);
        QCOMPARE(doc->PathName(), plan);
        if (!recover) {
            QVERIFY(!QFileInfo::exists(plan + ".auto"));
            // Declining removes the ".auto" file, so the question does not come back, and keeps
            // its content under a new name. The pattern leaves the end of that name open.
            QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("week (unsaved work*).znt")}).size(), 1);
            return;
        }
        QCOMPARE(again.StartedFrom(), CZentoraApp::StartSource::RecoveryCopy);
        QVERIFY(doc->IsModified());
        // The file changed after the app had read it, so saving asks first. KeepEditing makes
        // DoFileSave return false without writing, and the plan on disk still has the other
        // program's task.
        m_prompts.outsideChangeAnswer = IPrompts::KeepEditing;
        QVERIFY(!doc->DoFileSave());
        QCOMPARE(m_prompts.outsideChangeQuestions, QStringList{"week"});
        QFile file(plan);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Theirs"));
    }

    // Opening, starting afresh and browsing change nothing that needs saving: no "*", no question
    // when the program ends. A plan without moods (as an older command line made them) gets the
    // default moods on the screen without being marked.
    void openingAndBrowsingLeaveThePlanUnmodified_data()
    {
        QTest::addColumn<QString>("planText");
        // An empty text stands for a start without a file argument.
        QTest::newRow("new plan") << QString();
        QTest::newRow("plan with moods") << PlanText("Week");
        QTest::newRow("plan without moods")
            << QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"Week\" STATUS=\"0\"><CATEGORY ID=\"2\" "
                              "NAME=\"Days\" STATUS=\"0\"/></CATEGORY></ROOT>");
    }
    void openingAndBrowsingLeaveThePlanUnmodified()
    {
        QFETCH(QString, planText);
        QStringList arguments{"zentora"};
        if (!planText.isEmpty()) {
            QVERIFY(WriteText(Path("week.znt"), planText));
            arguments << Path("week.znt");
        }
        // Keeps the recent-file list out of the choice, so the row without a file starts a new
        // plan.
        OptionsSettings::SetOpenRecentOnStartup(0);
        CZentoraApp app;
        QVERIFY(app.InitInstance(arguments, Options()));
        // Lets work queued during the start run before the flag is checked, as a change made there
        // could mark the plan too.
        QCoreApplication::processEvents();
        QVERIFY(!app.Document()->IsModified());
        QVERIFY(!app.Frame()->windowTitle().contains(QLatin1Char('*')));
        QVERIFY(!app.Document()->Edits().GetMoods().isEmpty());
        // Selecting and opening branches is kept with the plan but is no change.
        app.Document()->ViewState().SetSelectedCategory(1);
        app.Document()->ViewState().SetExpandedCategories({1});
        app.Document()->Notify(nullptr, 1);
        QVERIFY(!app.Document()->IsModified());
        // SaveModified returns true when closing may go on. With an unmodified plan it has to do
        // so without asking, hence the empty list of save questions.
        QVERIFY(app.Document()->SaveModified());
        QCOMPARE(m_prompts.saveQuestions, QStringList());
    }

    void planSavedAfterItsCopyWins()
    {
        const QString plan = Plan("week.znt", "Saved");
        Plan("week.znt.auto", "Copy");
        QVERIFY(SetTime(plan + ".auto", kEarlier));
        QVERIFY(SetTime(plan, kLater));
        // Set by hand to stand for a session that ended without clearing it. The recent-file list
        // is empty, so this path alone leads to the plan.
        OptionsSettings::SetRestorePath(plan + ".auto");
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora"}, Options()));
        QCOMPARE(app.StartedFrom(), CZentoraApp::StartSource::PlanFile);
        QCOMPARE(CategoryName(app.Document()), QStringLiteral("Saved"));
        QVERIFY(!app.Document()->IsModified());
    }

    void unreadableCopyFallsBackToTheUsualChoice()
    {
        const QString plan = Plan("week.znt", "Week");
        QVERIFY(WriteText(plan + ".auto", "<ROOT><broken"));
        QVERIFY(SetTime(plan, kEarlier));
        QVERIFY(SetTime(plan + ".auto", kLater));
        OptionsSettings::SetRestorePath(plan + ".auto");
        // The plan is also in the recent-file list, so the start source tells the two routes
        // apart: PlanFile shows that the restore path was followed first, where the list would
        // have given RecentFile.
        ProfileSettings::SaveRecentFiles({plan});
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora"}, Options()));
        // The plan file's open looks at the copy, finds nothing it can give back and opens the plan.
        QCOMPARE(app.StartedFrom(), CZentoraApp::StartSource::PlanFile);
        QVERIFY(m_prompts.recoverQuestions.isEmpty());
        QVERIFY(m_prompts.errors.isEmpty());
        QCOMPARE(CategoryName(app.Document()), QStringLiteral("Week"));
    }

    void mostRecentPlanOpens()
    {
        const QString plan = Plan("week.znt", "Week");
        // The second entry names a file that does not exist. It does no harm, because the start
        // takes the first entry.
        ProfileSettings::SaveRecentFiles({plan, Path("older.znt")});
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora"}, Options()));
        QCOMPARE(app.StartedFrom(), CZentoraApp::StartSource::RecentFile);
        QCOMPARE(app.Document()->PathName(), plan);
    }

    void deletedRecentFileIsDroppedAndANewPlanStarts()
    {
        const QString other = Plan("other.znt", "Other");
        ProfileSettings::SaveRecentFiles({Path("gone.znt"), other});
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora"}, Options()));
        // The start does not move on to the next entry: "other.znt" exists, yet a new plan begins.
        // Only the missing file leaves the list, both in the stored settings and in the window's
        // copy.
        QCOMPARE(app.StartedFrom(), CZentoraApp::StartSource::NewPlan);
        QVERIFY(app.Document()->PathName().isEmpty());
        QCOMPARE(ProfileSettings::RestoreRecentFiles(), QStringList{other});
        QCOMPARE(app.Frame()->RecentFiles(), QStringList{other});
    }

    void withoutOpenRecentTheChooserIsShown()
    {
        ProfileSettings::SaveRecentFiles({Plan("week.znt", "Week")});
        OptionsSettings::SetOpenRecentOnStartup(0);
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora"}, Options()));
        QCOMPARE(app.StartedFrom(), CZentoraApp::StartSource::NewPlan);
        QCOMPARE(m_prompts.templateQuestions, 1);
    }

    void secondStartOpensItsFileInTheFirst()
    {
        const QString week = Plan("week.znt", "Week");
        const QString other = Plan("other.znt", "Other");
        CZentoraApp first;
        QVERIFY(first.InitInstance({"zentora", week}, Options()));
        // A modified plan makes the hand-over go through the save question, and the answer No
        // discards the change and lets the other file open.
        first.Document()->SetModifiedFlag(true);
        m_prompts.saveAnswer = IPrompts::No;

        CZentoraApp second;
        // False here means that the work was handed over, not that the start failed.
        // ForwardedToRunning tells the two apart, and no main window has been created.
        QVERIFY(!second.InitInstance({"zentora", other}, Options()));
        QVERIFY(second.ForwardedToRunning());
        QVERIFY(!second.Frame());
        QTRY_COMPARE(first.Document()->PathName(), other);
        QCOMPARE(m_prompts.saveQuestions, QStringList{"week"});
    }

    // A file handed over while a modal dialog is open (the Task card over the plan) waits until the
    // dialog is closed: what the dialog adds belongs to the plan it was opened on.
    void aHandOverWaitsForTheOpenDialog()
    {
        const QString week = Plan("week.znt", "Week");
        const QString other = Plan("other.znt", "Other");
        CZentoraApp first;
        QVERIFY(first.InitInstance({"zentora", week}, Options()));
        QDialog card;
        card.setModal(true);
        card.show();
        // The second start must not come before Qt treats the card as the active modal widget, or
        // the file could open at once.
        QTRY_VERIFY(QApplication::activeModalWidget() == &card);
        CZentoraApp second;
        QVERIFY(!second.InitInstance({"zentora", other}, Options()));
        // qWait runs the event loop, so the message does arrive in this time. The plan staying the
        // same then shows that the file is held back and not merely undelivered.
        QTest::qWait(600);
        QCOMPARE(first.Document()->PathName(), week);
        card.close();
        QTRY_COMPARE(first.Document()->PathName(), other);
    }

    // What a later start hands over goes through the same open: a device or a pipe is refused
    // before it is read, and the plan that was open stays.
    void handedOverNonPlanIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("named pipe") << "fifo";
    }
    void handedOverNonPlanIsRefused()
    {
        // "fifo" is only a marker that is replaced by a pipe made in m_dir, while the other row is
        // used as the path itself. Reading /dev/zero never ends, and opening a pipe for reading
        // blocks until a writer appears, so either would hang the running program.
        QFETCH(QString, kind);
        const QString week = Plan("week.znt", "Week");
        QString path = kind;
        if (kind == QLatin1String("fifo")) {
            path = Path("pipe.znt");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        CZentoraApp first;
        QVERIFY(first.InitInstance({"zentora", week}, Options()));
        CZentoraApp second;
        QVERIFY(!second.InitInstance({"zentora", path}, Options()));
        // The later start passes the path on without judging it; the refusal comes from the first
        // app, whose plan must stay open.
        QVERIFY(second.ForwardedToRunning());
        QTRY_COMPARE(m_prompts.errors.size(), 1);
        QVERIFY2(m_prompts.errors[0].contains(QLatin1String("not a regular file")), qPrintable(m_prompts.errors[0]));
        QCOMPARE(first.Document()->PathName(), week);
        QCOMPARE(CategoryName(first.Document()), QStringLiteral("Week"));
    }

    void laterStartBringsBackAHiddenWindow()
    {
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora", Plan("week.znt", "Week")}, Options()));
        app.Frame()->hide(); // as in the tray
        // A bare SingleInstance is enough to play the later start. Its empty path asks only for
        // activation, so the window has to appear without a file being opened.
        SingleInstance later(Path("instance.socket"));
        QVERIFY(later.ForwardToRunning(QString()));
        QTRY_VERIFY(app.Frame()->isVisible());
    }

    void recentFileCommands()
    {
        const QString week = Plan("week.znt", "Week");
        const QString other = Plan("other.znt", "Other");
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora", other}, Options()));
        QVERIFY(app.OpenDocumentFile(week));
        QCOMPARE(app.RecentFiles().Paths(), (QStringList{week, other}));
        // The command's offset is the position in the list: 0 is "week.znt", 1 is "other.znt".
        // With two entries the offset 2 has no file, so its command is disabled.
        QVERIFY(app.IsCommandEnabled(Cmd::FileMruFirst + 1));
        QVERIFY(!app.IsCommandEnabled(Cmd::FileMruFirst + 2));

        // A cancelled save question keeps the entry; a file that is gone loses it.
        app.Document()->SetModifiedFlag(true);
        m_prompts.saveAnswer = IPrompts::Cancel;
        app.ExecuteCommand(Cmd::FileMruFirst + 1);
        QCOMPARE(app.Document()->PathName(), week);
        QCOMPARE(app.RecentFiles().Count(), 2);
        // The plan is still modified, so the question comes again. No lets the open go ahead, it
        // fails on the deleted file, and the current plan stays while the entry is dropped.
        m_prompts.saveAnswer = IPrompts::No;
        QFile::remove(other);
        app.ExecuteCommand(Cmd::FileMruFirst + 1);
        QCOMPARE(app.Document()->PathName(), week);
        QCOMPARE(app.RecentFiles().Paths(), QStringList{week});
    }

    void routingReachesDocumentAndApplication()
    {
        CZentoraApp app;
        QVERIFY(app.InitInstance({"zentora", Plan("week.znt", "Week")}, Options()));
        CMainFrame *frame = app.Frame();
        // The document handles what concerns its own content, such as saving; the application
        // handles commands that replace the document or belong to the whole program.
        QVERIFY(frame->Router().FindHandler(Cmd::FileSave) == app.Document());
        QVERIFY(frame->Router().FindHandler(Cmd::FileNew) == &app);
        QVERIFY(frame->Router().FindHandler(Cmd::AppAbout) == &app);
        app.Document()->SetModifiedFlag(true);
        // Saving comes first because it clears the modified flag, so the following FileNew has no
        // save question to ask.
        QVERIFY(frame->ExecuteRouted(Cmd::FileSave));
        QVERIFY(!app.Document()->IsModified());
        QVERIFY(frame->ExecuteRouted(Cmd::FileNew));
        QVERIFY(app.Document()->PathName().isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc source has to be included here,
// after the class is fully defined.
ZENTORA_TEST_MAIN(StartupTest)
#include "startup_test.moc"
