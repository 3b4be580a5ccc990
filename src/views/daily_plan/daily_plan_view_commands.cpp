// The daily plan's commands: one registration each, then what each does. Every change goes through
// the document, which shows its own errors.
#include "views/daily_plan/daily_plan_view.h"

#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "model/data_manager.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/daily_plan/day_list_model.h"
#include "views/dialogs/many_plan_entries_dialog.h"
#include "views/dialogs/plan_dialog.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <cmath>
#include <optional>

// Each registration pairs a command id with its action and, where one is given, a test for being
// enabled and one for the check mark. The lambdas read the selection when they are called, not
// when they are registered, so a menu built later sees the state of that moment. They capture
// this, so the command table must not use them after the view is gone.
void CDailyPlanView::RegisterCommands()
{
    auto any = [this] { return !m_selectedIds.isEmpty(); };
    auto one = [this] { return m_selectedIds.size() == 1; };

    m_commands.Register(
        Cmd::Add, [this] { OnAdd(); }, [this] { return m_doc.ViewState().HasCountedTasks(); });
    m_commands.Register(
        Cmd::Edit, [this] { OnEdit(); }, one);
    m_commands.Register(
        Cmd::Delete, [this] { OnDelete(); }, any);
    m_commands.Register(
        Cmd::Complete, [this] { ToggleCompletion(CurrentEntryId()); }, one,
        [this] {
            // An id that is no longer in the model gives row -1, which EntryAt turns into null, so
            // a selection that has gone stale simply shows as unchecked.
            const PlanEntry *entry =
                m_selectedIds.size() == 1 ? m_model->EntryAt(m_model->RowOfEntry(CurrentEntryId())) : nullptr;
            return entry && entry->isCompleted() ? Checked : Unchecked;
        });
    m_commands.Register(
        Cmd::AdjustStartTime, [this] { OnAdjustStart(); }, one);
    m_commands.Register(
        Cmd::AdjustStopTime, [this] { OnAdjustStop(); }, one);
    m_commands.Register(
        Cmd::LocateSchedule,
        [this] {
            PlanEntry entry;
            // From this entry to the task's next one in schedule order.
            if (ReadCurrent(entry))
                m_doc.LocatePlanEntry(entry.taskId(), entry.id());
        },
        one);
    m_commands.Register(
        Cmd::LocateCategory, [this] { OnLocateCategory(); }, one);
    m_commands.Register(Cmd::DayPrevious, [this] { StepDay(-1); });
    m_commands.Register(Cmd::DayNext, [this] { StepDay(1); });
    // DatePart drops the time of day, so the shown day is always set to a whole date here.
    m_commands.Register(Cmd::DayToday, [this] { SetShownDay(DatePart(Today().value())); });
    // Enabled only while the shown day is today. OnRescheduleTomorrow makes the same test itself,
    // so a call that does not come through the command table is held to it too.
    m_commands.Register(
        Cmd::RescheduleTomorrow, [this] { OnRescheduleTomorrow(); },
        [this] { return DatePart(ShownDay()) == DatePart(Today().value()); });
    m_commands.Register(Cmd::RecurringTasks, [this] { OnInsertRecurring(); });
    // The selection handler is called directly because the list emits no selection signal when
    // every row was selected already.
    m_commands.Register(Cmd::SelectAll, [this] {
        m_list->selectAll();
        OnSelectionChanged();
    });
}

// ---- adding ----

void CDailyPlanView::OnAdd()
{
    // The task selection in the view state decides the way in: two or more tasks go to AddMany, a
    // single one is preselected in the dialog of AddOne, and with none selected AddOne gets 0 for
    // "no task yet".
    QList<int> taskIds;
    for (const Task &task : m_doc.ViewState().TaskSelection())
        taskIds.append(task.id());
    if (taskIds.size() > 1)
        AddMany(taskIds);
    else
        AddOne(taskIds.isEmpty() ? 0 : taskIds.first());
}

