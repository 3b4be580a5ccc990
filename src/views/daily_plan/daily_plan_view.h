#pragma once

#include "app/commands/command_handlers.h"
#include "app/notify/d_view.h"
#include "views/daily_plan/day_list_model.h"

#include <QHash>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class CDayListCtrl;
class CPlanSound;
class CYellowTip;
class CZentoraDoc;
class DayListModel;
class PlanEntry;
class QDateEdit;
class QMenu;
class QMimeData;
class QToolBar;

// The daily plan: the plan entries of one day, with a date picker and a small toolbar above the
// list. It adds, edits, deletes and completes entries, steps from day to day, reschedules today's
// unfinished work to tomorrow, inserts the recurring tasks of the day and moves entries between
// days by drag and drop — every change through the document. It rebuilds its rows when the
// document says the plan changed, keeps one timer per listed entry for its start and finish (with
// the plan sound) and redraws the running-state pictures every 15 seconds.
class CDailyPlanView : public QWidget, public DView, public ICommandTarget
{
    Q_OBJECT

public:
    static constexpr int IconRefreshInterval = 15000; // ms
    // The list's name in the saved column widths ("ColPlanEntriesList_0" ...).
    static QString ListName();

    explicit CDailyPlanView(CZentoraDoc &document, QWidget *parent = nullptr);
    ~CDailyPlanView() override;

    // The Yes/No question before a deletion; true for Yes. A message box unless replaced.
    using Question = std::function<bool(QWidget *parent, const QString &text)>;
    void SetQuestion(Question question) { m_question = std::move(question); }
    // Where the view says what the day's overlap rules did to an entry ("Call moved to 12:00-13:00
    // to follow Review"): the frame's status bar.
    using MessageSink = std::function<void(const QString &text)>;
    void SetMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
    const QString &LastMessage() const { return m_lastMessage; }

    CZentoraDoc &Document() const { return m_doc; }
    DayListModel *Model() const { return m_model; }
    CDayListCtrl *List() const { return m_list; }
    QDateEdit *DateControl() const { return m_date; }
    QToolBar *ToolBar() const { return m_toolBar; }
    CPlanSound *Sound() const { return m_sound; }

    // The shown day (date part only). Setting it refreshes the list.
    double ShownDay() const;
    void SetShownDay(double day);
    void StepDay(int days);

    // Empties the list and fills it again with the entries of the shown day.
    void Refresh();
    // Selected entries' IDs in list order, and the first of them (0 when none).
    QList<int> SelectedEntryIds() const;
    int CurrentEntryId() const;
    void SelectEntries(const QList<int> &ids);
    // Shows a day, selects one of its entries and takes the focus (a located plan entry).
    void ShowFoundEntry(double day, int entryId);

    // Drops: tasks (scheduled on the shown day) and plan entries (moved to it), both from a drag
    // of this program.
    bool CanAcceptDrop(const QMimeData *data) const;
    bool DropData(const QMimeData *data);
    // The drag of the selected rows, or null when none is selected or the tracked entry is among them.
    QMimeData *SelectionDragData() const;
    // One tick of the edge hover of a drag (the band as NavigationHelper numbers it).
    void OnHoverTick(int zone);

    // The context menu with the states of this moment; the caller owns it.
    QMenu *CreateContextMenu();
    QString TipText(const QPoint &viewportPoint) const;

    bool HasEntryTimer(int entryId) const { return m_timerOfEntry.contains(entryId); }
    // What an entry's timer does when it fires (public for tests).
    void OnEntryTimer(int entryId);
    // Recomputes every row's picture, as the 15-second timer does.
    void RefreshIcons();

    // IObserver
    void update(ObserverRegistry *registry, int hint) override;
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override;
    // Whether a change touches the shown day: its entries or the tasks they are for.
    bool ShowsChange(const PlanChange &change) const;

    // ICommandTarget
    bool HandlesCommand(int id) const override { return m_commands.HandlesCommand(id); }
    bool IsCommandEnabled(int id) const override { return m_commands.IsCommandEnabled(id); }
    int CommandCheck(int id) const override { return m_commands.CommandCheck(id); }
    void ExecuteCommand(int id) override { m_commands.ExecuteCommand(id); }
    // Runs a command when it is enabled; true when it ran.
    bool RunCommand(int id);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class CDayListCtrl;

    void BuildToolBar();
    void RegisterCommands();
    void OnDateChanged();
    void OnHeaderClicked(int column);
    void UpdateSortIndicator();
    void OnSelectionChanged();
    void StoreSelectedEntry();
    void ScrollToEntry(int id);
    bool ExtendedButton(QEvent *event);
    DayListModel::Moment MomentNow() const;
    bool ReadCurrent(PlanEntry &entry) const;

    void ArmEntryTimer(const PlanEntry &entry);
    void KillEntryTimer(int entryId);
    void KillEntryTimers();

    void OnAdd();
    void AddOne(int taskId);
    void AddMany(const QList<int> &taskIds);
    void OnEdit();
    void OnDelete();
    void ToggleCompletion(int entryId);
    void OnAdjustStart();
    void OnAdjustStop();
    void OnLocateCategory();
    void OnRescheduleTomorrow();
    void OnInsertRecurring();

    CZentoraDoc &m_doc;
    DayListModel *m_model = nullptr;
    CDayListCtrl *m_list = nullptr;
    QDateEdit *m_date = nullptr;
    QToolBar *m_toolBar = nullptr;
    CYellowTip *m_tip = nullptr;
    CPlanSound *m_sound = nullptr;
    CommandHandlers m_commands;
    Question m_question;
    MessageSink m_messageSink;
    QString m_lastMessage;
    // The day's entries and their times, before a change that the overlap rules may spread.
    QHash<int, std::pair<double, double>> DayTimes(double day) const;
    // After an add or edit: says which entries the rules moved or shortened (the edited one
    // against the times asked for, every other against the times it had).
    void SayHowStored(double day, const QHash<int, std::pair<double, double>> &before, int entryId, double askedStart,
                      double askedEnd);
    QTimer m_iconRefresh;
    QHash<int, int> m_timerOfEntry; // entry ID -> timer ID
    QHash<int, int> m_entryOfTimer; // timer ID -> entry ID
    int m_topRow = 28;              // the height of the picker's row (two rows in a narrow pane)
    int m_entryToSelect = 0;
    int m_populating = 0;
    QList<int> m_selectedIds;
};
