// The BDGest driver's replies: plain text, one row per album separated by "##", the album's
// values separated by "|" in the column order of FieldType.
#include "bdgestsearchdriver.h"

#include <QVector>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// A large reply is cut a rowWindow at a time, the event loop running between windows.
constexpr int rowWindow = 256 * 1024;

// Where the needle starts, left to right without overlaps; false once stopped.
bool findSeparators(const QString &text, int from, int to, const QString &needle, QVector<int> *found,
                    const std::function<bool()> &giveWay)
{
    for (int at = from; at < to;) {
        const int length = qMin(rowWindow + needle.size() - 1, to - at);
        const int hit = text.midRef(at, length).indexOf(needle);
        if (hit >= 0) {
            found->append(at + hit);
            at += hit + needle.size();
        } else {
            if (at + length >= to)
                break;
            at += qMax(1, length - needle.size() + 1);
        }
        if (!giveWay())
            return false;
    }
    return true;
}

// The text without any occurrence of the needle, as QString::remove leaves it.
bool removeMarker(QString *text, const QString &needle, const std::function<bool()> &giveWay)
{
    QVector<int> found;
    if (!findSeparators(*text, 0, text->size(), needle, &found, giveWay))
        return false;
    if (found.isEmpty())
        return true;
    QString kept;
    kept.reserve(text->size());
    // The text between the markers, copied a window at a time.
    auto keep = [&](int from, int to) {
        for (int at = from; at < to; at += rowWindow) {
            kept.append(text->midRef(at, qMin(rowWindow, to - at)));
            if (!giveWay())
                return false;
        }
        return true;
    };
    int from = 0;
    for (const int at : qAsConst(found)) {
        if (!keep(from, at))
            return false;
        from = at + needle.size();
    }
    if (!keep(from, text->size()))
        return false;
    *text = kept;
    return true;
}

bool isBlankChar(const QChar c)
{
    return c.isSpace();
}

// The columns of a row, as QString::split at "|" gives them.
bool splitColumns(const QString &row, QStringList *columns, const std::function<bool()> &giveWay)
{
    int from = 0;
    for (int i = 0; i < row.size(); ++i) {
        if (row.at(i) != QLatin1Char('|'))
            continue;
        columns->append(row.mid(from, i - from));
        from = i + 1;
        if (columns->size() % 1024 == 0 && !giveWay())
            return false;
    }
    columns->append(row.mid(from));
    return true;
}
} // namespace

QStringList BDGestSearchDriver::splitRows(const QString &text)
{
    return stripMarkers(text).split(QStringLiteral("##"), Qt::SkipEmptyParts);
}

AbstractSearchResult::List BDGestSearchDriver::parseReply(const QString &reply, const Query &query)
{
    const QString thematic = query.value(ThematicKey).toString();
    const QString site = siteAddress();
    // As splitRows, a rowWindow at a time: a stop, or this driver deleted meanwhile, ends it here.
    const auto turn = [this] { return giveWay(); };
    QString text = reply;
    if (!removeMarker(&text, QStringLiteral("[DEBUT]"), turn) || !removeMarker(&text, QStringLiteral("[FIN]"), turn))
        return AbstractSearchResult::List();
    int first = 0;
    int last = text.size();
    while (first < last && isBlankChar(text.at(first)))
        ++first;
    while (last > first && isBlankChar(text.at(last - 1)))
        --last;
    QVector<int> separators;
    if (!findSeparators(text, first, last, QStringLiteral("##"), &separators, turn))
        return AbstractSearchResult::List();
    separators.append(last);
    QList<QStringList> split;
    bool message = true;
    int from = first;
    for (const int at : qAsConst(separators)) {
        const QString row = text.mid(from, at - from);
        from = at + 2;
        if (row.isEmpty())
            continue;
        QStringList columns;
        if (!splitColumns(row, &columns, turn) || !giveWay())
            return AbstractSearchResult::List();
        // Separators and blanks hold no album.
        if (std::all_of(columns.cbegin(), columns.cend(),
                        [](const QString &column) { return column.trimmed().isEmpty(); }))
            continue;
        split << columns;
        message = message && columns.size() == 1;
    }
    // The text is all in the split: freed now rather than with the rows at the end.
    text = QString();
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
    results.reserve(split.size());
    // Each row's columns are let go of once it is an album: the whole split freed at the end
    // would hold the event loop.
    for (int row = 0; row < split.size(); ++row) {
        const QStringList columns = std::move(split[row]);
        QVariantMap data;
        for (int i = 0; i < columns.size(); ++i) {
            data.insert(fieldTypeName(i), columns.at(i));
            if (i % 1024 == 1023 && !giveWay())
                return AbstractSearchResult::List();
        }
        if (!giveWay())
            return AbstractSearchResult::List();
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
