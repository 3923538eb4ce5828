#include "cachednetworkreply.h"

#include "varianttree.h"
#include "xmltextcheck.h"

#include <QDomDocument>
#include <QTimer>
#include <QXmlStreamReader>

namespace
{
// Well-formed XML the DOM parser takes; a nesting too deep for it to build safely, or entities
// it would expand, are not taken.
bool isXml(const QByteArray &content)
{
    if (!XmlTextCheck::checkEntities(content, nullptr))
        return false;
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > VariantTree::maxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (reader.hasError())
        return false;
    QDomDocument document;
    return document.setContent(content);
}
} // namespace

CachedNetworkReply::CachedNetworkReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation,
                                       const QByteArray &content, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    setAttribute(QNetworkRequest::SourceIsFromCacheAttribute, true);
    setError(NoError, QString());
    setContent(content);
}

void CachedNetworkReply::setContent(const QByteArray &content)
{
    m_content = content;
    m_offset = 0;
    if (!isOpen())
        open(ReadOnly | Unbuffered);
    setHeader(QNetworkRequest::ContentLengthHeader, QVariant(qlonglong(content.size())));
    // Decided again from the bytes: the cache keeps no headers.
    setContentType(isXml(content) ? QByteArray("text/xml") : QByteArray("text/html"));
    setStatus(200, "OK");
    if (!content.isEmpty())
        QTimer::singleShot(0, this, &CachedNetworkReply::timeout);
}

void CachedNetworkReply::setContent(const QString &content)
{
    setContent(content.toUtf8());
}

void CachedNetworkReply::setContentType(const QByteArray &contentType)
{
    setHeader(QNetworkRequest::ContentTypeHeader, QVariant(contentType));
}

void CachedNetworkReply::setStatus(int code, const QByteArray &reason)
{
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, code);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
}

void CachedNetworkReply::setHeader(QNetworkRequest::KnownHeaders header, const QVariant &value)
{
    QNetworkReply::setHeader(header, value);
}

bool CachedNetworkReply::isSequential() const
{
    return true;
}

bool CachedNetworkReply::seek(qint64 pos)
{
    if (pos < 0 || pos >= m_content.size())
        return false;
    m_offset = pos;
    return true;
}

qint64 CachedNetworkReply::bytesAvailable() const
{
    return m_content.size() - m_offset;
}

qint64 CachedNetworkReply::readData(char *data, qint64 maxSize)
{
    if (m_offset >= m_content.size())
        return -1;
    const qint64 count = qMin(maxSize, m_content.size() - m_offset);
    memcpy(data, m_content.constData() + m_offset, size_t(count));
    m_offset += count;
    return count;
}

void CachedNetworkReply::abort()
{
    close();
    setError(OperationCanceledError, QStringLiteral("Canceled"));
}

void CachedNetworkReply::timeout()
{
    emit downloadProgress(m_content.size(), m_content.size());
    emit readyRead();
    emit finished();
}
