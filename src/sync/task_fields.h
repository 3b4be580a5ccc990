#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class Task;

// The parts of a task that a sync carries both ways, compared and merged field by field. The
// path is the task's category path below the synced branch.
struct TaskFields
{
    QString name;
    QString description;
    QDate deadline; // invalid: none
    int importance = 1;
    int status = 0;
    double estimate = 0.0;
    std::optional<double> originalEstimate;
    QStringList path;

    static TaskFields FromTask(const Task &task, const QStringList &path);
    void ApplyTo(Task &task) const; // everything but the path

    QJsonObject ToJson() const;
    static TaskFields FromJson(const QJsonObject &json);
    bool operator==(const TaskFields &o) const;

    // A field both sides changed to different values: which one was kept and the one that lost.
    struct Conflict
    {
        QString field; // "name", "deadline", ...
        QString kept;
        QString lost;
    };

    // Three-way merge against the last synced version: a field only one side changed takes that
    // side's value; where both changed it, the later side wins and the other value is reported.
    static TaskFields Merge(const TaskFields &base, const TaskFields &local, const TaskFields &remote,
                            bool remoteIsLater, QList<Conflict> *conflicts);
};
