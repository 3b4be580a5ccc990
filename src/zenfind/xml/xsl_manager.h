#pragma once

#include "zenfind/xml/xml_doc.h"
#include "zenfind/zenfind_export.h"

#include <QStringList>

// A report stylesheet opened as a document, so the program can read and change what it declares:
// its title (the "Report" META element), its includes, any node by XPath. XPath expressions may use
// the prefix `xsl` for the XSLT namespace.
class ZENFIND_EXPORT XslManager : public XmlDoc
{
public:
    // Loads the stylesheet; a missing or malformed file raises the XML layer's error.
    explicit XslManager(const QString &path);
    ~XslManager() override;
    XslManager(const XslManager &) = default;
    XslManager &operator=(const XslManager &) = default;

    static QString XslNamespace();

    bool HasNode(const QString &xpath);
    // Appends the href of every xsl:include, in document order, exactly as written.
    void Includes(QStringList &list);
    // The CONTENT of the first META whose NAME is "Report"; empty when there is none.
    QString Title();
    // Sets that CONTENT, or adds such a META as the last child of the first HEAD; without a HEAD
    // nothing changes. The caller saves.
    void SetTitle(const QString &title);

protected:
    // Every selection on a stylesheet may use the xsl prefix.
    void RegisterXPathNamespaces(xmlXPathContext *context) const override;
};
