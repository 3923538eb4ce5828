#include "slicedxmlreader.h"

#include "varianttree.h"
#include "xmlobjectmappingcontext.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamReader>

namespace
{
// The stream reader lets a lone half of a surrogate pair through, as the DOM parser does; a
// decoder that failed leaves U+0000. The bounded parser refuses both.
int firstInvalidAt(const QString &text, int from, int to)
{
    const ushort *s = text.utf16();
    for (int i = from; i < to; ++i) {
        const ushort c = s[i];
        if (c != 0 && (c < 0xD800 || c > 0xDFFF))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(s[i + 1]))
            ++i;
        else
            return i;
    }
    return -1;
}

// White space as XML has it: what the DOM parser leaves out between elements.
bool isWhiteSpace(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

QString xmlText(const char *text)
{
    return QCoreApplication::translate("SlicedXmlReader", text);
}
} // namespace

namespace
{
// The items of a document parsed whole, handed over and taken out of it, in document order.
bool takeItems(QDomNode parent, QStringList *path, const SlicedXmlReader::ItemTest &isItem,
               const SlicedXmlReader::ItemHandler &onItem)
{
    for (QDomNode node = parent.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isElement()) {
            path->append(node.nodeName());
            if (isItem(*path)) {
                const bool goOn = onItem(node.toElement());
                parent.removeChild(node);
                if (!goOn)
                    return false;
            } else if (!takeItems(node, path, isItem, onItem)) {
                return false;
            }
            path->removeLast();
        }
        node = next;
    }
    return true;
}

bool wholeItems(const QString &xml, QDomDocument *rest, QString *errorText, const SlicedXmlReader::ItemTest &isItem,
                const SlicedXmlReader::ItemHandler &onItem)
{
    if (!VariantTree::parseDocument(xml, rest, errorText))
        return false;
    if (!isItem)
        return true;
    QStringList path;
    if (takeItems(*rest, &path, isItem, onItem))
        return true;
    if (errorText)
        *errorText = xmlText("The reading was stopped.");
    return false;
}
} // namespace

bool SlicedXmlReader::read(const QString &xml, QDomDocument *document, QString *errorText,
                           const std::function<bool()> &giveWay)
{
    return readItems(xml, document, errorText, ItemTest(), ItemHandler(), giveWay);
}

bool SlicedXmlReader::readItems(const QString &xml, QDomDocument *rest, QString *errorText, const ItemTest &isItem,
                                const ItemHandler &onItem, const std::function<bool()> &giveWay)
{
    if (xml.size() <= wholeSize)
        return wholeItems(xml, rest, errorText, isItem, onItem);
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    const QString stopped = xmlText("The reading was stopped.");
    constexpr int chunk = 1024 * 1024;
    for (int at = 0; at < xml.size(); at += chunk) {
        if (firstInvalidAt(xml, at, qMin(at + chunk, xml.size())) >= 0)
            return fail(xmlText("The document holds a character that XML does not allow."));
        if (!giveWay())
            return fail(stopped);
    }

    // A document given up is freed a slice at a time too.
    VariantTree::ReleasedDocument held(giveWay);
    QDomDocument &built = held.document;
    // An item is built in a document of its own, handed over once it ends.
    QDomDocument item;
    int itemDepth = 0;
    // Where the reading of the document goes on once the item ends.
    QDomNode itemParent;
    // Fed a slice at a time: given the whole text, the reader would convert all of it at its
    // first token.
    QXmlStreamReader reader;
    constexpr int feedSize = 256 * 1024;
    int fed = 0;
    auto feed = [&] {
        int size = qMin(feedSize, xml.size() - fed);
        // A surrogate pair stays whole.
        if (fed + size < xml.size() && xml.at(fed + size - 1).isHighSurrogate())
            ++size;
        reader.addData(xml.mid(fed, size));
        fed += size;
    };
    feed();
    // Names as written, prefixes and "xmlns" attributes included, as the DOM parser reads them.
    reader.setNamespaceProcessing(false);
    // The element being filled; none at a document's level (a document made by its default
    // constructor is null until a node is created in it).
    QDomNode current;
    auto target = [&]() -> QDomDocument & { return itemDepth > 0 ? item : built; };
    auto append = [&](const QDomNode &node) {
        if (current.isNull())
            target().appendChild(node);
        else
            current.appendChild(node);
    };
    QStringList path;
    int depth = 0;
    // The parser hands character data over in pieces: one text node of them all.
    QString text;
    auto flush = [&] {
        if (!text.isEmpty() && !isWhiteSpace(text))
            append(target().createTextNode(text));
        text.clear();
    };
    for (int tokens = 1;; ++tokens) {
        if (reader.atEnd()) {
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError || fed >= xml.size())
                break;
            feed();
            if (!giveWay())
                return fail(stopped);
        }
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The DOM parser keeps the declaration as an instruction, in its own words.
            if (!reader.documentVersion().isEmpty()) {
                QString data = QStringLiteral("version='%1'").arg(reader.documentVersion().toString());
                if (!reader.documentEncoding().isEmpty())
                    data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding().toString());
                if (reader.isStandaloneDocument())
                    data += QStringLiteral(" standalone='yes'");
                append(built.createProcessingInstruction(QStringLiteral("xml"), data));
            }
            break;
        case QXmlStreamReader::DTD:
            // What a document type may declare is the bounded parser's to decide.
            return wholeItems(xml, rest, errorText, isItem, onItem);
        case QXmlStreamReader::StartElement: {
            flush();
            if (++depth > XmlObjectMappingContext::maxDepth)
                return fail(xmlText("The document nests its elements deeper than %1 levels.")
                                .arg(XmlObjectMappingContext::maxDepth));
            const QString name = reader.qualifiedName().toString();
            if (itemDepth > 0) {
                ++itemDepth;
            } else if (isItem) {
                path.append(name);
                if (isItem(path)) {
                    itemDepth = 1;
                    item = QDomDocument();
                    itemParent = current;
                    current = QDomNode();
                }
            }
            QDomElement element = target().createElement(name);
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            append(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            flush();
            --depth;
            if (itemDepth > 0 && --itemDepth == 0) {
                // The item ends: handed over, and what it lies in goes on being filled.
                const bool goOn = onItem(item.documentElement());
                item = QDomDocument();
                path.removeLast();
                current = itemParent;
                itemParent = QDomNode();
                if (!goOn)
                    return fail(stopped);
                break;
            }
            if (isItem && itemDepth == 0 && !path.isEmpty())
                path.removeLast();
            current = current.parentNode();
            if (current.isDocument())
                current = QDomNode();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA()) {
                flush();
                append(target().createCDATASection(reader.text().toString()));
            } else {
                text += reader.text();
            }
            break;
        case QXmlStreamReader::Comment:
            flush();
            append(target().createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            append(target().createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                        reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            return fail(xmlText("The document refers to an entity it does not declare."));
        default:
            break;
        }
        if (tokens % 256 == 0 && !giveWay())
            return fail(stopped);
    }
    if (reader.hasError())
        return fail(reader.errorString());
    *rest = built;
    built = QDomDocument();
    return true;
}
