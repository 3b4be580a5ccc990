/*
 * Copies a task's synced fields into a plain value, which can be stored as JSON, compared, merged
 * and written back to a task. Merge hands each field in turn to Pick, which decides between the
 * two sides by comparing both with the base. Hour values are compared with a tolerance, there and
 * in operator==, so tiny rounding differences do not count as changes.
 */
#include "sync/task_fields.h"

#include "foundation/date_value.h"
#include "model/task.h"

#include <QJsonArray>
#include <cmath>

namespace {

// 1.333 and 1.3333 count as equal, 1.33 and 1.34 do not. An exact comparison would take rounding
// in a stored or transferred value for an edit.
bool SameHours(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// No baseline differs from a baseline of 0. The values are read only once both are known to be
// present.
bool SameBaseline(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || SameHours(*a, *b));
}

QString BaselineText(const std::optional<double> &v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}

// Picks one field of the merge; the value that lost goes into conflicts.
template <typename T, typename Same, typename Text>
T Pick(const char *field, const T &base, const T &local, const T &remote, bool remoteIsLater, Same same, Text text,
       QList<TaskFields::Conflict> *conflicts)
{
    // Covers the case where neither side changed, too. With base 1, local 1 and remote 3 the
    // result is 3.
    if (same(local, base))
        return remote;
    // Local stands when only it changed, or when both sides made the same change, which is no
    // conflict.
    if (same(remote, base) || same(local, remote))
        return local;
    // Only a real clash gets here: base 1, local 2, remote 3 with remoteIsLater keeps 3 and
    // reports 2 as lost.
    const T &kept = remoteIsLater ? remote : local;
    const T &lost = remoteIsLater ? local : remote;
    if (conflicts)
        conflicts->append({QString::fromLatin1(field), text(kept), text(lost)});
    return kept;
}

} // namespace

TaskFields TaskFields::FromTask(const Task &task, const QStringList &path)
{
    TaskFields f;
    f.name = task.name();
    f.description = task.description();
    // Without a deadline the date stays invalid, which is how the other methods here recognise
    // none.
    if (task.hasDeadline())
        f.deadline = DateValue(task.date()).toQDate();
    f.importance = task.importance();
    f.status = task.status();
    f.estimate = task.estimate();
    if (task.hasBaseline())
        f.originalEstimate = task.originalEstimate();
    f.path = path;
    return f;
}

void TaskFields::ApplyTo(Task &task) const
{
    task.setName(name);
    task.setDescription(description);
    // An invalid date is written to the task as 0.0, so a deadline removed by the merge is cleared
    // there as well.
    task.setDate(deadline.isValid() ? DateValue::fromQDate(deadline).value() : 0.0);
    task.setImportance(importance);
    task.setStatus(status);
    task.setEstimate(estimate);
    task.setOriginalEstimate(originalEstimate ? *originalEstimate : Task::kNoBaseline);
}

QJsonObject TaskFields::ToJson() const
{
    QJsonObject o{{QStringLiteral("name"), name},
                  {QStringLiteral("description"), description},
                  {QStringLiteral("deadline"), deadline.isValid() ? deadline.toString(Qt::ISODate) : QString()},
                  {QStringLiteral("importance"), importance},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("estimate"), estimate},
                  {QStringLiteral("path"), QJsonArray::fromStringList(path)}};
    // The key is left out when there is no baseline, so that FromJson can tell none from a stored
    // 0.
    if (originalEstimate)
        o.insert(QStringLiteral("originalEstimate"), *originalEstimate);
    return o;
}

TaskFields TaskFields::FromJson(const QJsonObject &o)
{
    TaskFields f;
    f.name = o.value(QStringLiteral("name")).toString();
    f.description = o.value(QStringLiteral("description")).toString();
    f.deadline = QDate::fromString(o.value(QStringLiteral("deadline")).toString(), Qt::ISODate);
    // An absent importance reads as 1, the same default as the member's; the other numbers fall
    // back to 0.
    f.importance = o.value(QStringLiteral("importance")).toInt(1);
    f.status = o.value(QStringLiteral("status")).toInt();
    f.estimate = o.value(QStringLiteral("estimate")).toDouble();
    if (o.contains(QStringLiteral("originalEstimate")))
        f.originalEstimate = o.value(QStringLiteral("originalEstimate")).toDouble();
    for (const QJsonValue &v : o.value(QStringLiteral("path")).toArray())
        f.path.append(v.toString());
    return f;
}

bool TaskFields::operator==(const TaskFields &o) const
{
    return name == o.name && description == o.description && deadline == o.deadline && importance == o.importance &&
           status == o.status && SameHours(estimate, o.estimate) &&
           SameBaseline(originalEstimate, o.originalEstimate) && path == o.path;
}

// Conflicts are appended in the order of the fields below; the list is not cleared first, and may
// be null when the caller does not need them.
TaskFields TaskFields::Merge(const TaskFields &base, const TaskFields &local, const TaskFields &remote,
                             bool remoteIsLater, QList<Conflict> *conflicts)
{
    // Generic, so that one comparison serves strings, dates, integers and lists alike.
    const auto eq = [](const auto &a, const auto &b) { return a == b; };
    const auto hours = [](double a, double b) { return SameHours(a, b); };
    const auto asText = [](const QString &s) { return s; };
    const auto number = [](auto v) { return QString::number(v); };
    TaskFields m;
    m.name = Pick("name", base.name, local.name, remote.name, remoteIsLater, eq, asText, conflicts);
    // The text is merged as a whole: edits to different paragraphs on both sides still conflict,
    // and only the later text is kept in the field.
    m.description = Pick("description", base.description, local.description, remote.description, remoteIsLater, eq,
                         asText, conflicts);
    m.deadline = Pick(
        "deadline", base.deadline, local.deadline, remote.deadline, remoteIsLater, eq,
        [](const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("none"); }, conflicts);
    // The reported names are not always the members' names: importance is "priority",
    // originalEstimate "baseline" and path "category".
    m.importance = Pick(
        "priority", base.importance, local.importance, remote.importance, remoteIsLater, eq,
        [](int i) { return Task::ImportanceText(i); }, conflicts);
    m.status = Pick(
        "status", base.status, local.status, remote.status, remoteIsLater, eq,
        [](int s) { return Task::StatusText(s); }, conflicts);
    m.estimate =
        Pick("estimate", base.estimate, local.estimate, remote.estimate, remoteIsLater, hours, number, conflicts);
    m.originalEstimate = Pick("baseline", base.originalEstimate, local.originalEstimate, remote.originalEstimate,
                              remoteIsLater, SameBaseline, BaselineText, conflicts);
    // The path moves as one unit. If A/B became A/C here and A/D on a later remote, the result is
    // A/D and "A/C" is reported as lost.
    m.path = Pick(
        "category", base.path, local.path, remote.path, remoteIsLater, eq,
        [](const QStringList &p) { return p.join(QLatin1Char('/')); }, conflicts);
    return m;
}
