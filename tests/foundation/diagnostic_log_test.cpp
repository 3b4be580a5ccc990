#include "zenfind/support/diagnostic_log.h"

#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DiagnosticLogTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QString Documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    QString StateLog() const { return m_home.filePath(QStringLiteral("state/Zentora/ZentoraLog.txt")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    // The log lives in the state folder, never among the user's documents.
    void twoCallsAppendTwoLines()
    {
        QVERIFY(QDir().mkpath(Documents()));
        const QString path = StateLog();
        QCOMPARE(DiagnosticLog::LogPath(), path);
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QCOMPARE(ReadFileBytes(path), QByteArray("Processor created\r\nProcessor created\r\n"));
        // Appends, never truncates: a later entry lands after the earlier ones.
        DiagnosticLog::Log(QStringLiteral("<xsl:stylesheet>\n  Größe\n</xsl:stylesheet>"));
        QVERIFY(ReadFileBytes(path).endsWith(
            QStringLiteral("Processor created\r\n<xsl:stylesheet>\n  Größe\n</xsl:stylesheet>\r\n").toLocal8Bit()));
        QVERIFY(!QFile::exists(Documents() + QStringLiteral("/ZentoraLog.txt")));
    }

    // Without a documents folder the log neither creates one nor gets lost.
    void withoutDocumentsFolder()
    {
        QVERIFY(QDir(Documents()).removeRecursively());
        QFile::remove(StateLog());
        QCOMPARE(DiagnosticLog::LogPath(), StateLog());
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QVERIFY(!QFile::exists(Documents()));
        QCOMPARE(ReadFileBytes(StateLog()), QByteArray("Processor created\r\n"));
    }

    void unwritableLogIsSilent()
    {
        // A folder where the file should be: the entry is dropped, nothing is thrown.
        QFile::remove(StateLog());
        QVERIFY(QDir().mkpath(StateLog()));
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QVERIFY(QFileInfo(StateLog()).isDir());
    }
};

ZENTORA_TEST_GUILESS_MAIN(DiagnosticLogTest)
#include "diagnostic_log_test.moc"
