#include "serviceurl.h"

QUrl ServiceUrl::make(const QString &base, const QString &path, const Items &items)
{
    if (base.isEmpty())
        return QUrl();
    return withItems(QUrl::fromEncoded((base + path).toUtf8(), QUrl::StrictMode), items);
}

QUrl ServiceUrl::withItems(QUrl url, const Items &items)
{
    if (url.isEmpty() || items.isEmpty())
        return url;
    QByteArray query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString ServiceUrl::segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool ServiceUrl::isSegment(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..");
}
