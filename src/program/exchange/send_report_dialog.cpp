/*
 * Edits the list of automatic reports in place. Each row of the list stands for one definition in
 * m_reports, and m_rows translates between the two. A user's edit finds the selected definition,
 * writes the new value into it, and then refreshes the row, the target name or the enabled state
 * as far as they depend on it. ShowSelected() carries data the other way, from the definition to
 * the fields. Definitions are loaded at the end of the constructor and saved in done(), so there
 * is no way to discard changes.
 */
#include "program/exchange/send_report_dialog.h"

#include "exchange/target_pattern.h"
#include "exchange/template_base.h"
#include "foundation/date_value.h"
#include "foundation/profile_settings.h"
#include "foundation/report_periods.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Equals Qt::UserRole, the role under which QComboBox::addItem() stores its data argument; the
// template paths are read back with it.
enum Role { PathRole = Qt::UserRole };
} // namespace

CSendReportDialog::CSendReportDialog(QWidget *parent, int currentCategory, Hooks hooks, const QString &filePath)
    : QDialog(parent), m_hooks(std::move(hooks)), m_currentCategory(currentCategory), m_reports(filePath)
{
    setWindowTitle(tr("Reports automation"));
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Template"), tr("Stage"), tr("Send via"), tr("Schedule")});
    // Initial widths, then the user's from the last time (list name "ArList").
    const QList<int> widths = ProfileSettings::RestoreColumnWidths(QStringLiteral("ArList"), {120, 70, 70, 70});
    // The stored list may hold more or fewer widths than there are columns, so both limits are
    // checked.
    for (int i = 0; i < widths.size() && i < 4; ++i)
        m_list->header()->resizeSection(i, widths.at(i));

    m_new = new QPushButton(tr("&New"), this);
    m_copy = new QPushButton(tr("&Copy"), this);
    m_remove = new QPushButton(tr("&Remove"), this);
    m_previewButton = new QPushButton(tr("P&review"), this);
    m_sendButton = new QPushButton(tr("S&end"), this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_new, m_copy, m_remove, m_previewButton, m_sendButton})
        buttons->addWidget(b);
    buttons->addStretch();

    m_parameters = new QGroupBox(tr("Report parameters"), this);
    m_template = new QComboBox(m_parameters);
    m_stageLabel = new QLabel(tr("Stage:"), m_parameters);
    m_stage = new QLineEdit(m_parameters);
    m_stage->setReadOnly(true);
    m_stageButton = new QPushButton(QStringLiteral("..."), m_parameters);
    m_stageButton->setMaximumWidth(m_stageButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    m_periodLabel = new QLabel(tr("Period:"), m_parameters);
    m_period = new QComboBox(m_parameters);
    // Only built-in periods are offered, so the box index is the period number kept in the
    // definition. Adding custom entries in front would shift the meaning of stored numbers.
    for (int k = 0; k < ReportPeriods::kBuiltInCount; ++k)
        m_period->addItem(ReportPeriods::BuiltInName(k));
    auto *params = new QGridLayout(m_parameters);
    params->addWidget(new QLabel(tr("Template:"), m_parameters), 0, 0);
    params->addWidget(m_template, 0, 1, 1, 2);
    params->addWidget(m_stageLabel, 1, 0);
    params->addWidget(m_stage, 1, 1);
    params->addWidget(m_stageButton, 1, 2);
    params->addWidget(m_periodLabel, 2, 0);
    params->addWidget(m_period, 2, 1, 1, 2);

    m_connection = new QGroupBox(tr("Connection settings"), this);
    m_pattern = new QLineEdit(m_connection);
    m_pattern->setMaxLength(255);
    m_target = new QLineEdit(m_connection);
    m_target->setReadOnly(true);
    m_sendVia = new QComboBox(m_connection);
    // The box index is used as the send type when the user chooses and when a definition is shown,
    // so the entries must follow the enum's order from 0.
    for (int t = ConnectionSettings::FileShare; t <= ConnectionSettings::Email; ++t)
        m_sendVia->addItem(ConnectionSettings::SendTypeName(t));
    m_destination = new QLineEdit(m_connection);
    m_destination->setReadOnly(true);
    m_destinationButton = new QPushButton(QStringLiteral("..."), m_connection);
    m_destinationButton->setMaximumWidth(m_destinationButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                                         24);
    m_schedule = new QComboBox(m_connection);
    // The index goes directly to SetScheduleType(), so the order must stay that of the schedule
    // constants.
    m_schedule->addItems({tr("Manually"), tr("Daily"), tr("Weekly")});
    m_weekday = new QComboBox(m_connection);
    for (int d = 0; d < 7; ++d)
        m_weekday->addItem(AutoReport::WeekdayName(d));
    m_time = new QTimeEdit(m_connection);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *connection = new QGridLayout(m_connection);
    connection->addWidget(new QLabel(tr("Target name:"), m_connection), 0, 0);
    connection->addWidget(m_pattern, 0, 1);
    connection->addWidget(m_target, 0, 2, 1, 2);
    connection->addWidget(new QLabel(tr("Send via:"), m_connection), 1, 0);
    connection->addWidget(m_sendVia, 1, 1);
    connection->addWidget(m_destination, 1, 2);
    connection->addWidget(m_destinationButton, 1, 3);
    connection->addWidget(new QLabel(tr("Schedule:"), m_connection), 2, 0);
    connection->addWidget(m_schedule, 2, 1);
    connection->addWidget(m_weekday, 2, 2);
    connection->addWidget(m_time, 2, 3);

    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // reject() leads to done(), so the Close button saves as well.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_parameters);
    layout->addWidget(m_connection);
    layout->addWidget(close);

    // Templates by name; the definition keeps the full path.
    Report reports;
    QStringList paths;
    reports.ListFiles(paths);
    const QStringList names = reports.DisplayNames(paths);
    QList<QPair<QString, QString>> entries;
    for (int i = 0; i < paths.size(); ++i)
        entries.append({names.at(i), paths.at(i)});
    // Templates with equal names keep the order of the file set, because the sort is stable.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto &[name, path] : entries)
        m_template->addItem(name, path);

    connect(m_list, &QTreeWidget::currentItemChanged, this, &CSendReportDialog::ShowSelected);
    connect(m_new, &QPushButton::clicked, this, &CSendReportDialog::OnNew);
    connect(m_copy, &QPushButton::clicked, this, &CSendReportDialog::OnCopy);
    connect(m_remove, &QPushButton::clicked, this, &CSendReportDialog::OnRemove);
    connect(m_previewButton, &QPushButton::clicked, this, [this] {
        if (AutoReport *r = Selected(); r && m_hooks.preview)
            m_hooks.preview(*r);
    });
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        // CanSend() is asked again at the click, independently of the state the button was last
        // given.
        if (AutoReport *r = Selected(); r && m_hooks.send && r->CanSend())
            m_hooks.send(*r);
    });
    // The box handlers use activated, which is not emitted when ShowSelected() sets an index, so
    // showing a definition never writes back into it. ShowSelected() follows here because another
    // template can change which fields apply and what the target name is.
    connect(m_template, &QComboBox::activated, this, [this](int index) {
        if (AutoReport *r = Selected()) {
            r->SetTemplatePath(m_template->itemData(index, PathRole).toString());
            RefreshRow(m_list->currentIndex().row());
            ShowSelected();
        }
    });
    connect(m_stageButton, &QPushButton::clicked, this, [this] {
        AutoReport *r = Selected();
        if (!r || !m_hooks.chooseCategory)
            return;
        r->SetCategoryId(m_hooks.chooseCategory(this, r->CategoryId()));
        // Must come before ShowSelected(): RefreshRow() looks up the name of the new category and
        // stores it in the definition, from where the stage field takes it.
        RefreshRow(m_list->currentIndex().row());
        ShowSelected();
    });
    // The period has no column in the list, so only the target name is refreshed.
    connect(m_period, &QComboBox::activated, this, [this](int index) {
        if (AutoReport *r = Selected()) {
            r->SetPeriod(index);
            RefreshTarget();
        }
    });
    // textEdited reports typing but not setText(). ShowSelected() is avoided here, since setting
    // the text again would move the cursor while the user types.
    connect(m_pattern, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (AutoReport *r = Selected()) {
            r->SetFilePattern(text);
            RefreshTarget();
            UpdateEnabled();
        }
    });
    connect(m_sendVia, &QComboBox::activated, this, [this](int index) {
        if (AutoReport *r = Selected()) {
            r->SetSendType(index); // clears the destination
            RefreshRow(m_list->currentIndex().row());
            ShowSelected();
        }
    });
    connect(m_destinationButton, &QPushButton::clicked, this, &CSendReportDialog::OnBrowseDestination);
    connect(m_schedule, &QComboBox::activated, this, [this](int index) {
        if (AutoReport *r = Selected()) {
            r->SetScheduleType(index);
            RefreshRow(m_list->currentIndex().row());
            UpdateEnabled();
        }
    });
    connect(m_weekday, &QComboBox::activated, this, [this](int index) {
        if (AutoReport *r = Selected()) {
            r->SetScheduleDay(index);
            RefreshRow(m_list->currentIndex().row());
        }
    });
    // Stores the time once editing ends, by Enter or loss of focus, and not after each digit.
    connect(m_time, &QTimeEdit::editingFinished, this, [this] {
        if (AutoReport *r = Selected()) {
            r->SetScheduleTime(DateValue::fromTime(m_time->time()));
            RefreshRow(m_list->currentIndex().row());
        }
    });

    // Loading comes last because filling and selecting rows use the widgets and connections made
    // above. An empty list is shown with nothing selected.
    m_reports.Load();
    FillList();
    Select(m_rows.isEmpty() ? -1 : 0);
    UpdateEnabled();
}

