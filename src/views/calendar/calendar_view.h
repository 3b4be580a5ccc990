#pragma once

#include "app/commands/command_handlers.h"
#include "app/notify/observer.h"
#include "model/task.h"
#include "views/calendar/calendar_image.h"
#include "views/calendar/scroll_wnd.h"

#include <QList>
#include <QPointer>

class CZentoraDoc;
class ITaskRows;
class QMenu;

// The deadlines calendar: the task list's tasks on a time line of days, at their deadlines in the
// "Plan" band and, when completed, at the day last worked on in the "Reality" band. Dragging a box
// in the "Plan" band to another day moves that task's deadline; the context menu turns the day
// under the pointer into a day off or a working day. It rebuilds on the task list's rebuild report
// (hint -5) only while it is shown.
class CCalendarView : public CScrollWnd, public IObserver, public CommandHandlers
{
    Q_OBJECT

public:
    explicit CCalendarView(QWidget *parent = nullptr);
    ~CCalendarView() override;

    void SetDocument(CZentoraDoc *document);
    CZentoraDoc *Document() const { return m_doc; }

    // The task list's side of the calendar. Without one the calendar lists the document's tasks
    // of the current category in the task list's default order and selects through the document.
    void SetTaskRows(ITaskRows *rows) { m_rows = rows; }
    // The task list's highlighted row (1-based, 0 for none): highlighted and scrolled into view.
    void HighlightItem(int row);

    // Recomputes the date range and the items from the document and the task list.
    void Reload();

    const CalendarImage &Image() const { return m_image; }
    const QList<Task> &Tasks() const { return m_tasks; }
    // The day with the keyboard focus, as an index from the first shown day.
    int FocusDay() const { return m_focusDay; }
    void SetFocusDay(int index);
    // Toggles a day between day off and working day through the document.
    void ToggleHoliday(double day);
    // The texts the screen reader gets for one day.
    QString DayName(int index) const;
    QString DayDescription(int index) const;
    QString DayLoad(int index) const;
    QRect DayRectInViewport(int index) const;

    void update(ObserverRegistry *registry, int hint) override;
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override;
    QSize sizeHint() const override;

protected:
    void PaintCanvas(QPainter &painter, const QRect &exposed) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<Task> CurrentRows() const;
    void SelectOnlyRow(int row);
    void ReloadHolidays();
    void EnsureDayVisible(int index);
    void StepThroughFocusDay(int step);
    QFont CellFont() const;
    void EndDrag();
    void NotifyFocus();

    CZentoraDoc *m_doc = nullptr;
    ITaskRows *m_rows = nullptr;
    CalendarImage m_image;
    QList<Task> m_tasks;
    int m_focusDay = 0;
    // The day the context menu was opened for, for the Holiday command.
    double m_menuDay = 0.0;
    bool m_dragging = false;
    int m_dragRow = 0;
    QPoint m_dragPoint;
    // Set while the calendar itself makes the task list select, so that the highlight the list
    // reports back is not taken as the user's.
    bool m_selecting = false;
    // A change was announced while hidden (or nothing was loaded yet).
    bool m_stale = true;
};
