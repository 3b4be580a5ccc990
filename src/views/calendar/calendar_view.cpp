/*
 * Shows the calendar and turns mouse, keyboard and menu input into selections and document
 * changes. Reload copies the task rows into m_tasks and places them in m_image, which then answers
 * painting and hit tests. Row numbers are 1-based positions in m_tasks, with 0 for no row, so the
 * two must be refreshed together. Edits go to the document, and its notifications come back
 * through update, which decides whether to reload. The focus day is an index into the shown range,
 * shared by the keyboard, the context menu and the accessible children.
 */
#include "views/calendar/calendar_view.h"

#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "views/calendar/calendar_accessible.h"
#include "views/calendar/task_rows.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDragBoxSize = 20;
} // namespace

CCalendarView::CCalendarView(QWidget *parent) : CScrollWnd(parent)
{
    setObjectName(QStringLiteral("CalendarView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(tr("Deadlines calendar"));
    SetCanvasSize(QSize(10, 10));
    // Gives the image a range before any document is set, because the focus day is looked up in it
    // from the start.
    const double today = Today().value();
    m_image.SetRange(today, today);
    CalendarAccessible::InstallFactory();

    // m_menuDay is nonzero only while the context menu is open; then the command applies to the
    // day that was clicked, otherwise to the focus day.
    Register(Cmd::Holiday, Handler{[this] { ToggleHoliday(m_menuDay != 0.0 ? m_menuDay : m_image.DayAt(m_focusDay)); },
                                   [this] { return m_doc != nullptr; },
                                   [this] {
                                       // Must choose the day just as the action above does, or the
                                       // check mark would describe a different day from the one
                                       // toggled.
                                       const double day = m_menuDay != 0.0 ? m_menuDay : m_image.DayAt(m_focusDay);
                                       return m_image.IsDayOff(day) ? int(Checked) : int(Unchecked);
                                   },
                                   {}});
}

CCalendarView::~CCalendarView() = default;

void CCalendarView::SetDocument(CZentoraDoc *document)
{
    m_doc = document;
    // Setting the same document again must not attach the view twice.
    if (m_doc && !m_doc->Registry().IsAttached(this))
        m_doc->Registry().Attach(this);
}

void CCalendarView::update(ObserverRegistry *registry, int hint)
{
    // Without details of the change, the whole plan is assumed to have changed.
    update(registry, hint, PlanChange::WholePlan());
}

void CCalendarView::update(ObserverRegistry *, int hint, const PlanChange &change)
{
    if (!isVisible()) {
        // Shown later without a notification (the window's saved layout at start), it catches up.
        m_stale = true;
        return;
    }
    // The task list reports every rebuild with -5. Without a task list connected the calendar
    // stands in for it and follows the changes the list would have rebuilt on.
    const bool listRebuilt =
        hint == Hint::TaskListRebuilt ||
        (!m_rows && (hint == Hint::Refresh || hint == Hint::DataChanged || hint == Hint::PlanLoaded || hint > 0));
    // A change the list takes row by row brings no rebuild; the calendar follows it from the same
    // notice (the list hears it first, so its rows are already the new ones).
    const bool rowsChanged = m_rows && !change.wholePlan && (hint == Hint::Refresh || hint == Hint::DataChanged) &&
                             (!change.tasks.IsEmpty() || !change.entries.IsEmpty());
    // With a task list connected, a Refresh naming single tasks reloads here at once, while one
    // for the whole plan waits for TaskListRebuilt.
    if (listRebuilt || rowsChanged)
        Reload();
}

QList<Task> CCalendarView::CurrentRows() const
{
    // The order of these rows defines the numbers drawn in the boxes, so a connected list's own
    // order takes precedence.
    if (m_rows)
        return m_rows->TaskRows();
    if (!m_doc)
        return {};
    // Until a task list is connected: the list's default order.
    QList<Task> tasks = m_doc->Read().ListTasks();
    // Tasks that compare equal keep the order the document returned them in.
    std::stable_sort(tasks.begin(), tasks.end(), TaskOrderLess);
    return tasks;
}

// Rebuilds everything shown from the document: rows first, then the date range, the category
// deadline, the items of both bands and finally the holidays. Highlight and focus day survive
// where they still fit.
void CCalendarView::Reload()
{
    if (!m_doc)
        return;
    m_tasks = CurrentRows();
    QList<int> completed;
    // The range query needs the ids of the completed tasks to report when each was last worked on.
    for (const Task &task : std::as_const(m_tasks)) {
        if (task.isCompleted())
            completed.append(task.id());
    }
    const double today = Today().value();
    double first = today, last = today;
    QHash<int, double> lastWorked;
    // A failed query or a zero start falls back to today alone.
    if (!m_doc->Read().GetCalendarRange(first, last, completed, lastWorked) || first == 0.0)
        first = last = today;
    first = DatePart(first);
    // An end before the start is raised to it, so at least one day remains; the clamp of
    // m_focusDay below depends on that.
    last = std::max(first, DatePart(last));

    m_stale = false;
    m_image.SetRange(first, last);
    double categoryDeadline = 0.0;
    // With no current category the deadline stays 0.0, which the image takes as no marker.
    if (const int current = m_doc->ViewState().CurrentCategory(); current > 0) {
        Category category;
        if (m_doc->Read().GetCategory(current, category))
            categoryDeadline = category.GetDeadline();
    }
    m_image.SetCategoryDeadline(categoryDeadline);

    for (int r = 1; r <= m_tasks.size(); ++r) {
        const Task &task = m_tasks[r - 1];
        m_image.SetItem(PlanItemsMan::PlanBand, r, task.GetDeadline());
        // A completed task can appear twice: under its deadline in the Plan band and under its
        // last worked day in the Reality band. Without a recorded day it is left out of the
        // latter.
        if (task.isCompleted()) {
            const auto it = lastWorked.constFind(task.id());
            if (it != lastWorked.constEnd())
                m_image.SetItem(PlanItemsMan::RealityBand, r, DatePart(*it));
        }
    }
    // A highlight on row 12 is dropped when only 10 rows are left.
    if (m_image.Highlighted() > m_tasks.size())
        m_image.SetHighlighted(0);
    // The focus is kept by index, not by date, so it may stand for another date once the first day
    // has moved.
    m_focusDay = std::clamp(m_focusDay, 0, m_image.DayCount() - 1);
    SetCanvasSize(m_image.CanvasSize());
    // Comes last because it also requests the repaint for everything set above.
    ReloadHolidays();
}

void CCalendarView::showEvent(QShowEvent *event)
{
    CScrollWnd::showEvent(event);
    // Reload clears m_stale, so showing the view again without a missed notification costs
    // nothing.
    if (m_stale && m_doc)
        Reload();
}

QSize CCalendarView::sizeHint() const
{
    // The whole height of the two bands, with room for the horizontal scroll bar.
    const int frame = 2 * frameWidth();
    return QSize(600, CalendarImage::kCanvasHeight + frame + horizontalScrollBar()->sizeHint().height());
}

void CCalendarView::ReloadHolidays()
{
    if (m_doc)
        m_image.SetHolidays(m_doc->Read().GetHolidays());
    viewport()->update();
}

void CCalendarView::HighlightItem(int row)
{
    // While this view is itself changing the selection, a call back into here is ignored, so the
    // picture does not scroll away under the user's click.
    if (m_selecting)
        return;
    m_image.SetHighlighted(row);
    if (row > 0 && m_image.HasItem(PlanItemsMan::PlanBand, row)) {
        const int d = m_image.IndexOf(m_image.ItemDay(PlanItemsMan::PlanBand, row));
        const QRect cell = CalendarImage::CellRect(PlanItemsMan::PlanBand, d);
        const QRect visible = VisibleCanvas();
        // Scrolls only if the cell is not wholly visible, and then centres it: day 10 has its
        // centre at x 695, so a 600-pixel wide view scrolls to 395.
        if (cell.left() < visible.left() || cell.right() > visible.right())
            horizontalScrollBar()->setValue(cell.center().x() - visible.width() / 2);
    }
    viewport()->update();
}

void CCalendarView::SelectOnlyRow(int row)
{
    m_selecting = true;
    if (m_rows) {
        m_rows->SelectOnlyRow(row);
    } else if (m_doc) {
        QList<Task> selection;
        // Row 0, a click beside the boxes, leaves the selection empty and so clears the previous
        // one.
        if (row > 0 && row <= m_tasks.size())
            selection.append(m_tasks[row - 1]);
        m_doc->ViewState().SetTaskSelection(selection);
    }
    m_selecting = false;
}

QFont CCalendarView::CellFont() const
{
    // The calendar was laid out for a face 14 pixels high from ascent to descent; the desktop's own
    // family at the largest size whose lines are no higher keeps the texts inside their cells.
    QFont cellFont = font();
    int size = 14;
    // Tries 14, 13 and so on, stopping at the first size that fits. Size 9 is the last one set and
    // is kept even if its lines are still too high.
    do {
        cellFont.setPixelSize(size);
    } while (QFontMetrics(cellFont).height() > 14 && --size > 8);
    return cellFont;
}

void CCalendarView::PaintCanvas(QPainter &painter, const QRect &exposed)
{
    // A default QRect is invalid, which tells the image to draw no drag box.
    QRect dragBox;
    if (m_dragging)
        dragBox = QRect(m_dragPoint - QPoint(kDragBoxSize / 2, kDragBoxSize / 2), QSize(kDragBoxSize, kDragBoxSize));
    // Passing -1 hides the focus frame while the view lacks the keyboard focus.
    m_image.Paint(painter, exposed, palette(), CellFont(), hasFocus() ? m_focusDay : -1, dragBox);
}

void CCalendarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        CScrollWnd::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = ToCanvas(event->position().toPoint());
    const PlanItemsMan::Band band = CalendarImage::BandAt(point.y());
    const int row = m_image.ItemAt(band, point);
    // Set directly, because HighlightItem does nothing while SelectOnlyRow runs. An empty spot or
    // the "..." box gives row 0 and removes the highlight.
    m_image.SetHighlighted(row);
    SelectOnlyRow(row);
    const int day = m_image.IndexOf(m_image.DayUnder(point.x()));
    // A click right of the last column leaves the focus day as it was.
    if (day >= 0 && day < m_image.DayCount())
        m_focusDay = day;
    // Only boxes in the Plan band can be dragged, since a drop changes the deadline and not the
    // day of work.
    if (row > 0 && band == PlanItemsMan::PlanBand) {
        m_dragging = true;
        m_dragRow = row;
        m_dragPoint = point;
    }
    viewport()->update();
}

void CCalendarView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        CScrollWnd::mouseMoveEvent(event);
        return;
    }
    m_dragPoint = ToCanvas(event->position().toPoint());
    viewport()->update();
}

