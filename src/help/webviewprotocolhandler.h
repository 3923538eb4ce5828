#ifndef WEBVIEWPROTOCOLHANDLER_H
#define WEBVIEWPROTOCOLHANDLER_H

#include <QByteArray>
#include <QString>
#include <QUrl>

class QHelpEngineCore;

// Where the help view's addresses are answered: pages and pictures from the help engine of
// the window that shows them, web links in the desktop's browser, and a few document types
// with the desktop's application for them. Every function takes the engine it answers from,
// so two windows open at once never serve each other's files.
class WebViewProtocolHandler
{
public:
    WebViewProtocolHandler() = delete;

    // The address prefix of the toolkit's own reference documentation.
    static QString referenceDocumentationPrefix();

    // By the extension of the address's path, in lower case; empty when it is not known.
    static QString mimeTypeForUrl(const QUrl &url);
    // Whether the help view shows the file itself: pages, plain text and the pictures the
    // toolkit can read.
    static bool canShowInViewer(const QString &path);
    // The document types handed to the desktop's application for them (".pdf", ".odt"...).
    static bool isDesktopDocument(const QString &path);
    static bool isLocalScheme(const QUrl &url);
    // "Page not found: %1", the address escaped for HTML.
    static QString pageNotFoundText(const QUrl &url);

    // The engine's address of the file, retried under "qdoc" for the reference documentation;
    // invalid when the engine has no such file (or there is no engine).
    static QUrl findFile(const QHelpEngineCore *engine, const QUrl &url);
    // The file's bytes, or the "Page not found" text; mimeType (when given) gets the address's
    // type, "application/octet-stream" when it has none.
    static QByteArray fileData(const QHelpEngineCore *engine, const QUrl &url, QString *mimeType = nullptr);

    // Hands the address to the desktop when it must leave the view: web links to the browser,
    // the document types above (copied out of the help file) to their application. True when
    // it was handed over.
    static bool openExternally(const QHelpEngineCore *engine, const QUrl &url);
};

#endif // WEBVIEWPROTOCOLHANDLER_H
