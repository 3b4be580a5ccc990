/*
 * Lets the user choose a report template, category, period and output file, and gives the choice
 * back through getters. The constructor builds and connects the widgets, then fills the lists;
 * after that, a change of template or output text decides again whether OK can be pressed. The
 * category is held as an id, while its name and the way to pick another come from two callbacks.
 * Custom periods go into a list that outlives the dialog, so accept() has to mark them as kept
 * before the dialog ends.
 */
#include "program/exchange/report_dialog.h"

#include "exchange/template_base.h"
#include "program/exchange/report_period_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Data stored with each template row. The values start at Qt::UserRole so that they stay clear of
// the roles Qt itself uses.
enum Role { PathRole = Qt::UserRole, CategoryRole, PeriodRole };
} // namespace

CReportDialog::CReportDialog(QWidget *parent, int category, const QString &output, CategoryNamer namer,
                             CategoryChooser chooser)
    : QDialog(parent), m_namer(std::move(namer)), m_chooser(std::move(chooser)), m_category(category)
{
    setWindowTitle(tr("Reports"));
    // The default way to ask for a range; SetRangeAsker() replaces it. The two results are written
    // only after OK, so a cancelled dialog leaves them untouched.
    m_askRange = [](QWidget *p, double *first, double *last) {
        CReportPeriodDialog dialog(p);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *first = dialog.First();
        *last = dialog.Last();
        return true;
    };

    m_list = new QListWidget(this);
    m_list->setIconSize(QSize(16, 16));
    m_categoryLabel = new QLabel(tr("&Category:"), this);
    m_categoryName = new QLineEdit(this);
    m_categoryName->setReadOnly(true);
    m_categoryLabel->setBuddy(m_categoryName);
    m_categoryButton = new QPushButton(QStringLiteral("..."), this);
    m_categoryButton->setMaximumWidth(m_categoryButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    m_periodLabel = new QLabel(tr("P&eriod:"), this);
    m_period = new QComboBox(this);
    m_periodLabel->setBuddy(m_period);
    auto *outputLabel = new QLabel(tr("&Output:"), this);
    m_output = new QLineEdit(output, this);
    // Also cuts the text passed in and any path set later by the browse button to 250 characters.
    m_output->setMaxLength(250);
    outputLabel->setBuddy(m_output);
    auto *outputButton = new QPushButton(QStringLiteral("..."), this);
    outputButton->setMaximumWidth(outputButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *grid = new QGridLayout;
    grid->addWidget(m_categoryLabel, 0, 0);
    grid->addWidget(m_categoryName, 0, 1);
    grid->addWidget(m_categoryButton, 0, 2);
    grid->addWidget(m_periodLabel, 1, 0);
    grid->addWidget(m_period, 1, 1, 1, 2);
    grid->addWidget(outputLabel, 2, 0);
    grid->addWidget(m_output, 2, 1);
    grid->addWidget(outputButton, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(grid);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &CReportDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &CReportDialog::OnTemplateChanged);
    // A double click does not go through the OK button, so its state is checked here.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (OkButton()->isEnabled())
            accept();
    });
    // activated is emitted for the user's choice only, so setCurrentIndex() in FillPeriods() does
    // not call the handler again.
    connect(m_period, &QComboBox::activated, this, &CReportDialog::OnPeriodActivated);
    connect(m_categoryButton, &QPushButton::clicked, this, &CReportDialog::OnBrowseCategory);
    connect(outputButton, &QPushButton::clicked, this, &CReportDialog::OnBrowseOutput);
    connect(m_output, &QLineEdit::textChanged, this, &CReportDialog::UpdateOk);

    FillPeriods(0);
    ShowCategory();
    FillTemplates();
    // Needed when there are no templates: no row becomes current then, no signal arrives, and the
    // category, period and OK controls would stay enabled.
    OnTemplateChanged();
}

// Cancelling (or closing) takes this dialog's custom periods out of the shared list again; OK
// keeps them (see accept()).
CReportDialog::~CReportDialog() = default;

