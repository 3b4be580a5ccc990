#pragma once

#include "exchange/auto_reports_vector.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTreeWidget;

// "Reports automation": the stored report definitions, edited in place and written back to
// AutoReports.xml when the dialog closes. Preview and send hand a copy of the selected definition
// to the owner; every change is written into the selected definition at once.
class CSendReportDialog : public QDialog
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<QString(int id)> categoryName; // "" for a category that does not exist
        std::function<int(QWidget *parent, int current)> chooseCategory;
        std::function<QString(QWidget *parent, const QString &current)> chooseFolder; // "" when cancelled
        std::function<void(const AutoReport &)> preview;
        std::function<void(const AutoReport &)> send;
    };

    CSendReportDialog(QWidget *parent, int currentCategory, Hooks hooks, const QString &filePath = QString());

    AutoReportsVector &Definitions() { return m_reports; }
    QTreeWidget *List() const { return m_list; }
    QPushButton *Button(const QString &name) const;
    QComboBox *TemplateBox() const { return m_template; }
    QComboBox *PeriodBox() const { return m_period; }
    QComboBox *SendViaBox() const { return m_sendVia; }
    QComboBox *ScheduleBox() const { return m_schedule; }
    QComboBox *WeekdayBox() const { return m_weekday; }
    QTimeEdit *TimeEdit() const { return m_time; }
    QLineEdit *PatternEdit() const { return m_pattern; }
    QLineEdit *TargetEdit() const { return m_target; }
    QLineEdit *DestinationEdit() const { return m_destination; }
    QLineEdit *StageEdit() const { return m_stage; }
    QPushButton *StageButton() const { return m_stageButton; }

    void done(int result) override;

private:
    AutoReport *Selected();
    int SelectedIndex() const;
    void FillList();
    void RefreshRow(int row);
    void ShowSelected();
    void UpdateEnabled();
    void RefreshTarget();
    void Select(int row);

    void OnNew();
    void OnCopy();
    void OnRemove();
    void OnBrowseDestination();

    Hooks m_hooks;
    int m_currentCategory;
    AutoReportsVector m_reports;
    QList<int> m_rows; // list index of the definition shown in each row
    bool m_showing = false;

    QTreeWidget *m_list;
    QPushButton *m_new;
    QPushButton *m_copy;
    QPushButton *m_remove;
    QPushButton *m_previewButton;
    QPushButton *m_sendButton;
    QGroupBox *m_parameters;
    QGroupBox *m_connection;
    QComboBox *m_template;
    QLabel *m_stageLabel;
    QLineEdit *m_stage;
    QPushButton *m_stageButton;
    QLabel *m_periodLabel;
    QComboBox *m_period;
    QLineEdit *m_pattern;
    QLineEdit *m_target;
    QComboBox *m_sendVia;
    QLineEdit *m_destination;
    QPushButton *m_destinationButton;
    QComboBox *m_schedule;
    QComboBox *m_weekday;
    QTimeEdit *m_time;
};
