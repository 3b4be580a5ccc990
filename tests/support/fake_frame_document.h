/*
 * Gives frame tests a plan document, a command target and a pane view that answer from public
 * fields and record what they were asked. The document keeps its record in its own list. Targets
 * and views append to a list the test passes in, so several can share one and show the order in
 * which they were reached.
 */
#pragma once

#include "app/commands/command_target.h"
#include "app/document/frame_document.h"
#include "app/notify/observer.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

// The frame's view of a plan document, recording what the frame asked of it.
class FakeFrameDocument : public IFrameDocument
{
public:
    QString title = QStringLiteral("plan.znt - Zentora");
    QString summary = QStringLiteral("Approximate time for 3 tasks is 12 hours or 2 days");
    int statusFilter = 0;
    int deadlineFilter = 0;
    // Set to false to make CloseForFrame refuse; the request is recorded either way.
    bool allowClose = true;
    QStringList calls;

    QString FrameTitle() const override { return title; }
    QString SummaryText() const override { return summary; }
    int StatusFilter() const override { return statusFilter; }
    int DeadlineFilter() const override { return deadlineFilter; }
    void SetStatusFilter(int index) override
    {
        statusFilter = index;
        calls.append(QStringLiteral("status filter %1").arg(index));
    }
    void SetDeadlineFilter(int index) override
    {
        deadlineFilter = index;
        calls.append(QStringLiteral("deadline filter %1").arg(index));
    }
    void AutoSave() override { calls.append(QStringLiteral("auto-save")); }
    void SaveOnFocusLost() override { calls.append(QStringLiteral("save on focus lost")); }
    void SaveAtSessionEnd() override { calls.append(QStringLiteral("save at session end")); }
    bool CloseForFrame() override
    {
        calls.append(QStringLiteral("close"));
        return allowClose;
    }
};

// A command target that answers a fixed set of commands and logs what it ran.
class FakeTarget : public ICommandTarget
{
public:
    // The list stays the caller's and must outlive the target. With null, commands run without a
    // record.
    explicit FakeTarget(QString name = QString(), QStringList *log = nullptr) : m_name(std::move(name)), m_log(log) {}

    // The sets are independent: an id in none of them is not handled, yet enabled and unchecked.
    QSet<int> handled;
    QSet<int> disabled;
    QSet<int> checked;

    bool HandlesCommand(int id) const override { return handled.contains(id); }
    bool IsCommandEnabled(int id) const override { return !disabled.contains(id); }
    int CommandCheck(int id) const override { return checked.contains(id) ? Checked : Unchecked; }
    void ExecuteCommand(int id) override
    {
        // A target named left that runs command 7 logs left:7.
        if (m_log)
            m_log->append(m_name + QLatin1Char(':') + QString::number(id));
    }

private:
    QString m_name;
    QStringList *m_log;
};

// A pane view: a focusable widget that is a command target and an observer.
class FakeView : public QWidget, public FakeTarget, public IObserver
{
public:
    // The base is initialised first and gets a copy, so moving name into the member afterwards is
    // fine.
    FakeView(QString name, QStringList *log) : FakeTarget(name, log), m_name(std::move(name)), m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(40, 40);
    }
    // Would hide the update overloads of QWidget, which the using line below brings back.
    void update(ObserverRegistry *, int hint) override
    {
        if (m_log)
            m_log->append(m_name + QStringLiteral(" hint ") + QString::number(hint));
    }
    using QWidget::update;

private:
    QString m_name;
    QStringList *m_log;
};
