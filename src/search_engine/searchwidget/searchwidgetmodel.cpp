#include "searchwidgetmodel.h"

#include "dateformatutil.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>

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
    ++m_generation;
    // A long list of results freed at once would hold the event loop: a slice per turn.
    Released released;
    released.results = std::move(m_results);
    released.pictures = std::move(m_pictures);
    released.rowsOf = std::move(m_rowsOf);
    m_results = AbstractSearchResult::List();
    m_pictures = QList<QUrl>();
    m_rowsOf = QHash<QUrl, QVector<int>>();
    releaseLater(std::move(released));
    m_images.clear();
    m_thumbnails.clear();
    endResetModel();
    appendResults(results, pictures);
}

void SearchWidgetModel::dropLater(AbstractSearchResult::List results)
{
    Released released;
    released.results = std::move(results);
    releaseLater(std::move(released));
}

void SearchWidgetModel::releaseLater(Released &&released)
{
    if (released.results.isEmpty() && released.pictures.isEmpty() && released.rowsOf.isEmpty())
        return;
    m_released.append(std::move(released));
    if (!m_releasing) {
        m_releasing = true;
        QTimer::singleShot(0, this, &SearchWidgetModel::releaseSome);
    }
}

void SearchWidgetModel::releaseSome()
{
    QElapsedTimer slice;
    slice.start();
    while (!m_released.isEmpty() && slice.elapsed() < releaseSliceMs) {
        Released &oldest = m_released.first();
        if (!oldest.results.isEmpty()) {
            // A result of many values (a row of a million columns) goes a part at a time too,
            // unless another copy keeps them (the list shown): erasing would copy them first.
            QVariantMap &data = oldest.results.last().data();
            if (data.size() > 4096 && data.isDetached()) {
                auto it = data.begin();
                for (int i = 0; i < 4096; ++i)
                    it = data.erase(it);
                continue;
            }
            const int count = qMin(256, oldest.results.size());
            oldest.results.erase(oldest.results.end() - count, oldest.results.end());
        } else if (!oldest.pictures.isEmpty()) {
            const int count = qMin(1024, oldest.pictures.size());
            oldest.pictures.erase(oldest.pictures.end() - count, oldest.pictures.end());
        } else if (!oldest.rowsOf.isEmpty()) {
            auto it = oldest.rowsOf.begin();
            for (int i = 0; i < 1024 && it != oldest.rowsOf.end(); ++i)
                it = oldest.rowsOf.erase(it);
        } else {
            m_released.removeFirst();
        }
    }
    if (m_released.isEmpty()) {
        m_releasing = false;
        return;
    }
    QTimer::singleShot(0, this, &SearchWidgetModel::releaseSome);
}

void SearchWidgetModel::appendResults(const AbstractSearchResult::List &results, const QList<QUrl> &pictures)
{
    if (results.isEmpty())
        return;
    const int first = m_results.size();
    beginInsertRows(QModelIndex(), first, first + results.size() - 1);
    m_results += results;
    for (int i = 0; i < results.size(); ++i) {
        const QUrl url = pictures.value(i);
        m_pictures.append(url);
        if (!url.isEmpty())
            m_rowsOf[url].append(first + i);
    }
    endInsertRows();
}

void SearchWidgetModel::reserve(int rows)
{
    m_results.reserve(rows);
    m_pictures.reserve(rows);
    m_rowsOf.reserve(rows);
}

void SearchWidgetModel::clear()
{
    setResults({}, {});
}

void SearchWidgetModel::setPicture(const QUrl &url, const QImage &image)
{
    const auto rows = m_rowsOf.constFind(url);
    if (url.isEmpty() || image.isNull() || rows == m_rowsOf.constEnd())
        return;
    m_images.insert(url, image);
    m_thumbnails.insert(url, QPixmap::fromImage(image.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation)));
    announcePicture(url, 0, m_generation);
}

void SearchWidgetModel::announcePicture(const QUrl &url, int from, int generation)
{
    // Rows cleared or replaced since: they have the picture or not, as they are now.
    if (generation != m_generation)
        return;
    const QVector<int> list = m_rowsOf.value(url);
    // Consecutive rows of one picture change as one range; the views go over every row of a
    // range, so a picture that thousands of rows show reaches them a slice at a time.
    int announced = 0;
    int i = from;
    while (i < list.size() && announced < pictureSlice) {
        int last = i;
        while (last + 1 < list.size() && list.at(last + 1) == list.at(last) + 1 && last - i < pictureSlice)
            ++last;
        emit dataChanged(index(list.at(i), TitleColumn), index(list.at(last), TitleColumn), {PictureRole});
        announced += last - i + 1;
        i = last + 1;
    }
    if (i < list.size())
        QTimer::singleShot(0, this, [this, url, i, generation] { announcePicture(url, i, generation); });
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
