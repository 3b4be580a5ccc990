#pragma once

#include "zenfind/xml/xml_doc.h"

#include <array>

// The plan's element kinds that carry a process-wide ID counter.
enum class IdKind { PlanEntry, Task, Category, Mood, MoodState, Goal };

// XmlDoc plus the six ID counters. The counters belong to the process, not to a document: they are
// set from whichever plan was created or opened last, and a new item takes counter + 1.
class XmlDataElements : public XmlDoc
{
public:
    using XmlDoc::XmlDoc;

    void InitCounters() override;

    static int NextId(IdKind kind); // counter + 1, and the counter keeps it
    static int Counter(IdKind kind);
    static void SetCounter(IdKind kind, int value);
    static QString KindElement(IdKind kind); // "PLANENTRY", "TASK", ...

private:
    static std::array<int, 6> s_counters;
};