void CCalendarView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        CScrollWnd::mouseReleaseEvent(event);
        return;
    }
    // Taken before EndDrag resets it to 0.
    const int row = m_dragRow;
    const double day = m_image.DayUnder(ToCanvas(event->position().toPoint()).x());
    // The drag ends before the document is notified, so a reload or repaint that follows finds no
    // drag in progress.
    EndDrag();
    // A drop outside the shown range is not placed in the picture, but the task below still gets
    // that day: x -70 gives (-70 - 65) / 60 = -2, two days before the first.
    if (m_image.InRange(day))
        m_image.SetItem(PlanItemsMan::PlanBand, row, day);
    if (m_doc && row > 0 && row <= m_tasks.size()) {
        // A reference, so the view's own copy changes along with the document. Notify can lead to
        // a Reload that replaces m_tasks, so the reference must not be used after it.
        Task &task = m_tasks[row - 1];
        task.setDate(day);
        m_doc->Edits().UpdateTask(task);
        // The task list rebuilds and re-sorts; its rebuild report reloads this view.
        m_doc->Notify(this, Hint::Refresh);
    }
    viewport()->update();
}

void CCalendarView::EndDrag()
{
    m_dragging = false;
    m_dragRow = 0;
}

void CCalendarView::contextMenuEvent(QContextMenuEvent *event)
{
    double day;
    QPoint at = event->globalPos();
    // Opened from the keyboard, the menu concerns the focus day and appears at the foot of its
    // column, wherever the mouse is.
    if (event->reason() == QContextMenuEvent::Mouse) {
        day = m_image.DayUnder(ToCanvas(event->pos()).x());
    } else {
        day = m_image.DayAt(m_focusDay);
        at = viewport()->mapToGlobal(DayRectInViewport(m_focusDay).bottomLeft());
    }
    if (!m_image.InRange(day))
        day = m_image.FirstDay();
    QMenu menu(this);
    QAction *holiday = menu.addAction(tr("&Holiday"));
    holiday->setCheckable(true);
    holiday->setChecked(m_image.IsDayOff(day));
    // Set for as long as exec runs, so that the Holiday command sees the menu's day, and cleared
    // afterwards to hand it back to the focus day.
    m_menuDay = day;
    QAction *chosen = menu.exec(at);
    m_menuDay = 0.0;
    // Dismissing the menu returns nullptr, which matches no action.
    if (chosen == holiday)
        ToggleHoliday(day);
}

