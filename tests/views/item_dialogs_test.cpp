/*
 * Drives the item dialogs inside the test process: a dialog is filled through its setters, Open or
 * Load, worked through its child widgets, and read back through getters or Store. Before each test
 * the settings are cleared and the clock is pinned to 09:00 on 8 May 2024, so proposed dates and
 * times can be compared exactly. Times of day are fractions of a day while durations are hours,
 * and most times are compared as formatted text. The coupling of start, finish and duration is
 * tested first on its own, then through the dialogs that show it.
 */
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"
#include "foundation/settings_store.h"
#include "views/dialogs/category_dialog.h"
#include "views/dialogs/date_range_dialog.h"
#include "views/dialogs/hours_spin_box.h"
#include "views/dialogs/many_plan_entries_dialog.h"
#include "views/dialogs/plan_dialog.h"
#include "views/dialogs/recurrence_dialog.h"
#include "views/dialogs/task_dialog.h"
#include "views/dialogs/time_span_coupling.h"
#include "views/dialogs/time_span_fields.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the time of day as a fraction of a day: 09:00 is 540 / 1440 = 0.375. The divisor must stay
// a floating-point number, or the integer division would give 0 for any time before midnight.
double At(int hour, int minute)
{
    return (hour * 60 + minute) / 1440.0;
}

// The three numbers are hours. What a plan entry proposes is the estimate less the hours spent and
// planned, so their order matters to the callers.
Task MakeTask(int id, const QString &name, double estimate, double spent, double planned, int status = Task::New)
{
    Task task;
    task.setId(id);
    task.setName(name);
    task.setEstimate(estimate);
    task.setSpentHours(spent);
    task.setPlannedHours(planned);
    task.setStatus(status);
    return task;
}

// Leaves a field the way the user does: the text is typed, then the focus moves on.
void TypeAndLeave(QLineEdit *edit, const QString &text)
{
    // Calling setText does not emit editingFinished, so the signal is sent by hand to make the
    // dialog take the value. A bare setText therefore stands for text that is typed but not yet
    // left.
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}

} // namespace

