#ifndef DISCOGSBACKEND_H
#define DISCOGSBACKEND_H

#include "genericsearchdriver.h"

// The music database backend of the generic driver (type 501, "Discogs"): keyword searches of
// releases over the service's XML interface, each release of a page fetched whole through the
// reply cache, imported into "music" collections. The user's key ("Key") travels in the
// queries; the service's address and its registration page ("reg-url") are the installation's
// (SearchServiceConfiguration); without them nothing is sent.

// The releases a page of the service holds: the most one search reply makes the driver fetch.
constexpr int discogsPageSize = 20;

AbstractSearchDriver *discogsSetup(int type, const QString &name, QObject *parent);
// The search of a keyword query; an empty address for any other search (no barcode lookup).
QNetworkRequest discogsSearchRequest(const AbstractSearchDriver::Query &query, const GenericSearchDriver *driver);
// The release's full data through the reply cache; null for none ("." and ".." are no ids).
// The caller releases it.
QNetworkReply *discogsReleaseReply(const QString &id, GenericSearchDriver *driver);
// The releases of a search reply, each fetched whole, in reply order, at most those of one page
// (as the reply's start and end tell, never more than discogsPageSize); sets the page count. A
// release whose reply failed is left out; a stopped search gives no rows; a reply whose "stat"
// is "fail" gives the service's message.
AbstractSearchResult::List discogsParseReply(const QString &reply, const AbstractSearchDriver::Query &query,
                                             GenericSearchDriver *driver);
// What a release gives each mask item: its values at the field's path in the reply's order, one
// line each, converted by the item's kind.
QVariant discogsFieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                           const AbstractSearchResult &result, const GenericSearchDriver *driver);
// The pages of a reply's "searchresults": how many results a full page holds, from the page
// received (a short last page tells it through its start); 0 with no results or no size.
int discogsPageCount(int start, int end, int numResults, int page);
// "Tarvisk/1.2.7", the client the service knows the requests by.
QByteArray discogsUserAgent();

#endif // DISCOGSBACKEND_H