void CDailyPlanView::AddOne(int taskId)
{
    const double day = ShownDay();
    // The suggestion takes the current entry into account, so the proposed time depends on which
    // row is selected. It is passed as both start and finish, so the dialog opens with no duration
    // chosen for the user.
    const double start = m_doc.Read().SuggestStart(day, CurrentEntryId(), 0.0);
    CPlanDialog dialog(CPlanDialog::NewMode, this);
    dialog.Open(m_doc.Read().ListTasks(), taskId, start, start);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The task is read again after the dialog closes, because the entry takes its id and name from
    // it. If it can't be read, nothing is added.
    Task task;
    if (!m_doc.Read().GetTask(dialog.TaskId(), task))
        return;
    // The entry is const and has its id from construction on, so the same id serves to look it up
    // after the add, to select it and to report on it.
    const PlanEntry entry(task.id(), dialog.Start(), dialog.Finish(), dialog.Comments(), task.name(),
                          dialog.IsFixedTime() ? 1 : 0, dialog.IsDailyRecurring() ? 1 : 0);
    // The snapshot has to be taken before the add: storing one entry can move or cut others, and
    // SayHowStored needs their earlier times to notice.
    const auto before = DayTimes(day);
    m_doc.Edits().AddEntry(day, entry, false);
    // A failed add (the document has said why) selects nothing new.
    if (!m_doc.Read().FindEntry(entry.id())) {
        m_doc.Notify(this, Hint::Refresh);
        Refresh();
        return;
    }
    // Set before the notification and the refresh, so it is already in place when the list is
    // loaded again.
    m_entryToSelect = entry.id();
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
    SayHowStored(day, before, entry.id(), dialog.Start(), dialog.Finish());
}

// Maps each entry id of the day to its stored start and end. The times are copied, so the result
// stays as it was while the document is edited. The day may carry a time of day, as DatePart
// removes it.
QHash<int, std::pair<double, double>> CDailyPlanView::DayTimes(double day) const
{
    QHash<int, std::pair<double, double>> times;
    for (const PlanEntry &entry : m_doc.Read().GetDayEntries(DatePart(day)))
        times.insert(entry.id(), {entry.start(), entry.end()});
    return times;
}

// Tells the user where the stored times differ from the expected ones. Suppose 9:00 to 10:00 was
// asked for and 9:30 to 10:30 was stored: the length is unchanged, so the entry "moved", and if
// another entry ends at 9:30 the message names it as the one followed. Call it after the change
// has been stored, with a snapshot from DayTimes taken before it.
void CDailyPlanView::SayHowStored(double day, const QHash<int, std::pair<double, double>> &before, int entryId,
                                  double askedStart, double askedEnd)
{
    // A minute is the finest the times are shown in.
    constexpr double kMinute = 1.0 / (24.0 * 60.0);
    // Times are fractions of a day, so a minute is 1/1440, about 0.00069. Two times count as equal
    // when they are less than half a minute apart, which keeps rounding in the doubles from being
    // reported as a move.
    const auto same = [](double a, double b) { return std::fabs(a - b) < kMinute / 2; };
    const QList<PlanEntry> entries = m_doc.Read().GetDayEntries(DatePart(day));
    QStringList said;
    for (const PlanEntry &entry : entries) {
        // The entry asked for is held to what was asked, every other one to what it had.
        double wasStart = 0.0;
        double wasEnd = 0.0;
        if (entry.id() == entryId) {
            wasStart = askedStart;
            wasEnd = askedEnd;
        } else if (const auto known = before.constFind(entry.id()); known != before.constEnd()) {
            wasStart = known->first;
            wasEnd = known->second;
        } else {
            // An entry that is neither the one asked for nor in the snapshot has no earlier times
            // to compare with, so it is passed over.
            continue;
        }
        if (same(entry.start(), wasStart) && same(entry.end(), wasEnd))
            continue;
        // Looks for neighbours that touch this entry: one that ends where it starts and one that
        // starts where it ends. If several touch at the same point, the last in the list is named;
        // if none does, the shorter wording is used.
        QString follows;
        QString precedes;
        for (const PlanEntry &other : entries) {
            if (other.id() == entry.id())
                continue;
            if (same(other.end(), entry.start()))
                follows = other.name();
            if (same(other.start(), entry.end()))
                precedes = other.name();
        }
        const QString times =
            FormatDisplayTime(DateValue(entry.start())) + QLatin1Char('-') + FormatDisplayTime(DateValue(entry.end()));
        // The length decides the wording. With an unchanged length the whole entry was shifted,
        // and the entry before it is the one worth naming; otherwise its finish was changed, and
        // the entry after it is named.
        if (same(entry.end() - entry.start(), wasEnd - wasStart))
            said << (follows.isEmpty() ? tr("%1 moved to %2").arg(entry.name(), times)
                                       : tr("%1 moved to %2 to follow %3").arg(entry.name(), times, follows));
        else
            said << (precedes.isEmpty() ? tr("%1 shortened to %2").arg(entry.name(), times)
                                        : tr("%1 shortened to %2 to end before %3").arg(entry.name(), times, precedes));
    }
    // With nothing to report the sink is not called and m_lastMessage keeps its earlier text.
    if (said.isEmpty())
        return;
    m_lastMessage = said.join(QStringLiteral("; "));
    if (m_messageSink)
        m_messageSink(m_lastMessage);
}

