// The deadline arrangement settings: the two coupled numbers, the kept hours per day, and the
// arrangement of a category's open tasks through the dialog.

#include "calendar_fixture.h"

#include "../support/test_main.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "views/dialogs/schedule_tasks_dialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Open tasks with 4, 1 and 0.5 remaining hours, in that order of deadlines, and a completed one.
const char *kWork = R"(<ROOT>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2024-06-30">
    <TASK ID="1" NAME="Report" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-01" ESTIMATION="4.0"/>
    <TASK ID="2" NAME="Mail" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-02" ESTIMATION="1.0"/>
    <TASK ID="3" NAME="Call" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-03" ESTIMATION="0.5"/>
    <TASK ID="4" NAME="Done" STATUS="2" IMPORTANCE="1" DEADLINE="2024-04-01" ESTIMATION="3.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Home" STATUS="0" DEADLINE="2024-06-30">
    <TASK ID="5" NAME="Paint" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-01" ESTIMATION="4.0"/>
  </CATEGORY>
  HOLIDAYS
</ROOT>)";

// Gives a calendar date as the plain number that deadlines are compared in.
double D(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

// Typing into a spin box and leaving it, as the user does.
void TypeAndLeave(QDoubleSpinBox *box, const QString &text, QWidget *next)
{
    // Selecting all first makes the typed text replace the old value. Leaving the box finishes the
    // edit, so next must be another widget that can take the focus in the same dialog.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus();
    QApplication::processEvents();
}

} // namespace

class ScheduleTasksDialogTest : public QObject
{
    Q_OBJECT

    PlanViewFixture m_plan;

