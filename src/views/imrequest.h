#ifndef IMREQUEST_H
#define IMREQUEST_H

#include "persistentmodelindexlist.h"
#include "viewimagekey.h"

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

// One picture request of the image loader: the files to compose, the size wanted and the view
// that asks. Everything the worker needs travels as values settled in the GUI thread: the
// requesting view's collection folder and the record's loan state. The worker never sees the
// record indexes; the loader keeps them and hands them back with the answer.
struct IMRequest {
    int id = -1;
    QString cacheKey;
    QPersistentModelIndexList indexes;
    QStringList fileNames;
    QRect rect;
    QImage image;
    ViewImageKey viewKey;
    // Pictures outside this folder (links resolved) count as missing; ":/" resources are read.
    QString collectionFolder;
    bool lent = false;
    bool late = false;

    // The number, the records and the result take no part; of the view only its kind counts.
    bool operator==(const IMRequest &other) const;
    bool operator!=(const IMRequest &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(IMRequest)

#endif // IMREQUEST_H