// Finds a button by its visible, translated caption without the mnemonic mark: "P&review" is found
// as "Preview". Returns null when no caption matches.
QPushButton *CSendReportDialog::Button(const QString &name) const
{
    for (QPushButton *b : {m_new, m_copy, m_remove, m_previewButton, m_sendButton})
        if (b->text().remove(u'&') == name)
            return b;
    return nullptr;
}

// Rows and definitions are numbered differently once something is removed: with definition 1 of 0,
// 1 and 2 removed, m_rows is {0, 2} and row 1 gives index 2. Returns -1 when no row is current.
int CSendReportDialog::SelectedIndex() const
{
    const int row = m_list->currentIndex().row();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1;
}

// The pointer leads into m_reports, so fetch it again after adding a definition instead of keeping
// it.
AutoReport *CSendReportDialog::Selected()
{
    const int index = SelectedIndex();
    return index >= 0 ? &m_reports.At(index) : nullptr;
}

// Rebuilds all rows and m_rows together, leaving out removed definitions. The old selection is
// lost, so callers follow with Select().
void CSendReportDialog::FillList()
{
    m_list->clear();
    m_rows.clear();
    for (int i = 0; i < m_reports.Count(); ++i) {
        if (m_reports.At(i).IsRemoved())
            continue;
        // Appended before the row is refreshed, because RefreshRow() ignores rows that m_rows does
        // not know.
        m_rows.append(i);
        new QTreeWidgetItem(m_list);
        RefreshRow(int(m_rows.size()) - 1);
    }
}

