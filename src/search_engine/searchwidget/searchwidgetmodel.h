#ifndef SEARCHWIDGETMODEL_H
#define SEARCHWIDGETMODEL_H

#include "abstractsearchresult.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QUrl>
#include <QVector>

// The results of the last search in the web import window, one row each. Below 44 the roles
// are the drivers' ones (their result filters name them): 0 and 38 "#Title", 32
// "#BackendType", 34 "#Id", 35 "#Group", 36 "#PixmapURL", 39 "#From", 40 "#Date", 41
// "#MoreInfosURL", 42 "#Serie", 43 "#Edition"; the others below 44 give nothing. They are
// plain numbers, never Qt::UserRole plus something (Qt 5's user roles start at 256).
// The columns show the title (with the picture once fetched), the author, the date and the
// source.
class SearchWidgetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        BackendTypeRole = 32,
        IdRole = 34,
        GroupRole = 35,
        PixmapUrlRole = 36,
        TitleRole = 38,
        FromRole = 39,
        DateRole = 40,
        MoreInfosUrlRole = 41,
        SerieRole = 42,
        EditionRole = 43,
        // The program's own, past the drivers' range: the picture as fetched, and the
        // address it is fetched from (the driver's pixmapUrl).
        PictureRole = 44,
        PictureUrlRole = 45,
    };
    enum Column { TitleColumn, FromColumn, DateColumn, SourceColumn, ColumnCount };

    explicit SearchWidgetModel(QObject *parent = nullptr);

    // The results, each with the address of its picture (empty for none).
    void setResults(const AbstractSearchResult::List &results, const QList<QUrl> &pictures);
    // More of them after the rows there are (a long list comes in batches).
    void appendResults(const AbstractSearchResult::List &results, const QList<QUrl> &pictures);
    // Room for that many rows, so that a long list appended in batches is never copied over as
    // it grows.
    void reserve(int rows);
    void clear();
    // Frees a list of results a slice per turn of the event loop (a long one freed at once
    // would hold it).
    void dropLater(AbstractSearchResult::List results);
    const AbstractSearchResult &result(int row) const { return m_results.at(row); }
    AbstractSearchResult::List results() const { return m_results; }
    QUrl pictureUrl(int row) const { return m_pictures.value(row); }
    // The fetched picture for every row showing that address.
    void setPicture(const QUrl &url, const QImage &image);
    QImage picture(int row) const;
    // The names shown in the source column, by driver type.
    void setSourceNames(const QMap<int, QString> &names) { m_sourceNames = names; }

    // The result's data under a role, as data() gives it.
    static QVariant roleValue(const AbstractSearchResult &result, int role);
    static QString displayedDate(const QVariant &date);
    // The edge of the thumbnails the views show.
    static constexpr int ThumbnailSize = 96;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The rows of the picture from the one at from on, a slice per turn of the event loop.
    void announcePicture(const QUrl &url, int from, int generation);
    static constexpr int pictureSlice = 512;
    // Rows let go of, freed a slice per turn of the event loop.
    struct Released {
        AbstractSearchResult::List results;
        QList<QUrl> pictures;
        QHash<QUrl, QVector<int>> rowsOf;
    };
    void releaseLater(Released &&released);
    void releaseSome();
    static constexpr int releaseSliceMs = 4;
    QList<Released> m_released;
    bool m_releasing = false;

    AbstractSearchResult::List m_results;
    // Grows at every reset: what was announced for rows gone is not announced any more.
    int m_generation = 0;
    QList<QUrl> m_pictures;
    // The rows of each picture's address, so that a picture that comes finds its rows at once.
    QHash<QUrl, QVector<int>> m_rowsOf;
    QHash<QUrl, QImage> m_images;
    QHash<QUrl, QPixmap> m_thumbnails;
    QMap<int, QString> m_sourceNames;
};

#endif // SEARCHWIDGETMODEL_H
