#pragma once

#include "zenfind/xml/xml_doc.h"
#include "zenfind/zenfind_export.h"

#include <QString>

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
    xmlDoc *SourceDocument() const;

private:
    QString m_source;
    XmlDoc m_document;
    bool m_hasDocument = false;
};
