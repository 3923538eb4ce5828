// The BDGest driver's replies: plain text, one row per album separated by "##", the album's
// values separated by "|" in the column order of FieldType.
#include "bdgestsearchdriver.h"

#include <algorithm>

QStringList BDGestSearchDriver::splitRows(const QString &text)
{
    return stripMarkers(text).split(QStringLiteral("##"), Qt::SkipEmptyParts);
}

AbstractSearchResult::List BDGestSearchDriver::parseReply(const QString &reply, const Query &query)
{
    const QString thematic = query.value(ThematicKey).toString();
    const QString site = siteAddress();
    const QStringList rows = splitRows(reply);
    QList<QStringList> split;
    bool message = !rows.isEmpty();
    for (const QString &row : rows) {
        const QStringList columns = row.split(QLatin1Char('|'));
        // Separators and blanks hold no album.
        if (std::all_of(columns.cbegin(), columns.cend(),
                        [](const QString &column) { return column.trimmed().isEmpty(); }))
            continue;
        split << columns;
        message = message && columns.size() == 1;
    }
    message = message && !split.isEmpty();
    // Rows of one column are no albums but the site's words (a login gone, a refusal).
    if (message) {
        setPageCount(0);
        QStringList words;
        for (const QStringList &columns : qAsConst(split))
            words << columns.first();
        reportError(words.join(QLatin1Char('\n')));
        return AbstractSearchResult::List();
    }
    AbstractSearchResult::List results;
    for (const QStringList &columns : qAsConst(split)) {
        QVariantMap data;
        for (int i = 0; i < columns.size(); ++i)
            data.insert(fieldTypeName(i), columns.at(i));
        // A column the row lacks is an empty value under its key.
        auto column = [&data](FieldType field) { return data.value(fieldTypeName(field)); };
        data.insert(QStringLiteral("#BackendType"), QString::number(type()));
        data.insert(QStringLiteral("#Group"), thematic);
        data.insert(QStringLiteral("#Id"), column(AlbumId));
        data.insert(QStringLiteral("#Title"), column(Title));
        data.insert(QStringLiteral("#PixmapURL"), pictureUrl(site, column(Recto).toString(), thematic));
        data.insert(QStringLiteral("#From"), column(Illustrator));
        data.insert(QStringLiteral("#Date"), column(LegalDepot));
        data.insert(QStringLiteral("#MoreInfosURL"),
                    albumPageUrl(site, column(AlbumId).toString(), column(Title).toString()));
        data.insert(QStringLiteral("#Serie"), column(Serie));
        data.insert(QStringLiteral("#Edition"), column(Edition));
        data.insert(QStringLiteral("#FullData"), true);
        results << AbstractSearchResult(thematic, data);
    }
    setPageCount(results.isEmpty() ? 0 : 1);
    return results;
}
