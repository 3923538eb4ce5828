/*
 * Extends a string list with values for further roles, kept beside it by row. Reading and writing
 * both try the base class first, which handles the display and edit roles, and turn to m_roles for
 * the rest.
 */
#include "collectionmodel.h"

CollectionModel::CollectionModel(QObject *parent) : QStringListModel(parent) {}

CollectionModel::~CollectionModel() = default;

QVariant CollectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant(false);
    const QVariant value = QStringListModel::data(index, role);
    if (!value.isNull())
        return value;
    // QHash::value adds no entry, so a role never set gives an invalid variant.
    return m_roles.value(index.row()).value(role);
}

bool CollectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (QStringListModel::setData(index, value, role))
        return true;
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return false;
    m_roles[index.row()].insert(role, value);
    emit dataChanged(index, index, {role});
    return true;
}
