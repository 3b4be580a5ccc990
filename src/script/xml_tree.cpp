/*
 * Converts XML text to a tree of script objects and back. Parse walks the reader's tokens with a
 * stack of open elements and returns the root; Serialize recurses through WriteElement, which
 * skips attributes, text or children that are absent. Failures in either direction are thrown as
 * Error, so no partial tree or text is returned.
 */
#include "script/xml_tree.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace XmlTree {

QJSValue Parse(QJSEngine &engine, const QString &text)
{
    QXmlStreamReader reader(text);
    // The two lists move in step: one entry per open element, the innermost last.
    QList<QJSValue> stack;
    QList<QString> texts;
    QJSValue root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw Error{QStringLiteral("line %1: documents with a document type declaration are not read")
                            .arg(reader.lineNumber())};
        case QXmlStreamReader::StartElement: {
            QJSValue element = engine.newObject();
            element.setProperty(QStringLiteral("name"), reader.name().toString());
            QJSValue attributes = engine.newObject();
            for (const QXmlStreamAttribute &a : reader.attributes())
                attributes.setProperty(a.qualifiedName().toString(), a.value().toString());
            element.setProperty(QStringLiteral("attributes"), attributes);
            element.setProperty(QStringLiteral("children"), engine.newArray());
            if (!stack.isEmpty()) {
                QJSValue children = stack.last().property(QStringLiteral("children"));
                // Setting the index equal to the length appends. The element is attached while
                // still empty; a QJSValue refers to the same script object, so what is added later
                // shows up in the tree.
                children.setProperty(children.property(QStringLiteral("length")).toUInt(), element);
            } else {
                root = element;
            }
            stack.append(element);
            texts.append(QString());
            break;
        }
        case QXmlStreamReader::Characters:
            // Characters outside the root element have no owner and are dropped.
            if (!texts.isEmpty())
                texts.last() += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // Text is stored only at the end tag because it may arrive in parts around child
            // elements: <a>x<b>y</b>z</a> gives "xz" for a and "y" for b.
            stack.last().setProperty(QStringLiteral("text"), texts.last());
            stack.removeLast();
            texts.removeLast();
            break;
        default:
            break;
        }
    }
    // The loop also ends on malformed input, so this check must come before root is returned.
    if (reader.hasError())
        throw Error{QStringLiteral("line %1, column %2: %3")
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber())
                        .arg(reader.errorString())};
    if (root.isUndefined())
        throw Error{QStringLiteral("the text holds no XML element")};
    return root;
}

static void WriteElement(QXmlStreamWriter &writer, const QJSValue &element, int depth)
{
    // The root has depth 0. A script can make an element its own descendant, and without this
    // limit the recursion would not end.
    if (depth > 1000)
        throw Error{QStringLiteral("the tree is nested too deeply")};
    const QString name = element.property(QStringLiteral("name")).toString();
    if (name.isEmpty() || !element.isObject())
        throw Error{QStringLiteral("every element needs a name")};
    writer.writeStartElement(name);
    // Attributes must be written before any text or child, while the start tag is still open.
    const QJSValue attributes = element.property(QStringLiteral("attributes"));
    if (attributes.isObject()) {
        // Own enumerable properties in insertion order, so attributes keep the order they were set in.
        QJSValueIterator it(attributes);
        while (it.hasNext()) {
            it.next();
            writer.writeAttribute(it.name(), it.value().toString());
        }
    }
    const QJSValue text = element.property(QStringLiteral("text"));
    // Without the first two tests, a missing or null text would be written out as the word
    // "undefined" or "null".
    if (!text.isUndefined() && !text.isNull() && !text.toString().isEmpty())
        writer.writeCharacters(text.toString());
    const QJSValue children = element.property(QStringLiteral("children"));
    if (children.isArray()) {
        const quint32 n = children.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < n; ++i)
            WriteElement(writer, children.property(i), depth + 1);
    }
    writer.writeEndElement();
}

QString Serialize(const QJSValue &element)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    WriteElement(writer, element, 0);
    writer.writeEndDocument();
    return out;
}

} // namespace XmlTree
