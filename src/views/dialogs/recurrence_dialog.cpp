/*
 * Edits one Recurrence through controls that are built once and then filled or read as a whole.
 * Load copies a record into m_record and the controls, and Store writes the controls into whatever
 * record it is given. EditRecurrence joins the two around a modal run, so the caller's record
 * changes only after OK. The period buttons choose which of three pages is visible, and the month
 * buttons which of two rows is enabled; Store still takes the values of hidden pages and disabled
 * rows. accept settles a field still being edited first, because Store reads what the controls
 * hold at that moment.
 */
#include "views/dialogs/recurrence_dialog.h"

#include "views/dialogs/dialog_fields.h"
#include "views/dialogs/hours_spin_box.h"
#include "views/dialogs/time_span_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The buddy takes the focus when the label's mnemonic is pressed, as with "&Start:"; without an
// ampersand the label only ties its words to the field. The parent owns the label, so callers need
// not keep the pointer.
QLabel *BuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

// Builds the controls group by group, connects them and loads a default record, so the dialog is
// usable even before a caller runs Load. The pages must be filled before their size hints are
// compared further down.
CRecurrenceDialog::CRecurrenceDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Task recurrence settings"));

    m_taskName = new QLineEdit(this);
    m_taskName->setObjectName(QStringLiteral("taskName"));
    m_taskName->setReadOnly(true);

    // ---- pattern ----
    auto *pattern = new QGroupBox(tr("Recurrence pattern"), this);
    auto *periodColumn = new QVBoxLayout;
    auto *periods = new QButtonGroup(this);
    // The loop index is at once the button's id, its place in m_period and the period number
    // exchanged with the record, so reordering these texts would change what a record means.
    const QStringList periodTexts = {tr("&Daily"), tr("&Weekly"), tr("&Monthly")};
    for (int i = 0; i < 3; ++i) {
        m_period[size_t(i)] = new QRadioButton(periodTexts[i], pattern);
        periods->addButton(m_period[size_t(i)], i);
        periodColumn->addWidget(m_period[size_t(i)]);
    }
    periodColumn->addStretch(1);

    // Daily
    m_pages[0] = new QWidget(pattern);
    // EveryCombo makes the combo a child of the dialog; adding it to the page's layout moves it
    // under the page, so it is hidden and shown together with it.
    m_everyDay = EveryCombo();
    auto *dailyLayout = new QVBoxLayout(m_pages[0]);
    dailyLayout->setContentsMargins(0, 0, 0, 0);
    dailyLayout->addWidget(m_everyDay);
    auto *kinds = new QButtonGroup(this);
    const QStringList kindTexts = {tr("D&ay"), tr("W&orkday"), tr("W&eekend")};
    for (int i = 0; i < 3; ++i) {
        m_dayKind[size_t(i)] = new QRadioButton(kindTexts[i], m_pages[0]);
        kinds->addButton(m_dayKind[size_t(i)], i);
        dailyLayout->addWidget(m_dayKind[size_t(i)]);
    }
    dailyLayout->addStretch(1);

    // Weekly
    m_pages[1] = new QWidget(pattern);
    m_everyWeek = EveryCombo();
    auto *weeklyLayout = new QGridLayout(m_pages[1]);
    weeklyLayout->setContentsMargins(0, 0, 0, 0);
    weeklyLayout->addWidget(m_everyWeek, 0, 0, 1, 2);
    weeklyLayout->addWidget(BuddyLabel(tr("week on:"), m_everyWeek, m_pages[1]), 0, 2, 1, 2);
    const QStringList days = {tr("Sunday"),   tr("Monday"), tr("Tuesday"), tr("Wednesday"),
                              tr("Thursday"), tr("Friday"), tr("Saturday")};
    // Four boxes to a row under the sentence: Sunday to Wednesday fill row 1, Thursday (i = 4)
    // starts row 2 at column 0, and Saturday (i = 6) ends at row 2, column 2.
    for (int i = 0; i < 7; ++i) {
        m_weekdays[size_t(i)] = new QCheckBox(days[i], m_pages[1]);
        weeklyLayout->addWidget(m_weekdays[size_t(i)], 1 + i / 4, i % 4);
    }
    // Row 3 is empty and takes the spare height, so the boxes stay together at the top of the
    // page.
    weeklyLayout->setRowStretch(3, 1);

    // Monthly
    m_pages[2] = new QWidget(pattern);
    auto *monthlyLayout = new QGridLayout(m_pages[2]);
    monthlyLayout->setContentsMargins(0, 0, 0, 0);
    auto *monthRows = new QButtonGroup(this);
    // Row 0 names a day by number, row 1 by week and weekday. The two texts mark different
    // letters, so each row has its own key.
    for (int i = 0; i < 2; ++i) {
        m_monthRow[size_t(i)] = new QRadioButton(i == 0 ? tr("T&he") : tr("Th&e"), m_pages[2]);
        // Both read "The"; a screen reader tells them apart by what follows.
        m_monthRow[size_t(i)]->setAccessibleName(i == 0 ? tr("The day of the month") : tr("The weekday of the month"));
        monthRows->addButton(m_monthRow[size_t(i)], i);
        monthlyLayout->addWidget(m_monthRow[size_t(i)], i, 0);
    }
    m_monthDay = new QSpinBox(m_pages[2]);
    m_monthDay->setObjectName(QStringLiteral("monthDay"));
    // The spin box also holds a loaded day to this range, so Store cannot hand back a day below 1
    // or above 31.
    m_monthDay->setRange(1, 31);
    m_monthDay->setMaximumWidth(m_monthDay->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    m_everyDayOfMonth = EveryCombo();
    auto *dayOf = new QLabel(tr("day of"), m_pages[2]);
    auto *month1 = new QLabel(tr("month"), m_pages[2]);
    monthlyLayout->addWidget(m_monthDay, 0, 1);
    monthlyLayout->addWidget(dayOf, 0, 2);
    monthlyLayout->addWidget(m_everyDayOfMonth, 0, 3);
    monthlyLayout->addWidget(month1, 0, 4);
    // Everything in the row except its radio button. EnableMonthRows disables these widgets, and a
    // disabled radio button could no longer be clicked to choose its row again.
    m_rowOne = {m_monthDay, dayOf, m_everyDayOfMonth, month1};
    m_weekNo = new QComboBox(m_pages[2]);
    // The position is the stored week number, so "Last" is 4, the upper bound that Load uses for
    // this field.
    m_weekNo->addItems({tr("First"), tr("Second"), tr("Third"), tr("Fourth"), tr("Last")});
    m_weekdayOfMonth = new QComboBox(m_pages[2]);
    // The same list names the weekly check boxes, so index 0 is Sunday in both places.
    m_weekdayOfMonth->addItems(days);
    m_everyWeekdayOfMonth = EveryCombo();
    auto *of = new QLabel(tr("of"), m_pages[2]);
    auto *month2 = new QLabel(tr("month"), m_pages[2]);
    auto *rowTwo = new QHBoxLayout;
    rowTwo->addWidget(m_weekNo);
    rowTwo->addWidget(m_weekdayOfMonth);
    // Both combos share one grid cell, which keeps "of", the interval and "month" in the same
    // columns as their counterparts in the row above.
    monthlyLayout->addLayout(rowTwo, 1, 1);
    monthlyLayout->addWidget(of, 1, 2);
    monthlyLayout->addWidget(m_everyWeekdayOfMonth, 1, 3);
    monthlyLayout->addWidget(month2, 1, 4);
    m_rowTwo = {m_weekNo, m_weekdayOfMonth, of, m_everyWeekdayOfMonth, month2};
    monthlyLayout->setRowStretch(2, 1);
    monthlyLayout->setColumnStretch(5, 1);

    auto *patternLayout = new QHBoxLayout(pattern);
    patternLayout->addLayout(periodColumn);
    auto *line = new QFrame(pattern);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    patternLayout->addWidget(line);
    // Every pattern page takes the room of the largest, so the dialog keeps its size when the
    // period changes.
    QSize largest;
    for (QWidget *page : m_pages)
        largest = largest.expandedTo(page->sizeHint());
    // Pages of 200 by 90 and 150 by 120 would each get a minimum of 200 by 120. All three sit side
    // by side in the layout, but a hidden widget takes no room there, so only the visible page
    // counts.
    for (QWidget *page : m_pages) {
        page->setMinimumSize(largest);
        patternLayout->addWidget(page, 1);
    }

    // ---- range ----
    auto *range = new QGroupBox(tr("Range of recurrence"), this);
    m_startDate = new QDateEdit(range);
    m_startDate->setObjectName(QStringLiteral("startDate"));
    ConfigureDatePicker(m_startDate);
    auto *ends = new QButtonGroup(this);
    // The position is the stored end type: 0 never ends, 1 ends after a count, 2 ends by a date.
    // The count and the date stay enabled whichever is chosen, and Store saves both.
    const QStringList endTexts = {tr("&Never ends"), tr("End a&fter:"), tr("End &by:")};
    for (int i = 0; i < 3; ++i) {
        m_endType[size_t(i)] = new QRadioButton(endTexts[i], range);
        ends->addButton(m_endType[size_t(i)], i);
    }
    m_occurrences = new QSpinBox(range);
    m_occurrences->setObjectName(QStringLiteral("occurrences"));
    m_occurrences->setRange(1, MaxOccurrences);
    m_endDate = new QDateEdit(range);
    m_endDate->setObjectName(QStringLiteral("endDate"));
    ConfigureDatePicker(m_endDate);
    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(BuddyLabel(tr("&Start:"), m_startDate, range), 0, 0);
    rangeLayout->addWidget(m_startDate, 0, 1);
    rangeLayout->addWidget(m_endType[0], 0, 2);
    rangeLayout->addWidget(m_endType[1], 1, 2);
    rangeLayout->addWidget(m_occurrences, 1, 3);
    rangeLayout->addWidget(BuddyLabel(tr("occurrences"), m_occurrences, range), 1, 4);
    rangeLayout->addWidget(m_endType[2], 2, 2);
    rangeLayout->addWidget(m_endDate, 2, 3, 1, 2);
    rangeLayout->setColumnStretch(5, 1);

    // ---- time ----
    auto *time = new QGroupBox(tr("Time"), this);
    // Load and Store reach the start and finish only through m_times; this box just lays out its
    // edits beside their labels.
    m_times = new CTimeSpanFields(time);
    auto *timeLayout = new QHBoxLayout(time);
    timeLayout->addWidget(BuddyLabel(tr("S&tart:"), m_times->StartEdit(), time));
    timeLayout->addWidget(m_times->StartEdit());
    timeLayout->addWidget(BuddyLabel(tr("&Finish:"), m_times->FinishEdit(), time));
    timeLayout->addWidget(m_times->FinishEdit());
    timeLayout->addWidget(BuddyLabel(tr("D&uration:"), m_times->DurationEdit(), time));
    timeLayout->addWidget(m_times->DurationEdit());
    // A fixed-time entry keeps its times when the day's overlap rules move the others.
    m_fixedTime = new QCheckBox(tr("Fi&xed time"), time);
    m_fixedTime->setObjectName(QStringLiteral("fixedTime"));
    timeLayout->addWidget(m_fixedTime);
    timeLayout->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRecurrenceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRecurrenceDialog::reject);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(BuddyLabel(tr("Task &name:"), m_taskName, this));
    nameRow->addWidget(m_taskName, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(pattern);
    layout->addWidget(range);
    layout->addWidget(time);
    layout->addWidget(buttons);

    // idClicked follows a click, not a setChecked call, so SetPeriod and SetMonthPattern have to
    // call ShowPattern and EnableMonthRows themselves.
    connect(periods, &QButtonGroup::idClicked, this, [this](int) { ShowPattern(); });
    connect(monthRows, &QButtonGroup::idClicked, this, [this](int) { EnableMonthRows(); });

    // The fields that sit inside a sentence ("Every 3rd day", "The second Monday of every month")
    // have no label of their own; screen readers get their names here.
    m_everyDay->setAccessibleName(tr("Every n-th day"));
    m_everyWeek->setAccessibleName(tr("Every n-th week"));
    m_monthDay->setAccessibleName(tr("Day of month"));
    m_everyDayOfMonth->setAccessibleName(tr("Every n-th month"));
    m_weekNo->setAccessibleName(tr("Week of month"));
    m_weekdayOfMonth->setAccessibleName(tr("Weekday"));
    m_everyWeekdayOfMonth->setAccessibleName(tr("Every n-th month"));
    m_endDate->setAccessibleName(tr("End by"));

    // Must come after all controls exist, since Load writes to them without null checks. It also
    // hides the two unused pages and disables the unused month row for the first time.
    Load(m_record);
}

