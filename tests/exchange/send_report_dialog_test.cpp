// The "Reports automation" dialog: new, copy and remove, the controls each definition enables, the
// send rule, and the list written back when the dialog closes.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "app/exchange/send_report_dialog.h"
#include "foundation/file_paths.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

// Drives the dialog with mouse clicks and hand-emitted signals, then compares the widgets, the
// definitions in memory and the stored file. Make() builds each dialog over the same file path,
// with hooks that answer at once and record what was previewed or sent. init() deletes that file,
// so a test starts from an empty list. Closing with reject() is the step that the two persistence
// tests rely on before they open a second dialog.
class SendReportDialogTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QList<AutoReport> m_previewed;
    QList<AutoReport> m_sent;

    QString FilePath() const { return m_home.filePath(QStringLiteral("AutoReports.xml")); }

    // The hooks stand in for the choosers and the report engine, so no test waits for a user. Only
    // id 1 has a name; any other id gives an empty string. The hooks capture this, so a dialog
    // must not outlive the test object.
    std::unique_ptr<CSendReportDialog> Make()
    {
        CSendReportDialog::Hooks hooks;
        hooks.categoryName = [](int id) { return id == 1 ? QStringLiteral("Website") : QString(); };
        hooks.chooseCategory = [](QWidget *, int) { return 1; };
        hooks.chooseFolder = [this](QWidget *, const QString &) { return m_home.path(); };
        hooks.preview = [this](const AutoReport &r) { m_previewed.append(r); };
        hooks.send = [this](const AutoReport &r) { m_sent.append(r); };
        return std::make_unique<CSendReportDialog>(nullptr, 1, hooks, FilePath());
    }

    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the
    // user. The index is set first so that a slot reading the box sees the new value.
    static void Activate(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    void init()
    {
        // The result is ignored because remove() returns false when no file exists, as before the
        // first test.
        QFile::remove(FilePath());
        m_previewed.clear();
        m_sent.clear();
    }

    void newDefinition()
    {
        auto dialog = Make();
        QCOMPARE(dialog->List()->topLevelItemCount(), 0);
        // Disabling a parent widget disables its children in Qt, so this one check covers the
        // fields that share the box's container.
        QVERIFY(!dialog->TemplateBox()->parentWidget()->isEnabled());
        QVERIFY(!dialog->Button("Send")->isEnabled());
        QTest::mouseClick(dialog->Button("New"), Qt::LeftButton);
        QCOMPARE(dialog->List()->topLevelItemCount(), 1);
        const AutoReport &r = dialog->Definitions().At(0);
        QCOMPARE(r.TemplatePath(), ProgramFolderFile(QStringLiteral("Reports/deadlines.xsl")));
        QCOMPARE(r.CategoryId(), 1);
        QCOMPARE(dialog->PatternEdit()->text(), QStringLiteral("<name> of <project> since <start>.htm"));
        // The pattern's <name> and <project> are filled in here. The text after "since" comes from
        // <start>, which varies, so only the fixed beginning is compared.
        QVERIFY(dialog->TargetEdit()->text().startsWith(QStringLiteral("Deadlines overview of Website since ")));
        QCOMPARE(dialog->List()->topLevelItem(0)->text(0), QStringLiteral("Deadlines overview"));
        QCOMPARE(dialog->List()->topLevelItem(0)->text(1), QStringLiteral("Website"));
        QCOMPARE(dialog->List()->topLevelItem(0)->text(3), QStringLiteral("Manually"));
        QVERIFY(!dialog->WeekdayBox()->isEnabled());
        QVERIFY(!dialog->TimeEdit()->isEnabled());
        // The new definition has a file name but no folder yet, so Send stays off.
        QVERIFY(!dialog->Button("Send")->isEnabled());
    }

    // Only "File share" with a folder and a name can be sent; another type clears the folder.
    void sendRule()
    {
        auto dialog = Make();
        QTest::mouseClick(dialog->Button("New"), Qt::LeftButton);
        // The folder button is found as the last push button under the edit's parent. Another
        // button added after it in that container would be clicked instead. The click gets m_home
        // from the chooseFolder hook.
        QTest::mouseClick(dialog->DestinationEdit()->parentWidget()->findChildren<QPushButton *>().last(),
                          Qt::LeftButton);
        QCOMPARE(dialog->DestinationEdit()->text(), m_home.path());
        QVERIFY(dialog->Button("Send")->isEnabled());
        QCOMPARE(dialog->List()->topLevelItem(0)->text(2), QStringLiteral("File:") + m_home.path());
        Activate(dialog->SendViaBox(), 1);
        QCOMPARE(dialog->DestinationEdit()->text(), QString());
        QVERIFY(!dialog->Button("Send")->isEnabled());
        // Going back to the first type does not bring the cleared folder back, so Send stays off.
        Activate(dialog->SendViaBox(), 0);
        QVERIFY(!dialog->Button("Send")->isEnabled());
        // With the folder chosen again, the empty name below is the only reason left for Send to
        // be off.
        QTest::mouseClick(dialog->DestinationEdit()->parentWidget()->findChildren<QPushButton *>().last(),
                          Qt::LeftButton);
        dialog->PatternEdit()->clear();
        // clear() and setText() do not emit textEdited(), which Qt sends only for typing, so the
        // test emits it.
        Q_EMIT dialog->PatternEdit()->textEdited(QString());
        QVERIFY(!dialog->Button("Send")->isEnabled());
        dialog->PatternEdit()->setText(QStringLiteral("fixed.htm"));
        Q_EMIT dialog->PatternEdit()->textEdited(QStringLiteral("fixed.htm"));
        // A pattern without placeholders is its own target name.
        QCOMPARE(dialog->TargetEdit()->text(), QStringLiteral("fixed.htm"));
        // A disabled button ignores the click, so the single entry in m_sent also shows that Send
        // came back on.
        QTest::mouseClick(dialog->Button("Send"), Qt::LeftButton);
        QTest::mouseClick(dialog->Button("Preview"), Qt::LeftButton);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.at(0).FilePattern(), QStringLiteral("fixed.htm"));
        QCOMPARE(m_previewed.size(), 1);
    }

    void scheduleControls()
    {
        auto dialog = Make();
        QTest::mouseClick(dialog->Button("New"), Qt::LeftButton);
        // Index 0 is manual, 1 daily and 2 weekly. Weekly needs both a day and a time, daily only
        // a time.
        Activate(dialog->ScheduleBox(), 2);
        QVERIFY(dialog->WeekdayBox()->isEnabled());
        QVERIFY(dialog->TimeEdit()->isEnabled());
        // Days count from Sunday as 0, so 3 gives Wednesday.
        Activate(dialog->WeekdayBox(), 3);
        dialog->TimeEdit()->setTime(QTime(9, 30));
        Q_EMIT dialog->TimeEdit()->editingFinished();
        QCOMPARE(dialog->List()->topLevelItem(0)->text(3), QStringLiteral("Every Wednesday at 09:30"));
        Activate(dialog->ScheduleBox(), 1);
        QVERIFY(!dialog->WeekdayBox()->isEnabled());
        QVERIFY(dialog->TimeEdit()->isEnabled());
    }

    void templateFeaturesEnableStageAndPeriod()
    {
        auto dialog = Make();
        QTest::mouseClick(dialog->Button("New"), Qt::LeftButton);
        // The template is looked up by its text, so the test does not depend on the order of the
        // box.
        Activate(dialog->TemplateBox(), dialog->TemplateBox()->findText(QStringLiteral("Mood diary")));
        QVERIFY(!dialog->StageButton()->isEnabled());
        QVERIFY(dialog->PeriodBox()->isEnabled());
        QCOMPARE(dialog->List()->topLevelItem(0)->text(1), QString());
        Activate(dialog->TemplateBox(), dialog->TemplateBox()->findText(QStringLiteral("Estimation accuracy")));
        QVERIFY(dialog->StageButton()->isEnabled());
        QVERIFY(!dialog->PeriodBox()->isEnabled());
    }

    // Copy, remove, and the file the closed dialog leaves.
    void copyRemoveAndClose()
    {
        {
            auto dialog = Make();
            QTest::mouseClick(dialog->Button("New"), Qt::LeftButton);
            Activate(dialog->ScheduleBox(), 1);
            QTest::mouseClick(dialog->Button("Copy"), Qt::LeftButton);
            QCOMPARE(dialog->List()->topLevelItemCount(), 2);
            // The copy becomes the current row, so the next schedule change goes to the copy and
            // leaves the first definition daily.
            QCOMPARE(dialog->List()->currentIndex().row(), 1);
            QCOMPARE(dialog->Definitions().At(1).ScheduleType(), int(AutoReport::Daily));
            Activate(dialog->ScheduleBox(), 2);
            dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
            QTest::mouseClick(dialog->Button("Remove"), Qt::LeftButton);
            QCOMPARE(dialog->List()->topLevelItemCount(), 1);
            QCOMPARE(dialog->List()->currentIndex().row(), 0);
            // The weekly text proves that the untouched daily row was removed. Sunday at 00:00 is
            // what a weekly schedule shows before a day or time is picked.
            QCOMPARE(dialog->List()->topLevelItem(0)->text(3), QStringLiteral("Every Sunday at 00:00"));
            dialog->reject();
        }
        // The file is read by a separate object after the dialog is destroyed, so the result
        // cannot come from the dialog's memory.
        AutoReportsVector stored(FilePath());
        stored.Load();
        QCOMPARE(stored.Count(), 1);
        QCOMPARE(stored.At(0).ScheduleType(), int(AutoReport::Weekly));

        auto dialog = Make();
        QCOMPARE(dialog->List()->topLevelItemCount(), 1);
        QCOMPARE(dialog->List()->currentIndex().row(), 0);
        QTest::mouseClick(dialog->Button("Remove"), Qt::LeftButton);
        QCOMPARE(dialog->List()->topLevelItemCount(), 0);
        QVERIFY(!dialog->Button("Copy")->isEnabled());
        QVERIFY(!dialog->TemplateBox()->parentWidget()->isEnabled());
    }

    void columnWidthsAreKept()
    {
        {
            auto dialog = Make();
            // These are the default widths; they hold here because no earlier test resizes a
            // column.
            QCOMPARE(dialog->List()->header()->sectionSize(0), 120);
            QCOMPARE(dialog->List()->header()->sectionSize(1), 70);
            dialog->List()->header()->resizeSection(0, 200);
            dialog->reject();
        }
        auto dialog = Make();
        QCOMPARE(dialog->List()->header()->sectionSize(0), 200);
    }
};

ZENTORA_TEST_MAIN(SendReportDialogTest)
#include "send_report_dialog_test.moc"
