// zentora-cli sync against real CalDAV servers, with another client's changes made as plain HTTP
// requests of iCalendar bodies: the first sync of a branch, a change and a deletion on each side,
// a conflict on one field, an item another client created, a server killed during a sync.

#include "../support/cli_runner.h"
#include "../support/test_home.h"
#include "../support/test_main.h"
#include "dav_server.h"
#include "sync/caldav_client.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

// Lets the enum be held in a QVariant, which the global data column and QFETCH_GLOBAL below depend
// on. The macro has to stand outside any namespace and before the first use of the type as a
// metatype.
Q_DECLARE_METATYPE(DavServer::Kind)

namespace {

// Branch 1 holds three tasks, one of them nested in category 3, so a count of 3 after the first
// sync shows that subcategories are included. Task 4 sits in branch 2 and must not turn up in
// ServerNames.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2026-04-01">
    <TASK ID="1" NAME="Write offer" STATUS="0" IMPORTANCE="1" DEADLINE="2026-03-20" ESTIMATION="3.0"/>
    <CATEGORY ID="3" NAME="Customer A" STATUS="0" DEADLINE="2026-04-01">
      <TASK ID="2" NAME="Call Anna" STATUS="1" IMPORTANCE="0" DEADLINE="2026-03-12" ESTIMATION="0.5"/>
    </CATEGORY>
    <TASK ID="3" NAME="File expenses" STATUS="0" IMPORTANCE="2" DEADLINE="2026-03-31" ESTIMATION="1.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Private" STATUS="0" DEADLINE="2026-04-01">
    <TASK ID="4" NAME="Not synced" STATUS="0" DEADLINE="2026-03-20" ESTIMATION="1.0"/>
  </CATEGORY>
</ROOT>)";

// A to-do as a phone's tasks app sends it.
QByteArray Todo(const QString &uid, const QString &summary,
                const QString &lastModified = QStringLiteral("20260310T090000Z"))
{
    // The three-argument form of arg() replaces all markers in one pass, so a percent sign inside
    // a summary is not expanded again. The markers go by number, not by position: %2 is the
    // summary although %3 comes first in the text. Commas are escaped as iCalendar text requires;
    // names with semicolons, backslashes or line breaks would need more escaping than is done
    // here.
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//tasks//EN\r\nBEGIN:VTODO\r\nUID:%1\r\n"
                          "DTSTAMP:20260310T090000Z\r\nLAST-MODIFIED:%3\r\nSUMMARY:%2\r\nDUE;VALUE=DATE:20260325\r\n"
                          "STATUS:NEEDS-ACTION\r\nPRIORITY:5\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, QString(summary).replace(u',', QStringLiteral("\\,")), lastModified)
        .toUtf8();
}

} // namespace

class SyncCliTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<DavServer> m_server;
    QString m_plan;

    CliRunner::Result Cli(const QStringList &args)
    {
        // The child inherits this process's environment, including the XDG_STATE_HOME set in
        // initTestCase, so its state lands in the temporary home. The password travels in a
        // variable instead of an argument.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZENTORA_SYNC_PASSWORD"), QStringLiteral("secret"));
        return CliRunner::Run(QStringList{QStringLiteral("--json")} + args, env);
    }

    // A failed run yields an object whose single key is "failed". Counters read from it come out
    // as 0, so a test that expects a nonzero count stops there, and the warning shows what the CLI
    // wrote.
    QJsonObject Sync(const QStringList &extra = {})
    {
        const CliRunner::Result r = Cli(QStringList{QStringLiteral("sync"), m_plan} + extra);
        if (r.exitCode != 0)
            qWarning("sync failed: %s", r.err.constData());
        return r.exitCode == 0 ? r.json().toObject()
                               : QJsonObject{{QStringLiteral("failed"), QString::fromUtf8(r.err)}};
    }

    // Names the server, user, calendar and branch in full. Later calls to Sync pass the plan alone
    // and so depend on the connection having been kept from this run.
    QJsonObject FirstSync()
    {
        return Sync({QStringLiteral("--server"), m_server->BaseUrl() + QStringLiteral("/"), QStringLiteral("--user"),
                     QStringLiteral("alice"), QStringLiteral("--calendar"), m_server->CalendarPath(),
                     QStringLiteral("--branch"), QStringLiteral("1")});
    }

    CalDavClient Client() const
    {
        return CalDavClient(
            {QUrl(m_server->BaseUrl() + QStringLiteral("/")), QStringLiteral("alice"), QStringLiteral("secret")});
    }

    // The server's to-dos by SUMMARY, and the plan's tasks of the branch by name.
    QStringList ServerNames()
    {
        // Goes to the server directly, not through the CLI: Etags yields the hrefs, Multiget their
        // bodies. The leading newline in the pattern ties SUMMARY to the start of a line. A
        // summary folded over two lines would be cut at the fold, so test names have to stay
        // short. Sorting makes the result independent of the order in which a server answers.
        CalDavClient client = Client();
        QStringList names;
        static const QRegularExpression summary(QStringLiteral("\\nSUMMARY:([^\\r\\n]*)"));
        for (const CalDavClient::Item &i :
             client.Multiget(m_server->CalendarPath(), client.Etags(m_server->CalendarPath()).keys()))
            names.append(summary.match(i.body).captured(1).replace(QStringLiteral("\\,"), QStringLiteral(",")));
        names.sort();
        return names;
    }
    QStringList PlanNames()
    {
        // Reads the plan through the CLI's own listing of category 1. The expected names include
        // Call Anna from category 3, so that listing has to cover subcategories too.
        const CliRunner::Result r =
            Cli({QStringLiteral("tasks"), m_plan, QStringLiteral("--category"), QStringLiteral("1")});
        QStringList names;
        for (const QJsonValue &t : r.json().toArray())
            names.append(t[QStringLiteral("name")].toString());
        names.sort();
        return names;
    }
    QString HrefOf(const QString &name)
    {
        // Matches the start of the summary, so "Write offer" would also find "Write offer v2"; a
        // name must be unambiguous when this is called. The search runs on the raw body, where
        // commas are still escaped. An item that is not there gives an empty string.
        CalDavClient client = Client();
        for (const CalDavClient::Item &i :
             client.Multiget(m_server->CalendarPath(), client.Etags(m_server->CalendarPath()).keys()))
            if (i.body.contains(QStringLiteral("SUMMARY:") + name))
                return i.href;
        return QString();
    }
    // Returns the HTTP status. Callers divide it by 100 where any 2xx answer will do, since a PUT
    // or DELETE may be answered with 201, 204 or 200.
    int Raw(const QByteArray &verb, const QString &path, const QByteArray &body = QByteArray())
    {
        return m_server->Request(verb, path, body);
    }