// The index is one less than the interval: 0 is "Every", 1 "Every other", 2 "Every 3rd", and so on
// up to 11 for "Every 12th". The record holds the same index, so a change in the number of entries
// needs the bound of 11 in Load changed with it.
QComboBox *CRecurrenceDialog::EveryCombo()
{
    auto *combo = new QComboBox(this);
    combo->addItems({tr("Every"), tr("Every other"), tr("Every 3rd"), tr("Every 4th"), tr("Every 5th"), tr("Every 6th"),
                     tr("Every 7th"), tr("Every 8th"), tr("Every 9th"), tr("Every 10th"), tr("Every 11th"),
                     tr("Every 12th")});
    return combo;
}

// Cancel returns before Store, which leaves the caller's record as it was. After OK the values are
// read straight from the controls, which still exist because the dialog is a local of this call.
bool CRecurrenceDialog::EditRecurrence(QWidget *parent, Recurrence &recurrence)
{
    CRecurrenceDialog dialog(parent);
    dialog.Load(recurrence);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(recurrence);
    return true;
}

// The bounds keep the button arrays from being indexed past their end and leave each combo with a
// choice. A bounded value is also what Store later writes: an everyDayIndex of 15 shows as "Every
// 12th" and goes back as 11.
void CRecurrenceDialog::Load(const Recurrence &recurrence)
{
    m_record = recurrence;
    m_taskName->setText(recurrence.name());
    SetPeriod(recurrence.patternPeriod());
    m_everyDay->setCurrentIndex(qBound(0, recurrence.everyDayIndex(), 11));
    m_dayKind[size_t(qBound(0, recurrence.dayWorkday(), 2))]->setChecked(true);
    m_everyWeek->setCurrentIndex(qBound(0, recurrence.everyWeekIndex(), 11));
    for (int i = 0; i < 7; ++i)
        m_weekdays[size_t(i)]->setChecked(recurrence.weekday(i) != 0);
    m_monthDay->setValue(recurrence.monthDay());
    m_everyDayOfMonth->setCurrentIndex(qBound(0, recurrence.everyDayOfMonth(), 11));
    m_weekNo->setCurrentIndex(qBound(0, recurrence.weekNoMonth(), 4));
    m_weekdayOfMonth->setCurrentIndex(qBound(0, recurrence.weekdayMonth(), 6));
    m_everyWeekdayOfMonth->setCurrentIndex(qBound(0, recurrence.everyWeekdayOfMonth(), 11));
    SetMonthPattern(recurrence.monthPattern());
    SetPickerDate(m_startDate, recurrence.startDate());
    m_endType[size_t(qBound(0, recurrence.endType(), 2))]->setChecked(true);
    m_occurrences->setValue(recurrence.occurrences());
    SetPickerDate(m_endDate, recurrence.endDate());
    m_times->Open(recurrence.start(), recurrence.end());
    m_fixedTime->setChecked(recurrence.isFixed());
}

