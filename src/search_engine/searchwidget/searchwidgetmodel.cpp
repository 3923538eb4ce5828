#include "searchwidgetmodel.h"

#include "dateformatutil.h"

#include <QDate>
#include <QLocale>

namespace
{
QString keyOf(int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case SearchWidgetModel::TitleRole:
        return QStringLiteral("#Title");
    case SearchWidgetModel::BackendTypeRole:
        return QStringLiteral("#BackendType");
    case SearchWidgetModel::IdRole:
        return QStringLiteral("#Id");
    case SearchWidgetModel::GroupRole:
        return QStringLiteral("#Group");
    case SearchWidgetModel::PixmapUrlRole:
        return QStringLiteral("#PixmapURL");
    case SearchWidgetModel::FromRole:
        return QStringLiteral("#From");
    case SearchWidgetModel::DateRole:
        return QStringLiteral("#Date");
    case SearchWidgetModel::MoreInfosUrlRole:
        return QStringLiteral("#MoreInfosURL");
    case SearchWidgetModel::SerieRole:
        return QStringLiteral("#Serie");
    case SearchWidgetModel::EditionRole:
        return QStringLiteral("#Edition");
    default:
        return QString();
    }
}
} // namespace

SearchWidgetModel::SearchWidgetModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchWidgetModel::setResults(const AbstractSearchResult::List &results, const QList<QUrl> &pictures)
{
    beginResetModel();
    m_results = results;
    m_pictures = pictures;
    m_images.clear();
    m_thumbnails.clear();
    endResetModel();
}

void SearchWidgetModel::clear()
{
    setResults({}, {});
}

void SearchWidgetModel::setPicture(const QUrl &url, const QImage &image)
{
    if (url.isEmpty() || image.isNull() || !m_pictures.contains(url))
        return;
    m_images.insert(url, image);
    m_thumbnails.insert(url, QPixmap::fromImage(image.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation)));
    for (int row = 0; row < m_pictures.size(); ++row) {
        if (m_pictures.at(row) == url)
            emit dataChanged(index(row, TitleColumn), index(row, TitleColumn), {PictureRole});
    }
}

QImage SearchWidgetModel::picture(int row) const
{
    return m_images.value(m_pictures.value(row));
}

QVariant SearchWidgetModel::roleValue(const AbstractSearchResult &result, int role)
{
    const QString key = keyOf(role);
    return key.isEmpty() ? QVariant() : result.variantTreeValue(key);
}

QString SearchWidgetModel::displayedDate(const QVariant &date)
{
    if (date.userType() == QMetaType::QDate)
        return date.toDate().isValid() ? QLocale().toString(date.toDate(), DateFormatUtil::localeShortDateFormat())
                                       : QString();
    return date.toString();
}

int SearchWidgetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_results.size();
}

int SearchWidgetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchWidgetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return QVariant();
    const AbstractSearchResult &result = m_results.at(index.row());
    if (role == PictureRole)
        return index.column() == TitleColumn ? QVariant(m_thumbnails.value(m_pictures.value(index.row()))) : QVariant();
    if (role == PictureUrlRole)
        return m_pictures.value(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case FromColumn:
            return roleValue(result, FromRole).toString();
        case DateColumn:
            return displayedDate(roleValue(result, DateRole));
        case SourceColumn: {
            const int type = roleValue(result, BackendTypeRole).toInt();
            return m_sourceNames.value(type);
        }
        default:
            return roleValue(result, TitleRole).toString();
        }
    }
    if (role == Qt::ToolTipRole)
        return QVariant();
    return roleValue(result, role);
}

QVariant SearchWidgetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TitleColumn:
        return tr("Title");
    case FromColumn:
        return tr("Author");
    case DateColumn:
        return tr("Date");
    case SourceColumn:
        return tr("Source");
    default:
        return QVariant();
    }
}
