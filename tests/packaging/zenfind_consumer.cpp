// A program of someone else's that links the installed libzenfind.so: it includes only the
// installed headers and finds a task and a plan entry in a small plan.
#include <zenfind/search/plan_entry_finder.h>
#include <zenfind/search/search_results.h>

#include <cstdio>

int main()
{
    const QString plan =
        QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"Work\"><TASK ID=\"2\" NAME=\"Write the report\"/></CATEGORY>"
                       "<DAY DATE=\"46000\"><PLANENTRY ID=\"3\" TASKID=\"2\"/></DAY></ROOT>");
    SearchResults search;
    search.SetSource(plan);
    search.SetCriteria(QStringLiteral("report"));
    search.SetSelection(1, 0);
    search.SetOptions(1, 0, 0, 0);
    const bool foundTask = search.DoSearch() && search.IsTask() && search.GetTaskId() == 2;

    PlanEntryFinder finder;
    finder.SetSource(plan);
    finder.SetTaskId(2);
    finder.SetCurrentPlanEntryId(0);
    const bool foundEntry = finder.DoSearch() && finder.GetFoundId() == 3;

    std::printf("task %s, plan entry %s\n", foundTask ? "found" : "missing", foundEntry ? "found" : "missing");
    return foundTask && foundEntry ? 0 : 1;
}
