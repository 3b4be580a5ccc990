#pragma once

#include "../support/recording_prompts.h"

#include "../support/file_bytes.h"
#include "../support/test_home.h"

#include "app/document/zentora_doc.h"
#include "foundation/clock.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Plan fragments and the document under test, shared by the document's test programs.
namespace DocFixtures {

// Garden (1) holds one open and one completed task; Shed (2) is empty.
inline const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0" DEADLINE="2024-05-20"/>
</ROOT>)";

// An older writer's marker for "no baseline".
inline const char *kLegacyPlan = R"(<ROOT>
  <TASK ID="5" NAME="Old" STATUS="0" DEADLINE="2024-05-10" ESTIMATION="2.0" ORIGINALESTIMATION="-1.0"/>
</ROOT>)";

// A weekly task on Mondays, with one entry of it on its deadline day.
inline const char *kRecurringPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Admin" STATUS="0" DEADLINE="2005-03-31">
    <TASK ID="1" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY><DAY DATE="2005-03-01"><PLANENTRY ID="4" TASKID="1" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
  <RECURRENCESECTION><RECURRENCE ID="1" PATTERNPERIOD="1" MONDAY="1" STARTDATE="2005-02-01"/></RECURRENCESECTION>
</ROOT>)";

inline bool WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace DocFixtures

// A fresh document with recording prompts for every test, its own settings and documents folders
// for the whole program, and the clock pinned to a Wednesday noon.
class DocFixture
{
public:
    QTemporaryDir home;
    RecordingPrompts *prompts = nullptr;
    std::unique_ptr<CZentoraDoc> doc;

    bool InitTestCase()
    {
        if (!home.isValid())
            return false;
        TestHome::UseAsHome(home);
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }

    void Init()
    {
        Clock::Pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
        QDir(DocumentsFolder()).removeRecursively();
        OptionsSettings::SetRestorePath(QString());
        OptionsSettings::SetPromptForCompletingCategory(1);
        OptionsSettings::SetFilterField(0);
        OptionsSettings::SetDeadlineFilterField(0);
        prompts = new RecordingPrompts;
        doc = std::make_unique<CZentoraDoc>();
        doc->SetPrompts(prompts);
    }

    void Cleanup()
    {
        doc.reset();
        delete prompts;
        prompts = nullptr;
        Clock::Pin(QDateTime());
    }

    QString PlanFile(const char *name = "garden.znt", const char *text = DocFixtures::kPlan)
    {
        const QString path = CombinePath(home.path(), QString::fromLatin1(name));
        DocFixtures::WriteText(path, text);
        return path;
    }
};

// The test programs of the document derive from this: a fresh fixture around every test function,
// and the names their tests use for it.
class DocTestCase : public QObject
{
    Q_OBJECT

protected:
    DocFixture m_fixture;
    RecordingPrompts *m_prompts = nullptr;
    QTemporaryDir &m_home = m_fixture.home;

    QString Documents() const { return DocumentsFolder(); }
    QString PlanFile(const char *name = "garden.znt", const char *text = DocFixtures::kPlan)
    {
        return m_fixture.PlanFile(name, text);
    }
    CZentoraDoc &Doc() { return *m_fixture.doc; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.InitTestCase()); }
    void init()
    {
        m_fixture.Init();
        m_prompts = m_fixture.prompts;
    }
    void cleanup() { m_fixture.Cleanup(); }
};
