#pragma once

#include "zenfind/xml/xml_edit_group.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class DataManager;
class QUndoStack;

// The undo history of the open plan. The store records what every change replaced (XmlDoc's edit
// recording: element copies stay the elements they were, with their places and attribute values);
// a scope opened around one user command makes everything the store changes meanwhile one step of
// the QUndoStack, with the plan's ID counters as they were before and after. Undo and redo reverse
// a step's edits through the same primitives, so they cost what doing it cost and every index the
// store keeps follows. View state (selection, open branches) is written outside any scope and is
// no step.
//
// The history holds at most a number of steps and about a number of bytes (the oldest steps go
// first); the newest step always stays.
class PlanHistory : public QObject
{
    Q_OBJECT

public:
    explicit PlanHistory(DataManager &data, QObject *parent = nullptr);
    ~PlanHistory() override;

    // Everything the store changes while the outermost scope is open becomes one step. A command
    // scope names the step after the command unless exactly one named edit ran inside it, whose
    // name is the more telling one ("Delete category 'Customer A'").
    class Scope
    {
    public:
        Scope(PlanHistory *history, const QString &name, bool command = false);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        PlanHistory *m_history;
    };

    // Changes made while it lives, outside any step, are no step (the tracking clock's beat);
    // inside a step it changes nothing.
    class Unrecorded
    {
    public:
        explicit Unrecorded(PlanHistory *history);
        ~Unrecorded();
        Unrecorded(const Unrecorded &) = delete;
        Unrecorded &operator=(const Unrecorded &) = delete;

    private:
        PlanHistory *m_history;
    };

    // What a step undone or redone put back or changed, by kind of item, for the views to select.
    struct Touched
    {
        QList<int> categories;
        QList<int> tasks;
        QList<int> entries;
        QList<int> moods;
    };

    bool CanUndo() const;
    bool CanRedo() const;
    QString UndoName() const; // the step's name, empty when there is none
    QString RedoName() const;
    // Raise ZenError when refused: nothing to undo (with the reason when the history was cut by a
    // reload), or the plan no longer fits the step (the history is then cleared).
    Touched Undo();
    Touched Redo();

    // The plan as saved is the current step; undoing or redoing back to it makes it unmodified.
    void MarkSaved();
    // The plan as saved is none of the steps (changed by something that is no step).
    void MarkSavedUnreachable();
    bool IsAtSaved() const;

    // Forgets every step. After a reload because of a change outside, an undo says why nothing is
    // left to undo.
    void Clear(bool cutByReload = false);
    bool IsCutByReload() const { return m_cutByReload; }

    // The bounds: at most `steps` steps and about `bytes` bytes.
    void SetLimits(int steps, qint64 bytes);
    int StepCount() const;
    qint64 Bytes() const;
    QUndoStack &Stack() { return *m_stack; }

Q_SIGNALS:
    // What can be undone or redone, or whether the plan is at its saved state, changed.
    void Changed();

private:
    struct Step;
    class Command;
    friend class Command;

    void Open();
    void Close();
    void Apply(Step &step, bool redo);
    void Trim();
    Touched Run(bool redo);

    DataManager &m_data;
    std::unique_ptr<QUndoStack> m_stack;
    std::vector<std::shared_ptr<Step>> m_steps; // the stack's commands, bottom first
    std::shared_ptr<Step> m_open;
    int m_depth = 0;
    QString m_commandName;
    QStringList m_editNames;
    bool m_silent = false; // the stack is being rebuilt: its commands do nothing
    bool m_keeping = false;
    bool m_cutByReload = false;
    int m_maxSteps = 100;
    qint64 m_maxBytes = 64ll * 1024 * 1024;
    Touched m_touched;
    QString m_failure;
};
