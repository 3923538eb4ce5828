#ifndef FUZZBDGESTREAD_H
#define FUZZBDGESTREAD_H

#include "bdgestreader.h"
#include "fuzzreadercollection.h"

#include <cstdlib>

// The BDGest import's reading of a database into comics records. A database that could not be
// read gives nothing, and says so.
inline void readBDGestDatabase(const QString &path)
{
    BDGestReader reader;
    reader.setGuiProxy(fuzzReaderCollection().proxy());
    reader.setImportImages(true);
    if (reader.setFileName(path)) {
        const QList<QHash<QString, QString>> items = reader.readItems();
        if (reader.hasError() && !items.isEmpty())
            abort();
    }
}

#endif // FUZZBDGESTREAD_H
