#ifndef FAKECOLLECTIONSPACE_H
#define FAKECOLLECTIONSPACE_H

#include "collectionspaceinterface.h"

#include <QString>

// A collection folder for the database object, without the workspace around it.
// For tests that link the records library (header only).
class FakeCollectionSpace : public CollectionSpaceInterface
{
public:
    // The collection folder; "datas/" is added.
    explicit FakeCollectionSpace(const QString &collectionPath = QString()) { setCollectionPath(collectionPath); }

    void setCollectionPath(const QString &path)
    {
        m_datas = path.isEmpty()
                      ? QString()
                      : (path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')) + QLatin1String("datas/");
    }
    QString datasPath() const override { return m_datas; }

private:
    QString m_datas;
};

#endif // FAKECOLLECTIONSPACE_H
