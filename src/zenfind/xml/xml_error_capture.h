#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>
#include <libxml/xmlerror.h>

// While alive, collects libxml2's error reports of this thread instead of letting them go to
// standard error, and restores the previous handler afterwards.
class ZENFIND_EXPORT XmlErrorCapture
{
public:
    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture &) = delete;
    XmlErrorCapture &operator=(const XmlErrorCapture &) = delete;

    bool hasError() const { return !m_first.isEmpty(); }
    // The first error with its line and column, or `fallback` when libxml2 said nothing.
    QString message(const QString &fallback) const;
    static QString Prefixed(const QString &source, const QString &message);

private:
    static void OnError(void *self, xmlErrorPtr error);
    QString m_first;
    xmlStructuredErrorFunc m_previous;
    void *m_previousContext;
};