void CCalendarView::ToggleHoliday(double day)
{
    if (!m_doc)
        return;
    // The time of day is cut off, as a holiday applies to a whole date. Task rows are unaffected,
    // so reloading the holidays is enough.
    m_doc->Edits().ToggleHoliday(DatePart(day));
    ReloadHolidays();
}

void CCalendarView::SetFocusDay(int index)
{
    if (m_image.DayCount() == 0)
        return;
    // Callers may pass any index: Page Up on day 3 asks for -4 and lands on day 0.
    m_focusDay = std::clamp(index, 0, m_image.DayCount() - 1);
    EnsureDayVisible(m_focusDay);
    viewport()->update();
    // Announced after scrolling, so a screen reader asking for the day's rectangle gets its new
    // position.
    NotifyFocus();
}

void CCalendarView::NotifyFocus()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child number is the day index, the same one CalendarAccessible::child() takes.
    event.setChild(m_focusDay);
    QAccessible::updateAccessibility(&event);
}

void CCalendarView::EnsureDayVisible(int index)
{
    const QRect column = CalendarImage::DayColumnRect(index);
    const QRect visible = VisibleCanvas();
    QScrollBar *h = horizontalScrollBar();
    // Day 0 scrolls fully back so that the band labels show too; other days get a 5-pixel margin.
    // With 600 pixels visible from 0, day 10 ends at 725 and the bar moves to 725 - 600 + 5 = 130.
    if (column.left() < visible.left())
        h->setValue(index == 0 ? 0 : column.left() - 5);
    else if (column.right() > visible.right())
        h->setValue(column.right() - visible.width() + 5);
}

