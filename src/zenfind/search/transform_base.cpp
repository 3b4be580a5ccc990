#include "zenfind/search/transform_base.h"

TransformBase::TransformBase() = default;
TransformBase::~TransformBase() = default;
TransformBase::TransformBase(const TransformBase &other) = default;
TransformBase &TransformBase::operator=(const TransformBase &other) = default;

void TransformBase::SetSource(const QString &source)
{
    m_source = source;
}

QString TransformBase::GetSource() const
{
    return m_source;
}
