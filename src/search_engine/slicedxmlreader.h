#ifndef SLICEDXMLREADER_H
#define SLICEDXMLREADER_H

#include <QString>
#include <QStringList>

#include <functional>

class QDomDocument;
class QDomElement;

// The DOM of a reply read a slice at a time, so that a large reply never freezes the window:
// a text of up to wholeSize characters, or one with a document type, goes whole through the
// program's bounded parser (VariantTree::parseDocument, whose rules decide there); a larger one
// is read token by token, the event loop running between slices (giveWay, false to stop).
// The document is the one the DOM parser builds without namespace processing: names as
// written, white-space-only text left out, CDATA sections kept, comments and instructions
// kept, nothing nested deeper than the bounded parser allows; malformed XML, a character XML
// forbids, an entity reference (none is declared without a document type) or a stop gives
// false.
class SlicedXmlReader
{
public:
    SlicedXmlReader() = delete;

    static constexpr int wholeSize = 128 * 1024;

    static bool read(const QString &xml, QDomDocument *document, QString *errorText,
                     const std::function<bool()> &giveWay);

    // Picks an item by the names of the open elements, the document's root first and the
    // element's own last; nothing within an item is asked about.
    using ItemTest = std::function<bool(const QStringList &path)>;
    // Takes an item; false stops the reading.
    using ItemHandler = std::function<bool(const QDomElement &item)>;
    // The same, handing each item over as it ends, in document order, and leaving it out of
    // the document read: a long reply never holds more than one item at a time in memory,
    // however many it has. A whole parse hands over its items as well.
    static bool readItems(const QString &xml, QDomDocument *rest, QString *errorText, const ItemTest &isItem,
                          const ItemHandler &onItem, const std::function<bool()> &giveWay);
};

#endif // SLICEDXMLREADER_H
