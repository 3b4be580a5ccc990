/*
 * Shows the plan entries of the day set in the date picker. Date changes, plan notifications and
 * located entries lead to Refresh, which reloads the model, arms timers for starts and finishes
 * still ahead, and restores the selection. The selection is cached as entry IDs in row order, and
 * the first of them is passed on to the document as the selected entry. Toolbar buttons and the
 * side mouse buttons both go through RunCommand, which checks the command's state before running
 * it. The commands must be registered before the toolbar is built.
 */
#include "views/daily_plan/daily_plan_view.h"

#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/zentora_doc.h"
#include "app/notify/bool_switch.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/profile_settings.h"
#include "foundation/week_conventions.h"
#include "model/data_manager.h"
#include "views/common/header_widths.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/daily_plan/day_list_model.h"
#include "views/daily_plan/plan_sound.h"
#include "views/yellow_tip/yellow_tip.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

// A small glyph for the buttons that the desktop's theme has no picture for.
QIcon GlyphIcon(const QString &glyph, const QColor &color)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// The command table's icon wins and a glyph is drawn only when that icon is null; an ID with
// neither gets a null icon.
QIcon ButtonIcon(int id)
{
    const QIcon icon = CommandTable::Icon(id);
    if (!icon.isNull())
        return icon;
    switch (id) {
    case Cmd::DayPrevious:
        return GlyphIcon(QStringLiteral("\u25C0"), QColor(0x30, 0x60, 0xb0));
    case Cmd::DayNext:
        return GlyphIcon(QStringLiteral("\u25B6"), QColor(0x30, 0x60, 0xb0));
    case Cmd::DayToday:
        return GlyphIcon(QStringLiteral("\u25CF"), QColor(0x30, 0x60, 0xb0));
    case Cmd::RescheduleTomorrow:
        return GlyphIcon(QStringLiteral("\u00BB"), QColor(0xc0, 0x60, 0x00));
    case Cmd::RecurringTasks:
        return GlyphIcon(QStringLiteral("\u21BB"), QColor(0x20, 0x80, 0x30));
    case Cmd::AdjustStartTime:
        return GlyphIcon(QStringLiteral("\u21E4"), QColor(0x60, 0x30, 0x90));
    case Cmd::AdjustStopTime:
        return GlyphIcon(QStringLiteral("\u21E5"), QColor(0x60, 0x30, 0x90));
    default:
        return QIcon();
    }
}

// Layout of the top row, in pixels.
constexpr int kTopRowHeight = 28;

} // namespace

// The constructor restores the column widths under this name and the destructor saves them under
// it; a changed name would no longer find the widths already saved.
QString CDailyPlanView::ListName()
{
    return QStringLiteral("PlanEntriesList");
}

