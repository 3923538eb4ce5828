#ifndef COLLECTIONSPACEINTERFACE_H
#define COLLECTIONSPACEINTERFACE_H

#include <QString>

// The open collection's folder as the database object sees it. Implemented by
// CollectionSpace.
class CollectionSpaceInterface
{
public:
    virtual ~CollectionSpaceInterface() = default;

    // The collection folder (ending with "/") followed by "datas/"; empty while no
    // collection is open. Called from worker threads too, so it must only read.
    virtual QString datasPath() const = 0;
};

#endif // COLLECTIONSPACEINTERFACE_H
