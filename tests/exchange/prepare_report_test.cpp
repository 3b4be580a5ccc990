// The file "Prepare report" reads: the saved plan itself, or a copy of the document in
// "temp.znt" that leaves the document as it was.

#include "../app_document/doc_fixture.h"

#include "../support/test_main.h"
#include "app/exchange/prepare_report.h"
#include "model/task.h"

// Checks which file a report is made from. A plan that is saved and unchanged is read at its own
// path; a modified or never saved one is first written to temp.znt in the temporary folder. The
// fixture is a member here, so the three hooks pass Qt Test's calls on to it, and it supplies a
// new document for each test.
class PrepareReportTest : public QObject
{
    Q_OBJECT

private:
    DocFixture m_fixture;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.InitTestCase()); }
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    void savedPlanIsReadInPlace()
    {
        const QString path = m_fixture.PlanFile();
        QVERIFY(m_fixture.doc->OpenDocumentFile(path));
        QCOMPARE(PrepareReport::SourceFile(*m_fixture.doc), path);
    }

    void modifiedPlanIsReadFromACopy()
    {
        const QString path = m_fixture.PlanFile();
        QVERIFY(m_fixture.doc->OpenDocumentFile(path));
        Task task;
        task.setName(QStringLiteral("Water"));
        // The new task exists only in memory, so the file on disk no longer matches the document.
        m_fixture.doc->Edits().AddTask(1, task);
        QVERIFY(m_fixture.doc->IsModified());
        const QString source = PrepareReport::SourceFile(*m_fixture.doc);
        QCOMPARE(source, CombinePath(TempFolder(), QStringLiteral("temp.znt")));
        QFile copy(source);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().contains("NAME=\"Water\""));
        // Writing the copy must not act like a save: the document stays modified, keeps its path,
        // and the original file still lacks the new task.
        QVERIFY(m_fixture.doc->IsModified());
        QCOMPARE(m_fixture.doc->PathName(), path);
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QVERIFY(!original.readAll().contains("Water"));
    }

    void unsavedPlanIsReadFromACopy()
    {
        QVERIFY(m_fixture.doc->NewDocument());
        // An empty path means there is no file to read in place, whether or not the document was
        // changed.
        QVERIFY(m_fixture.doc->PathName().isEmpty());
        QCOMPARE(PrepareReport::SourceFile(*m_fixture.doc), CombinePath(TempFolder(), QStringLiteral("temp.znt")));
    }
};

ZENTORA_TEST_MAIN(PrepareReportTest)
#include "prepare_report_test.moc"
