#pragma once

#include "exchange/feature.h"
#include "foundation/report_periods.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Reports": the report template, its category and period, and the output file of a report. The
// templates come from the report file set sorted by name; category and period are offered only
// when the chosen template takes them. Custom periods entered here join the shared list and leave
// it again when the dialog is cancelled.
class CReportDialog : public QDialog
{
    Q_OBJECT

public:
    // The category chooser gets the current choice and returns the new one (or the old one when the
    // user changed nothing); the namer gives a category's name ("" when it does not exist).
    using CategoryChooser = std::function<int(QWidget *parent, int current)>;
    using CategoryNamer = std::function<QString(int id)>;

    CReportDialog(QWidget *parent, int category, const QString &output, CategoryNamer namer, CategoryChooser chooser);
    ~CReportDialog() override;

    QString Stylesheet() const;
    int Category() const { return m_category; }
    QString Output() const;
    // The period of the chosen entry: a custom period, or a week counted back from this one.
    ReportPeriod Period() const;

    // For the "Custom..." entry: the range to add, or false when the user cancelled.
    using RangeAsker = std::function<bool(QWidget *parent, double *first, double *last)>;
    void SetRangeAsker(RangeAsker asker) { m_askRange = std::move(asker); }

    QListWidget *TemplateList() const { return m_list; }
    QComboBox *PeriodBox() const { return m_period; }
    QLineEdit *OutputEdit() const { return m_output; }
    QLineEdit *CategoryEdit() const { return m_categoryName; }
    QPushButton *CategoryButton() const { return m_categoryButton; }
    QPushButton *OkButton() const;

    void accept() override;

private:
    void FillTemplates();
    void FillPeriods(int select);
    void OnTemplateChanged();
    void OnPeriodActivated(int index);
    void OnBrowseCategory();
    void OnBrowseOutput();
    void UpdateOk();
    void ShowCategory();

    CategoryNamer m_namer;
    CategoryChooser m_chooser;
    RangeAsker m_askRange;
    ReportPeriodOwner m_periods;
    int m_category;
    int m_lastPeriod = 0;

    QListWidget *m_list;
    QLabel *m_categoryLabel;
    QLineEdit *m_categoryName;
    QPushButton *m_categoryButton;
    QLabel *m_periodLabel;
    QComboBox *m_period;
    QLineEdit *m_output;
    QDialogButtonBox *m_buttons;
};
