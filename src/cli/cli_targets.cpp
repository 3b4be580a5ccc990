/*
 * Looks records up by ID so that the store raises for a missing one, and turns what a user typed
 * for a category into an ID. The Require functions drop the record they fetch. ResolveCategory
 * returns a number as it is, without looking it up, so a caller that needs the category to exist
 * has to check it as well.
 */
#include "cli/cli_targets.h"

#include "cli/cli_command.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QList>
#include <functional>

namespace CliTargets {

void RequireTask(DataManager &plan, int id)
{
    Task task;
    plan.GetTask(id, task);
}

void RequireCategory(DataManager &plan, int id)
{
    if (id == 0)
        return;
    Category category;
    plan.GetCategory(id, category);
}

void RequireEntry(DataManager &plan, int id)
{
    PlanEntry entry;
    plan.GetEntry(id, entry);
}

int ResolveCategory(DataManager &plan, const QString &text, const QString &what)
{
    bool isNumber = false;
    // The number test comes first, so a category named "2024" is not found by that bare name;
    // "Work/2024" still finds it.
    const int id = text.trimmed().toInt(&isNumber);
    if (isNumber)
        return id;
    struct Named
    {
        int id;
        QString name;
        QString path; // from the top, the category's own name last
    };
    QList<Named> all;
    // A std::function, because the lambda has to call itself. It goes depth first, listing "Work"
    // before "Work/Customer A".
    const std::function<void(int, const QString &)> walk = [&](int parent, const QString &path) {
        QList<Category> children;
        plan.GetSubcategories(parent, children);
        for (const Category &c : children) {
            const QString full = path.isEmpty() ? c.name() : path + u'/' + c.name();
            all.append({c.id(), c.name(), full});
            walk(c.id(), full);
        }
    };
    walk(0, QString());
    QString wanted = text.trimmed();
    wanted.replace(u'\\', u'/');
    QList<Named> found;
    // The round that ignores case runs only if the exact one found neither a name nor a path, so
    // exact spelling decides between "Work" and "work".
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const Named &n : all)
            if (n.name.compare(text.trimmed(), cs) == 0)
                found.append(n);
        // The slash put before the text makes it match whole names: "A/B" fits "Work/A/B" but not
        // "Work/AA/B".
        if (found.isEmpty())
            for (const Named &n : all)
                if (n.path.compare(wanted, cs) == 0 ||
                    (n.path.size() > wanted.size() && n.path.endsWith(u'/' + wanted, cs)))
                    found.append(n);
        if (!found.isEmpty())
            break;
    }
    if (found.isEmpty())
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("%1: no category is named \"%2\".").arg(what, text));
    if (found.size() > 1) {
        QStringList candidates;
        for (const Named &n : found)
            candidates.append(QStringLiteral("%1 (%2)").arg(n.path).arg(n.id));
        throw CliUsageError(QStringLiteral("%1: \"%2\" names %3 categories: %4; give the path or the ID")
                                .arg(what, text)
                                .arg(found.size())
                                .arg(candidates.join(QStringLiteral(", "))));
    }
    return found.first().id;
}

} // namespace CliTargets
