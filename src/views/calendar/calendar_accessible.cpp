/*
 * Presents the drawn calendar to Qt's accessibility layer as a list with one child object per day.
 * InstallFactory registers CalendarFactory, through which Qt obtains a CalendarAccessible for a
 * calendar widget. Children are made on demand in child(), which keeps their ids in m_children;
 * childAt and focusChild go through it, and indexOfChild searches those ids. A day object stores
 * just the view and an index, so a reload changes what it reports without replacing it.
 */
#include "views/calendar/calendar_accessible.h"

#include "views/calendar/calendar_view.h"

#include <QPointer>
#include <QWidget>

namespace {

// One day of the calendar. It holds no text of its own: everything is asked of the view when the
// screen reader asks, so it is never out of date after a reload.
class CalendarDayAccessible : public QAccessibleInterface
{
public:
    CalendarDayAccessible(CCalendarView *view, int index) : m_view(view), m_index(index) {}

    // The index can outlive its day: after a reload from 9 days to 5, the object for index 7 is
    // invalid. The QPointer covers the view being destroyed.
    bool isValid() const override { return m_view && m_index < m_view->Image().DayCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_view->DayName(m_index);
        case QAccessible::Description:
            return m_view->DayDescription(m_index);
        case QAccessible::Value:
            return m_view->DayLoad(m_index);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view->DayRectInViewport(m_index);
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        if (isValid()) {
            s.focused = m_view->hasFocus() && m_view->FocusDay() == m_index;
            s.selected = m_view->FocusDay() == m_index;
            // A day that is partly scrolled out still counts as on screen.
            s.offscreen = !m_view->viewport()->rect().intersects(m_view->DayRectInViewport(m_index));
        }
        return s;
    }

private:
    QPointer<CCalendarView> m_view;
    int m_index;
};

QAccessibleInterface *CalendarFactory(const QString &className, QObject *object)
{
    // The class name is what justifies the static_cast; for other classes, nullptr lets Qt try
    // further factories.
    if (className == QLatin1String("CCalendarView") && object && object->isWidgetType())
        return new CalendarAccessible(static_cast<CCalendarView *>(object));
    return nullptr;
}

} // namespace

CalendarAccessible::CalendarAccessible(CCalendarView *view) : QAccessibleWidget(view, QAccessible::List) {}

CalendarAccessible::~CalendarAccessible()
{
    // The day objects belong to no QObject, so Qt's cache would keep them after the list is gone
    // unless they are deleted by id.
    for (QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

void CalendarAccessible::InstallFactory()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(CalendarFactory);
        installed = true;
    }
}

CCalendarView *CalendarAccessible::View() const
{
    return static_cast<CCalendarView *>(widget());
}

int CalendarAccessible::childCount() const
{
    return View()->Image().DayCount();
}

QAccessibleInterface *CalendarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_children.constFind(index);
    // Reusing the registered object keeps a day's identity stable for the screen reader. If Qt no
    // longer has it, a new one is made below and its id replaces the old entry.
    if (known != m_children.constEnd()) {
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*known))
            return iface;
    }
    auto *day = new CalendarDayAccessible(View(), index);
    // Registering hands the object to Qt's cache and yields the id by which the destructor later
    // deletes it.
    m_children.insert(index, QAccessible::registerAccessibleInterface(day));
    return day;
}

int CalendarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    // Finds days that child() has already handed out; an interface from elsewhere gives -1.
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return -1;
}

QAccessibleInterface *CalendarAccessible::childAt(int x, int y) const
{
    const CCalendarView *view = View();
    const QPoint local = view->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view->viewport()->rect().contains(local))
        return nullptr;
    // Only x decides, so captions and empty areas belong to the day's column too. Canvas x 200
    // gives (200 - 65) / 60 = 2, the third day; an index past the last day becomes nullptr in
    // child().
    const int index = view->Image().IndexOf(view->Image().DayUnder(view->ToCanvas(local).x()));
    return child(index);
}

QAccessibleInterface *CalendarAccessible::focusChild() const
{
    return View()->hasFocus() ? child(View()->FocusDay()) : nullptr;
}

QString CalendarAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return CCalendarView::tr("Deadlines calendar");
    return QAccessibleWidget::text(t);
}