// The item dialogs: the rules that couple their fields, what they refuse, what they remember.
class ItemDialogsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        // The home must be redirected before anything reads or writes settings; otherwise the
        // clear() in init would hit the settings of whoever runs the tests.
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        // Clearing comes first, as it would wipe the time format set on the next line.
        SettingsStore().clear();
        OptionsSettings::SetTimeFormat(1); // 24-hour display, whatever the machine's locale
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    }
    // Replaces the pin by a null QDateTime, so that a time pinned inside a test, such as 14:10 in
    // planEntryStartNow, does not outlast it.
    void cleanup() { Clock::pin(QDateTime()); }

    // ---- the start, finish and duration rules ----

    void coupling_data()
    {
        // The unit of "value" depends on "change": a fraction of a day for start and finish, hours
        // for duration, a number of steps for spin.
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("finish");
        QTest::addColumn<double>("duration");
        // Every row starts from 09:00-10:30 (1.5 hours).
        QTest::newRow("start keeps the duration") << "start" << At(13, 0) << At(13, 0) << At(14, 30) << 1.5;
        // From 09:00 to 11:45 is 2.75 hours: the start stays and the duration gives way.
        QTest::newRow("later finish sets the duration") << "finish" << At(11, 45) << At(9, 0) << At(11, 45) << 2.75;
        QTest::newRow("finish at the start") << "finish" << At(9, 0) << At(9, 0) << At(9, 0) << 0.0;
        // A finish before the start is dropped whole. The span neither swaps its ends nor shrinks
        // to nothing, but stays at 10:30 and 1.5 hours.
        QTest::newRow("earlier finish is undone") << "finish" << At(8, 0) << At(9, 0) << At(10, 30) << 1.5;
        QTest::newRow("duration moves the finish") << "duration" << 2.25 << At(9, 0) << At(11, 15) << 2.25;
        // One step is half an hour, so 1.5 hours becomes 2.0 and the finish moves to 11:00.
        QTest::newRow("spin up") << "spin" << 1.0 << At(9, 0) << At(11, 0) << 2.0;
        // Three steps take off exactly 1.5 hours. Zero is still allowed, and the finish meets the
        // start.
        QTest::newRow("spin down") << "spin" << -3.0 << At(9, 0) << At(9, 0) << 0.0;
        // Four steps would give -0.5 hours. The whole spin is refused instead of stopping at zero,
        // so the row expects the opening values.
        QTest::newRow("spin below zero is not applied") << "spin" << -4.0 << At(9, 0) << At(10, 30) << 1.5;
    }
    void coupling()
    {
        QFETCH(QString, change);
        QFETCH(double, value);
        QFETCH(double, start);
        QFETCH(double, finish);
        QFETCH(double, duration);
        TimeSpanCoupling span;
        span.Open(At(9, 0), At(10, 30));
        QCOMPARE(span.Duration(), 1.5);
        if (change == "start")
            span.SetStart(value);
        else if (change == "finish")
            span.SetFinish(value);
        else if (change == "duration")
            span.SetDuration(value);
        else
            span.Spin(int(value));
        // The times are compared as text because sums of day fractions carry rounding errors that
        // do not show in hours and minutes. The duration is compared as a number, and where 0.0 is
        // expected it has to be exactly zero, since the fuzzy comparison has no tolerance there.
        QCOMPARE(FormatTimeText(span.Start()), FormatTimeText(start));
        QCOMPARE(FormatTimeText(span.Finish()), FormatTimeText(finish));
        QCOMPARE(span.Duration(), duration);
    }

    void openingWithADurationMovesTheFinish()
    {
        TimeSpanCoupling span;
        // The third argument outranks the second: 09:00 plus 2 hours gives 11:00, and the finish
        // of 09:10 is ignored.
        span.Open(At(9, 0), At(9, 10), 2.0);
        QCOMPARE(FormatTimeText(span.Finish()), QString("11:00"));
        QCOMPARE(span.Duration(), 2.0);
        // Opening the same object again without a duration goes back to using the finish; the 2
        // hours from before must not linger. Ten minutes are 0.1667 hours, rounded to 0.17.
        span.Open(At(9, 0), At(9, 10));
        QCOMPARE(span.Duration(), 0.17); // two decimals
    }

    // ---- hours fields ----

    void hoursSpinStepsByHalfHours()
    {
        // The argument is the upper limit in hours. Steps are 0.5, and a step that would leave the
        // range has no effect, unlike a plain Qt spin box, which stops at the limit.
        CHoursSpinBox spin(1000.0);
        spin.setValue(0.2);
        spin.stepBy(-1);
        QCOMPARE(spin.value(), 0.2); // not clamped to 0: the click is not applied
        spin.stepBy(1);
        QCOMPARE(spin.value(), 0.7);
        spin.setValue(2.0);
        // Whole hours are shown without decimals, and 2.5 without a trailing zero.
        QCOMPARE(spin.text(), QString("2"));
        spin.setValue(2.5);
        QCOMPARE(spin.text(), QString("2.5"));
        // A step up would reach 1000.3, beyond the limit of 1000, so the value stays as it is.
        spin.setValue(999.8);
        spin.stepBy(1);
        QCOMPARE(spin.value(), 999.8);
    }

    // ---- task card ----

    void taskCardNewMode()
    {
        CTaskDialog card(CTaskDialog::NewMode);
        QCOMPARE(card.Name(), QString("New task"));
        QCOMPARE(card.Importance(), int(Task::Normal));
        QCOMPARE(card.Status(), int(Task::New));
        // A new task starts with the status New, which cannot be changed yet. The pattern button
        // is off because the task is not recurring.
        QVERIFY(!card.StatusCombo()->isEnabled());
        QVERIFY(!card.PatternButton()->isEnabled());
        QCOMPARE(card.NameEdit()->maxLength(), 200);
    }

    void taskCardRefusesABlankName()
    {
        CTaskDialog card(CTaskDialog::EditMode);
        // The card has to be shown, since a refused accept() is recognised by the card still being
        // visible. The result alone proves little: a QDialog reports Rejected until it is
        // accepted.
        card.show();
        card.NameEdit()->setText("   ");
        QVERIFY(!card.OkButton()->isEnabled());
        // Called directly, past the disabled button, so accept() itself must check the name and
        // not rely on the button. Three spaces count as blank because the name is trimmed, as
        // "Sow" shows further down.
        card.accept();
        QVERIFY(card.isVisible());
        QCOMPARE(card.result(), int(QDialog::Rejected));
        card.NameEdit()->setText("  Sow  ");
        QVERIFY(card.OkButton()->isEnabled());
        card.accept();
        QCOMPARE(card.result(), int(QDialog::Accepted));
        QCOMPARE(card.Name(), QString("Sow"));
    }

    void taskCardRecurringBoxOpensThePattern()
    {
        CTaskDialog card(CTaskDialog::EditMode);
        card.SetName("Backup");
        int opened = 0;
        QString nameSeen;
        // Stands in for the recurrence dialog, which would otherwise open modally and block the
        // test. It counts the calls, notes the name the record arrives with, and returns true as
        // if OK had been pressed. The card must have put its current name into the record before
        // the call.
        card.SetRecurrenceEditor([&](QWidget *, Recurrence &recurrence) {
            ++opened;
            nameSeen = recurrence.name();
            recurrence.setPatternPeriod(Recurrence::Weekly);
            return true;
        });
        card.RecurringBox()->click();
        QCOMPARE(opened, 1);
        QCOMPARE(nameSeen, QString("Backup"));
        QVERIFY(card.PatternButton()->isEnabled());
        card.PatternButton()->click();
        QCOMPARE(opened, 2);
        QCOMPARE(card.RecurrenceRecord().patternPeriod(), int(Recurrence::Weekly));
        // Unticking switches the button off but opens no editor, so the count stays at 2.
        card.RecurringBox()->click();
        QVERIFY(!card.PatternButton()->isEnabled());
        QCOMPARE(opened, 2);
        // The caller's own state opens nothing.
        card.SetRecurring(true);
        QCOMPARE(opened, 2);
        QVERIFY(card.PatternButton()->isEnabled());
    }

    void tabOrderFollowsTheLayout()
    {
        CTaskDialog card(CTaskDialog::EditMode);
        card.SetRecurring(true);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The order in which Tab should visit the fields. A field added to the card has to be
        // added here as well if its place is to be checked.
        const QList<QWidget *> expected = {card.NameEdit(),        card.DescriptionEdit(), card.EstimationEdit(),
                                           card.ImportanceCombo(), card.DeadlineEdit(),    card.StatusCombo(),
                                           card.RecurringBox(),    card.PatternButton()};
        QList<QWidget *> seen;
        QWidget *widget = card.NameEdit();
        // The focus chain is a ring that also holds labels and the inner parts of compound fields,
        // so widgets not on the list are passed over. The limit of 40 steps ends the walk when an
        // expected field is not in the chain; the comparison then fails instead of the loop
        // running on.
        for (int step = 0; step < 40 && seen.size() < expected.size(); ++step) {
            if (expected.contains(widget) && !seen.contains(widget))
                seen.append(widget);
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(seen, expected);
    }

    void everyControlHasALabel()
    {
        CTaskDialog card(CTaskDialog::EditMode);
        CPlanDialog plan(CPlanDialog::NewMode);
        CRecurrenceDialog recurrence;
        CCategoryDialog category;
        for (QDialog *dialog : std::initializer_list<QDialog *>{&card, &plan, &recurrence, &category}) {
            // A QLabel names its buddy, so these are the fields that have a label. Labels without
            // a buddy add a null pointer, which matches no field.
            QSet<QWidget *> buddies;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                buddies.insert(label->buddy());
            for (QWidget *field : dialog->findChildren<QWidget *>()) {
                // Date edits fall under QAbstractSpinBox, so they are checked as well.
                const bool needsLabel = qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) ||
                                        qobject_cast<QAbstractSpinBox *>(field);
                // A spin box or an editable combo box has a line edit of its own inside. Its
                // parent carries the label, so the inner one is passed over.
                if (!needsLabel || !field->parentWidget() || qobject_cast<QAbstractSpinBox *>(field->parentWidget()) ||
                    qobject_cast<QComboBox *>(field->parentWidget()))
                    continue;
                if (field->objectName().startsWith("qt_"))
                    continue; // the parts of the pop-up calendar
                // The fields inside the sentences of the recurrence patterns carry their name.
                QVERIFY2(buddies.contains(field) || !field->accessibleName().isEmpty(),
                         qPrintable(dialog->windowTitle() + ": " + field->metaObject()->className() + " " +
                                    field->objectName()));
            }
        }
    }

    void resizableDialogsRememberTheirSize()
    {
        {
            // The inner block destroys the first card before the second is built, so the size can
            // only come from the settings. The card is closed with reject(), which shows that the
            // size is kept on Cancel too.
            CTaskDialog card(CTaskDialog::NewMode);
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            QVERIFY(card.minimumWidth() > 0);
            // The new size is set relative to the minimum because the minimum depends on font and
            // style. The second card is compared in the same way: 150 wider and 60 higher than its
            // own minimum.
            card.resize(card.minimumWidth() + 150, card.minimumHeight() + 60);
            card.reject();
        }
        // The saved edges must span a positive width; with nothing stored, both defaults are 0 and
        // the difference would be 0.
        QVERIFY(ProfileSettings::GetInteger("TaskCard", "Right", 0) -
                    ProfileSettings::GetInteger("TaskCard", "Left", 0) >
                0);
        CTaskDialog again(CTaskDialog::NewMode);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.width(), again.minimumWidth() + 150);
        QCOMPARE(again.height(), again.minimumHeight() + 60);
    }

    void datePickersFollowTheSettings()
    {
        // In these settings 2 stands for Monday and 1 for Sunday, while 0 selects the short date
        // format and 1 the long one. Both are written before the dialog is built, so the test does
        // not ask an open dialog to follow a change.
        OptionsSettings::SetStartOfWeek(2);
        OptionsSettings::SetIsLongDateFormat(0);
        {
            CTaskDialog card(CTaskDialog::NewMode);
            QVERIFY(card.DeadlineEdit()->calendarPopup());
            QCOMPARE(card.DeadlineEdit()->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat));
            QCOMPARE(card.DeadlineEdit()->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        }
        OptionsSettings::SetStartOfWeek(1);
        OptionsSettings::SetIsLongDateFormat(1);
        CCategoryDialog category;
        // Looked up by object name. Renaming the widget in the dialog would make this a null
        // pointer, which the next line dereferences.
        auto *deadline = category.findChild<QDateEdit *>("deadline");
        QCOMPARE(deadline->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
        QCOMPARE(deadline->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
    }

    // ---- category ----

    void categoryDialogRules()
    {
        CCategoryDialog dialog;
        // The box for completion stays off until the caller allows it, whatever the name is.
        QVERIFY(!dialog.CompletedBox()->isEnabled());
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.show();
        // Called past the disabled button: with the name still empty, accept() must leave the
        // dialog open.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        // Surrounding spaces do not make a name invalid; they are gone when Name() is read.
        dialog.SetName(" Shed ");
        QVERIFY(dialog.OkButton()->isEnabled());
        dialog.SetCompletionAllowed(true);
        QVERIFY(dialog.CompletedBox()->isEnabled());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Name(), QString("Shed"));
        QCOMPARE(dialog.NameEdit()->maxLength(), 100);
    }

    // ---- plan entry ----

    void planEntryProposesTheRemainingWork_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("estimate");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<double>("duration");
        // The task has 1.0 hour spent and 1.5 planned, so an estimate of 5.0 leaves 2.5 hours:
        // 09:00 to 11:30.
        QTest::newRow("what is left") << "Dig" << 5.0 << "11:30" << 2.5;
        // An estimate of 2.0 is already exceeded by half an hour. The proposal stops at zero
        // instead of turning negative.
        QTest::newRow("nothing left") << "Dig" << 2.0 << "09:00" << 0.0;
        // Tasks named exactly "Vacation" or "Sick" ignore their estimate and take the regular
        // hours, set to 6.5 in the test: 09:00 to 15:30.
        QTest::newRow("vacation is a working day") << "Vacation" << 1.0 << "15:30" << 6.5;
        QTest::newRow("sick is a working day") << "Sick" << 1.0 << "15:30" << 6.5;
        // The name is compared with regard to case, so "vacation" is an ordinary task and gets its
        // remaining 2.5 hours.
        QTest::newRow("only the exact name") << "vacation" << 5.0 << "11:30" << 2.5;
    }
    void planEntryProposesTheRemainingWork()
    {
        QFETCH(QString, name);
        QFETCH(double, estimate);
        QFETCH(QString, finish);
        QFETCH(double, duration);
        // Has to be set before Open, which works out the proposal from it.
        OptionsSettings::SetRegularHours(6.5);
        CPlanDialog dialog(CPlanDialog::NewMode);
        // The wanted task comes second in the list, so selecting it shows that the id decides and
        // not the position. Start and finish are equal, which leaves the length to the proposal.
        dialog.Open({MakeTask(7, "Alpha", 1, 0, 0), MakeTask(3, name, estimate, 1.0, 1.5)}, 3, At(9, 0), At(9, 0));
        QCOMPARE(dialog.TaskId(), 3);
        QCOMPARE(FormatTimeText(dialog.Finish()), finish);
        QCOMPARE(dialog.Duration(), duration);
        QCOMPARE(dialog.Times()->FinishEdit()->text(), finish);
        QVERIFY(!dialog.CompletedBox()->isEnabled());
    }

    void planEntryFieldsFollowEachOther()
    {
        CPlanDialog dialog(CPlanDialog::EditMode);
        // Id 99 belongs to no task. Sorted by name, Alpha comes before Dig although it was passed
        // second, so index 0 is Alpha and index 1 is Dig, the completed one.
        dialog.Open({MakeTask(3, "Dig", 5, 0, 0, Task::Completed), MakeTask(4, "Alpha", 5, 0, 0)}, 99, At(9, 0),
                    At(10, 0));
        // An unknown task selects the first of the sorted list; edit mode shows its completion.
        QCOMPARE(dialog.TaskCombo()->currentText(), QString("Alpha"));
        QVERIFY(!dialog.IsCompleted());
        dialog.TaskCombo()->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user. It is sent by hand so that the dialog takes over the state of the newly chosen
        // task.
        Q_EMIT dialog.TaskCombo()->activated(1);
        QVERIFY(dialog.IsCompleted());
        QCOMPARE(dialog.Duration(), 1.0); // edit mode proposes nothing

        // The finish lies before the 09:00 start, so the field must return to 10:00 and not keep
        // showing the refused text.
        TypeAndLeave(dialog.Times()->FinishEdit(), "08:15");
        QCOMPARE(dialog.Times()->FinishEdit()->text(), QString("10:00"));
        // The start moves to 13:30 and the hour of duration is kept, so the finish becomes 14:30.
        // The step that follows adds half an hour and moves it to 15:00.
        TypeAndLeave(dialog.Times()->StartEdit(), "13:30");
        QCOMPARE(dialog.Times()->FinishEdit()->text(), QString("14:30"));
        dialog.Times()->DurationEdit()->stepBy(1);
        QCOMPARE(dialog.Times()->FinishEdit()->text(), QString("15:00"));
        QCOMPARE(dialog.Duration(), 1.5);
        // OK takes what is still typed.
        dialog.Times()->FinishEdit()->setText("16:45");
        // The finish was set without editingFinished, so accept() must read the field itself. From
        // 13:30 to 16:45 is 3.25 hours; without that reading the entry would still end at 15:00.
        dialog.accept();
        QCOMPARE(FormatTimeText(dialog.Finish()), QString("16:45"));
        QCOMPARE(dialog.Duration(), 3.25);
    }

    void planEntryNeverEndsBeforeItStarts()
    {
        // Opened on an entry stored backwards by an older writer, OK gives back an entry that
        // starts where it did and lasts nothing, not one the store would refuse.
        CPlanDialog dialog(CPlanDialog::EditMode);
        // The finish lies an hour before the start. It is the finish that gives way, so 11:00 to
        // 10:00 becomes 11:00 to 11:00.
        dialog.Open({MakeTask(3, "Dig", 5, 0, 0)}, 3, At(11, 0), At(10, 0));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(FormatTimeText(dialog.Start()), QString("11:00"));
        QCOMPARE(FormatTimeText(dialog.Finish()), QString("11:00"));
        // Typing a finish before the start takes the finish back.
        TypeAndLeave(dialog.Times()->FinishEdit(), "09:00");
        QCOMPARE(dialog.Times()->FinishEdit()->text(), QString("11:00"));
    }

    void planEntryNeedsATask()
    {
        CPlanDialog dialog(CPlanDialog::NewMode);
        // With an empty task list there is nothing the entry could belong to, so OK is off from
        // the start.
        dialog.Open({}, 0, At(9, 0), At(9, 0));
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    void planEntryStartNow()
    {
        CPlanDialog dialog(CPlanDialog::NewMode);
        dialog.Open({MakeTask(3, "Dig", 1, 0, 0)}, 3, At(8, 0), At(8, 0));
        // The clock moves on after Open, so the button has to read the time when it is clicked and
        // not reuse one from opening. The estimate of 1 hour was proposed as the duration and
        // moves along: 14:10 to 15:10.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(14, 10)));
        dialog.findChild<QPushButton *>("startNow")->click();
        QCOMPARE(dialog.Times()->StartEdit()->text(), QString("14:10"));
        QCOMPARE(dialog.Times()->FinishEdit()->text(), QString("15:10"));
    }

    // ---- small dialogs ----

    void dateRangeToFollowsSince()
    {
        CDateRangeDialog dialog;
        // Without a range set, both ends are the pinned day, at midnight.
        QCOMPARE(dialog.Since(), MakeDateTime(2024, 5, 8).value());
        QCOMPARE(dialog.To(), MakeDateTime(2024, 5, 8).value());
        // The end is set nine days before the beginning. After accept() it must have been raised
        // to 10 May, so callers do not get a reversed range.
        dialog.SetRange(MakeDateTime(2024, 5, 10).value(), MakeDateTime(2024, 5, 1).value());
        dialog.accept();
        QCOMPARE(dialog.To(), MakeDateTime(2024, 5, 10).value());
    }

    void manyEntriesNow()
    {
        CManyPlanEntriesDialog dialog;
        dialog.SetStart(At(8, 0));
        dialog.SetMinDuration(0.5);
        dialog.SetMaxDuration(3);
        // With no name given, findChild returns the first push button it comes to, so the one that
        // sets the start must stay ahead of any other. The click replaces 08:00 by the pinned
        // 09:00 and leaves both durations alone.
        dialog.findChild<QPushButton *>()->click();
        QCOMPARE(dialog.StartEdit()->text(), QString("09:00"));
        QCOMPARE(dialog.MinDuration(), 0.5);
        QCOMPARE(dialog.MaxDuration(), 3.0);
    }

    // ---- recurrence ----

    void recurrenceRoundTrip()
    {
        Recurrence record;
        record.setId(5);
        record.setName("Backup");
        // The record also fills fields its chosen pattern does not use: weekdays and a day of the
        // month beside a weekday-of-month pattern, and an end date beside an end after 12
        // occurrences. Load and Store must carry these through, or opening the dialog and pressing
        // OK would lose them.
        record.setPatternPeriod(Recurrence::Monthly);
        record.setMonthPattern(Recurrence::WeekdayOfMonth);
        record.setWeekNoMonth(Recurrence::Last);
        record.setWeekdayMonth(5);
        record.setEveryWeekdayOfMonth(2);
        record.setMonthDay(17);
        record.setWeekday(1, 1);
        record.setWeekday(4, 1);
        record.setEndType(Recurrence::EndAfterOccurrences);
        record.setOccurrences(12);
        record.setStartDate(MakeDateTime(2024, 6, 1).value());
        record.setEndDate(MakeDateTime(2024, 12, 31).value());
        record.setStart(At(8, 30));
        record.setEnd(At(9, 15));
        CRecurrenceDialog dialog;
        dialog.Load(record);
        QCOMPARE(dialog.findChild<QLineEdit *>("taskName")->text(), QString("Backup"));
        // From 08:30 to 09:15 is 45 minutes, or 0.75 hours.
        QCOMPARE(dialog.Times()->Duration(), 0.75);
        // A fresh record, so the values set above can only have come through the dialog.
        Recurrence back;
        dialog.Store(back);
        QCOMPARE(back.patternPeriod(), int(Recurrence::Monthly));
        QCOMPARE(back.monthPattern(), int(Recurrence::WeekdayOfMonth));
        QCOMPARE(back.weekNoMonth(), int(Recurrence::Last));
        QCOMPARE(back.weekdayMonth(), 5);
        QCOMPARE(back.everyWeekdayOfMonth(), 2);
        QCOMPARE(back.monthDay(), 17);
        QCOMPARE(back.weekday(1), 1);
        QCOMPARE(back.weekday(4), 1);
        // A weekday that was not set must come back as 0, not ticked along with the others.
        QCOMPARE(back.weekday(0), 0);
        QCOMPARE(back.endType(), int(Recurrence::EndAfterOccurrences));
        QCOMPARE(back.occurrences(), 12);
        QCOMPARE(back.startDate(), record.startDate());
        QCOMPARE(back.endDate(), record.endDate());
        QCOMPARE(FormatTimeText(back.start()), QString("08:30"));
        QCOMPARE(FormatTimeText(back.end()), QString("09:15"));
        QVERIFY(!back.isFixed());
        // The pattern's entries can be fixed in time, as a single entry can.
        record.setFixedTime(1);
        // Loading again must show the flag in the box. After that, Store follows the box and not
        // the loaded record, as the two calls below check in both positions.
        dialog.Load(record);
        QVERIFY(dialog.FixedTimeBox()->isChecked());
        dialog.FixedTimeBox()->setChecked(false);
        dialog.Store(back);
        QVERIFY(!back.isFixed());
        dialog.FixedTimeBox()->setChecked(true);
        dialog.Store(back);
        QVERIFY(back.isFixed());
    }

    void recurrencePatternGroups()
    {
        Recurrence record;
        record.setPatternPeriod(Recurrence::Weekly);
        record.setWeekday(2, 1);
        CRecurrenceDialog dialog;
        dialog.Load(record);
        dialog.show();
        QVERIFY(dialog.PatternPage(Recurrence::Weekly)->isVisible());
        QVERIFY(!dialog.PatternPage(Recurrence::Daily)->isVisible());
        // Taken while the weekly page is showing, as the size that the switch to another period
        // must not change.
        const QSize weekly = dialog.size();
        dialog.PeriodButton(Recurrence::Monthly)->click();
        QVERIFY(dialog.PatternPage(Recurrence::Monthly)->isVisible());
        QVERIFY(!dialog.PatternPage(Recurrence::Weekly)->isVisible());
        // The dialog keeps its size whichever period is shown.
        QCoreApplication::processEvents();
        // Layout changes are handled through posted events, so comparing before these are
        // processed could miss a resize that is still waiting.
        QCOMPARE(dialog.size(), weekly);
        // The two rows of the monthly pattern both read "The" but are told apart.
        QVERIFY(dialog.MonthPatternButton(0)->text() != dialog.MonthPatternButton(1)->text());
        QVERIFY(dialog.MonthPatternButton(0)->accessibleName() != dialog.MonthPatternButton(1)->accessibleName());
        // Coming back to the weekly page must find its ticks as loaded: switching the period hides
        // a page but does not reset it.
        dialog.PeriodButton(Recurrence::Weekly)->click();
        QVERIFY(dialog.WeekdayBox(2)->isChecked());
        QVERIFY(!dialog.WeekdayBox(3)->isChecked());

        dialog.PeriodButton(Recurrence::Monthly)->click();
        dialog.MonthDayEdit()->setValue(21);
        // Choosing the other row switches the day field off but keeps its 21, so that choosing the
        // first row again brings the value back.
        dialog.MonthPatternButton(1)->click();
        QVERIFY(!dialog.MonthDayEdit()->isEnabled());
        QCOMPARE(dialog.MonthDayEdit()->value(), 21);
        dialog.MonthPatternButton(0)->click();
        QVERIFY(dialog.MonthDayEdit()->isEnabled());
    }

    void recurrenceOccurrencesStayInRange()
    {
        CRecurrenceDialog dialog;
        QSpinBox *occurrences = dialog.OccurrencesEdit();
        // 5000 and 1 are the ends of the range. A step beyond either end changes nothing, so the
        // value does not wrap round to the other one.
        occurrences->setValue(5000);
        occurrences->stepBy(1);
        QCOMPARE(occurrences->value(), 5000);
        occurrences->setValue(1);
        occurrences->stepBy(-1);
        QCOMPARE(occurrences->value(), 1);
        QCOMPARE(dialog.MonthDayEdit()->minimum(), 1);
        QCOMPARE(dialog.MonthDayEdit()->maximum(), 31);
    }

    void recurrenceCancelLeavesTheRecord()
    {
        Recurrence record;
        record.setPatternPeriod(Recurrence::Daily);
        // EditRecurrence blocks in its own event loop until the dialog closes, so the clicks must
        // be queued before the call. The timer fires inside that loop and finds the dialog as the
        // active modal widget. Queued afterwards, they would not run and the test would hang.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<CRecurrenceDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->PeriodButton(Recurrence::Weekly)->click();
            dialog->reject();
        });
        // Weekly was clicked before the cancel, yet the record still says Daily: edits stay in the
        // dialog until it is accepted. The second half makes the same click and accepts, and then
        // the record changes.
        QVERIFY(!CRecurrenceDialog::EditRecurrence(nullptr, record));
        QCOMPARE(record.patternPeriod(), int(Recurrence::Daily));
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<CRecurrenceDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->PeriodButton(Recurrence::Weekly)->click();
            dialog->accept();
        });
        QVERIFY(CRecurrenceDialog::EditRecurrence(nullptr, record));
        QCOMPARE(record.patternPeriod(), int(Recurrence::Weekly));
    }
};

ZENTORA_TEST_MAIN(ItemDialogsTest)
#include "item_dialogs_test.moc"
