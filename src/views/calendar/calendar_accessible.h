#pragma once

#include <QAccessibleWidget>
#include <QHash>

class CCalendarView;

// What a screen reader finds in the custom-drawn calendar: the widget as a list of days, each day a
// child with its long date (and whether it is a day off) as name, its deadlines and last-worked
// tasks as description and its load as value. The child of the focus day has the focus.
class CalendarAccessible : public QAccessibleWidget
{
public:
    explicit CalendarAccessible(CCalendarView *view);
    ~CalendarAccessible() override;

    // Makes every CCalendarView answer with this interface; once per program.
    static void InstallFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

    CCalendarView *View() const;

private:
    mutable QHash<int, QAccessible::Id> m_children;
};
