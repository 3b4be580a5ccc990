/*
 * Holds what a search runs on, either text or a parsed document, and each setter drops the other
 * kind.
 */
#include "zenfind/search/transform_base.h"

#include "zenfind/xml/xml_doc.h"

TransformBase::TransformBase() = default;
TransformBase::~TransformBase() = default;
TransformBase::TransformBase(const TransformBase &other) = default;
TransformBase &TransformBase::operator=(const TransformBase &other) = default;

void TransformBase::SetSource(const QString &source)
{
    m_source = source;
    m_document.reset();
}

void TransformBase::SetSourceDocument(const XmlDoc &document)
{
    m_source.clear();
    // Copying the wrapper shares its DOM, so the tree stays alive here after the caller's own
    // wrapper is gone. An empty wrapper leaves no source.
    m_document = document.HasDocument() ? std::make_shared<XmlDoc>(document) : nullptr;
}

bool TransformBase::HasSourceDocument() const
{
    return m_document != nullptr;
}

_xmlDoc *TransformBase::SourceDocument() const
{
    // GetDocument is not const only because it may create a root; it is asked not to.
    return m_document ? m_document->GetDocument(false) : nullptr;
}

QString TransformBase::GetSource() const
{
    return m_source;
}