CDailyPlanView::CDailyPlanView(CZentoraDoc &document, QWidget *parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("DailyPlanView"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DailyPlanDate"));
    m_date->setAccessibleName(tr("Day"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    // The date is set before dateChanged is connected, because Refresh would otherwise run while
    // m_model and m_list are still null.
    m_date->setDate(Today().toQDate());
    m_date->calendarWidget()->setFirstDayOfWeek(FirstDayOfWeek());
    m_date->installEventFilter(this);
    m_date->calendarWidget()->installEventFilter(this);
    connect(m_date, &QDateEdit::dateChanged, this, &CDailyPlanView::OnDateChanged);

    m_model = new DayListModel(this);
    m_model->LoadSortState();
    m_list = new CDayListCtrl(*this, this);
    m_list->setModel(m_model);
    m_list->setAccessibleName(tr("Plan entries of the day"));
    m_list->viewport()->installEventFilter(this);
    connect(m_model, &DayListModel::completionToggled, this, [this](int id) {
        if (!m_populating)
            ToggleCompletion(id);
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDailyPlanView::OnSelectionChanged);

    QHeaderView *head = m_list->header();
    head->setStretchLastSection(true);
    head->setSectionsMovable(false);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(true);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QList<int> widths;
    for (int column = 0; column < DayListModel::ColumnCount; ++column)
        widths.append(DayListModel::DefaultColumnWidth(column));
    widths = ProfileSettings::RestoreColumnWidths(ListName(), HeaderWidths::FitTitles(head, widths));
    // The size check covers a restored list that is shorter than the column count; the remaining
    // columns keep the header's own widths.
    for (int column = 0; column < DayListModel::ColumnCount && column < widths.size(); ++column)
        head->resizeSection(column, widths[column]);
    connect(head, &QHeaderView::sectionClicked, this, &CDailyPlanView::OnHeaderClicked);
    UpdateSortIndicator();

    // Only an explicit Yes counts as consent: No is the default button, and closing the box does
    // not give Yes.
    m_question = [](QWidget *owner, const QString &text) {
        return QMessageBox::question(owner, tr("Zentora"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };

    m_sound = new CPlanSound(this);
    m_tip = new CYellowTip(m_list->viewport(), [this](const QPoint &point) { return TipText(point); });

    // The timer is only set up here. Refresh starts it, and since start() restarts a running
    // timer, the next tick comes a full 15 seconds after the latest refresh.
    m_iconRefresh.setInterval(IconRefreshInterval);
    connect(&m_iconRefresh, &QTimer::timeout, this, &CDailyPlanView::RefreshIcons);

    // This has to come before BuildToolBar, which at once asks m_commands which buttons are
    // enabled.
    RegisterCommands();
    BuildToolBar();
    setFocusProxy(m_list);
    setMinimumSize(200, 120);
}

CDailyPlanView::~CDailyPlanView()
{
    // The header is a child widget and still exists in this body; the base destructor deletes it
    // later, so the widths are read now.
    QList<int> widths;
    for (int column = 0; column < DayListModel::ColumnCount; ++column)
        widths.append(m_list->header()->sectionSize(column));
    ProfileSettings::SaveColumnWidths(ListName(), widths);
    // The registry must not keep a pointer to a view that is going away; if another view is
    // active, it stays so.
    if (m_doc.Registry().GetActiveView() == this)
        m_doc.Registry().SetActiveView(nullptr);
    // The tip's callback calls TipText, which uses the list and the model, so the tip goes while
    // both are still alive.
    delete m_tip;
}

void CDailyPlanView::BuildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("DailyPlanToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A 0 marks a separator, so it cannot serve as a button's command ID.
    const int buttons[] = {
        Cmd::DayPrevious,     Cmd::DayToday,      Cmd::DayNext, 0, Cmd::RescheduleTomorrow, Cmd::RecurringTasks, 0,
        Cmd::AdjustStartTime, Cmd::AdjustStopTime};
    for (int id : buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *action = m_toolBar->addAction(ButtonIcon(id), CommandTable::ToolTip(id));
        action->setData(id);
        action->setToolTip(CommandTable::ToolTip(id));
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    // The buttons follow the command states, as the frame's do.
    auto updateStates = [this] {
        for (QAction *action : m_toolBar->actions()) {
            // Separators carry no data, which toInt turns into 0, so they are passed over here.
            if (const int id = action->data().toInt())
                action->setEnabled(m_commands.IsCommandEnabled(id));
        }
    };
    // The states are polled four times a second; the timer is a child of the toolbar and ends with
    // it.
    auto *states = new QTimer(m_toolBar);
    states->setInterval(250);
    connect(states, &QTimer::timeout, m_toolBar, updateStates);
    states->start();
    // Sets the states now, as the first tick comes only after 250 ms.
    updateStates();
}

// The state is checked again at this moment because a button may show one up to 250 ms old, and
// the side mouse buttons do not pass through the toolbar at all.
bool CDailyPlanView::RunCommand(int id)
{
    if (!m_commands.HandlesCommand(id) || !m_commands.IsCommandEnabled(id))
        return false;
    m_commands.ExecuteCommand(id);
    return true;
}

// ---- layout ----

void CDailyPlanView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int dateWidth = std::max(198, m_date->sizeHint().width());
    const int barWidth = std::max(200, m_toolBar->sizeHint().width());
    m_date->setGeometry(2, 2, dateWidth, 22);
    // In a narrow pane the toolbar goes below the date picker rather than out of sight.
    const bool oneRow = 2 + dateWidth + 10 + barWidth <= width();
    // At the smallest widths one row needs 2 + 198 + 10 + 200 = 410 pixels; at 409 the toolbar
    // moves to the second row.
    if (oneRow)
        m_toolBar->setGeometry(2 + dateWidth + 10, 2, barWidth, 22);
    else
        m_toolBar->setGeometry(2, 28, barWidth, 22);
    // Two rows give 2 * 28 - 2 = 54. The toolbar then spans 28 to 50, which leaves room for the
    // separating lines that paintEvent draws at 52 and 53.
    m_topRow = oneRow ? kTopRowHeight : 2 * kTopRowHeight - 2;
    m_list->setGeometry(0, m_topRow, width(), std::max(0, height() - m_topRow));
    // The class name is needed because the observer overloads of update in this class hide
    // QWidget::update. The repaint moves the separating lines along with m_topRow.
    QWidget::update();
}

QSize CDailyPlanView::sizeHint() const
{
    return QSize(std::max(300, std::max(198, m_date->sizeHint().width()) + 8), 320);
}

void CDailyPlanView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The lines that set the top row apart from the list.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, width(), 0);
    painter.drawLine(0, m_topRow - 1, width(), m_topRow - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, m_topRow - 2, width(), m_topRow - 2);
}

// ---- the shown day ----

double CDailyPlanView::ShownDay() const
{
    return DateValue::fromQDate(m_date->date()).value();
}

// QDateEdit sends no dateChanged for the date it already has, so that case refreshes directly.
// ShowFoundEntry relies on this when the located entry is on the day already shown.
void CDailyPlanView::SetShownDay(double day)
{
    const QDate date = DateValue(DatePart(day)).toQDate();
    if (date == m_date->date())
        Refresh();
    else
        m_date->setDate(date); // refreshes through the change signal
}

void CDailyPlanView::StepDay(int days)
{
    m_date->setDate(m_date->date().addDays(days));
}

void CDailyPlanView::OnDateChanged()
{
    Refresh();
}

// ---- the rows ----

DayListModel::Moment CDailyPlanView::MomentNow() const
{
    DayListModel::Moment moment;
    moment.shownDay = ShownDay();
    // One clock reading supplies both parts, so today and now cannot come from different sides of
    // midnight.
    const double now = Now().value();
    moment.today = DatePart(now);
    moment.now = TimePart(now);
    moment.tracking = m_doc.ViewState().IsTracking();
    moment.trackedEntry = m_doc.ViewState().TrackedEntry();
    return moment;
}

// A notification without details counts as a change of the whole plan, so ShowsChange lets it
// through.
void CDailyPlanView::update(ObserverRegistry *registry, int hint)
{
    update(registry, hint, PlanChange::WholePlan());
}

bool CDailyPlanView::ShowsChange(const PlanChange &change) const
{
    // An entry change counts whatever its day, since the rows held now cannot reveal an entry just
    // added to this day or moved onto it.
    if (change.wholePlan || !change.entries.IsEmpty())
        return true;
    // An entry shows its task's name and completed state.
    for (const PlanEntry &entry : m_model->Entries()) {
        if (change.tasks.Touches(entry.taskId()))
            return true;
    }
    return false;
}

void CDailyPlanView::update(ObserverRegistry *, int hint, const PlanChange &change)
{
    switch (hint) {
    // These two hints are filtered by what changed; the hints below act whatever the change holds.
    case Hint::DataChanged:
    case Hint::Refresh:
        if (ShowsChange(change))
            Refresh();
        break;
    case Hint::CategorySelectionChanged:
    // A plan just opened: the categories tree answers it with a selection change, but the day
    // shows its entries without waiting for the tree.
    case Hint::PlanLoaded:
        Refresh();
        break;
    case Hint::PlanEntryLocated:
        ShowFoundEntry(m_doc.LocatedDay(), m_doc.LocatedEntry());
        break;
    default:
        break;
    }
}

void CDailyPlanView::Refresh()
{
    // An entry left by ShowFoundEntry takes precedence over the current one and is used up here,
    // so later refreshes go back to keeping the selection. Of several selected entries only the
    // first is restored.
    int remembered = CurrentEntryId();
    if (m_entryToSelect) {
        remembered = m_entryToSelect;
        m_entryToSelect = 0;
    }
    {
        // While this scope lasts the completionToggled handler does nothing, so filling the rows
        // cannot toggle entries in the plan.
        const BoolSwitch populating(m_populating);
        m_model->SetMoment(MomentNow());
        m_model->Reset(m_doc.Read().GetDayEntries(ShownDay()));
    }
    for (const PlanEntry &entry : m_model->Entries())
        ArmEntryTimer(entry);
    const int row = m_model->RowOfEntry(remembered);
    if (row >= 0) {
        SelectEntries({remembered});
        ScrollToEntry(remembered);
    } else {
        // Called directly so that the cached IDs and the document's selected entry are brought up
        // to date even if no selection signal came.
        OnSelectionChanged();
    }
    m_iconRefresh.start();
}

// Passes only a new moment to the model; unlike Refresh it reads no entries and arms no timers.
void CDailyPlanView::RefreshIcons()
{
    m_model->SetMoment(MomentNow());
}

QList<int> CDailyPlanView::SelectedEntryIds() const
{
    return m_selectedIds;
}

// Current here means the first selected entry in row order, not the selection model's current
// index.
int CDailyPlanView::CurrentEntryId() const
{
    return m_selectedIds.isEmpty() ? 0 : m_selectedIds.first();
}

void CDailyPlanView::SelectEntries(const QList<int> &ids)
{
    QItemSelection selection;
    int first = -1;
    for (int id : ids) {
        const int row = m_model->RowOfEntry(id);
        if (row < 0)
            continue;
        // The range spans all columns because selectedRows, which OnSelectionChanged reads,
        // returns only rows selected in full.
        selection.select(m_model->index(row, 0), m_model->index(row, DayListModel::ColumnCount - 1));
        // The topmost row becomes the current one whatever the order of the IDs: rows 5, 2 and 7
        // give 2.
        if (first < 0 || row < first)
            first = row;
    }
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index without disturbing the selection just made.
    if (first >= 0)
        m_list->selectionModel()->setCurrentIndex(m_model->index(first, 0), QItemSelectionModel::NoUpdate);
    // Selecting the same rows again sends no selectionChanged, so the cached IDs are refreshed
    // here as well.
    OnSelectionChanged();
}

void CDailyPlanView::OnSelectionChanged()
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows promises no order. Sorting keeps the IDs in list order, on which CurrentEntryId
    // depends: rows 4 and 1 put the entry of row 1 first.
    std::sort(rows.begin(), rows.end());
    m_selectedIds.clear();
    m_selectedIds.reserve(rows.size());
    for (int row : rows)
        m_selectedIds.append(m_model->EntryIdAt(row));
    StoreSelectedEntry();
}

void CDailyPlanView::StoreSelectedEntry()
{
    // Prolong previous, when tracking starts, reads it from the document.
    m_doc.ViewState().SetSelectedEntry(CurrentEntryId());
}

void CDailyPlanView::ScrollToEntry(int id)
{
    const int row = m_model->RowOfEntry(id);
    if (row >= 0)
        m_list->scrollTo(m_model->index(row, 0));
}

void CDailyPlanView::ShowFoundEntry(double day, int entryId)
{
    // A day whose date part is 0, such as 0.5, changes nothing: not the date, the pending
    // selection or the focus.
    if (DatePart(day) == 0.0)
        return;
    // This must be set before SetShownDay, because the refresh that follows reads and clears it.
    m_entryToSelect = entryId;
    SetShownDay(day);
    m_list->setFocus(Qt::OtherFocusReason);
}

void CDailyPlanView::OnHeaderClicked(int column)
{
    m_model->ClickColumn(column);
    UpdateSortIndicator();
    // After a sort the same entries may stand in another order, so the IDs are collected again;
    // the first one, and with it the document's selected entry, can change.
    OnSelectionChanged();
}

void CDailyPlanView::UpdateSortIndicator()
{
    m_list->header()->setSortIndicator(m_model->SortColumn(),
                                       m_model->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Reads the entry from the document rather than from the rows, and leaves the caller's entry
// untouched when it returns false.
bool CDailyPlanView::ReadCurrent(PlanEntry &entry) const
{
    const int id = CurrentEntryId();
    if (id <= 0)
        return false;
    // An entry that is gone is skipped without a message.
    const std::optional<PlanEntry> found = m_doc.Read().FindEntry(id);
    if (found)
        entry = *found;
    return found.has_value();
}

QString CDailyPlanView::TipText(const QPoint &viewportPoint) const
{
    const QModelIndex index = m_list->indexAt(viewportPoint);
    // A point off the rows, or a row without an entry, ends in an empty text.
    const PlanEntry *entry = index.isValid() ? m_model->EntryAt(index.row()) : nullptr;
    return entry ? entry->task().description() : QString();
}

// ---- entry timers ----

void CDailyPlanView::ArmEntryTimer(const PlanEntry &entry)
{
    // The hover timer's reserved number never gets an entry timer.
    if (entry.id() <= 0 || entry.id() == -65536)
        return;
    // The older timer goes first, so an entry has at most one and the two maps stay mirror images
    // of each other.
    KillEntryTimer(entry.id());
    const QDateTime now = Clock::now();
    const double time = DateValue::fromTime(now.time());
    const double start = TimePart(entry.start());
    const double finish = TimePart(entry.end());
    double target = -1.0;
    // The nearest time still ahead is taken. At 10:00 an entry from 11:00 to 12:00 waits for
    // 11:00, one from 9:00 to 12:00 waits for 12:00, and one from 9:00 to 9:30 gets no timer.
    if (start > time)
        target = start;
    else if (finish > time)
        target = finish;
    if (target < 0)
        return;
    // Times are fractions of a day: a gap of 0.0625 gives 5400 seconds, or 5,400,000 ms. Even a
    // whole day, 86,400,000 ms, fits an int.
    const qint64 seconds = qRound64((target - time) * 86400.0);
    const int timer = startTimer(int(std::max<qint64>(0, seconds) * 1000), Qt::CoarseTimer);
    // startTimer returns 0 on failure; nothing is recorded then, so HasEntryTimer stays false.
    if (timer == 0)
        return;
    m_timerOfEntry.insert(entry.id(), timer);
    m_entryOfTimer.insert(timer, entry.id());
}

void CDailyPlanView::KillEntryTimer(int entryId)
{
    // take returns 0 for an entry without a timer, and a running Qt timer does not have the ID 0.
    const int timer = m_timerOfEntry.take(entryId);
    if (timer) {
        killTimer(timer);
        m_entryOfTimer.remove(timer);
    }
}

void CDailyPlanView::KillEntryTimers()
{
    for (auto it = m_timerOfEntry.cbegin(); it != m_timerOfEntry.cend(); ++it)
        killTimer(it.value());
    // The maps are emptied after the loop, since removing items during it would invalidate the
    // iterator.
    m_timerOfEntry.clear();
    m_entryOfTimer.clear();
}

void CDailyPlanView::timerEvent(QTimerEvent *event)
{
    const auto it = m_entryOfTimer.constFind(event->timerId());
    // A timer that ArmEntryTimer did not record belongs to the base class.
    if (it == m_entryOfTimer.cend()) {
        QWidget::timerEvent(event);
        return;
    }
    // The ID is passed by value, which matters because OnEntryTimer removes this very map item.
    OnEntryTimer(it.value());
}

void CDailyPlanView::OnEntryTimer(int entryId)
{
    // A timer from startTimer repeats until it is killed, so it is stopped first, even if the
    // entry turns out to be gone.
    KillEntryTimer(entryId);
    const std::optional<PlanEntry> found = m_doc.Read().FindEntry(entryId);
    if (!found)
        return;
    const PlanEntry &entry = *found;
    // The entry may belong to a day no longer shown; then there is no picture to redraw.
    if (m_model->RowOfEntry(entryId) >= 0)
        RefreshIcons();
    // After a start this arms the timer for the finish, and if a coarse timer fired slightly
    // early, for the same moment again.
    ArmEntryTimer(entry);
    const double now = TimePart(Now().value());
    // The finish itself is excluded: for an entry from 9:00 to 10:00 a call at 9:00 plays the
    // sound and one at 10:00 does not.
    if (TimePart(entry.start()) <= now && now < TimePart(entry.end()))
        m_sound->Play();
}

// ---- the extended mouse buttons over the whole view ----

bool CDailyPlanView::ExtendedButton(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The result of RunCommand is ignored: a side button press is used up even when its command is
    // disabled.
    if (mouse->button() == Qt::BackButton) {
        RunCommand(Cmd::DayPrevious);
        return true;
    }
    if (mouse->button() == Qt::ForwardButton) {
        RunCommand(Cmd::DayNext);
        return true;
    }
    return false;
}

void CDailyPlanView::mousePressEvent(QMouseEvent *event)
{
    if (!ExtendedButton(event))
        QWidget::mousePressEvent(event);
}

bool CDailyPlanView::eventFilter(QObject *watched, QEvent *event)
{
    // The picker, its calendar and the list's viewport receive mouse presses before this view
    // would, so the side buttons over them are caught here.
    if (ExtendedButton(event))
        return true;
    // The focus and show events are only observed; both go on to the base filter.
    if (event->type() == QEvent::FocusIn && watched == m_date)
        m_doc.Registry().SetActiveView(this);
    if (event->type() == QEvent::Show && watched == m_date->calendarWidget())
        // The week starts as the settings say, read when the calendar drops down.
        m_date->calendarWidget()->setFirstDayOfWeek(FirstDayOfWeek());
    return QWidget::eventFilter(watched, event);
}