void CSendReportDialog::RefreshRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    AutoReport &r = m_reports.At(m_rows.at(row));
    // Stores the current name in the definition too, so a renamed category is picked up whenever
    // its row is drawn. Without the hook the name already there is used.
    if (m_hooks.categoryName)
        r.SetCategoryName(m_hooks.categoryName(r.CategoryId()));
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    const Feature feature = Report().Describe(r.TemplatePath());
    item->setText(0, r.TemplateDisplayName());
    // The stage column stays empty for a template that takes no category, even though the
    // definition still has a category id.
    item->setText(1, feature.HasCategory() ? r.CategoryName() : QString());
    item->setText(2, r.DestinationDisplay());
    item->setText(3, r.ScheduleText());
}

// A row out of range, such as -1 for an empty list, clears the selection.
void CSendReportDialog::Select(int row)
{
    if (row >= 0 && row < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(row));
    else
        m_list->setCurrentItem(nullptr);
    // Called directly because currentItemChanged is not emitted when the current item stays the
    // same.
    ShowSelected();
}

// Copies the selected definition into the fields. Values the boxes cannot show are replaced on
// screen only; the definition keeps them. With nothing selected the fields keep their last
// contents and are just disabled.
void CSendReportDialog::ShowSelected()
{
    const AutoReport *r = Selected();
    if (r) {
        int index = 0;
        for (int i = 0; i < m_template->count(); ++i)
            if (m_template->itemData(i, PathRole).toString().compare(r->TemplatePath(), Qt::CaseInsensitive) == 0)
                index = i;
        m_template->setCurrentIndex(index);
        m_stage->setText(r->CategoryName());
        m_period->setCurrentIndex(r->Period() >= 0 && r->Period() < m_period->count() ? r->Period() : 0);
        m_pattern->setText(r->FilePattern());
        // An unknown send type shows as a blank box (-1), unlike the period, which falls back to
        // its first entry.
        m_sendVia->setCurrentIndex(r->GetSendType() >= 0 && r->GetSendType() < m_sendVia->count() ? r->GetSendType()
                                                                                                  : -1);
        m_destination->setText(r->DestinationFolder());
        // Clamped to the entries that exist: a schedule day of 9 would show as 6.
        m_schedule->setCurrentIndex(qBound(0, r->ScheduleType(), 2));
        m_weekday->setCurrentIndex(qBound(0, r->ScheduleDay(), 6));
        m_time->setTime(DateValue(r->ScheduleTime()).toQTime());
    }
    RefreshTarget();
    UpdateEnabled();
}

