#pragma once

#include <QJSValue>
#include <QString>

class QJSEngine;

// XML text as a tree of plain script objects and back: every element is
// { name, attributes: { NAME: "value" }, children: [elements], text }, text being the element's own
// character data. Comments and processing instructions are dropped. A document type declaration is
// refused, so no entity of someone else's file is ever expanded.
namespace XmlTree {

// The document element's object; throws XmlTreeError with the line and column on malformed text.
QJSValue Parse(QJSEngine &engine, const QString &text);
// An XML declaration and the element with everything below it.
QString Serialize(const QJSValue &element);

struct Error
{
    QString message;
};

} // namespace XmlTree