// The name is not written, since its field is read-only. Settings outside the chosen period are
// written too, so a weekly record still carries its monthly values.
void CRecurrenceDialog::Store(Recurrence &recurrence) const
{
    recurrence.setPatternPeriod(Period());
    recurrence.setEveryDayIndex(m_everyDay->currentIndex());
    // One loop serves two groups because both have three buttons. Only the checked button of a
    // group writes its index; with none checked the record would keep its old value.
    for (int i = 0; i < 3; ++i) {
        if (m_dayKind[size_t(i)]->isChecked())
            recurrence.setDayWorkday(i);
        if (m_endType[size_t(i)]->isChecked())
            recurrence.setEndType(i);
    }
    recurrence.setEveryWeekIndex(m_everyWeek->currentIndex());
    // Load ticks the box for any nonzero weekday, so such a value comes back as exactly 1.
    for (int i = 0; i < 7; ++i)
        recurrence.setWeekday(i, m_weekdays[size_t(i)]->isChecked() ? 1 : 0);
    recurrence.setMonthPattern(MonthPattern());
    recurrence.setMonthDay(m_monthDay->value());
    recurrence.setEveryDayOfMonth(m_everyDayOfMonth->currentIndex());
    recurrence.setWeekNoMonth(m_weekNo->currentIndex());
    recurrence.setWeekdayMonth(m_weekdayOfMonth->currentIndex());
    recurrence.setEveryWeekdayOfMonth(m_everyWeekdayOfMonth->currentIndex());
    recurrence.setStartDate(PickerDate(m_startDate));
    recurrence.setOccurrences(m_occurrences->value());
    recurrence.setEndDate(PickerDate(m_endDate));
    recurrence.setStart(m_times->Start());
    recurrence.setEnd(m_times->Finish());
    recurrence.setFixedTime(m_fixedTime->isChecked() ? 1 : 0);
}

