/*
 * Reads and edits a report stylesheet in memory through the node selection and attribute calls of
 * XmlDoc. Title and SetTitle look up the same META path, so a title that was set is the one read
 * back. Includes depends on RegisterXPathNamespaces for its prefix.
 */
#include "zenfind/xml/xsl_manager.h"

#include "zenfind/support/zen_error.h"

#include <libxml/xpathInternals.h>

namespace {

const char kXslNamespace[] = "http://www.w3.org/1999/XSL/Transform";

// Report stylesheets write either plain HTML or XHTML literal elements; the title element is
// recognised in both.
const char kReportMetaPath[] = "//*[local-name()='META'][@NAME='Report']";
// local-name() ignores the namespace but not letter case, so only an upper-case HEAD matches.
const char kHeadPath[] = "//*[local-name()='HEAD']";

} // namespace

XslManager::XslManager(const QString &path)
{
    Load(path);
}

XslManager::~XslManager() = default;

QString XslManager::XslNamespace()
{
    return QString::fromLatin1(kXslNamespace);
}

void XslManager::RegisterXPathNamespaces(xmlXPathContext *context) const
{
    // XPath knows no prefixes of its own: without this binding "//xsl:include" fails to evaluate.
    xmlXPathRegisterNs(context, BAD_CAST "xsl", BAD_CAST kXslNamespace);
}

bool XslManager::HasNode(const QString &xpath)
{
    return SelectNode(nullptr, xpath) != nullptr;
}

void XslManager::Includes(QStringList &list)
{
    for (xmlNode *node : SelectNodes(nullptr, QStringLiteral("//xsl:include")))
        list.append(GetAttributeText(node, QStringLiteral("href")));
}

QString XslManager::Title()
{
    const XmlNodeList meta = SelectNodes(nullptr, QString::fromLatin1(kReportMetaPath));
    return meta.isEmpty() ? QString() : GetAttributeText(meta.first(), QStringLiteral("CONTENT"));
}

void XslManager::SetTitle(const QString &title)
{
    const XmlNodeList meta = SelectNodes(nullptr, QString::fromLatin1(kReportMetaPath));
    if (!meta.isEmpty()) {
        SetAttribute(meta.first(), QStringLiteral("CONTENT"), title);
        return;
    }
    const XmlNodeList heads = SelectNodes(nullptr, QString::fromLatin1(kHeadPath));
    if (heads.isEmpty())
        return;
    xmlNode *head = heads.first();
    // Sharing the HEAD's namespace keeps the new element XHTML or plain HTML like its parent.
    xmlNode *element = xmlNewDocNode(head->doc, head->ns, BAD_CAST "META", nullptr);
    if (!element)
        throw ZenError(ZenCode::OutOfMemory);
    // Once linked, the element belongs to the document and is freed with it, even if setting an
    // attribute throws.
    xmlAddChild(head, element);
    // This NAME is what lets the next lookup find the element.
    SetAttribute(element, QStringLiteral("NAME"), QStringLiteral("Report"));
    SetAttribute(element, QStringLiteral("CONTENT"), title);
}