    // The time of day is cut off, so only the day is compared. A missing task gives -1.0, which
    // matches none of the expected dates.
    double Deadline(int id)
    {
        Task task;
        return m_plan.Doc().Read().GetTask(id, task) ? DatePart(task.date()) : -1.0;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_plan.InitTestCase()); }
    void init()
    {
        m_plan.Init();
        // These settings are static and outlive a test, so they are set again before each one.
        // Eight regular hours are the base of the presence percentage.
        OptionsSettings::SetRegularHours(8.0);
        OptionsSettings::SetLoadFactor(2.5f);
    }
    void cleanup() { m_plan.Cleanup(); }

    void opensWithTomorrowAndTheKeptHours()
    {
        // Replaces the 2.5 from init(): 4 kept hours out of 8 regular ones make a presence of 50
        // %.
        OptionsSettings::SetLoadFactor(4.0f);
        CScheduleTasksDialog dialog;
        // The date is fixed, so it is tomorrow only while the fixture's current day is 2024-05-08.
        QCOMPARE(dialog.StartDate(), D(2024, 5, 9));
        QCOMPARE(dialog.HoursPerDay(), 4.0);
        QCOMPARE(dialog.Presence(), 50.0);
        dialog.show();
        SaveShot(dialog, QStringLiteral("schedule-tasks-dialog"));
    }

    void numbersFollowEachOther_data()
    {
        // Chooses which of the two boxes is typed into; the other one has to follow.
        QTest::addColumn<bool>("typePresence");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("presence");
        QTest::addColumn<double>("hours");
        // With 8 regular hours, 150 % gives 8 * 1.5 = 12 hours. In the other direction, 6 hours
        // give 6 / 8 = 75 %, and 16 hours give 200 %, so values above 100 % are allowed.
        QTest::newRow("presence 150 %") << true << QStringLiteral("150") << 150.0 << 12.0;
        QTest::newRow("presence 25 %") << true << QStringLiteral("25") << 25.0 << 2.0;
        QTest::newRow("6 hours a day") << false << QStringLiteral("6") << 75.0 << 6.0;
        QTest::newRow("16 hours a day") << false << QStringLiteral("16") << 200.0 << 16.0;
    }
    void numbersFollowEachOther()
    {
        QFETCH(bool, typePresence);
        QFETCH(QString, typed);
        QFETCH(double, presence);
        QFETCH(double, hours);
        CScheduleTasksDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QDoubleSpinBox *edited = typePresence ? dialog.PresenceEdit() : dialog.HoursEdit();
        TypeAndLeave(edited, typed, dialog.StartEdit());
        // Both numbers are read back, so the typed value must also survive the update of its
        // partner.
        QCOMPARE(dialog.Presence(), presence);
        QCOMPARE(dialog.HoursPerDay(), hours);
    }

    void arrangesTheCategoryThroughTheDialog_data()
    {
        QTest::addColumn<QString>("holidays");
        QTest::addColumn<QList<double>>("deadlines");
        // Work starts on Monday 2024-05-06 with 2.5 hours a day. Report takes 2.5 hours on Monday
        // and 1.5 on Tuesday, Mail's single hour fills Tuesday, and Call moves to Wednesday.
        const QList<double> plain{D(2024, 5, 7), D(2024, 5, 7), D(2024, 5, 8)};
        // Without Tuesday, the rest of Report and Mail fall on Wednesday, and Call on Thursday.
        const QList<double> tuesdayOff{D(2024, 5, 8), D(2024, 5, 8), D(2024, 5, 9)};
        QTest::newRow("working week") << QString() << plain;
        // Holidays are kept as day numbers: 45419 is Tuesday 2024-05-07.
        QTest::newRow("Tuesday off") << QStringLiteral("<HOLIDAYS><HOLIDAY DATE=\"45419\"/></HOLIDAYS>") << tuesdayOff;
    }
    void arrangesTheCategoryThroughTheDialog()
    {
        QFETCH(QString, holidays);
        QFETCH(QList<double>, deadlines);
        // The word HOLIDAYS in kWork is a placeholder. It is replaced in a copy, which is kept in
        // a variable so that constData() stays valid for the call to Open().
        const QByteArray plan = QByteArray(kWork).replace("HOLIDAYS", holidays.toUtf8());
        QVERIFY(m_plan.Open(plan.constData(), 1));
        HintRecorder hints;
        // Attached after the plan is open, so the list holds only the hints that the arrangement
        // sends.
        m_plan.Doc().Registry().Attach(&hints);

        bool filled = false;
        // Run() blocks in the modal dialog, so the input is queued first and runs inside the
        // dialog's loop.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<CScheduleTasksDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->StartEdit()->setDate(QDate(2024, 5, 6));
            // The focus goes to the start date so that the typed hours are taken over before
            // accept().
            TypeAndLeave(dialog->HoursEdit(), QStringLiteral("2.5"), dialog->StartEdit());
            filled = true;
            dialog->accept();
        });
        QVERIFY(CScheduleTasksDialog::Run(m_plan.Doc(), nullptr));
        // Shows that the lambda really found the dialog and filled it in.
        QVERIFY(filled);

        QCOMPARE(QList<double>({Deadline(1), Deadline(2), Deadline(3)}), deadlines);
        QCOMPARE(Deadline(4), D(2024, 4, 1)); // completed: untouched
        QCOMPARE(Deadline(5), D(2024, 5, 1)); // another category
        // One refresh covers the whole arrangement, although three deadlines were set.
        QCOMPARE(hints.hints, QList<int>{Hint::Refresh});
        QCOMPARE(OptionsSettings::GetLoadFactor(), 2.5f);
    }

    void cancelChangesNothing()
    {
        QVERIFY(m_plan.Open(QByteArray(kWork).replace("HOLIDAYS", "").constData(), 1));
        QTimer::singleShot(0, this, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                // 9.0 differs from the kept 2.5, so hours stored in spite of the cancel would show
                // in the last check.
                qobject_cast<CScheduleTasksDialog *>(dialog)->HoursEdit()->setValue(9.0);
                dialog->reject();
            }
        });
        QVERIFY(!CScheduleTasksDialog::Run(m_plan.Doc(), nullptr));
        QCOMPARE(Deadline(1), D(2024, 5, 1));
        // A cancelled dialog must not even mark the plan as modified, besides leaving the
        // deadlines alone.
        QVERIFY(!m_plan.Doc().IsModified());
        QCOMPARE(OptionsSettings::GetLoadFactor(), 2.5f);
    }
};

ZENTORA_TEST_MAIN(ScheduleTasksDialogTest)
#include "schedule_tasks_dialog_test.moc"
