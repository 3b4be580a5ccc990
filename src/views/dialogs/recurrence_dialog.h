#pragma once

#include "model/recurrence.h"

#include <QDialog>
#include <array>

class CTimeSpanFields;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// "Task recurrence settings": the pattern (daily, weekly, monthly), the range and the time of day
// of one task's recurrence. The record is copied in, and copied back only on OK.
class CRecurrenceDialog : public QDialog
{
    Q_OBJECT

public:
    QCheckBox *FixedTimeBox() const { return m_fixedTime; }
    static constexpr int MaxOccurrences = 5000;

    explicit CRecurrenceDialog(QWidget *parent = nullptr);

    // Runs the dialog on a copy of the record; on OK writes every field back and returns true.
    static bool EditRecurrence(QWidget *parent, Recurrence &recurrence);

    void Load(const Recurrence &recurrence);
    void Store(Recurrence &recurrence) const;
    // The count of occurrences up to today, kept for the caller; not shown.
    void SetTakenOccurrences(int count) { m_taken = count; }

    int Period() const;
    void SetPeriod(int period);
    int MonthPattern() const;
    void SetMonthPattern(int pattern);

    // The controls, for the tests.
    QRadioButton *PeriodButton(int period) const { return m_period[size_t(period)]; }
    QCheckBox *WeekdayBox(int day) const { return m_weekdays[size_t(day)]; }
    QRadioButton *MonthPatternButton(int pattern) const { return m_monthRow[size_t(pattern)]; }
    QSpinBox *MonthDayEdit() const { return m_monthDay; }
    QSpinBox *OccurrencesEdit() const { return m_occurrences; }
    CTimeSpanFields *Times() const { return m_times; }
    QWidget *PatternPage(int period) const { return m_pages[size_t(period)]; }

    void accept() override;

private:
    QComboBox *EveryCombo();
    void ShowPattern();
    void EnableMonthRows();

    Recurrence m_record;
    int m_taken = 0;
    QLineEdit *m_taskName = nullptr;
    std::array<QRadioButton *, 3> m_period{};
    std::array<QWidget *, 3> m_pages{};
    QComboBox *m_everyDay = nullptr;
    std::array<QRadioButton *, 3> m_dayKind{};
    QComboBox *m_everyWeek = nullptr;
    std::array<QCheckBox *, 7> m_weekdays{};
    std::array<QRadioButton *, 2> m_monthRow{};
    QSpinBox *m_monthDay = nullptr;
    QComboBox *m_everyDayOfMonth = nullptr;
    QComboBox *m_weekNo = nullptr;
    QComboBox *m_weekdayOfMonth = nullptr;
    QComboBox *m_everyWeekdayOfMonth = nullptr;
    QList<QWidget *> m_rowOne;
    QList<QWidget *> m_rowTwo;
    QDateEdit *m_startDate = nullptr;
    std::array<QRadioButton *, 3> m_endType{};
    QSpinBox *m_occurrences = nullptr;
    QDateEdit *m_endDate = nullptr;
    QCheckBox *m_fixedTime = nullptr;
    CTimeSpanFields *m_times = nullptr;
};
