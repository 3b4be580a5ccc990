/*
 * Puts itself in place of libxml2's structured error handler from construction to destruction, and
 * keeps the first error, worded for a person, for message to return. Each capture saves the
 * handler it replaced, so nested captures must end in reverse order.
 */
#include "zenfind/xml/xml_error_capture.h"

#include <libxml/globals.h>

XmlErrorCapture::XmlErrorCapture() : m_previous(xmlStructuredError), m_previousContext(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(this, &XmlErrorCapture::OnError);
}

XmlErrorCapture::~XmlErrorCapture()
{
    xmlSetStructuredErrorFunc(m_previousContext, m_previous);
}

void XmlErrorCapture::OnError(void *self, xmlErrorPtr error)
{
    auto *capture = static_cast<XmlErrorCapture *>(self);
    // A non-empty m_first marks the capture as taken, so follow-up errors cannot overwrite the
    // first one.
    if (!error || !capture->m_first.isEmpty() || error->level == XML_ERR_WARNING)
        return;
    QString text = QString::fromUtf8(error->message ? error->message : "unknown XML error").trimmed();
    // The parser's own words name an option of its own that a person has no way to set.
    if (text.contains(QLatin1String("XML_PARSE_HUGE")) || text.startsWith(QLatin1String("Excessive depth")))
        text = QStringLiteral("its elements are nested deeper than any plan can be");
    // libxml2 gives a parser error's column in int2.
    if (error->line > 0)
        text = QStringLiteral("line %1, column %2: %3").arg(error->line).arg(error->int2).arg(text);
    capture->m_first = text;
}

QString XmlErrorCapture::message(const QString &fallback) const
{
    return m_first.isEmpty() ? fallback : m_first;
}

QString XmlErrorCapture::Prefixed(const QString &source, const QString &message)
{
    return source.isEmpty() ? message : source + QStringLiteral(": ") + message;
}
