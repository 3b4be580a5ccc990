// The task list's commands: one registration each, then what each does. Every change goes through
// the document, which shows its own errors; a failed change leaves the row as it was.
#include "views/task_list/zentora_view.h"

#include "app/clipboard/pending_cut.h"
#include "app/clipboard/zen_clipboard.h"
#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/notify/bool_switch.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "model/data_manager.h"
#include "views/dialogs/many_tasks_dialog.h"
#include "views/dialogs/recurrence_dialog.h"
#include "views/dialogs/task_dialog.h"
#include "views/task_list/task_list_model.h"

#include <QItemSelectionModel>
#include <QProgressDialog>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

// An edit of many tasks one after another: after a second, a progress bar over the window, which
// keeps painting meanwhile. The edit cannot be cancelled half-way.
class EditProgress
{
public:
    EditProgress(QWidget *parent, int count)
    {
        // Small edits end long before anything would show.
        if (count < 50)
            return;
        m_dialog = std::make_unique<QProgressDialog>(CZentoraView::tr("Changing %n tasks...", nullptr, count),
                                                     QString(), 0, count, parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(1000);
        m_dialog->setAutoClose(false);
    }
    void Step(int done)
    {
        if (m_dialog)
            m_dialog->setValue(done);
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// While the window paints under the progress, the tracking clock must not tell the other views
// of an entry in the middle of the edit; it beats again afterwards.
class ClockPause
{
public:
    explicit ClockPause(QTimer &clock) : m_clock(clock), m_wasRunning(clock.isActive()) { m_clock.stop(); }
    ~ClockPause()
    {
        if (m_wasRunning)
            m_clock.start();
    }
    ClockPause(const ClockPause &) = delete;
    ClockPause &operator=(const ClockPause &) = delete;

private:
    QTimer &m_clock;
    bool m_wasRunning;
};

} // namespace

void CZentoraView::RegisterCommands()
{
    auto any = [this] { return SelectedCount() > 0; };
    auto one = [this] { return SelectedCount() == 1; };

    m_commands.Register(Cmd::Add, [this] { OnAdd(); });
    m_commands.Register(
        Cmd::Edit, [this] { OnEdit(); }, any);
    m_commands.Register(
        Cmd::Delete, [this] { OnDelete(true); }, any);
    m_commands.Register(
        Cmd::PriorityHigh, [this] { OnPriority(Task::High); }, any);
    m_commands.Register(
        Cmd::PriorityNormal, [this] { OnPriority(Task::Normal); }, any);
    m_commands.Register(
        Cmd::PriorityLow, [this] { OnPriority(Task::Low); }, any);
    m_commands.Register(
        Cmd::TrackTime,
        [this] {
            if (m_doc.ViewState().IsTracking())
                StopTracking();
            else
                StartTracking();
        },
        one, [this] { return m_doc.ViewState().IsTracking() ? Checked : Unchecked; });
    m_commands.Register(
        Cmd::AdjustStartTime, [this] { StartTracking(); },
        [this] { return SelectedCount() == 1 && !m_doc.ViewState().IsTracking(); });
    m_commands.Register(
        Cmd::AdjustStopTime, [this] { StopTracking(); }, [this] { return m_doc.ViewState().IsTracking(); });
    m_commands.Register(
        Cmd::Cut, [this] { OnCut(); }, any);
    m_commands.Register(
        Cmd::Copy, [this] { OnCopy(); }, any);
    m_commands.Register(
        Cmd::Paste, [this] { OnPaste(); }, [] { return HasClipboardText(); });
    m_commands.Register(Cmd::SelectAll, [this] { selectAll(); });
    m_commands.Register(
        Cmd::LocateCategory, [this] { OnLocateCategory(); }, one);
    // The first entry of the task's most recent scheduled day; the daily plan shows it.
    m_commands.Register(
        Cmd::LocateSchedule,
        [this] {
            if (CurrentTaskId() > 0)
                m_doc.LocatePlanEntry(CurrentTaskId(), -1);
        },
        any);
    m_commands.Register(
        Cmd::Recurring, [this] { OnRecurring(); }, one,
        [this] {
            // Asked at every idle update: a plain lookup that shows no message.
            const int id = SelectedCount() == 1 ? CurrentTaskId() : 0;
            return id > 0 && m_doc.Read().IsRecurring(id) ? Checked : Unchecked;
        });
    m_commands.Register(
        Cmd::RebaseEstimate, [this] { OnRebase(); }, any);
    m_commands.Register(
        Cmd::Split, [this] { OnSplit(); }, one);
    m_commands.Register(
        Cmd::Complete, [this] { OnComplete(); },
        [this] { return SelectedCount() == 1 && m_model->TaskAt(m_model->RowOfTask(CurrentTaskId())); },
        [this] {
            const Task *task = SelectedCount() == 1 ? m_model->TaskAt(m_model->RowOfTask(CurrentTaskId())) : nullptr;
            return task && task->isCompleted() ? Checked : Unchecked;
        });
    // The categories tree answers this one when it is there; the list goes back to the root itself
    // when it is asked first.
    CommandHandlers::Handler backToAll;
    backToAll.execute = [this] { OnBackToAllTasks(); };
    backToAll.handles = [this] { return m_backToAllTasksOwn; };
    m_commands.Register(Cmd::BackToAllTasks, std::move(backToAll));
}

void CZentoraView::OnAdd()
{
    CTaskDialog dialog(CTaskDialog::NewMode, this);
    dialog.SetEstimation(2.0);
    dialog.SetDeadline(DatePart(m_doc.ViewState().DefaultDeadline()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Task built(dialog.Name(), dialog.Description(), dialog.Deadline(), dialog.Estimation(), dialog.Importance(),
                     Task::New);
    m_doc.Edits().AddTask(m_doc.ViewState().CurrentCategory(), built);
    // Read back for the figures the row shows; a task that did not arrive (the document has said
    // why) gets no row and no second message.
    const std::optional<Task> stored = m_doc.Read().FindTaskWithHours(built.id());
    if (!stored)
        return;
    const Task &task = *stored;
    if (dialog.IsRecurring()) {
        Recurrence recurrence = dialog.RecurrenceRecord();
        recurrence.setId(task.id());
        recurrence.setName(task.name());
        m_doc.Edits().WriteRecurrence(recurrence, false);
        UpdateRecurringMarks();
    }
    {
        const BoolSwitch rebuilding(m_rebuilding);
        m_model->AppendTask(task);
    }
    selectionModel()->clearSelection();
    m_model->SortRows();
    SelectTasks({task.id()});
    m_doc.Notify(this, Hint::TaskListRebuilt);
    ScrollToCurrent();
}

void CZentoraView::OnEdit()
{
    const QList<int> ids = SelectedTaskIds();
    if (ids.size() == 1)
        EditOne(ids.first());
    else if (ids.size() > 1)
        EditMany(ids);
}

void CZentoraView::EditOne(int taskId)
{
    Task task;
    if (!m_doc.Read().GetTask(taskId, task))
        return;
    Recurrence recurrence;
    const bool recurring = m_doc.Read().GetRecurrence(taskId, recurrence);
    CTaskDialog dialog(CTaskDialog::EditMode, this);
    dialog.SetName(task.name());
    dialog.SetDescription(task.description());
    dialog.SetEstimation(task.estimate());
    dialog.SetDeadline(task.GetDeadline());
    dialog.SetImportance(task.importance());
    dialog.SetStatus(task.status());
    dialog.SetRecurrence(recurrence);
    dialog.SetRecurring(recurring);
    if (dialog.exec() != QDialog::Accepted)
        return;
    task.setName(dialog.Name());
    task.setDescription(dialog.Description());
    task.setEstimate(dialog.Estimation());
    task.setDate(dialog.Deadline());
    task.setImportance(dialog.Importance());
    task.setStatus(dialog.Status());
    m_doc.Edits().UpdateTask(task);
    if (dialog.IsRecurring()) {
        Recurrence edited = dialog.RecurrenceRecord();
        edited.setId(task.id());
        edited.setName(task.name());
        m_doc.Edits().WriteRecurrence(edited, false);
        UpdateRecurringMarks();
    } else if (recurring) {
        m_doc.Edits().DeleteRecurrence(task.id());
        UpdateRecurringMarks();
    }
    AnnounceChange();
}

void CZentoraView::EditMany(const QList<int> &ids)
{
    CManyTasksDialog dialog(this);
    QList<Task> tasks;
    for (int id : ids) {
        if (std::optional<Task> task = m_doc.Read().FindTask(id))
            tasks.append(*task);
    }
    dialog.SetTasks(tasks);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<int> importance = dialog.ChosenImportance();
    const std::optional<double> deadline = dialog.ChosenDeadline();
    if (!importance && !deadline)
        return;
    const ClockPause pause(m_trackingClock);
    EditProgress progress(this, int(ids.size()));
    for (int done = 0; done < ids.size(); ++done) {
        progress.Step(done);
        // A task deleted meanwhile is skipped without a message.
        std::optional<Task> task = m_doc.Read().FindTask(ids[done]);
        if (!task)
            continue;
        if (importance)
            task->setImportance(*importance);
        if (deadline)
            task->setDate(*deadline);
        m_doc.Edits().UpdateTask(*task);
    }
    AnnounceChange();
}

void CZentoraView::OnDelete(bool ask)
{
    const QList<int> ids = SelectedTaskIds();
    if (ids.isEmpty())
        return;
    if (ask && (!m_question || !m_question(this, DeleteQuestion(ids))))
        return;
    const ClockPause pause(m_trackingClock);
    EditProgress progress(this, int(ids.size()));
    for (int done = 0; done < ids.size(); ++done) {
        progress.Step(done);
        m_doc.Edits().DeleteTask(ids[done]);
    }
    AnnounceChange();
}

QString CZentoraView::DeleteQuestion(const QList<int> &ids) const
{
    // The recorded time goes with the tasks, so the question says how much.
    int entries = 0;
    double hours = 0.0;
    for (int id : ids) {
        try {
            entries += m_doc.Data().CountTaskEntries(id);
        } catch (...) {
        }
    }
    if (entries > 0) {
        try {
            const auto booked = m_doc.Data().ComputeTaskHours(ids);
            for (const auto &one : booked)
                hours += one.spent + one.planned;
        } catch (...) {
        }
    }
    // Whole sentences, so that every language can word them (and never "1 tasks").
    const Task *task = ids.size() == 1 ? m_model->TaskAt(m_model->RowOfTask(ids.first())) : nullptr;
    const QString name = task ? task->name() : QString();
    const QString booked = FormatDisplayHours(hours);
    if (ids.size() == 1) {
        if (entries == 0)
            return tr("Are you sure you want to delete the task %1?").arg(name);
        if (entries == 1)
            return tr("Are you sure you want to delete the task %1 and its plan entry (%2 h)?").arg(name, booked);
        return tr("Are you sure you want to delete the task %1 and its %2 plan entries (%3 h)?")
            .arg(name)
            .arg(entries)
            .arg(booked);
    }
    if (entries == 0)
        return tr("Are you sure you want to delete %1 tasks?").arg(ids.size());
    if (entries == 1)
        return tr("Are you sure you want to delete %1 tasks and their plan entry (%2 h)?").arg(ids.size()).arg(booked);
    return tr("Are you sure you want to delete %1 tasks and their %2 plan entries (%3 h)?")
        .arg(ids.size())
        .arg(entries)
        .arg(booked);
}

void CZentoraView::OnPriority(int importance)
{
    // A copy: a change may notify, and a notification may rebuild the list.
    const QList<int> ids = SelectedTaskIds();
    const ClockPause pause(m_trackingClock);
    EditProgress progress(this, int(ids.size()));
    for (int done = 0; done < ids.size(); ++done) {
        progress.Step(done);
        Task task;
        if (!m_doc.Read().GetTask(ids[done], task))
            continue;
        task.setImportance(importance);
        m_doc.Edits().UpdateTask(task);
    }
    AnnounceChange();
}

void CZentoraView::OnComplete()
{
    const int id = CurrentTaskId();
    Task task;
    if (id <= 0 || !m_doc.Read().GetTask(id, task))
        return;
    task.ToggleCompleted();
    m_doc.Edits().UpdateTask(task);
    AnnounceChange();
}

void CZentoraView::OnCopy()
{
    CopySelection();
    SetCut({}, QString());
}

QString CZentoraView::CopySelection()
{
    StoreSelection();
    QList<int> ids;
    for (const Task &task : m_doc.ViewState().TaskSelection())
        ids.append(task.id());
    const QString text = m_doc.Read().CopyTasks(ids);
    if (!text.isEmpty())
        PutClipboardText(text);
    return text;
}

void CZentoraView::OnCut()
{
    // The tasks stay where they are until the paste: a cut that is never pasted loses nothing, and
    // the paste moves them with their ID, status and plan entries.
    const QString text = CopySelection();
    SetCut(text.isEmpty() ? QList<int>() : SelectedTaskIds(), text);
}

void CZentoraView::SetCut(const QList<int> &ids, const QString &text)
{
    PendingCut::Set(ids, text);
    ShowCutMarks();
}

void CZentoraView::ShowCutMarks()
{
    const QList<int> &cut = PendingCut::Tasks();
    m_model->SetCutTasks(QSet<int>(cut.cbegin(), cut.cend()));
}

void CZentoraView::OnPaste()
{
    const QString text = GetClipboardText();
    if (text.isEmpty())
        return;
    const QList<int> cut = PendingCut::Take(text);
    if (!cut.isEmpty()) {
        ShowCutMarks();
        QList<int> present;
        for (int id : cut) {
            Task task;
            if (m_doc.Read().GetTask(id, task))
                present.append(id);
        }
        if (!present.isEmpty()) {
            m_doc.Edits().MoveTasks(present, m_doc.ViewState().CurrentCategory());
            m_doc.Notify(nullptr, Hint::DataChanged);
            SelectTasks(present);
            return;
        }
    }
    m_doc.Edits().Paste(m_doc.ViewState().CurrentCategory(), text, false);
    m_doc.Notify(nullptr, Hint::DataChanged);
}

void CZentoraView::OnSplit()
{
    const int id = CurrentTaskId();
    if (id <= 0)
        return;
    const int categoryId = m_doc.Edits().SplitTask(id);
    if (categoryId > 0)
        m_doc.Notify(this, categoryId);
}

void CZentoraView::OnRebase()
{
    // A copy: a change may notify, and a notification may rebuild the list.
    const QList<int> ids = SelectedTaskIds();
    for (int id : ids)
        m_doc.Edits().RebaseEstimate(id);
    AnnounceChange();
}

void CZentoraView::OnRecurring()
{
    const int id = CurrentTaskId();
    Task task;
    if (id <= 0 || !m_doc.Read().GetTask(id, task))
        return;
    Recurrence recurrence;
    m_doc.Read().GetRecurrence(id, recurrence);
    recurrence.setId(id);
    recurrence.setName(task.name());
    if (!CRecurrenceDialog::EditRecurrence(this, recurrence))
        return;
    // The deadline follows the pattern: it becomes the next occurrence.
    m_doc.Edits().WriteRecurrence(recurrence, true);
    UpdateRecurringMarks();
    AnnounceChange();
}

void CZentoraView::OnLocateCategory()
{
    const int id = CurrentTaskId();
    if (id <= 0)
        return;
    // A task directly under the root has category 0, which is the general hint: the tree rebuilds
    // and keeps its selection.
    m_doc.Notify(this, m_doc.Read().GetTaskCategoryId(id));
}

void CZentoraView::OnBackToAllTasks()
{
    m_doc.ViewState().SetCurrentCategory(0);
    m_doc.Notify(nullptr, Hint::CategorySelectionChanged);
}

void CZentoraView::OnNameEdited(int taskId, const QString &name)
{
    const QString trimmed = name.trimmed();
    Task task;
    if (trimmed.isEmpty() || !m_doc.Read().GetTask(taskId, task) || task.name() == trimmed)
        return;
    task.setName(trimmed.left(CTaskDialog::MaxNameLength));
    m_doc.Edits().UpdateTask(task);
    AnnounceChange();
}

// ---- time tracking ----

void CZentoraView::StartTracking()
{
    StoreSelection();
    m_doc.Edits().StartTracking();
    m_trackingClock.start(TrackingInterval);
    ReportTracking();
}

QString CZentoraView::TrackingText() const
{
    if (!m_doc.ViewState().IsTracking())
        return QString();
    const std::optional<PlanEntry> entry = m_doc.Read().FindEntry(m_doc.ViewState().TrackedEntry());
    if (!entry)
        return QString();
    // From the entry's start to now, in whole minutes.
    const int minutes = qMax(0, int(std::floor((TimePart(Now().value()) - entry->start()) * 24.0 * 60.0 + 1e-6)));
    return tr("Tracking %1 for %2:%3").arg(entry->name()).arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void CZentoraView::ReportTracking()
{
    if (!m_trackingSink)
        return;
    m_trackingSink(TrackingText());
}

void CZentoraView::OnTrackingTick()
{
    m_doc.Edits().TickTracking();
    // The other views follow the clock; this list keeps its rows and takes the tracked entry's
    // change, so the task's Spent grows with it.
    const PlanChange change = m_doc.Edits().PendingChange();
    if (!change.IsEmpty())
        ApplyChange(change);
    m_doc.Notify(this, Hint::Refresh);
    m_trackingClock.start(TrackingInterval);
    ReportTracking();
}

void CZentoraView::StopTracking()
{
    m_trackingClock.stop();
    m_doc.Edits().StopTracking();
    ReportTracking();
}