void CCalendarView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        SetFocusDay(m_focusDay - 1);
        break;
    case Qt::Key_Right:
        SetFocusDay(m_focusDay + 1);
        break;
    case Qt::Key_PageUp:
        SetFocusDay(m_focusDay - 7);
        break;
    case Qt::Key_PageDown:
        SetFocusDay(m_focusDay + 7);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        StepThroughFocusDay(event->key() == Qt::Key_Down ? 1 : -1);
        break;
    case Qt::Key_Home:
        SetFocusDay(0);
        break;
    case Qt::Key_End:
        SetFocusDay(m_image.DayCount() - 1);
        break;
    default:
        // Keys not handled here go to the base class, which decides on its own whether to accept
        // them.
        CScrollWnd::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CCalendarView::StepThroughFocusDay(int step)
{
    // The tasks due on the focus day, one after the other, as a click on their boxes would choose.
    const QList<int> &rows = m_image.Cell(PlanItemsMan::PlanBand, m_focusDay);
    if (rows.isEmpty())
        return;
    const qsizetype at = rows.indexOf(m_image.Highlighted());
    // If none of the day's tasks is highlighted, Down starts at the first and Up at the last. With
    // rows 3, 7, 9 and 7 highlighted, Down chooses 9; a further Down stays there, as the clamp
    // prevents wrapping round.
    qsizetype next = at < 0 ? (step > 0 ? 0 : rows.size() - 1) : at + step;
    next = std::clamp<qsizetype>(next, 0, rows.size() - 1);
    m_image.SetHighlighted(rows[next]);
    SelectOnlyRow(rows[next]);
    viewport()->update();
}

