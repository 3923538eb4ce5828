/*
 * Compares what settles a request's picture, so that the queue can join equal requests.
 */
#include "imrequest.h"

bool IMRequest::operator==(const IMRequest &other) const
{
    return cacheKey == other.cacheKey && fileNames == other.fileNames && rect == other.rect &&
           viewKey == other.viewKey && collectionFolder == other.collectionFolder && lent == other.lent &&
           late == other.late;
}
