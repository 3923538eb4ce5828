#ifndef SERVICEURL_H
#define SERVICEURL_H

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The addresses the drivers send their queries to, built on an address of the installation's
// configuration (scheme, host, maybe a port; see SearchServiceConfiguration).
namespace ServiceUrl
{
using Items = QList<QPair<QString, QString>>;

// base + path, then the query items in their order, every name and value percent-encoded as
// UTF-8 ("+", "&", "=", "#" and "%" too: Qt's own query class leaves "+" as it is, which the
// server reads as a space). The path is already encoded. An empty address for an empty base.
QUrl make(const QString &base, const QString &path, const Items &items = Items());
// The address with the items as its query, encoded alike; an empty address stays empty.
QUrl withItems(QUrl url, const Items &items);
// A text taken from a reply, made one path segment: everything but letters, digits and "-._~"
// percent-encoded, so that "/", "?", "#" or "%" in it cannot change the address.
QString segment(const QString &text);
// Whether a text from a reply can stand as one path segment: "." and ".." would move the
// address up a folder once the server reads them, and an empty one names the folder itself.
bool isSegment(const QString &text);
} // namespace ServiceUrl

#endif // SERVICEURL_H
