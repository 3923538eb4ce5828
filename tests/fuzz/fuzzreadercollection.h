#ifndef FUZZREADERCOLLECTION_H
#define FUZZREADERCOLLECTION_H

#include "readercollection.h"

#include <QCoreApplication>

// The masks the import readers' fuzz targets read into: one of each thematic the readers fill,
// with fields of every kind their conversions meet, made once per process.
inline ReaderCollection &fuzzReaderCollection()
{
    static ReaderCollection *collection = [] {
        QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
        auto *made = new ReaderCollection;
        const QStringList fields{
            "title:text",        "authors:multi",         "artists:multi",   "editor:text",         "label:text",
            "genre:multi",       "publication_date:date", "buy_date:date",   "pages_number:number", "rank:rank",
            "buy_price:price",   "cotation:price",        "tracks:multi",    "format:text",         "eancode:ean",
            "serie:text",        "number:number",         "story:multi",     "drawing:multi",       "state:text",
            "edition_type:text", "printing_end:datetime", "dimensions:text", "image:image"};
        for (const QString &thematic : {"book", "comics", "music", "video", "videogame"})
            made->addMask(QStringLiteral("m_") + thematic, thematic, fields);
        made->load();
        return made;
    }();
    return *collection;
}

#endif // FUZZREADERCOLLECTION_H