void CCalendarView::focusInEvent(QFocusEvent *event)
{
    CScrollWnd::focusInEvent(event);
    if (m_doc)
        m_doc->Registry().SetActiveView(this);
    viewport()->update();
}

bool CCalendarView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPoint point = ToCanvas(help->pos());
        QString text;
        // Row boxes are tested first; the "..." box yields 0 and so shows no task name.
        if (const int row = m_image.ItemAt(CalendarImage::BandAt(point.y()), point); row > 0 && row <= m_tasks.size()) {
            text = m_tasks[row - 1].name();
        } else if (CalendarImage::IsInDayHeader(point)) {
            const double day = m_image.DayUnder(point.x());
            if (m_image.InRange(day))
                text = FormatDisplayDate(DateValue(day), true);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        // Handled here in either case, so the base class does not process the tooltip request
        // again.
        return true;
    }
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)
        viewport()->update();
    return CScrollWnd::viewportEvent(event);
}

QRect CCalendarView::DayRectInViewport(int index) const
{
    // Canvas to viewport: day 2 starts at canvas x 185, which is 85 when scrolled by 100.
    return CalendarImage::DayColumnRect(index).translated(-ScrollOffset());
}

QString CCalendarView::DayName(int index) const
{
    const double day = m_image.DayAt(index);
    QString name = FormatDisplayDate(DateValue(day), true);
    // Each addition wraps the name built so far, so a day can be announced as both a day off and
    // the category deadline.
    if (m_image.IsDayOff(day))
        name = tr("%1, day off").arg(name);
    if (m_image.CategoryDeadline() == day)
        name = tr("%1, category deadline").arg(name);
    return name;
}

QString CCalendarView::DayDescription(int index) const
{
    auto describe = [this](const QList<int> &rows) {
        QStringList parts;
        for (int row : rows) {
            // A row without a known name is given by its number alone, as in "3 Report; 5". All
            // rows are listed, including those the picture hides behind "...".
            const QString name = row <= m_tasks.size() ? m_tasks[row - 1].name() : QString();
            parts.append(name.isEmpty() ? QString::number(row) : QString::number(row) + QLatin1Char(' ') + name);
        }
        return parts.join(QStringLiteral("; "));
    };
    const QList<int> &plan = m_image.Cell(PlanItemsMan::PlanBand, index);
    const QList<int> &reality = m_image.Cell(PlanItemsMan::RealityBand, index);
    QStringList text;
    // The absence of deadlines is stated outright, whereas an empty Reality band is passed over.
    text.append(plan.isEmpty() ? tr("No deadlines") : tr("Deadlines: %1").arg(describe(plan)));
    if (!reality.isEmpty())
        text.append(tr("Last worked on: %1").arg(describe(reality)));
    return text.join(QStringLiteral(". "));
}

QString CCalendarView::DayLoad(int index) const
{
    // Counts every item in the Plan band, completed tasks included.
    const int due = int(m_image.Cell(PlanItemsMan::PlanBand, index).size());
    const int done = int(m_image.Cell(PlanItemsMan::RealityBand, index).size());
    return tr("%n task(s) due", nullptr, due) + QStringLiteral(", ") + tr("%n completed", nullptr, done);
}
