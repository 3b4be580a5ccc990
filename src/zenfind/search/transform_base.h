#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>
#include <memory>

class XmlDoc;
struct _xmlDoc;

// What every search over a plan starts from: the plan document's whole XML text, or the plan's
// already parsed document, which is searched where it is (no copy, no parse). Copies share either.
// Setting one forgets the other.
class ZENFIND_EXPORT TransformBase
{
public:
    TransformBase();
    virtual ~TransformBase();
    TransformBase(const TransformBase &other);
    TransformBase &operator=(const TransformBase &other);

    virtual void SetSource(const QString &source);
    virtual QString GetSource() const;
    // The parsed plan, shared with the caller's wrapper for as long as this object keeps it.
    virtual void SetSourceDocument(const XmlDoc &document);
    bool HasSourceDocument() const;
    // Null when the source is text (or nothing).
    _xmlDoc *SourceDocument() const;

private:
    QString m_source;
    // A wrapper sharing the caller's DOM; held by pointer so that programs using the installed
    // headers need no XML headers.
    std::shared_ptr<XmlDoc> m_document;
};