private Q_SLOTS:
    void initTestCase_data()
    {
        // Global data: every test function runs once per row, and init fetches the row to start
        // the matching server.
        QTest::addColumn<DavServer::Kind>("server");
        QTest::newRow("radicale") << DavServer::Kind::Radicale;
        QTest::newRow("xandikos") << DavServer::Kind::Xandikos;
    }

    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        // Has to happen before the first CLI run. It also puts the sync state at a known path,
        // which a later test deletes.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("state"))));
    }

    void init()
    {
        QFETCH_GLOBAL(DavServer::Kind, server);
        if (DavServer::Program(server).isEmpty())
            QSKIP("this CalDAV server is not installed (Debian: radicale, xandikos)");
        m_server = std::make_unique<DavServer>(server);
        QVERIFY2(m_server->Start(), qPrintable(m_server->error()));
        QCOMPARE(Raw("MKCALENDAR", m_server->CalendarPath()), 201);
        // The counter runs on across tests and server rows while the home directory is shared, so
        // no test gets a plan path that an earlier one has used.
        static int n = 0;
        m_plan = m_home.filePath(QStringLiteral("plan%1.znt").arg(++n));
        QFile f(m_plan);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kPlan);
    }

    // Also runs after a failed test, so the server object does not last into the next one.
    void cleanup() { m_server.reset(); }

    void changesAndDeletionsOnBothSides()
    {
        // All three tasks of branch 1 are new to the empty calendar, hence 3 sent.
        QJsonObject r = FirstSync();
        QCOMPARE(r.value(QStringLiteral("sent")).toInt(), 3);
        QCOMPARE(ServerNames(), (QStringList{"Call Anna", "File expenses", "Write offer"}));
        // A second sync with nothing changed does nothing.
        r = Sync();
        QCOMPARE(r.value(QStringLiteral("sent")).toInt() + r.value(QStringLiteral("received")).toInt(), 0);

        // A change on each side.
        const QString offer = HrefOf(QStringLiteral("Write offer"));
        // The last path segment without its four characters ".ics" is used as the UID, so the PUT
        // changes the existing to-do instead of putting a different one in its place. This relies
        // on the items being stored as UID.ics.
        QCOMPARE(Raw("PUT", offer, Todo(offer.section(u'/', -1).chopped(4), QStringLiteral("Write offer v2"))) / 100,
                 2);
        QCOMPARE(Cli({QStringLiteral("update-task"), m_plan, QStringLiteral("3"), QStringLiteral("--name"),
                      QStringLiteral("File all expenses")})
                     .exitCode,
                 0);
        r = Sync();
        // The two sides changed different tasks, so each change crosses over once and neither
        // overwrites the other.
        QCOMPARE(r.value(QStringLiteral("received")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("sent")).toInt(), 1);
        QCOMPARE(PlanNames(), (QStringList{"Call Anna", "File all expenses", "Write offer v2"}));
        QCOMPARE(ServerNames(), PlanNames());

        // A deletion on each side, and a to-do another client created.
        QCOMPARE(Raw("DELETE", HrefOf(QStringLiteral("Call Anna"))) / 100, 2);
        QCOMPARE(Cli({QStringLiteral("delete-task"), m_plan, QStringLiteral("3")}).exitCode, 0);
        QCOMPARE(Raw("PUT", m_server->CalendarPath() + QStringLiteral("phone-1.ics"),
                     Todo(QStringLiteral("phone-1"), QStringLiteral("Buy stamps"))) /
                     100,
                 2);
        r = Sync();
        // Call Anna went on the server and File all expenses in the plan. Each absence must be
        // taken as a deletion, not as an item to be sent again, while phone-1, unknown to both
        // sides before, must be taken as new. Three names less two plus one leaves two.
        QCOMPARE(r.value(QStringLiteral("removedHere")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("removedThere")).toInt(), 1);
        QCOMPARE(PlanNames(), (QStringList{"Buy stamps", "Write offer v2"}));
        QCOMPARE(ServerNames(), PlanNames());
        QVERIFY(Sync().value(QStringLiteral("conflicts")).toArray().isEmpty());
    }

    void aConflictKeepsBothValues()
    {
        FirstSync();
        const QString offer = HrefOf(QStringLiteral("Write offer"));
        QCOMPARE(Cli({QStringLiteral("update-task"), m_plan, QStringLiteral("1"), QStringLiteral("--name"),
                      QStringLiteral("Offer, plan side")})
                     .exitCode,
                 0);
        // The server's change is the later one.
        QCOMPARE(Raw("PUT", offer,
                     Todo(offer.section(u'/', -1).chopped(4), QStringLiteral("Offer, phone side"),
                          QStringLiteral("20991231T000000Z"))) /
                     100,
                 2);
        // The date in 2099 is later than the clock of the machine running the test, so the phone's
        // name wins. The PUT also moves the due date, but just the name was changed on both sides,
        // which is why a single conflict is expected.
        const QJsonObject r = Sync();
        QCOMPARE(r.value(QStringLiteral("conflicts")).toArray().size(), 1);
        QVERIFY(PlanNames().contains(QStringLiteral("Offer, phone side")));
        const CliRunner::Result task =
            Cli({QStringLiteral("tasks"), m_plan, QStringLiteral("--category"), QStringLiteral("1")});
        // The value that lost must still be found in the task, under a "Sync conflicts" heading.
        // The raw output is searched, so the test does not depend on which field holds it.
        QVERIFY2(task.out.contains("Sync conflicts") && task.out.contains("Offer, plan side"), task.out.constData());
        QCOMPARE(ServerNames(), PlanNames());
    }

    // Killed while the server takes the first items: the next sync completes without doubles.
    void aSyncCutOffIsCompletedWithoutDuplicates()
    {
        FirstSync();
        // As if the state of that sync had never been written.
        QDir(m_home.filePath(QStringLiteral("state/Zentora/sync"))).removeRecursively();
        // Both sides now hold the same three items with no record that they belong together.
        // Taking them all as new would leave six on each side; the lists of three show that they
        // were matched up.
        QJsonObject r = FirstSync();
        QVERIFY2(!r.contains(QStringLiteral("failed")), qPrintable(r.value(QStringLiteral("failed")).toString()));
        QCOMPARE(ServerNames(), (QStringList{"Call Anna", "File expenses", "Write offer"}));
        QCOMPARE(PlanNames(), (QStringList{"Call Anna", "File expenses", "Write offer"}));

        m_server->Stop();
        const CliRunner::Result failed = Cli({QStringLiteral("sync"), m_plan});
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.err.contains("could not be reached"), failed.err.constData());
        // The same server object is started again and must offer the same calendar, since the Sync
        // that follows names no address. The failed run in between must not have left anything to
        // send or receive.
        QVERIFY(m_server->Start());
        r = Sync();
        QCOMPARE(r.value(QStringLiteral("sent")).toInt() + r.value(QStringLiteral("received")).toInt(), 0);
    }

    void wrongPasswordIsNamed()
    {
        QFETCH_GLOBAL(DavServer::Kind, server);
        if (server != DavServer::Kind::Radicale)
            QSKIP("this server takes any password");
        // Builds its own environment because Cli() would put the right password in. It also leaves
        // out --json, so the error is read as plain text.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZENTORA_SYNC_PASSWORD"), QStringLiteral("wrong"));
        const CliRunner::Result r =
            CliRunner::Run({QStringLiteral("sync"), m_plan, QStringLiteral("--server"), m_server->BaseUrl(),
                            QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--calendar"),
                            m_server->CalendarPath(), QStringLiteral("--branch"), QStringLiteral("1")},
                           env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("did not accept user \"alice\""), r.err.constData());
    }
};

ZENTORA_TEST_GUILESS_MAIN(SyncCliTest)
#include "sync_cli_test.moc"
