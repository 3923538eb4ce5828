#include "thirdpartyreadersmodel.h"

#include "thirdpartyreadersregistry.h"

#include <QSize>

ThirdPartyReadersModel::ThirdPartyReadersModel(QObject *parent) : QAbstractItemModel(parent)
{
    m_font.setPixelSize(11);
}

void ThirdPartyReadersModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_entries.size() - 1);
    m_entries.clear();
    endRemoveRows();
}

void ThirdPartyReadersModel::setEntries(const QList<ThirdPartyReaderInfo> &entries)
{
    clear();
    if (entries.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, entries.size() - 1);
    m_entries = entries;
    endInsertRows();
}

void ThirdPartyReadersModel::reload(const QStringList &thematics)
{
    clear();
    setEntries(ThirdPartyReadersRegistry::readersFor(thematics));
}

void ThirdPartyReadersModel::reload()
{
    reload(QStringList());
}

bool ThirdPartyReadersModel::isRow(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && !index.parent().isValid() && index.column() == 0 &&
           index.row() >= 0 && index.row() < m_entries.size();
}

ThirdPartyReaderInfo ThirdPartyReadersModel::entry(const QModelIndex &index) const
{
    return isRow(index) ? m_entries.at(index.row()) : ThirdPartyReaderInfo();
}

QModelIndex ThirdPartyReadersModel::indexOfType(int type) const
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).type == type)
            return index(row, 0);
    }
    return QModelIndex();
}

QModelIndex ThirdPartyReadersModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_entries.size())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ThirdPartyReadersModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ThirdPartyReadersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

int ThirdPartyReadersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool ThirdPartyReadersModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_entries.isEmpty();
}

QVariant ThirdPartyReadersModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index))
        return QVariant();
    const ThirdPartyReaderInfo &info = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return info.name;
    case Qt::DecorationRole:
        return info.icon;
    case Qt::FontRole:
        return m_font;
    case Qt::SizeHintRole:
        return QSize(80, 100);
    case Qt::UserRole:
        return QSize(64, 64);
    default:
        return QVariant();
    }
}
