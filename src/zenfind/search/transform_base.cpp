#include "zenfind/search/transform_base.h"

TransformBase::TransformBase() = default;
TransformBase::~TransformBase() = default;
TransformBase::TransformBase(const TransformBase &other) = default;
TransformBase &TransformBase::operator=(const TransformBase &other) = default;

void TransformBase::SetSource(const QString &source)
{
    m_source = source;
    m_document = XmlDoc();
    m_hasDocument = false;
}

void TransformBase::SetSourceDocument(const XmlDoc &document)
{
    m_source.clear();
    m_document = document;
    m_hasDocument = document.HasDocument();
}

bool TransformBase::HasSourceDocument() const
{
    return m_hasDocument;
}

xmlDoc *TransformBase::SourceDocument() const
{
    // GetDocument is not const only because it may create a root; it is asked not to.
    return m_hasDocument ? const_cast<XmlDoc &>(m_document).GetDocument(false) : nullptr;
}

QString TransformBase::GetSource() const
{
    return m_source;
}