// Plans several tasks in one go. The user picks a start and the limits for an entry's duration,
// and ScheduleTasks places the entries from there.
void CDailyPlanView::AddMany(const QList<int> &taskIds)
{
    const double day = ShownDay();
    double maxHours = m_doc.Read().GetLargestRemaining(taskIds);
    double minHours = 0.5;
    // The proposed limits follow the largest remaining time, in hours. With 3.0 left they are 0.5
    // and 3.0; with 0.3 left both become 0.3, so the minimum never exceeds the maximum; with 0.05
    // left, too little to plan with, both are 0.5.
    if (maxHours < 0.1)
        maxHours = 0.5;
    else if (maxHours < 0.5)
        minHours = maxHours;
    CManyPlanEntriesDialog dialog(this);
    dialog.SetStart(m_doc.Read().SuggestStart(day, CurrentEntryId(), 0.0));
    dialog.SetMinDuration(minHours);
    dialog.SetMaxDuration(maxHours);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_doc.Edits().ScheduleTasks(day, dialog.Start(), taskIds, dialog.MinDuration(), dialog.MaxDuration());
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
}

// ---- editing, deleting, completing ----

void CDailyPlanView::OnEdit()
{
    // ReadCurrent fills a local copy. The fields below are changed on that copy only, and nothing
    // reaches the plan until UpdateEntry, so leaving early or cancelling the dialog changes
    // nothing.
    PlanEntry entry;
    if (!ReadCurrent(entry))
        return;
    QList<Task> tasks = m_doc.Read().ListTasks();
    // The entry's own task stays choosable when the filters hide it.
    const bool listed =
        std::any_of(tasks.cbegin(), tasks.cend(), [&](const Task &t) { return t.id() == entry.taskId(); });
    Task own;
    if (!listed && m_doc.Read().GetTask(entry.taskId(), own))
        tasks.append(own);
    CPlanDialog dialog(CPlanDialog::EditMode, this);
    dialog.Open(tasks, entry.taskId(), entry.start(), entry.end());
    dialog.SetComments(entry.description());
    dialog.SetFixedTime(entry.isFixed());
    dialog.SetDailyRecurring(entry.dailyRecurring() != 0);
    dialog.SetCompleted(entry.isCompleted());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The entry carries the task id, the task itself and the task's name, so all three are
    // replaced together. If the new task can't be read, the entry keeps its old one and the other
    // fields are still applied.
    if (dialog.TaskId() != entry.taskId()) {
        Task task;
        if (m_doc.Read().GetTask(dialog.TaskId(), task)) {
            entry.setTaskId(task.id());
            entry.setTask(task);
            entry.setName(task.name());
        }
    }
    entry.setCompleted(dialog.IsCompleted());
    // The order matters. Take an entry from 9:00 to 10:00 that is edited to 11:00 to 11:30: the
    // start moves it to 11:00 to 12:00, then the finish cuts it to 11:30. With the finish set
    // first, the entry would be 2.5 hours long and the start would then push its end to 13:30.
    entry.setStart(dialog.Start()); // keeps the duration, then the finish is set on its own
    entry.setEnd(dialog.Finish());
    entry.setDescription(dialog.Comments());
    entry.setFixedTime(dialog.IsFixedTime() ? 1 : 0);
    entry.setDailyRecurring(dialog.IsDailyRecurring() ? 1 : 0);
    // Taken before UpdateEntry for the same reason as in AddOne. The edited entry itself is later
    // compared with the dialog's times, not with this snapshot.
    const auto before = DayTimes(ShownDay());
    m_doc.Edits().UpdateEntry(entry);
    m_entryToSelect = entry.id();
    m_doc.Notify(this, Hint::DataChanged);
    Refresh();
    SayHowStored(ShownDay(), before, entry.id(), dialog.Start(), dialog.Finish());
}

