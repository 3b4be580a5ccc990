#pragma once

#include "model/xml_doc.h"

#include <QByteArray>

// Attribute reads on the paths that run over many elements (the days of the plan, the entries of a
// day, the tasks of the tree). They look at the attribute's text in place, without building a
// QString, and fall back to the general readers for anything unusual, so the results are exactly
// those of XmlValues.
namespace PlanXmlFast {

// The attribute's text when it is a plain text value; null when absent or not plain.
const char *RawAttribute(XmlNode node, const char *name, bool *present = nullptr);
// Whether the attribute's text equals `text` exactly (as an XPath string comparison does).
bool AttributeEquals(const XmlDoc &doc, XmlNode node, const char *name, const QByteArray &text);
// Integer with XmlValues::ReadInteger's rules (errors included).
int ReadInteger(const XmlDoc &doc, XmlNode node, const char *name, int absent = 0);
// Time of day with XmlValues::ReadTime's result.
double ReadTime(const XmlDoc &doc, XmlNode node, const char *name);
// Whether the element is one of that name.
bool IsNamed(XmlNode node, const char *name);
// Next and previous sibling elements of that name.
XmlNode NextNamed(XmlNode node, const char *name);
XmlNode PreviousNamed(XmlNode node, const char *name);
XmlNode FirstNamedChild(XmlNode node, const char *name);

} // namespace PlanXmlFast
