#pragma once

#include <QDialog>

class QDateEdit;

// "Date range selection": two dates, both today at first. A "To" before "Since" is taken as "Since".
class CDateRangeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CDateRangeDialog(QWidget *parent = nullptr);

    double Since() const;
    double To() const;
    void SetRange(double since, double to);
    QDateEdit *SinceEdit() const { return m_since; }
    QDateEdit *ToEdit() const { return m_to; }

    void accept() override;

private:
    QDateEdit *m_since = nullptr;
    QDateEdit *m_to = nullptr;
};
