#ifndef READERCOLLECTION_H
#define READERCOLLECTION_H

#include "masklayoutfactory.h"
#include "testcollection.h"
#include "testcontroller.h"

#include <QStringList>

// The masks a reader reads a source into, for the readers' own tests: masks written into a
// collection folder and loaded by the program's mask factory, their tables in a database
// object, the test controller over both as the open collection.
class ReaderCollection
{
public:
    ReaderCollection();

    // Fields "code:kind"; kinds: text, multi (a multi-valued text), number, rank, check, date,
    // datetime, price, ean, image.
    void addMask(const QString &name, const QString &thematic, const QStringList &fields);
    bool load();

    OpenCollectionInterface *proxy() { return &m_controller; }
    MaskLayoutFactory *masks() { return &m_masks; }
    TestCollection &collection() { return m_collection; }

private:
    TestCollection m_collection;
    MaskLayoutFactory m_masks;
    TestController m_controller;
};

#endif // READERCOLLECTION_H
