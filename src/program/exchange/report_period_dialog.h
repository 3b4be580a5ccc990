#pragma once

#include <QDialog>

class QDateEdit;

// "Date range selection": the two days of a custom reporting period, both preset to today. An end
// before the start is raised to the start when the range is read.
class CReportPeriodDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CReportPeriodDialog(QWidget *parent = nullptr);

    // Whole days as date values.
    double First() const;
    double Last() const;

    QDateEdit *SinceEdit() const { return m_since; }
    QDateEdit *ToEdit() const { return m_to; }

private:
    QDateEdit *m_since;
    QDateEdit *m_to;
};
