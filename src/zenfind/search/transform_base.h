#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>

// What every search over a plan starts from: the plan document's whole XML text, as the program
// hands it over. Copies share the text.
class ZENFIND_EXPORT TransformBase
{
public:
    TransformBase();
    virtual ~TransformBase();
    TransformBase(const TransformBase &other);
    TransformBase &operator=(const TransformBase &other);

    virtual void SetSource(const QString &source);
    virtual QString GetSource() const;

private:
    QString m_source;
};
