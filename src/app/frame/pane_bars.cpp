/*
 * Gives each pane a placeholder at construction, which SetView later swaps for the real view.
 * Until then ViewTarget returns null, as it does for a view that takes no commands, so callers
 * must test it. The derived panes add their titles and object names, and the day pane also
 * remembers two controls for the focus cycle.
 */
#include "app/frame/pane_bars.h"

#include "app/commands/command_target.h"

#include <QFrame>

namespace {
// An empty, sunken area in the pane until its view arrives; it keeps the docked size sensible.
QWidget *MakePlaceholder(QWidget *parent)
{
    auto *placeholder = new QFrame(parent);
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setFrameShadow(QFrame::Sunken);
    placeholder->setMinimumSize(120, 80);
    placeholder->setFocusPolicy(Qt::StrongFocus);
    return placeholder;
}
} // namespace

CPaneBar::CPaneBar(const QString &title, const QString &objectName, QWidget *parent) : QDockWidget(title, parent)
{
    // QMainWindow saves and restores dock layouts by object name, so it must stay unique and
    // unchanged.
    setObjectName(objectName);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setWidget(MakePlaceholder(this));
}

void CPaneBar::SetView(QWidget *view)
{
    QWidget *old = widget();
    setWidget(view);
    m_view = view;
    // setWidget does not delete what it replaces. Passing the current view again leaves it alive.
    if (old && old != view)
        old->deleteLater();
}

ICommandTarget *CPaneBar::ViewTarget() const
{
    return dynamic_cast<ICommandTarget *>(m_view.data());
}

CMoodTrackingBar::CMoodTrackingBar(QWidget *parent) : CPaneBar(tr("Mood Tracking"), QStringLiteral("MoodsPane"), parent)
{
}

CCategoriesBar::CCategoriesBar(QWidget *parent) : CPaneBar(tr("Categories"), QStringLiteral("CategoriesPane"), parent)
{
}

CDailyBar::CDailyBar(QWidget *parent) : CPaneBar(tr("Day"), QStringLiteral("DailyPane"), parent) {}

void CDailyBar::SetFocusTargets(QWidget *list, QWidget *dateControl)
{
    m_list = list;
    m_date = dateControl;
}

CTacticalBar::CTacticalBar(QWidget *parent) : CPaneBar(tr("Deadlines calendar"), QStringLiteral("CalendarPane"), parent)
{
}
