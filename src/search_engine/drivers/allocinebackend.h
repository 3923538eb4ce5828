#ifndef ALLOCINEBACKEND_H
#define ALLOCINEBACKEND_H

#include "genericsearchdriver.h"

// The movie database backend of the generic driver (type 502, "AlloCine"): keyword searches of
// films over the service's REST interface with JSON replies, each film of a page fetched whole
// through the reply cache, imported into "video" collections. The API address and the partner
// code are the installation's (SearchServiceConfiguration); without them nothing is sent.

// The films a search asks for ("count"): the most one reply makes the driver fetch.
constexpr int alloCinePageSize = 10;

// The set-up the registry calls: a generic driver with this backend's functions and tables.
AbstractSearchDriver *alloCineSetup(int type, const QString &name, QObject *parent);
// The search of a keyword query; an empty address for any other search (no barcode lookup).
QNetworkRequest alloCineSearchRequest(const AbstractSearchDriver::Query &query, const GenericSearchDriver *driver);
// The film's full data through the reply cache; null for none. The caller releases it.
QNetworkReply *alloCineMovieReply(const QString &code, GenericSearchDriver *driver);
// The films of a search reply, each fetched whole, in reply order, the first alloCinePageSize
// with a code at most; sets the page count. Stops, with no rows, when the search is stopped
// during a fetch.
AbstractSearchResult::List alloCineParseReply(const QString &reply, const AbstractSearchDriver::Query &query,
                                              GenericSearchDriver *driver);
// What a film gives each mask item: the first value at the field's path, converted by the
// item's kind and the field's own rules (rank, duration, ratio, sound formats, genre).
QVariant alloCineFieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                            const AbstractSearchResult &result, const GenericSearchDriver *driver);

#endif // ALLOCINEBACKEND_H
