/*
 * Prints the result of check. With --strict it first gathers the characters replaced at load, then
 * PlanAudit's findings, into one list that feeds the JSON array, the text lines and the summary
 * given to setFindings.
 */
#include "cli/cli_plan_audit.h"

#include "model/plan_audit.h"

#include <QDir>
#include <QJsonArray>

void OutputCheck(CliContext &cx, QJsonObject json, QString text)
{
    if (!cx.has(QStringLiteral("--strict"))) {
        cx.output(json, text);
        return;
    }
    QList<PlanProblem> problems;
    // A plan that had to be repaired to be read: each character that made it unreadable first.
    for (const QString &place : cx.repairedAtLoad())
        problems.append(
            {QStringLiteral("/"), QStringLiteral("a control character no plan file may hold: %1").arg(place)});
    problems += PlanAudit(cx.plan()).Run();
    QJsonArray list;
    QStringList lines;
    for (const PlanProblem &p : problems) {
        list.append(QJsonObject{{QStringLiteral("path"), p.path}, {QStringLiteral("message"), p.message}});
        lines.append(QStringLiteral("  %1: %2").arg(p.path, p.message));
    }
    // Inserted even when the list is empty, so with --strict the key is present either way;
    // without it the key is absent.
    json.insert(QStringLiteral("problems"), list);
    if (problems.isEmpty())
        text += QStringLiteral("\nNo problems found.");
    else
        text += QStringLiteral("\nProblems (%1):\n").arg(problems.size()) + lines.join(u'\n');
    cx.output(json, text);
    // Reached with --strict only; one entry reads "1 problem", two read "2 problems".
    if (!problems.isEmpty())
        cx.setFindings(QStringLiteral("%1 has %2 %3.")
                           .arg(QDir::toNativeSeparators(cx.planPath()))
                           .arg(problems.size())
                           .arg(problems.size() == 1 ? QStringLiteral("problem") : QStringLiteral("problems")));
}
