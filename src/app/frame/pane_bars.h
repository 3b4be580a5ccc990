#pragma once

#include <QDockWidget>
#include <QPointer>

class ICommandTarget;

// A dockable, resizable pane of the main frame. It holds one view; until the view of a pane exists it
// shows an empty placeholder of a sensible size, so the window keeps its shape.
class CPaneBar : public QDockWidget
{
    Q_OBJECT

public:
    CPaneBar(const QString &title, const QString &objectName, QWidget *parent);

    // Puts the pane's view in place (the pane takes ownership). The view becomes a command target of
    // the frame when it implements ICommandTarget.
    void SetView(QWidget *view);
    QWidget *View() const { return m_view; }
    ICommandTarget *ViewTarget() const;

    // The widget that receives the keyboard focus when the pane is chosen by the pane cycle.
    virtual QWidget *FocusTarget() const { return m_view; }

private:
    QPointer<QWidget> m_view;
};

class CMoodTrackingBar : public CPaneBar
{
    Q_OBJECT
public:
    explicit CMoodTrackingBar(QWidget *parent);
};

class CCategoriesBar : public CPaneBar
{
    Q_OBJECT
public:
    explicit CCategoriesBar(QWidget *parent);
};

// The daily plan pane also names its list and its date control, which the pane cycle reaches one
// after the other.
class CDailyBar : public CPaneBar
{
    Q_OBJECT
public:
    explicit CDailyBar(QWidget *parent);

    void SetFocusTargets(QWidget *list, QWidget *dateControl);
    QWidget *ListControl() const { return m_list; }
    QWidget *DateControl() const { return m_date; }

private:
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_date;
};

class CTacticalBar : public CPaneBar
{
    Q_OBJECT
public:
    explicit CTacticalBar(QWidget *parent);
};
