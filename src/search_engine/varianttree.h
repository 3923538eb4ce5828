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
