/*
 * Reads WebDAV multi-status XML into DavResponse records and escapes text for request bodies.
 * Parse walks the document once and opens a record at each response element; ReadPropstat takes
 * over inside a propstat and returns at its end tag, so the status and sync-token elements in
 * there do not reach Parse's own checks. Both go by local element names, which makes the namespace
 * prefix a server chooses irrelevant. Hrefs are decoded on the way in, so callers can compare them
 * as strings.
 */
#include "sync/dav_multistatus.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

// A line with fewer than two words or without a number gives 0. For a propstat that is outside
// 2xx, so its properties are dropped.
int StatusCode(const QString &line)
{
    // "HTTP/1.1 404 Not Found"
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

// /cal/a%20b.ics and /cal/a b.ics both give the second form, so one item has one key whichever
// spelling a server uses.
QString Href(const QString &text)
{
    // Servers may percent-encode or not; compare paths decoded, as the client resolves them.
    return QUrl::fromPercentEncoding(text.trimmed().toUtf8());
}

// One <propstat>: its properties go into the response only when its status is 2xx.
void ReadPropstat(QXmlStreamReader &xml, DavResponse &response)
{
    // Collected apart from the response, because the status usually follows the properties it
    // applies to.
    DavResponse found;
    int status = 200;
    // Starts at 0 just inside propstat: 1 is prop or status, 2 a property, 3 and deeper its
    // content. readElementText() also consumes the end tag, so each branch that calls it must
    // lower the depth itself; otherwise the end of propstat would be missed.
    int depth = 0;
    QString current;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QString name = xml.name().toString();
            if (name == QLatin1String("status") && depth == 1) {
                status = StatusCode(xml.readElementText());
                --depth;
            } else if (depth == 2) {
                current = name;
                if (name == QLatin1String("getetag") || name == QLatin1String("calendar-data") ||
                    name == QLatin1String("displayname") || name == QLatin1String("getctag") ||
                    name == QLatin1String("sync-token")) {
                    found.props.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                    --depth;
                } else {
                    // Registers the property with an empty value and lets the loop go on into its
                    // children, which the branch below reads.
                    found.props.insert(name, QString());
                }
            } else if (depth >= 3) {
                if (name == QLatin1String("href")) {
                    found.propHrefs[current].append(Href(xml.readElementText()));
                    --depth;
                } else if (name == QLatin1String("calendar") && current == QLatin1String("resourcetype")) {
                    found.isCalendar = true;
                } else if (name == QLatin1String("comp")) {
                    // Upper case, because the client looks for VTODO with an exact comparison.
                    found.components.append(xml.attributes().value(QLatin1String("name")).toString().toUpper());
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break; // </propstat>
            --depth;
        }
    }
    // A 404 propstat names the properties the resource lacks. Taking them over would make them
    // look present but empty, and Multiget relies on contains() to tell the difference.
    if (status < 200 || status >= 300)
        return;
    for (auto it = found.props.cbegin(); it != found.props.cend(); ++it)
        response.props.insert(it.key(), it.value());
    for (auto it = found.propHrefs.cbegin(); it != found.propHrefs.cend(); ++it)
        response.propHrefs.insert(it.key(), it.value());
    response.components += found.components;
    response.isCalendar = response.isCalendar || found.isCalendar;
}

} // namespace

namespace DavXml {

DavMultistatus Parse(const QByteArray &bytes)
{
    DavMultistatus result;
    QXmlStreamReader xml(bytes);
    DavResponse *response = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("multistatus")) {
            result.valid = true;
        } else if (name == QLatin1String("response")) {
            result.responses.append(DavResponse());
            // Appending may move the list's storage, so the pointer is set anew after each append
            // and not kept across one.
            response = &result.responses.last();
        } else if (response && name == QLatin1String("href") && response->href.isEmpty()) {
            // The first href names the resource; the test for empty keeps a later one from
            // replacing it.
            response->href = Href(xml.readElementText());
        } else if (response && name == QLatin1String("status")) {
            response->status = StatusCode(xml.readElementText());
        } else if (response && name == QLatin1String("propstat")) {
            ReadPropstat(xml, *response);
        } else if (name == QLatin1String("sync-token")) {
            result.syncToken = xml.readElementText().trimmed();
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        result.valid = false;
    return result;
}

// Also escapes quotes, which is harmless in character data. An unescaped ampersand in a token or
// href would make the request malformed.
QString Escape(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace DavXml
