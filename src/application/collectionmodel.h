#ifndef COLLECTIONMODEL_H
#define COLLECTIONMODEL_H

#include <QHash>
#include <QStringListModel>
#include <QVariant>

// The start page's list of collections: the names as a string list, and per row the values
// of every other role (picture, creation date). Those are kept by row number: replacing the
// string list leaves them, so whoever refills the list writes every row's roles again.
class CollectionModel : public QStringListModel
{
    Q_OBJECT
public:
    explicit CollectionModel(QObject *parent = nullptr);
    ~CollectionModel() override;

    // Outside the rows, a variant holding false.
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QHash<int, QHash<int, QVariant>> m_roles;
};

#endif // COLLECTIONMODEL_H