void CSendReportDialog::RefreshTarget()
{
    const AutoReport *r = Selected();
    m_target->setText(r ? r->TargetFileName() : QString());
}

// Derives every enabled state afresh from the selected definition, so it can be called after any
// change. Without a selection the default Feature stands in and each condition fails on r first;
// only New can stay enabled, as it needs a template but no selection.
void CSendReportDialog::UpdateEnabled()
{
    const AutoReport *r = Selected();
    const Feature feature = r ? Report().Describe(r->TemplatePath()) : Feature();
    m_parameters->setEnabled(r);
    m_connection->setEnabled(r);
    for (QWidget *w : std::initializer_list<QWidget *>{m_stageLabel, m_stage, m_stageButton})
        w->setEnabled(r && feature.HasCategory());
    m_periodLabel->setEnabled(r && feature.HasPeriod());
    m_period->setEnabled(r && feature.HasPeriod());
    m_weekday->setEnabled(r && r->ScheduleType() == AutoReport::Weekly);
    m_time->setEnabled(r && (r->ScheduleType() == AutoReport::Daily || r->ScheduleType() == AutoReport::Weekly));
    m_destinationButton->setEnabled(r && r->GetSendType() == ConnectionSettings::FileShare);
    m_new->setEnabled(m_template->count() > 0);
    m_copy->setEnabled(r);
    m_remove->setEnabled(r);
    m_previewButton->setEnabled(r);
    m_sendButton->setEnabled(r && r->CanSend());
}

void CSendReportDialog::OnNew()
{
    Report reports;
    QStringList paths;
    reports.ListFiles(paths);
    if (paths.isEmpty())
        return;
    AutoReport r;
    // The first template in the file set's own order; the drop-down is sorted by name.
    r.SetTemplatePath(paths.first());
    r.SetCategoryId(m_currentCategory);
    r.SetPeriod(0);
    r.SetFilePattern(TargetPattern::DefaultPattern());
    r.SetScheduleType(AutoReport::Manually);
    r.SetSendType(ConnectionSettings::FileShare);
    m_reports.Add(r);
    FillList();
    // Selects the last row, which counts on Add() placing the new definition at the end.
    Select(int(m_rows.size()) - 1);
}

void CSendReportDialog::OnCopy()
{
    const AutoReport *r = Selected();
    if (!r)
        return;
    // The copy is made before the call, so Add() is not handed a reference into the very list it
    // extends.
    m_reports.Add(AutoReport(*r));
    FillList();
    Select(int(m_rows.size()) - 1);
}

// Only marks the definition, so the indexes of the others do not move; FillList() then hides it.
void CSendReportDialog::OnRemove()
{
    AutoReport *r = Selected();
    if (!r)
        return;
    const int row = m_list->currentIndex().row();
    r->SetRemoved(true);
    FillList();
    // The next definition moves up into the same row. Removing the last of three rows gives min(2,
    // 1) = 1, and removing the only row gives min(0, -1) = -1, which selects nothing.
    Select(std::min(row, int(m_rows.size()) - 1));
}

// Only a file share has a folder to browse for. An empty answer means cancel and keeps the old
// destination.
void CSendReportDialog::OnBrowseDestination()
{
    AutoReport *r = Selected();
    if (!r || r->GetSendType() != ConnectionSettings::FileShare || !m_hooks.chooseFolder)
        return;
    const QString folder = m_hooks.chooseFolder(this, r->Destination());
    if (folder.isEmpty())
        return;
    r->SetDestination(folder);
    RefreshRow(m_list->currentIndex().row());
    ShowSelected();
}

// Runs for accept() and reject() alike, so column widths and definitions are saved whatever the
// result is.
void CSendReportDialog::done(int result)
{
    QList<int> widths;
    for (int i = 0; i < m_list->columnCount(); ++i)
        widths.append(m_list->header()->sectionSize(i));
    ProfileSettings::SaveColumnWidths(QStringLiteral("ArList"), widths);
    m_reports.Save();
    QDialog::done(result);
}
