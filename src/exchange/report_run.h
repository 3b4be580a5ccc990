#pragma once

#include <QString>
#include <atomic>

// How far one report may go before it is stopped with an error: the cancel flag (set from another
// thread), a time in seconds (0: none), the memory it may take on top of what the process had and
// the nesting of template calls. The defaults bound memory and depth only, since a person waiting
// for a report has Cancel.
struct ReportLimits
{
    const std::atomic<bool> *cancel = nullptr;
    int seconds = 0;
    qint64 memoryBytes = DefaultMemoryBytes();
    int depth = 3000;

    // A quarter of the machine's memory, between 512 MiB and 2 GiB.
    static qint64 DefaultMemoryBytes();
};

// The report step shared by the "Prepare report" command, automated reports and zentora-cli: one
// stylesheet over one plan file with the six report parameters, written as UTF-16LE with its byte
// order mark. The template reads only the plan and the files in its own folder, and the report it
// writes carries a content policy that lets the browser load nothing from outside it. Errors
// (unreadable files, a stylesheet error with the engine's message and line, a run stopped by its
// limits, an output that cannot be created) raise ZenError; a cancelled run raises Abort; nothing
// is shown.
void RunReport(const QString &stylesheet, const QString &source, const QString &output, int categoryId,
               double periodStart, double periodEnd, const ReportLimits &limits = {});

// The same run returning the report text instead of writing it.
QString TransformReport(const QString &stylesheet, const QString &source, int categoryId, double periodStart,
                        double periodEnd, const ReportLimits &limits = {});

// The policy every report page carries: its own inline styles and embedded images, nothing else.
QString ReportContentPolicy();
// The report text with the policy's META element put first in the page, before anything a template
// wrote could load (after an XML declaration and a document type, which must stay first).
QString WithContentPolicy(const QString &html);

// Gives memory a finished report left in the allocator's free lists back to the system.
void ReleaseReportMemory();