void CDailyPlanView::OnDelete()
{
    // A copy of the selection, because clearing it and refreshing further down change
    // m_selectedIds while the ids are still needed.
    const QList<int> ids = m_selectedIds;
    if (ids.isEmpty())
        return;
    QString question;
    if (ids.size() == 1) {
        const PlanEntry *entry = m_model->EntryAt(m_model->RowOfEntry(ids.first()));
        question = tr("Are you sure you want to delete the plan entry %1?").arg(entry ? entry->name() : QString());
    } else {
        question = tr("Are you sure you want to delete %1 plan entries?").arg(ids.size());
    }
    // Without a question handler the answer counts as no, so nothing is deleted unasked.
    if (!m_question || !m_question(this, question))
        return;
    const int firstRow = m_model->RowOfEntry(ids.first());
    // The row before the first deleted one is selected afterwards: find its entry now.
    const int before = firstRow > 0 ? m_model->EntryIdAt(firstRow - 1) : 0;
    for (int id : ids)
        m_doc.Edits().DeleteEntry(id);
    m_list->selectionModel()->clearSelection();
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
    // When the first deleted entry was in the top row, there is none before it and the new top row
    // is selected instead. On a day left empty EntryIdAt gives 0 and nothing is selected.
    const int select = before ? before : m_model->EntryIdAt(0);
    if (select) {
        SelectEntries({select});
        ScrollToEntry(select);
    }
}

// Works on the id it is given, not on the current row. The entry is read fresh from the document
// and changed as a copy, which UpdateEntry then stores. An unknown id does nothing.
void CDailyPlanView::ToggleCompletion(int entryId)
{
    std::optional<PlanEntry> found = m_doc.Read().FindEntry(entryId);
    if (!found)
        return;
    PlanEntry &entry = *found;
    entry.setCompleted(!entry.isCompleted());
    if (entry.isCompleted()) {
        DayListModel::Moment moment = MomentNow();
        // Tracking is switched off in this copy of the moment so that ImageOf judges by the clock
        // alone. With tracking on it never answers RunningImage, and the end would be left as
        // planned.
        moment.tracking = false;
        // Completing what is running now ends it now.
        if (DayListModel::ImageOf(entry, moment) == DayListModel::RunningImage)
            entry.setEnd(moment.now);
    }
    m_doc.Edits().UpdateEntry(entry);
    m_doc.Notify(this, Hint::DataChanged);
    Refresh();
}