// The fallback counts only while no button is checked, which is so until the constructor's Load.
int CRecurrenceDialog::Period() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_period[size_t(i)]->isChecked())
            return i;
    }
    return Recurrence::Daily;
}

// Out-of-range periods go to the nearest end: -1 selects Daily and 7 selects Monthly.
void CRecurrenceDialog::SetPeriod(int period)
{
    m_period[size_t(qBound(0, period, 2))]->setChecked(true);
    ShowPattern();
}

int CRecurrenceDialog::MonthPattern() const
{
    return m_monthRow[1]->isChecked() ? Recurrence::WeekdayOfMonth : Recurrence::DayOfMonth;
}

// Any value other than WeekdayOfMonth selects the first row, so an unknown pattern becomes a day
// of the month.
void CRecurrenceDialog::SetMonthPattern(int pattern)
{
    m_monthRow[pattern == Recurrence::WeekdayOfMonth ? 1 : 0]->setChecked(true);
    EnableMonthRows();
}

// Hidden pages keep their values, so switching the period back and forth loses nothing the user
// entered.
void CRecurrenceDialog::ShowPattern()
{
    const int period = Period();
    for (int i = 0; i < 3; ++i)
        m_pages[size_t(i)]->setVisible(i == period);
}

// Reads the choice back from the radio buttons, so it must run after they change. Disabling leaves
// a row's values in place for Store.
void CRecurrenceDialog::EnableMonthRows()
{
    const bool first = MonthPattern() == Recurrence::DayOfMonth;
    for (QWidget *widget : m_rowOne)
        widget->setEnabled(first);
    for (QWidget *widget : m_rowTwo)
        widget->setEnabled(!first);
}

// The result goes into m_record as well; EditRecurrence afterwards runs its own Store on the
// caller's record.
void CRecurrenceDialog::accept()
{
    // The field being left runs its rule before the values are taken.
    if (QWidget *ok = focusWidget())
        ok->clearFocus();
    // Runs whether or not a widget had the focus, and before Store, which takes the start and
    // finish from these fields.
    m_times->Settle();
    Store(m_record);
    QDialog::accept();
}
