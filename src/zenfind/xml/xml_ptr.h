#pragma once

#include "zenfind/zenfind_export.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <memory>

// Owning handles for libxml2 objects, so nothing leaks on the error paths.
struct XmlDocDeleter
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct XmlXPathContextDeleter
{
    void operator()(xmlXPathContext *c) const { xmlXPathFreeContext(c); }
};
struct XmlXPathObjectDeleter
{
    void operator()(xmlXPathObject *o) const { xmlXPathFreeObject(o); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;
using XmlXPathContextPtr = std::unique_ptr<xmlXPathContext, XmlXPathContextDeleter>;
using XmlXPathObjectPtr = std::unique_ptr<xmlXPathObject, XmlXPathObjectDeleter>;

// The UTF-8 <-> QString boundary of libxml2.
inline const xmlChar *XmlChars(const QByteArray &utf8)
{
    return reinterpret_cast<const xmlChar *>(utf8.constData());
}
inline QString FromXmlChars(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Parses XML text the one safe way every reader of outside files uses: no network, no entity
// substitution, no DTD loading, and any document that carries a DTD refused, so a hostile file can
// neither read local files nor expand to gigabytes. On failure returns null and fills *error with
// the parser's message, line and column (prefixed by `source` when given: a path or a name).
ZENFIND_EXPORT XmlDocPtr ParseXmlSafely(const QByteArray &bytes, const QString &source, QString *error);
// The same parse reading its input through `read` as the parser asks for it, so a long parse can
// say how far it is and be stopped: read fills up to `size` bytes and returns how many, 0 at the
// end, or -1 to stop the parse (which then fails).
using XmlReadFunction = std::function<int(char *buffer, int size)>;
ZENFIND_EXPORT XmlDocPtr ParseXmlSafely(const XmlReadFunction &read, const QString &source, QString *error);

// An element near the top of the document as the parser meets it, before anything in it is read.
struct ZENFIND_EXPORT XmlTopElement
{
    int depth = 1;                        // 1: a child of the document element, 2: a child of such a child
    QByteArrayView name;                  // its name
    QByteArrayView parent;                // the name of the element it is in
    const xmlChar **attributes = nullptr; // as libxml2's SAX2 start handler gives them
    int attributeCount = 0;
    // The value of an attribute; empty when it has none of that name.
    QByteArray Attribute(const char *name) const;
};
// Which of those elements to read: false leaves the element out of the tree with all it holds,
// for a reader that needs only part of a large document (the parse still checks all of it).
using XmlKeepElement = std::function<bool(const XmlTopElement &element)>;
ZENFIND_EXPORT XmlDocPtr ParseXmlSafely(const XmlReadFunction &read, const QString &source, QString *error,
                                        const XmlKeepElement &keep);
// The libxml2 parser options that go with it.
ZENFIND_EXPORT int SafeXmlParseOptions();
