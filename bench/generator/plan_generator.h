#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// Seeded, deterministic plans of realistic shape for benchmarks and tests: a category tree three
// levels deep, tasks with descriptions and baselines, years of days with non-overlapping entries in
// start order, recurrences, holidays, moods and recorded moods, properties and tree state. The same
// size and seed always give the same bytes, on every machine.
enum class PlanSize { Small, Medium, Large };

struct PlanShape
{
    int tasks = 200;
    int entries = 1000;
    int topCategories = 4;    // categories directly under ROOT
    int subCategories = 3;    // per top-level category
    int subSubCategories = 2; // per second-level category
    int years = 1;            // span of the daily plan
    QDate firstDay = QDate(2020, 1, 6);
    double recurringShare = 0.03; // tasks with a recurrence pattern
    double rootTaskShare = 0.02;  // tasks that belong to no category
    double baselineShare = 0.35;  // tasks with an ORIGINALESTIMATION
    int legacyEstimates = 0;      // tasks stored with ORIGINALESTIMATION="-1.0"
    int removedTaskEntries = 0;   // entries whose TASKID names no task
    bool withDefaultMoods = true; // AVAILABLEMOODS with the 20 default moods
};

// What a generated plan holds, so tests can compare a loaded plan with it.
struct PlanStats
{
    int categories = 0;
    int tasks = 0;
    int days = 0;
    int entries = 0;
    int moods = 0;
    int moodStates = 0;
    int recurrences = 0;
    int holidays = 0;
    int goals = 0;
    int maxCategoryId = 0;
    int maxTaskId = 0;
    int maxEntryId = 0;
    int maxMoodId = 0;
    int maxMoodStateId = 0;
    int maxGoalId = 0;
    QDate firstDay;
    QDate lastDay;
};

// Small 200 tasks / 1,000 entries, medium 2,000 / 20,000, large 10,000 / 100,000.
PlanShape ShapeFor(PlanSize size);
QString PlanSizeName(PlanSize size); // "small", "medium", "large"

// The plan file's bytes (UTF-8 with an XML declaration), written directly, not through a DOM.
QByteArray GeneratePlan(const PlanShape &shape, quint32 seed = 1, PlanStats *stats = nullptr);
QByteArray GeneratePlan(PlanSize size, quint32 seed = 1, PlanStats *stats = nullptr);

// Writes a generated plan to path; false when the file cannot be written.
bool WritePlanFile(const QString &path, PlanSize size, quint32 seed = 1, PlanStats *stats = nullptr);
bool WritePlanFile(const QString &path, const PlanShape &shape, quint32 seed = 1, PlanStats *stats = nullptr);
