#pragma once

#include "app/commands/command_handlers.h"
#include "app/notify/d_view.h"

#include <QList>
#include <QTimer>
#include <QTreeView>
#include <functional>

class CYellowTip;
class CZentoraDoc;
class QMenu;
class QMimeData;
class Task;
class TaskListModel;

// The task list in the middle of the frame: the tasks of the current category under the filters,
// one row each. It creates, edits, deletes, completes, re-prioritises, splits, re-bases, copies and
// tracks tasks, every change going through the document, and rebuilds itself when the document
// says the task set changed. It owns the time-tracking clock.
class CZentoraView : public QTreeView, public DView, public ICommandTarget
{
    Q_OBJECT

public:
    static constexpr int TrackingInterval = 15000; // ms
    // The list's name in the saved column widths ("ColTasksList_0" ...).
    static QString ListName();

    explicit CZentoraView(CZentoraDoc &document, QWidget *parent = nullptr);
    ~CZentoraView() override;

    // The Yes/No question before a deletion; true for Yes. A message box unless replaced.
    using Question = std::function<bool(QWidget *parent, const QString &text)>;
    void SetQuestion(Question question) { m_question = std::move(question); }

    // Where the deadlines calendar hears which row to highlight: the row's position + 1, 0 for none.
    using HighlightSink = std::function<void(int positionPlusOne)>;
    void SetHighlightSink(HighlightSink sink);
    // Told what time tracking is doing ("Tracking Dig for 0:15"), empty when nothing is tracked:
    // the frame shows it in the status bar and the tray tooltip.
    using TrackingSink = std::function<void(const QString &text)>;
    void SetTrackingSink(TrackingSink sink) { m_trackingSink = std::move(sink); }
    // The text for the running entry, as it stands now; empty when nothing is tracked.
    QString TrackingText() const;
    // The tracking clock's tick (every 15 seconds while tracking; tests call it instead of waiting).
    void OnTrackingTick();

    TaskListModel *Model() const { return m_model; }
    CZentoraDoc &Document() const { return m_doc; }
    // The selected tasks' IDs in list order, and the first of them (0 when none). Kept up to date
    // on every selection change, because the command states ask for them at every idle update.
    const QList<int> &SelectedTaskIds() const { return m_selectedIds; }
    int CurrentTaskId() const;
    void SelectTasks(const QList<int> &ids);
    // Empties the list and fills it again from the document's task query.
    void Rebuild();

    bool IsTrackingClockRunning() const { return m_trackingClock.isActive(); }
    // One beat of the tracking clock, as when the timer fires.

    // Drops: only plan entries dragged inside the program, which are unscheduled (deleted).
    bool CanAcceptDrop(const QMimeData *data) const;
    bool DropData(const QMimeData *data);
    // The drag of the selected rows: their task IDs in list order.
    QMimeData *SelectionDragData() const;

    // Beside a categories tree, "Back to all tasks" is the tree's (it selects its root); the list
    // then leaves the command to it, also while the list is the active view.
    void LeaveBackToAllTasksToTree() { m_backToAllTasksOwn = false; }

    // The context menu with the states of this moment; the caller owns it.
    QMenu *CreateContextMenu();
    CYellowTip *Tip() const { return m_tip; }
    // The text the description tip shows for a point of the viewport (empty: none).
    QString TipText(const QPoint &viewportPoint) const;

    // IObserver
    void update(ObserverRegistry *registry, int hint) override;
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override;
    // The rows of the changed tasks read again, new ones that the query gives added, those it no
    // longer gives (deleted, filtered out, moved away) dropped; the other rows and the selection
    // stay. A change of entries reads the hours of every row again.
    void ApplyChange(const PlanChange &change);

    // ICommandTarget
    bool HandlesCommand(int id) const override { return m_commands.HandlesCommand(id); }
    bool IsCommandEnabled(int id) const override { return m_commands.IsCommandEnabled(id); }
    int CommandCheck(int id) const override { return m_commands.CommandCheck(id); }
    void ExecuteCommand(int id) override { m_commands.ExecuteCommand(id); }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void RegisterCommands();
    int SelectedCount() const;
    QList<int> ReadSelectedIds() const;
    void StoreSelection();
    void RestoreSelection(const QList<int> &ids);
    void ScrollToCurrent();
    void OnHeaderClicked(int column);
    void UpdateSortIndicator();
    // Which listed tasks recur, read again after a rebuild and after a recurrence was written.
    void UpdateRecurringMarks();
    // After this list's own edits: its rows take the change, then the other views hear of it.
    void AnnounceChange();
    void ScheduleRebuild();
    // Hint -3: the found task, when the list shows it, is selected and scrolled into view.
    void ShowSearchHit();
    void ReportHighlight(int row);
    void ReportCurrentRow();

    void OnAdd();
    void OnEdit();
    void EditOne(int taskId);
    void EditMany(const QList<int> &ids);
    void OnDelete(bool ask);
    void OnPriority(int importance);
    void OnComplete();
    void OnCopy();
    // Puts the selected tasks on the clipboard; the text put there, empty when nothing was copied.
    QString CopySelection();
    void OnCut();
    void SetCut(const QList<int> &ids, const QString &text);
    // Dims the rows of the pending cut (after a rebuild, a paste or a new cut).
    void ShowCutMarks();
    QString DeleteQuestion(const QList<int> &ids) const;
    void OnPaste();
    void OnSplit();
    void OnRebase();
    void OnRecurring();
    void OnLocateCategory();
    void OnBackToAllTasks();
    void OnNameEdited(int taskId, const QString &name);
    void StartTracking();
    void StopTracking();
    void ReportTracking();

    CZentoraDoc &m_doc;
    TaskListModel *m_model = nullptr;
    CommandHandlers m_commands;
    Question m_question;
    HighlightSink m_highlight;
    TrackingSink m_trackingSink;
    CYellowTip *m_tip = nullptr;
    QTimer m_trackingClock;
    // A general change (hint 0) rebuilds the list once the notification is over, unless a rebuild
    // came first (the categories tree answers it with a selection change).
    QTimer m_pendingRebuild;
    int m_rebuilding = 0;
    QList<int> m_selectedIds;
    bool m_backToAllTasksOwn = true;
};
