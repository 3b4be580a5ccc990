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
    QString Fallback() const { return m_home.filePath(QStringLiteral("data/Zentora/ZentoraLog.txt")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    void twoCallsAppendTwoLines()
    {
        QVERIFY(QDir().mkpath(Documents()));
        const QString path = Documents() + QStringLiteral("/ZentoraLog.txt");
        QCOMPARE(DiagnosticLog::LogPath(), path);
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QCOMPARE(ReadFileBytes(path), QByteArray("Processor created\r\nProcessor created\r\n"));
        // Appends, never truncates: a later entry lands after the earlier ones.
        DiagnosticLog::Log(QStringLiteral("<xsl:stylesheet>\n  Größe\n</xsl:stylesheet>"));
        QVERIFY(ReadFileBytes(path).endsWith(
            QStringLiteral("Processor created\r\n<xsl:stylesheet>\n  Größe\n</xsl:stylesheet>\r\n").toLocal8Bit()));
    }

    // Without a documents folder the log neither creates one nor gets lost.
    void withoutDocumentsFolder()
    {
        QVERIFY(QDir(Documents()).removeRecursively());
        QCOMPARE(DiagnosticLog::LogPath(), Fallback());
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QVERIFY(!QFile::exists(Documents()));
        QCOMPARE(ReadFileBytes(Fallback()), QByteArray("Processor created\r\n"));
    }

    void unwritableLogIsSilent()
    {
        QVERIFY(QDir().mkpath(Documents()));
        // A folder where the file should be: the entry is dropped, nothing is thrown.
        QVERIFY(QDir().mkpath(Documents() + QStringLiteral("/ZentoraLog.txt")));
        DiagnosticLog::Log(QStringLiteral("Processor created"));
        QVERIFY(QFileInfo(Documents() + QStringLiteral("/ZentoraLog.txt")).isDir());
    }
};

ZENTORA_TEST_GUILESS_MAIN(DiagnosticLogTest)
#include "diagnostic_log_test.moc"
