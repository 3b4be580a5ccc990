#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>

// The library's embedded HTML resources by number: 1000 the search stylesheet, 1001 the plan
// entry stylesheet.
class ZENFIND_EXPORT HtmlResource
{
public:
    enum : unsigned { SearchStylesheet = 1000, PlanEntryStylesheet = 1001 };

    virtual ~HtmlResource();

    // The full path of the library file itself.
    static QString GetModulePath();
    // "res://<module path>/#<number>"; kept for callers that name resources by URL.
    static QString GetResourceUrl(unsigned number);
    // The resource's bytes, one character each; empty for a number the library does not hold.
    static QString GetText(unsigned number);
};
