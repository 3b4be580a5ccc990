#pragma once

#include "zenfind/xml/xml_doc.h"

#include <QList>
#include <QString>

// One value of a plan file that the readers take as something other than what it says.
struct PlanProblem
{
    QString path;    // the element or attribute, e.g. /ROOT/DAILY/DAY[3]/PLANENTRY[2]/@STARTTIME
    QString message; // what is wrong, and what the program makes of it
};

// Finds the values that load without an error but read as something else: dates that read as no
// date (and days whose entries the daily plan never shows), times that read as 00:00, hours that
// are not a finite, non-negative number, IDs that lookups cannot reach (duplicates per element
// kind, forms the ID queries do not match), plan entries, recurrences and mood records naming no
// task or mood, and codes outside their range. The readers stay lenient, as files from older
// writers need; this is for a person who wants to know what a file really holds.
class PlanAudit
{
public:
    explicit PlanAudit(XmlDoc &doc) : m_doc(doc) {}

    // One walk over the whole document; the problems in document order, none when it is clean.
    QList<PlanProblem> Run();

private:
    XmlDoc &m_doc;
};
