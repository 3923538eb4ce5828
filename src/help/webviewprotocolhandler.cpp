#include "webviewprotocolhandler.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QImageReader>
#include <QTemporaryFile>

namespace
{

struct MimeRow {
    const char *extension;
    const char *type;
};

const MimeRow mimeTable[] = {
    {".bmp", "image/bmp"},
    {".css", "text/css"},
    {".gif", "image/gif"},
    {".html", "text/html"},
    {".htm", "text/html"},
    {".ico", "image/x-icon"},
    {".jpeg", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".js", "application/x-javascript"},
    {".mng", "video/x-mng"},
    {".pbm", "image/x-portable-bitmap"},
    {".pgm", "image/x-portable-graymap"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".ppm", "image/x-portable-pixmap"},
    {".rss", "application/rss+xml"},
    {".svg", "image/svg+xml"},
    {".svgz", "image/svg+xml"},
    {".text", "text/plain"},
    {".tif", "image/tiff"},
    {".tiff", "image/tiff"},
    {".txt", "text/plain"},
    {".xbm", "image/x-xbitmap"},
    {".xml", "text/xml"},
    {".xpm", "image/x-xpm"},
    {".xsl", "text/xsl"},
    {".xhtml", "application/xhtml+xml"},
    {".wml", "text/vnd.wap.wml"},
    {".wmlc", "application/vnd.wap.wmlc"},
};

// The extension of the path from its last "." (the whole path without one), in lower case.
QByteArray extensionOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot)).toUtf8().toLower();
}

} // namespace

QString WebViewProtocolHandler::referenceDocumentationPrefix()
{
    return QStringLiteral("qthelp://org.qt-project.");
}

QString WebViewProtocolHandler::mimeTypeForUrl(const QUrl &url)
{
    const QByteArray extension = extensionOf(url.path());
    for (const MimeRow &row : mimeTable) {
        if (extension == row.extension)
            return QString::fromLatin1(row.type);
    }
    return QString();
}

bool WebViewProtocolHandler::canShowInViewer(const QString &path)
{
    const QByteArray extension = extensionOf(QUrl(path).path());
    static const QByteArray texts[] = {".html", ".htm", ".xhtml", ".txt", ".text"};
    for (const QByteArray &text : texts) {
        if (extension == text)
            return true;
    }
    if (!mimeTypeForUrl(QUrl(path)).startsWith(QLatin1String("image/")))
        return false;
    return QImageReader::supportedImageFormats().contains(extension.mid(1));
}

bool WebViewProtocolHandler::isDesktopDocument(const QString &path)
{
    static const QByteArray documents[] = {".odt", ".ods",  ".odp", ".doc", ".docx",
                                           ".xls", ".xlsx", ".pdf", ".rtf", ".zip"};
    const QByteArray extension = extensionOf(QUrl(path).path());
    for (const QByteArray &document : documents) {
        if (extension == document)
            return true;
    }
    return false;
}

bool WebViewProtocolHandler::isLocalScheme(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("qrc") ||
           scheme == QLatin1String("data") || scheme == QLatin1String("qthelp") || scheme == QLatin1String("about");
}

QString WebViewProtocolHandler::pageNotFoundText(const QUrl &url)
{
    return QStringLiteral("Page not found: %1").arg(QUrl::fromPercentEncoding(url.toEncoded()).toHtmlEscaped());
}

namespace
{

// The engine answers any address of a registered help file with that address, and a missing
// file with no bytes: a file without bytes is looked for among the help file's files.
QUrl lookUp(const QHelpEngineCore *engine, const QUrl &url, QByteArray *data)
{
    const QUrl found = engine->findFile(url);
    if (!found.isValid())
        return QUrl();
    *data = engine->fileData(found);
    if (!data->isEmpty())
        return found;
    const QString suffix = QFileInfo(found.path()).suffix();
    // files() only reads, though not declared so.
    auto *reader = const_cast<QHelpEngineCore *>(engine);
    return reader->files(found.host(), QString(), suffix).contains(found) ? found : QUrl();
}

QUrl lookUpWithRetry(const QHelpEngineCore *engine, const QUrl &url, QByteArray *data)
{
    if (!engine)
        return QUrl();
    const QUrl found = lookUp(engine, url, data);
    if (found.isValid())
        return found;
    if (!url.toString().startsWith(WebViewProtocolHandler::referenceDocumentationPrefix()) ||
        url.path().startsWith(QLatin1String("/qdoc/")))
        return QUrl();
    QUrl retry = url;
    retry.setPath(QStringLiteral("/qdoc") + url.path());
    return lookUp(engine, retry, data);
}

} // namespace

QUrl WebViewProtocolHandler::findFile(const QHelpEngineCore *engine, const QUrl &url)
{
    QByteArray data;
    return lookUpWithRetry(engine, url, &data);
}

QByteArray WebViewProtocolHandler::fileData(const QHelpEngineCore *engine, const QUrl &url, QString *mimeType)
{
    QByteArray data;
    const QUrl found = lookUpWithRetry(engine, url, &data);
    if (mimeType) {
        *mimeType = mimeTypeForUrl(found.isValid() ? found : url);
        if (mimeType->isEmpty())
            *mimeType = QStringLiteral("application/octet-stream");
    }
    if (found.isValid())
        return data;
    return pageNotFoundText(url).toUtf8();
}

bool WebViewProtocolHandler::openExternally(const QHelpEngineCore *engine, const QUrl &url)
{
    if (!isLocalScheme(url)) {
        if (url.scheme().startsWith(QLatin1String("http")))
            return QDesktopServices::openUrl(url);
        return false;
    }
    QByteArray data;
    const QUrl found = lookUpWithRetry(engine, url, &data);
    if (!found.isValid() || canShowInViewer(found.path()) || !isDesktopDocument(found.path()))
        return false;
    // A name of its own, made by the temporary-file service with the suffix in its template:
    // the application chooses by the suffix, and no second, guessable name is ever opened.
    const QString suffix = QFileInfo(found.path()).completeSuffix();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/help-XXXXXX.") + suffix);
    // The desktop's application reads it after this call returns.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    if (file.write(data) != data.size() || !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()));
}