// Names and features are lists parallel to the paths. Each row carries its own path and flags, so
// sorting the rows afterwards cannot separate a name from its template.
void CReportDialog::FillTemplates()
{
    Report reports;
    QStringList paths;
    reports.ListFiles(paths);
    const QStringList names = reports.DisplayNames(paths);
    const QList<Feature> features = reports.Features(paths);
    for (int i = 0; i < paths.size(); ++i) {
        auto *item = new QListWidgetItem(names.at(i));
        item->setData(PathRole, paths.at(i));
        item->setData(CategoryRole, features.at(i).HasCategory());
        item->setData(PeriodRole, features.at(i).HasPeriod());
        item->setToolTip(paths.at(i));
        m_list->addItem(item);
    }
    m_list->sortItems(Qt::AscendingOrder);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// Rebuilds the entries as custom periods, built-in periods, then "Custom...". Period() passes the
// box index straight to ReportPeriods, so this order must match the numbering there. With two
// custom periods, indexes 0 and 1 are custom and 2 is the first built-in one.
void CReportDialog::FillPeriods(int select)
{
    m_period->clear();
    const int custom = ReportPeriods::CustomCount();
    for (int i = 0; i < custom; ++i)
        m_period->addItem(ReportPeriods::CustomCaption(i));
    for (int k = 0; k < ReportPeriods::kBuiltInCount; ++k)
        m_period->addItem(ReportPeriods::BuiltInName(k));
    m_period->addItem(tr("Custom..."));
    m_period->setCurrentIndex(select);
    m_lastPeriod = select;
}

void CReportDialog::OnPeriodActivated(int index)
{
    // "Custom..." is the last entry; every other entry is a finished choice and is only
    // remembered.
    if (index != m_period->count() - 1) {
        m_lastPeriod = index;
        return;
    }
    double first = 0;
    double last = 0;
    // On cancel the box returns to the entry chosen before, so "Custom..." does not remain as the
    // selected period.
    if (!m_askRange || !m_askRange(this, &first, &last)) {
        m_period->setCurrentIndex(m_lastPeriod);
        return;
    }
    m_periods.Add(first, std::max(first, last));
    // The range is listed once, newest first; choose it wherever it stands.
    const QList<ReportPeriod> custom = ReportPeriods::Custom();
    // Built with the same raised end as the range just added, and floored to whole days for the
    // comparison: 45000.5 to 44990 becomes 45000 to 45000. If it is not found, indexOf() gives -1
    // and std::max turns that into entry 0.
    const ReportPeriod wanted{std::floor(first), std::floor(std::max(first, last))};
    FillPeriods(std::max(0, int(custom.indexOf(wanted))));
}

// With no current row both flags are false, so category and period are disabled.
void CReportDialog::OnTemplateChanged()
{
    const QListWidgetItem *item = m_list->currentItem();
    const bool category = item && item->data(CategoryRole).toBool();
    const bool period = item && item->data(PeriodRole).toBool();
    for (QWidget *w : std::initializer_list<QWidget *>{m_categoryLabel, m_categoryName, m_categoryButton})
        w->setEnabled(category);
    m_periodLabel->setEnabled(period);
    m_period->setEnabled(period);
    UpdateOk();
}

void CReportDialog::OnBrowseCategory()
{
    if (!m_chooser)
        return;
    m_category = m_chooser(this, m_category);
    ShowCategory();
}

void CReportDialog::OnBrowseOutput()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QString(), m_output->text(), tr("Html Files (*.htm *.html);;All Files (*)"));
    if (path.isEmpty())
        return;
    // "plan" becomes "plan.htm", while "plan.txt" stays as it is. Setting the text also updates OK
    // through textChanged.
    const bool hasExtension = !QFileInfo(path).suffix().isEmpty();
    m_output->setText(hasExtension ? path : path + QStringLiteral(".htm"));
}

void CReportDialog::ShowCategory()
{
    m_categoryName->setText(m_namer ? m_namer(m_category) : QString());
}

void CReportDialog::UpdateOk()
{
    OkButton()->setEnabled(m_list->currentItem() && !m_output->text().isEmpty());
}

QPushButton *CReportDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString CReportDialog::Stylesheet() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(PathRole).toString() : QString();
}

QString CReportDialog::Output() const
{
    return m_output->text();
}

ReportPeriod CReportDialog::Period() const
{
    return ReportPeriods::Period(m_period->currentIndex());
}

// Checks the OK state itself, so a call from elsewhere cannot accept an incomplete choice. The
// keep mark must be set while m_periods still exists, because it is destroyed with the dialog.
void CReportDialog::accept()
{
    if (!OkButton()->isEnabled())
        return;
    m_periods.SetKeep(true);
    QDialog::accept();
}