// ---- adjusting to the clock ----

void CDailyPlanView::OnAdjustStart()
{
    PlanEntry entry;
    if (!ReadCurrent(entry))
        return;
    // At 9:20 an entry from 9:00 to 10:00 becomes 9:20 to 10:20. It is also made a fixed-time
    // entry, so the day's rules leave the time just set alone.
    entry.setStart(TimePart(Now().value())); // keeps the duration
    entry.setFixedTime(1);
    m_doc.Edits().UpdateEntry(entry);
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
}

void CDailyPlanView::OnAdjustStop()
{
    // While time is being tracked the command means "stop tracking", and the selected entry is not
    // touched.
    if (m_doc.ViewState().IsTracking()) {
        // The document announces the stop itself.
        m_doc.Edits().StopTracking();
        return;
    }
    PlanEntry entry;
    if (!ReadCurrent(entry))
        return;
    const double now = TimePart(Now().value());
    // An entry that starts later than now would end before it began, so its start is pulled back
    // first. At 13:30 an entry from 14:00 to 15:00 ends up starting and finishing at 13:30. The
    // end must be set last, since setStart carries it along.
    if (TimePart(entry.start()) > now)
        entry.setStart(now);
    entry.setEnd(now);
    entry.setFixedTime(1);
    m_doc.Edits().UpdateEntry(entry);
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
}

// ---- the day ----

void CDailyPlanView::OnLocateCategory()
{
    PlanEntry entry;
    if (!ReadCurrent(entry))
        return;
    // A task directly under the root gives the general hint, as the task list's locate does.
    m_doc.Notify(this, m_doc.Read().GetTaskCategoryId(entry.taskId()));
}

// Hands the move to the document, then steps one day on, so the view ends up showing tomorrow.
void CDailyPlanView::OnRescheduleTomorrow()
{
    if (DatePart(ShownDay()) != DatePart(Today().value()))
        return;
    m_doc.Edits().RescheduleTomorrow();
    m_doc.Notify(this, Hint::Refresh);
    StepDay(1);
}

void CDailyPlanView::OnInsertRecurring()
{
    // The document announces the change to every view, this one included.
    m_doc.Edits().InsertRecurring(ShownDay());
}

// ---- the context menu ----

QMenu *CDailyPlanView::CreateContextMenu()
{
    // Builds a new menu on each call, with enabled states and the check mark read once at that
    // moment, so it should be built just before it is shown. The view is its parent, but the
    // caller is expected to delete it after use; otherwise the menus pile up until the view goes.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("DailyPlanMenu"));
    auto add = [this, menu](int id) {
        QAction *action = menu->addAction(CommandTable::Text(id));
        action->setData(id);
        const QList<QKeySequence> keys = id == Cmd::Edit ? QList<QKeySequence>() : CommandTable::Shortcuts(id);
        if (!keys.isEmpty())
            action->setShortcut(keys.first());
        action->setShortcutContext(Qt::WidgetShortcut); // shown only; the frame owns the keys
        action->setEnabled(m_commands.IsCommandEnabled(id));
        if (id == Cmd::Complete) {
            action->setCheckable(true);
            action->setChecked(m_commands.CommandCheck(id) == Checked);
        }
        // The connection is to triggered, which setChecked does not emit, so setting the check
        // mark above doesn't run the command. The id is captured by value because the parameter is
        // gone by the time the user clicks.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    add(Cmd::Add);
    add(Cmd::Edit);
    add(Cmd::Delete);
    menu->addSeparator();
    add(Cmd::AdjustStartTime);
    add(Cmd::AdjustStopTime);
    menu->addSeparator();
    add(Cmd::LocateSchedule);
    add(Cmd::LocateCategory);
    menu->addSeparator();
    add(Cmd::Complete);
    return menu;
}
