// The plan file type as a desktop sees it: the shipped shared-mime-info file is compiled into a
// scratch MIME database, which Qt's MIME lookup then reads like the system's.

#include "../support/test_main.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Compiles the shipped MIME description into a scratch database and checks which sample files Qt
// then takes for plans. initTestCase runs once before the rows and has to set the XDG variables
// before any lookup. Each row writes one file into a second temporary directory and looks it up by
// path, so its name and its content can both decide.
class PlanFileTypeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void planFilesAreRecognised_data();
    void planFilesAreRecognised();

private:
    QTemporaryDir m_data;
    QTemporaryDir m_files;
};

void PlanFileTypeTest::initTestCase()
{
    QVERIFY(m_data.isValid() && m_files.isValid());
    const QString packages = m_data.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    // QFile::copy does not create directories, so the packages directory has to exist by now.
    QVERIFY(QFile::copy(QStringLiteral(ZENTORA_MIME_XML), packages + QStringLiteral("/zentora-plan.xml")));
    QProcess update;
    update.start(QStringLiteral(ZENTORA_UPDATE_MIME_DATABASE), {m_data.filePath(QStringLiteral("mime"))});
    // This is false if the tool could not start or took over a minute, so the exit code is read
    // only after a completed run.
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitCode(), 0);
    // Before the first lookup, so the database is read from here and from nowhere else on the system.
    qputenv("XDG_DATA_DIRS", m_data.path().toUtf8());
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
}

void PlanFileTypeTest::planFilesAreRecognised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isPlan");
    const QByteArray plan =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n  <CATEGORY ID=\"1\" NAME=\"Work\"/>\n</ROOT>\n";
    QTest::newRow("by its extension") << "work.znt" << plan << true;
    // With no content to look at, the extension alone has to decide.
    QTest::newRow("by its extension, even empty") << "empty.znt" << QByteArray() << true;
    QTest::newRow("by its root element, without extension") << "work" << plan << true;
    QTest::newRow("root element without declaration") << "bare" << QByteArray("<ROOT NEXTID=\"1\"/>") << true;
    QTest::newRow("other XML") << "page" << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>") << false;
    // The word ROOT without markup must not be enough.
    QTest::newRow("plain text") << "notes" << QByteArray("ROOT of all evil\n") << false;
}

void PlanFileTypeTest::planFilesAreRecognised()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, isPlan);
    const QString path = m_files.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    // Closing writes out buffered data; before that the lookup might find an empty file.
    file.close();

    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == QLatin1String("application/x-zentora-plan"), isPlan);
    if (isPlan)
        QVERIFY(type.inherits(QStringLiteral("application/xml")));
}

ZENTORA_TEST_GUILESS_MAIN(PlanFileTypeTest)
#include "plan_file_type_test.moc"
