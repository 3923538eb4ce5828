/*
 * Runs a pull parser over a device and passes what it reads to virtual handlers. Errors of the
 * parser, of the limits set here and of a handler returning false end up on the same reader, so
 * one test ends the loop and one place reports them through fatalError.
 */
#include "xmlcontenthandler.h"

#include <QXmlStreamReader>

bool XmlContentHandler::parse(QIODevice *device, bool namespaces, bool reportWhitespace)
{
    QXmlStreamReader xml(device);
    xml.setNamespaceProcessing(namespaces);
    int depth = 0;
    bool ended = false;
    while (!xml.atEnd() && !xml.hasError()) {
        bool ok = true;
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty()) {
                xml.raiseError(QStringLiteral("entity declarations are not allowed"));
                continue;
            }
            break;
        case QXmlStreamReader::EntityReference:
            xml.raiseError(QStringLiteral("undefined entity"));
            continue;
        case QXmlStreamReader::StartElement:
            // Depth 256 still passes; a 257th open element raises the error before its handler is
            // called. The continue goes back to the loop test, which then ends the loop.
            if (++depth > maximumDepth) {
                xml.raiseError(QStringLiteral("elements nested too deeply"));
                continue;
            }
            ok = startElement(xml.namespaceUri().toString(), xml.name().toString(), xml.qualifiedName().toString(),
                              xml.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            ok = endElement(xml.namespaceUri().toString(), xml.name().toString(), xml.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            if (reportWhitespace || !xml.isWhitespace())
                ok = characters(xml.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            ended = true;
            ok = endDocument();
            break;
        default:
            break;
        }
        if (!ok)
            xml.raiseError(errorString());
    }
    // Covers input that stops without an EndDocument token, where endDocument() has not run.
    if (!xml.hasError() && !ended)
        xml.raiseError(QStringLiteral("unexpected end of file"));
    if (xml.hasError()) {
        fatalError(xml.lineNumber(), xml.columnNumber(), xml.errorString());
        return false;
    }
    return true;
}
