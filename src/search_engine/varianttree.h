#ifndef VARIANTTREE_H
#define VARIANTTREE_H

#include "abstractsearchresult.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Variant trees of web replies: maps whose keys may hold several values, latest first
// (a QMultiMap stored as a QMap: Qt 5's QMultiMap derives from it and keeps its duplicates).
namespace VariantTree
{
// Replies come from outside: deeper elements, and deeper lists while walking, add nothing
// rather than exhaust the stack.
constexpr int maxDepth = 256;

// A reply's DOM; false with the reason for one too deep, with forbidden characters or malformed.
bool parseDocument(const QString &xml, QDomDocument *document, QString *errorText);
// Attributes, then child elements in document order; see the implementation for the rules.
QMap<QString, QVariant> elementToVariantMap(const QDomElement &element);
// The same for a large element, the event loop running between slices (giveWay, false to
// stop: the map is then partial and the answer false).
bool elementToVariantMap(const QDomElement &element, QMap<QString, QVariant> *map,
                         const std::function<bool()> &giveWay);
// Frees a document a slice at a time (giveWay between slices, its answer aside): a large one
// freed whole would hold the event loop. The document is empty afterwards; nodes that other
// handles still hold go with them.
void release(QDomDocument *document, const std::function<bool()> &giveWay);
// A reply's document, freed so when it goes out of scope.
struct ReleasedDocument {
    explicit ReleasedDocument(std::function<bool()> turn) : giveWay(std::move(turn)) {}
    ~ReleasedDocument() { release(&document, giveWay); }
    ReleasedDocument(const ReleasedDocument &) = delete;
    ReleasedDocument &operator=(const ReleasedDocument &) = delete;
    QDomDocument document;
    std::function<bool()> giveWay;
};
// Every value at the "/"-separated path, in walk order.
QList<QVariant> values(const QMap<QString, QVariant> &map, const QString &path);
QString dumpVariant(const QVariant &value, int depth = 0);
} // namespace VariantTree

QMap<QString, QVariant> elementToVariantMap(const QDomElement &element);
QString normalizedPath(const QString &path);
QString normalizedPath(const QStringList &keys);
QString repairDoubleEncoding(const QString &text);
QString dumpResults(const AbstractSearchResult::List &results);

#endif // VARIANTTREE_H
